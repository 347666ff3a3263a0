// The COM layer's reasons as a Chinese user reads them: the program's catalogue translates the
// text and the name of the program that did not start, and the text says what to do.
#include "com_fixture.h"
#include "platform/ui/error_report.h"

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

namespace orbelin::automation {
namespace {

class ChineseComReasons : public ComTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(translator_.load(QStringLiteral(":/i18n/orbelin_zh_CN.qm")));
        QCoreApplication::installTranslator(&translator_);
    }
    void TearDown() override { QCoreApplication::removeTranslator(&translator_); }

    // What the user reads of the error that `action` throws.
    static QString Shown(const std::function<void()>& action)
    {
        try {
            action();
        } catch (const AutomationError& error) {
            return ui::ErrorText(error);
        }
        return {};
    }

private:
    QTranslator translator_;
};

TEST_F(ChineseComReasons, AnUnregisteredSuiteIsNamedWithWhatToDo)
{
    const struct {
        const char16_t* progId;
        QString shown;
    } cases[] = {
        {u"ket.Application", "无法启动 WPS 表格（自动化服务器“ket.Application”未注册）。请确认已安装 WPS Office；"
                             "若要改用 Microsoft Office，请删除 %TEMP%\\OrbelinToolType.Ini 后重新启动本程序。"},
        {u"word.Application", "无法启动 Microsoft Word（自动化服务器“word.Application”未注册）。请确认已安装 "
                              "Microsoft Office；若要改用 WPS Office，请删除 %TEMP%\\OrbelinToolType.Ini "
                              "后重新启动本程序。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(model::ToUtf8(c.progId));
        EXPECT_EQ(Shown([&] { factory.CreateObject(c.progId); }), c.shown);
        EXPECT_EQ(Shown([&] { factory.GetActiveObject(c.progId); }), c.shown);
    }
}

TEST_F(ChineseComReasons, AMembersFailureIsChinese)
{
    const Variant dictionary = factory.CreateObject(u"Scripting.Dictionary");
    EXPECT_EQ(Shown([&] { dictionary.Call(u"NoSuchMember", {1}); }), "办公软件没有“NoSuchMember”。");
    EXPECT_EQ(Shown([&] { factory.GetActiveObject(u"Scripting.Dictionary"); }),
              "没有正在运行的 办公软件（自动化服务器“Scripting.Dictionary”）。");
}

}  // namespace
}  // namespace orbelin::automation
