#pragma once
// Services for one window test: a private temporary directory, the setting's lasting places in
// a private directory too, recorded message boxes, and dialogs replaced by scripted answers
// unless a test asks for the real ones.
#include "fakes/fake_ui.h"
#include "fakes/refusing_automation.h"
#include "forms/form_services.h"
#include "forms/upub.h"
#include "platform/files/local_temp_directory.h"
#include "platform/files/setting_places.h"
#include "support/qt_scratch_directory.h"

#include <functional>
#include <optional>
#include <vector>

namespace orbelin::testing {

struct FormFixture {
    // `boxes`: message boxes of the test's own (real ones) instead of the recording fake.
    explicit FormFixture(automation::AutomationFactory* backend = nullptr, ui::UiServices* boxes = nullptr)
        : services{.automation = backend ? *backend : refusing,
                   .ui = boxes ? *boxes : ui,
                   .tempPath = [this] { return temp.Path(); },
                   .openDirectory =
                       [](const std::u16string& path) { return std::make_unique<files::LocalTempDirectory>(path); },
                   .settingPlaces = [this] { return files::OpenSettingPlaces(settingLocations); },
                   .ansiCharset = "UTF-8",
                   .showToolCheck = [this](forms::FormServices&) { ++toolChecksShown; },
                   .inputAFloat =
                       [this](forms::FormServices&, const QString& prompt, const QString&, int32_t& value) {
                           prompts.append(prompt);
                           if (!copiesAnswer)
                               return false;
                           value = *copiesAnswer;
                           return true;
                       },
                   .delay =
                       [this](uint32_t ms) {
                           waits.push_back(ms);
                           if (onWait)
                               onWait(waits.size());
                       },
                   .printPicture =
                       [this](const std::u16string& path, int32_t width, int32_t height) {
                           if (onPicture)
                               onPicture(pictures.size() + 1);
                           pictures.push_back({path, width, height});
                       },
                   .clock = [this] { return clockMs; },
                   .unattendedStatus = [this](int status) { unattendedStatuses.push_back(status); },
                   .journalPath = config.FilePath("state/orbelin/journal.log")}
    {
        DocToolType = 0;
        PubTmpPath = temp.Path();
    }

    QtScratchDirectory temp;
    // The user's copy and the installation's default of the setting, both absent at first.
    QtScratchDirectory config;
    files::SettingLocations settingLocations{config.Path() + u"home/orbelin/", {config.Path() + u"xdg/orbelin/"}};
    FakeUi ui;
    RefusingAutomation refusing;
    int toolChecksShown = 0;
    QStringList prompts;
    std::optional<int32_t> copiesAnswer;
    std::vector<uint32_t> waits;            // every pause, instead of waiting
    std::function<void(size_t)> onWait;     // runs inside the n-th pause
    std::function<void(size_t)> onPicture;  // runs inside the n-th picture copy, as its events would
    struct Picture {
        std::u16string path;
        int32_t pageWidth, pageHeight;
        bool operator==(const Picture&) const = default;
    };
    std::vector<Picture> pictures;  // every picture copy printed
    int64_t clockMs = 0;            // the monotonic clock, moved by the test
    std::vector<int> unattendedStatuses;
    forms::FormServices services;
};

}  // namespace orbelin::testing
