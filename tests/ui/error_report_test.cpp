#include "platform/ui/error_report.h"

#include "fakes/fake_ui.h"
#include "model/errors.h"
#include "platform/ui/application.h"

#include <QTimer>

#include <gtest/gtest.h>

using orbelin::ui::FormatErrorText;

TEST(ErrorReport, EndsTheTextAsASentenceOfItsLanguage)
{
    const struct {
        QString text, shown;
    } cases[] = {
        {"Disk full", "Disk full."},
        {"Done.", "Done."},
        {"Why?", "Why?."},         // '?' is above '.' too
        {"List (7)", "List (7)"},  // ')' is below '.'
        {"The file “a.doc” is gone", "The file “a.doc” is gone."},
        {"Cannot open file \"/t/报告.doc\". Gone", "Cannot open file \"/t/报告.doc\". Gone."},
        {"The file “报告”", "The file “报告”."},
        {"The file “报告。”", "The file “报告。”."},
        {"打印失败", "打印失败。"},
        {"无法打开文件“/t/a.doc”：没有那个文件或目录", "无法打开文件“/t/a.doc”：没有那个文件或目录。"},
        {"无法打开文件“/t/a.doc”：No such file or directory", "无法打开文件“/t/a.doc”：No such file or directory。"},
        {"无法打开文件“a.doc”", "无法打开文件“a.doc”。"},
        {"无法启动（调用失败 (0x80004005)）", "无法启动（调用失败 (0x80004005)）。"},
        {"无法启动：调用失败 (0x80004005)", "无法启动：调用失败 (0x80004005)。"},
        {"𠀀𠀀", "𠀀𠀀。"},
        {"打印失败。", "打印失败。"},
        {"打印失败！", "打印失败！"},
        {"真的吗？", "真的吗？"},
        {"另有……", "另有……"},
        {"文件已损坏：Corrupt JPEG data.", "文件已损坏：Corrupt JPEG data."},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatErrorText(c.text), c.shown) << c.text.toStdString();
}

// A carriage return with its line feed counts as one break, two carriage returns as two.
TEST(ErrorReport, CarriageReturnsBecomeLineBreaksForDisplay)
{
    EXPECT_EQ(orbelin::ui::WithDisplayLineBreaks("a\rb\r\rc\r\nd"), "a\nb\n\nc\nd");
}

TEST(ErrorReport, AHandlerThatThrowsIsReportedAndTheProgramGoesOn)
{
    orbelin::testing::FakeUi ui;
    EXPECT_FALSE(
        orbelin::ui::RunReportingErrors(ui, [] { throw std::runtime_error("'x' is not a valid integer value"); }));
    EXPECT_TRUE(orbelin::ui::RunReportingErrors(ui, [] {}));
    ASSERT_EQ(ui.errors.size(), 1);
    EXPECT_EQ(ui.errors[0], "'x' is not a valid integer value");
}

// The file name itself contains %2. Filling the placeholders one after the other would put "Gone"
// into the name as well; the second error has no arguments and keeps its %1.
TEST(ErrorReport, AnErrorWithASourceTextIsShownFilledInOnePass)
{
    orbelin::testing::FakeUi ui;
    orbelin::ui::RunReportingErrors(ui, [] {
        throw orbelin::FileOpenError(ORBELIN_TRANSLATABLE("Error", "Cannot open file \"%1\". %2"), {"/t/%2", "Gone"});
    });
    orbelin::ui::RunReportingErrors(ui, [] { throw orbelin::ListIndexError("List index out of bounds (%1)"); });
    EXPECT_EQ(ui.errors, (QStringList{"Cannot open file \"/t/%2\". Gone", "List index out of bounds (%1)"}));
}
