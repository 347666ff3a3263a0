#include "forms/printable_kinds.h"

#include "forms/widget_text.h"

#include <QStringList>

namespace orbelin::forms {

QString PrintableKinds::Endings(model::JobSource source)
{
    QStringList endings;
    for (const model::JobKindRow& row : model::kJobKinds) {
        if (source == model::JobSource::Handover && !row.handedOver)
            continue;
        for (std::u16string_view ending : row.endings) {
            // Named as users know them: "WPS", not the table's ".WPS".
            if (!ending.empty() && ending.front() == u'.')
                ending.remove_prefix(1);
            if (!ending.empty() && !endings.contains(ToQString(ending)))
                endings << ToQString(ending);
        }
    }
    return endings.join(tr(", ", "between the endings of the kinds that print"));
}

}  // namespace orbelin::forms
