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
        // A kind with one ending only may name it as both forms.
        for (const std::u16string_view ending : {row.shortEnding, row.longEnding})
            if (!ending.empty() && !endings.contains(ToQString(ending)))
                endings << ToQString(ending);
    }
    return endings.join(tr(", ", "between the endings of the kinds that print"));
}

}  // namespace orbelin::forms
