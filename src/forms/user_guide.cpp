/*
 * Finds the installed HTML guide and hands it to the desktop's viewer. The catalogue supplies the
 * preferred file name and the program's own location the directory; the search tries that name,
 * then one fallback. A guide that is not found and a viewer that does not start each end in their
 * own message box.
 */
#include "forms/user_guide.h"

#include "platform/ui/ui_services.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace orbelin::forms {

namespace {

struct UserGuideTexts {
    Q_DECLARE_TR_FUNCTIONS(UserGuide)
};

const QString kEnglishGuide = QStringLiteral("user-guide.html");
const QString kChineseGuide = QStringLiteral("user-guide.zh-CN.html");

bool IsFile(const QString& path)
{
    return QFileInfo(path).isFile();
}

}  // namespace

QString UserGuideName()
{
    //: The file name of the user guide in this language, as installed beside the English one.
    return UserGuideTexts::tr("user-guide.html");
}

QString FindUserGuide(const QString& directory, const QString& name)
{
    const QDir dir(directory);
    // English falls back to Chinese and every other name to English, so a catalogue that names a
    // third language still reaches the English page.
    const QString other = name == kEnglishGuide ? kChineseGuide : kEnglishGuide;
    for (const QString& candidate : {name, other}) {
        const QString path = dir.filePath(candidate);
        if (IsFile(path))
            return QDir::cleanPath(path);
    }
    return {};
}

QString InstalledGuideDirectory()
{
    // A relative ORBELIN_GUIDE_DIR is joined to the program's directory, while filePath returns an
    // absolute one as it stands.
    return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(ORBELIN_GUIDE_DIR)));
}

void OpenUserGuide(ui::UiServices& ui)
{
    const QString directory = InstalledGuideDirectory();
    const QString guide = FindUserGuide(directory, UserGuideName());
    if (guide.isEmpty()) {
        ui.ShowMessage(UserGuideTexts::tr("The user guide is not installed: %1 is missing. Install the program again.")
                           .arg(QDir::toNativeSeparators(QDir(directory).filePath(UserGuideName()))));
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(guide)))
        ui.ShowMessage(
            UserGuideTexts::tr(
                "The user guide %1 cannot be shown: no program to show web pages was found. Install a web browser.")
                .arg(QDir::toNativeSeparators(guide)));
}

}  // namespace orbelin::forms
