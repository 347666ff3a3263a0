#include "forms/form_services.h"

#include "forms/uInputAFloat.h"
#include "forms/uToolCheck.h"
#include "forms/upub.h"
#include "model/text_codec.h"
#include "platform/files/journal_file.h"
#include "platform/files/local_temp_directory.h"

#include <chrono>

namespace orbelin::forms {

FormServices MakeFormServices(automation::AutomationFactory& automation, ui::UiServices& ui)
{
    return FormServices{
        .automation = automation,
        .ui = ui,
        .tempPath = [] { return files::SystemTempPath(); },
        .openDirectory = [](const std::u16string& path) { return std::make_unique<files::LocalTempDirectory>(path); },
        .settingPlaces = [] { return model::SettingPlaces(); },
        .ansiCharset = model::SystemAnsiCharset(),
        .showToolCheck = [](FormServices& services) { ShowToolCheck(services); },
        .inputAFloat = [](FormServices& services, const QString& prompt, const QString& mask,
                          int32_t& value) { return InputAFloat(services.ui, prompt, mask, value); },
        .delay = [](uint32_t ms) { Delay(ms); },
        // Unset here: the picture printer, the unattended status, the servers started ahead and
        // the cut-short call, which the program's services and main() set where a system has them.
        .clock =
            [] {
                return std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::steady_clock::now().time_since_epoch())
                    .count();
            },
        .journalPath = files::DefaultJournalPath(),
    };
}

}  // namespace orbelin::forms
