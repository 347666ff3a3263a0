#include "server_texts.h"

#include "platform/ui/interface_language.h"

#include <QTranslator>

namespace orbelin::office {
namespace {

// The server makes no application object, so the catalogue is asked directly.
QTranslator& Catalogue()
{
    static QTranslator catalogue;
    return catalogue;
}

}  // namespace

void ChooseTextLanguage()
{
    if (ui::UsersInterfaceLanguage() == ui::InterfaceLanguage::English)
        return;
    (void)Catalogue().load(QStringLiteral(":/i18n/orbelin_zh_CN.qm"));
}

QString ServerText(const char* sourceText)
{
    const QString translated = Catalogue().translate("OfficeServerCommandLine", sourceText);
    return translated.isEmpty() ? QString::fromUtf8(sourceText) : translated;
}

}  // namespace orbelin::office
