// The user guide that F1 opens: the page of the interface's language, the other one when only
// that is installed, and a box that names the missing page when none is.
#include "forms/user_guide.h"

#include "fakes/form_fixture.h"
#include "forms/uMain.h"
#include "support/qt_scratch_directory.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

using orbelin::forms::FindUserGuide;
using orbelin::forms::UserGuideName;

namespace {

struct LookupCase {
    const char* what;
    std::vector<const char*> files;  // in the guide directory; a name ending in "/" is a folder
    const char* asked;
    const char* found;  // "" when none
};

const LookupCase kLookups[] = {
    {"both pages: the asked one",
     {"user-guide.html", "user-guide.zh-CN.html"},
     "user-guide.zh-CN.html",
     "user-guide.zh-CN.html"},
    {"both pages, English asked", {"user-guide.html", "user-guide.zh-CN.html"}, "user-guide.html", "user-guide.html"},
    {"only English installed", {"user-guide.html"}, "user-guide.zh-CN.html", "user-guide.html"},
    {"only Chinese installed", {"user-guide.zh-CN.html"}, "user-guide.html", "user-guide.zh-CN.html"},
    {"nothing installed", {}, "user-guide.zh-CN.html", ""},
    {"a folder of the page's name", {"user-guide.zh-CN.html/"}, "user-guide.zh-CN.html", ""},
};

}  // namespace

TEST(UserGuideTest, FindsTheAskedPageElseTheOtherLanguages)
{
    for (const auto& c : kLookups) {
        SCOPED_TRACE(c.what);
        const orbelin::testing::QtScratchDirectory dir;
        for (const QString name : c.files) {
            if (name.endsWith(u'/'))
                ASSERT_TRUE(QDir().mkpath(dir.FilePath(name)));
            else
                dir.Write(name, "<html></html>");
        }
        const QString found = FindUserGuide(dir.FilePath({}), QString::fromLatin1(c.asked));
        EXPECT_EQ(found, *c.found ? QDir::cleanPath(dir.FilePath(QString::fromLatin1(c.found))) : QString());
    }
}

// The page follows the catalogue the windows speak in, however that was chosen.
TEST(UserGuideTest, ThePageSpeaksTheLanguageOfTheWindows)
{
    EXPECT_EQ(UserGuideName(), "user-guide.html");
    QTranslator chinese;
    ASSERT_TRUE(chinese.load(QStringLiteral(":/i18n/orbelin_zh_CN.qm")));
    QCoreApplication::installTranslator(&chinese);
    EXPECT_EQ(UserGuideName(), "user-guide.zh-CN.html");
    QCoreApplication::removeTranslator(&chinese);
}

// The tests' program has no guide installed beside it: F1 says which page is missing.
TEST(UserGuideTest, F1OnTheMainWindowNamesTheMissingGuide)
{
    orbelin::testing::FormFixture fx;
    orbelin::forms::TfrmMain w(fx.services);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_F1);
    const QString missing = QDir::toNativeSeparators(
        QDir(orbelin::forms::InstalledGuideDirectory()).filePath(QStringLiteral("user-guide.html")));
    ASSERT_EQ(fx.ui.messages.size(), 1);
    EXPECT_EQ(
        fx.ui.messages[0],
        QStringLiteral("The user guide is not installed: %1 is missing. Install the program again.").arg(missing));
}
