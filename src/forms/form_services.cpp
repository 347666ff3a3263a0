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
        automation,
        ui,
        [] { return files::SystemTempPath(); },
        [](const std::u16string& path) { return std::make_unique<files::LocalTempDirectory>(path); },
        [] { return model::SettingPlaces(); },
        model::SystemAnsiCharset(),
        [](FormServices& services) { ShowToolCheck(services); },
        [](FormServices& services, const QString& prompt, const QString& mask, int32_t& value) {
            return InputAFloat(services.ui, prompt, mask, value);
        },
        [](uint32_t ms) { Delay(ms); },
        {},
        [] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                .count();
        },
        {},
        files::DefaultJournalPath(),
        {},
        {},
    };
}

}  // namespace orbelin::forms
