#include "server_texts.h"

#include <QTranslator>

#include <cstdlib>
#include <cstring>

namespace orbelin::office {
namespace {

// The server makes no application object, so the catalogue is asked directly.
QTranslator& Catalogue()
{
    static QTranslator catalogue;
    return catalogue;
}

bool NamesEnglish(const char* locale)
{
    return std::strncmp(locale, "en", 2) == 0 && std::strchr("_.@", locale[2]) != nullptr;
}

}  // namespace

void ChooseTextLanguage()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* locale = std::getenv(variable);
        if (locale == nullptr || locale[0] == '\0')
            continue;
        if (NamesEnglish(locale))
            return;
        break;
    }
    (void)Catalogue().load(QStringLiteral(":/i18n/orbelin_zh_CN.qm"));
}

QString ServerText(const char* sourceText)
{
    const QString translated = Catalogue().translate("OfficeServerCommandLine", sourceText);
    return translated.isEmpty() ? QString::fromUtf8(sourceText) : translated;
}

}  // namespace orbelin::office
