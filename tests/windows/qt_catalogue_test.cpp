// Qt's own Chinese on Windows: a file beside the program (translations\qtbase_zh_CN.qm, found
// through the qt.conf there), not a part of it, and the standard buttons read Chinese with it.
#include "platform/ui/application.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

#include <gtest/gtest.h>

namespace {

TEST(QtCatalogueTest, TheStandardButtonsReadChineseFromTheCatalogueBesideTheProgram)
{
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    orbelin::ui::InstallQtTranslations(*QCoreApplication::instance());

    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("是(&Y)"))
        << "Qt's translations are looked for in " << QLibraryInfo::path(QLibraryInfo::TranslationsPath).toStdString();
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
}

}  // namespace
