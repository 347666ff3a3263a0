// Why a job did not print, as a Chinese user reads it on its line and in the journal: one
// reason, the right one, in Chinese, with the decoder's or the spooler's own words only in
// parentheses behind it. Pictures go through the real printer port to a private scheduler,
// documents through the recording automation server over the real protocol.
#include "fakes/batch_window.h"
#include "fakes/form_fixture.h"
#include "fakes/installed_translations.h"
#include "fakes/recording_servers.h"
#include "forms/job_list_model.h"
#include "forms/uMain.h"
#include "platform/printing/pdf_to_cups_printer_port.h"
#include "platform/printing/picture_print.h"
#include "support/private_cups.h"
#include "support/qt_scratch_directory.h"
#include "support/test_jpeg.h"

#include <QFile>
#include <QProcess>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using orbelin::forms::JobOutcome;
using orbelin::forms::TfrmMain;
using orbelin::testing::FormFixture;
using orbelin::testing::InstalledTranslations;
using orbelin::testing::ListBatch;
using orbelin::testing::PrivateCups;
using orbelin::testing::RecordingServers;

namespace {

QString Tooltip(TfrmMain& window)
{
    return window.Jobs().data(window.Jobs().index(0), Qt::ToolTipRole).toString();
}

// The reason field (the last) of the journal's only job line (the batch's start and end lines,
// whose second field is empty, left out).
QString JournalReason(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("(no journal)");
    QList<QByteArray> lines = file.readAll().trimmed().split('\n');
    lines.removeIf([](const QByteArray& line) { return line.split('\t').value(1).isEmpty(); });
    EXPECT_EQ(lines.size(), 1);
    return QString::fromUtf8(lines.back()).section(u'\t', -1);
}

void Administer(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start("/usr/sbin/" + tool, arguments);
    ASSERT_TRUE(process.waitForFinished(15000) && process.exitCode() == 0)
        << tool.toStdString() << ": " << process.readAllStandardError().toStdString();
}

std::string Picture()
{
    return orbelin::testing::EncodeJpeg(64, 48, orbelin::testing::JpegKind::Colour, [](int x, int) {
        return orbelin::testing::Rgb{uint8_t(x * 4), 90, 200};
    });
}

}  // namespace

// A picture that fails is said so in Chinese on its line and in the journal alike; what the
// decoder or the scheduler said comes only in parentheses, after the Chinese sentence.
TEST(ChineseReasons, APictureThatFailsSaysWhyInChinese)
{
    const InstalledTranslations catalogue(orbelin::ui::InterfaceLanguage::Chinese);
    const struct {
        const char* name;
        std::function<void(std::unique_ptr<PrivateCups>&)> prepare;
        std::string file;
        QString starts, ends;  // the reason, as the tooltip has it after "未打印："
    } cases[] = {
        {"no default printer", [](auto& cups) { cups->AddCaptureQueue("other", false); }, Picture(),
         "没有默认打印机。请在系统的打印机设置中设定默认打印机，然后重新打印。", ""},
        {"a damaged picture", [](auto& cups) { cups->AddCaptureQueue("capture", true); },
         Picture().substr(0, Picture().size() * 2 / 3), "图片文件已损坏或不完整，无法读取（",
         "）。请重新获取该图片后再打印。"},
        {"a queue that refuses jobs",
         [](auto& cups) {
             cups->AddCaptureQueue("capture", true);
             Administer("cupsreject", {"capture"});
         },
         Picture(), "打印机拒收该打印任务（", "）。请在系统的打印机设置中检查该打印机的队列。"},
        // The scheduler gone: not taken for a missing printer, and said once.
        {"no print system", [](auto& cups) { cups.reset(); }, Picture(), "无法连接打印系统（CUPS，",
         "）：其调度程序（cupsd）没有响应。未打印任何内容。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<PrivateCups> cups;
        try {
            cups = std::make_unique<PrivateCups>();
        } catch (const std::exception& error) {
            FAIL() << error.what();
        }
        c.prepare(cups);
        FormFixture fx;
        fx.temp.Write("picture.jpg", QByteArray::fromStdString(c.file));
        orbelin::printing::PdfToCupsPrinterPort printer;
        fx.services.printPicture = [&](const std::u16string& path, int32_t width, int32_t height) {
            orbelin::printing::PrintPictureCopy(
                printer, [] {}, path, width, height);
        };
        TfrmMain window(fx.services);
        ListBatch(window, 1, fx.temp.Path(), {u"   1  picture.jpg"});
        window.cmdPrint->click();

        ASSERT_EQ(window.Jobs().Outcome(0), JobOutcome::Failed);
        const QString reason = window.Jobs().Reason(0);
        EXPECT_TRUE(reason.startsWith(c.starts) && reason.endsWith(c.ends)) << reason.toStdString();
        if (c.ends.isEmpty()) {
            EXPECT_EQ(reason, c.starts);
        }
        EXPECT_EQ(Tooltip(window), "未打印：" + reason);
        EXPECT_EQ(JournalReason(fx.services.journalPath), reason);
    }
}

// A document's reason is said once: the suite's worded reason that names the file alone, the
// suite's bare words behind the general sentence, and a suite that cannot start as such.
TEST(ChineseReasons, ADocumentThatFailsHasOneReasonTheRightOne)
{
    const InstalledTranslations catalogue(orbelin::ui::InterfaceLanguage::Chinese);
    orbelin::testing::QtScratchDirectory docs;
    docs.Write("报告.doc", "");
    const QString file = docs.FilePath("报告.doc");
    const struct {
        const char* name;
        QStringList server;  // the word processor's options; null: none is registered
        QString reason;
    } cases[] = {
        {"the suite names the file",
         {"--raw-reply", "open",
          QString(R"({"id": 3, "error": "wrong type", "reason": {"kind": "not-word-processing", "file": "%1"}})")
              .arg(file)},
         "文件“" + file + "”不是文字文档（Word 文档）。"},
        {"the suite's own words", {"--fail", "open"}, "办公软件无法打开或打印该文件（open failed）。"},
        {"the suite does not start",
         {},
         "无法启动 Microsoft Word：自动化服务器“word.Application”未注册（请检查 orbelin 的 "
         "automation-servers.conf）。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingServers servers;
        if (!c.server.isEmpty())
            servers.Register("word.Application", c.server);
        FormFixture fx{&servers.factory};
        TfrmMain window(fx.services);
        ListBatch(window, 1, docs.Path(), {u"   1  报告.doc"});
        window.cmdPrint->click();

        ASSERT_EQ(window.Jobs().Outcome(0), JobOutcome::Failed);
        EXPECT_EQ(Tooltip(window), "未打印：" + c.reason);
        EXPECT_EQ(JournalReason(fx.services.journalPath), c.reason);
    }
}
