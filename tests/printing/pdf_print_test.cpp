// PDF files printed as they are through a private CUPS scheduler: what reaches the capture queue
// is the file itself, one job a call, titled with the file's name; a file that cannot be printed
// as it is gives its reason, in Chinese, and no job.
#include "platform/printing/pdf_file_print.h"
#include "platform/printing/spooled_jobs.h"
#include "platform/ui/error_report.h"
#include "support/qt_scratch_directory.h"
#include "support/suite_cups.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTranslator>

#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>
#include <vector>

namespace orbelin::printing {
namespace {

// Pages of the given sizes, each with a line of text.
QByteArray PdfOfPages(const std::vector<QPageSize::PageSizeId>& sizes)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(sizes.front()));
        QPainter painter(&writer);
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            if (i > 0) {
                writer.setPageSize(QPageSize(sizes[i]));
                writer.newPage();
            }
            painter.drawText(200, 400, QStringLiteral("page %1").arg(i + 1));
        }
    }
    return bytes;
}

const QByteArray& ThreePages()
{
    static const QByteArray pdf = PdfOfPages({QPageSize::A5, QPageSize::Letter, QPageSize::A5});
    return pdf;
}

// The same file encrypted: a password to open it, or none and printing forbidden.
QByteArray Encrypted(const char* userPassword, qpdf_r3_print_e printing)
{
    QPDF pdf;
    pdf.processMemoryFile("plain", ThreePages().constData(), static_cast<std::size_t>(ThreePages().size()));
    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    writer.setR6EncryptionParameters(userPassword, "owner", true, true, true, true, true, true, printing, true);
    writer.write();
    const auto buffer = writer.getBufferSharedPointer();
    return QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()), static_cast<qsizetype>(buffer->getSize()));
}

// Each page's media box, in points: [llx, lly, urx, ury].
std::vector<std::vector<double>> MediaBoxes(const QString& path)
{
    QPDF pdf;
    pdf.processFile(QFile::encodeName(path).constData());
    std::vector<std::vector<double>> boxes;
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
        const QPDFObjectHandle::Rectangle box = page.getMediaBox().getArrayAsRectangle();
        boxes.push_back({box.llx, box.lly, box.urx, box.ury});
    }
    return boxes;
}

// What the user reads when the copy fails; empty when it printed.
QString PrintedOrReason(const QString& path)
{
    try {
        PrintPdfCopy(path.toStdU16String(), [] { QCoreApplication::processEvents(); });
        return {};
    } catch (const std::exception& error) {
        return ui::ErrorText(error);
    }
}

class PdfPrinting : public testing::SuiteCups<> {
protected:
    testing::QtScratchDirectory folder;
};

TEST_F(PdfPrinting, EachCallIsOneJobOfTheFileAsItIsTitledWithItsName)
{
    const QString name = QStringLiteral("说明 3 页.pdf");
    folder.Write(name, ThreePages());
    const int jobsBefore = cups->JobCount();
    ASSERT_EQ(PrintedOrReason(folder.FilePath(name)), QString());
    ASSERT_EQ(PrintedOrReason(folder.FilePath(name)), QString());

    const auto jobs = cups->WaitForCapturedJobs(jobsBefore + 2);
    ASSERT_EQ(jobs.size(), jobsBefore + 2);
    EXPECT_EQ(cups->JobCount(), jobsBefore + 2);
    const auto pages = MediaBoxes(folder.FilePath(name));
    ASSERT_EQ(pages.size(), 3U);
    EXPECT_NE(pages[0], pages[1]);
    for (int i = jobsBefore; i < jobs.size(); ++i) {
        EXPECT_EQ(jobs[i].title, name);
        EXPECT_EQ(MediaBoxes(jobs[i].pdfPath), pages);
        QFile captured(jobs[i].pdfPath);
        ASSERT_TRUE(captured.open(QIODevice::ReadOnly));
        EXPECT_EQ(captured.readAll(), ThreePages()) << "the queue's filters get the file itself";
    }
}

// The batch follows each job in the scheduler: its queue and the scheduler's number are recorded.
TEST_F(PdfPrinting, TheJobIsRecordedWithTheQueueAndTheSchedulersNumber)
{
    folder.Write(QStringLiteral("f.pdf"), ThreePages());
    TakeSpooledJobs();
    const int jobsBefore = static_cast<int>(cups->WaitForCapturedJobs(0).size());
    ASSERT_EQ(PrintedOrReason(folder.FilePath(QStringLiteral("f.pdf"))), QString());

    const auto jobs = cups->WaitForCapturedJobs(jobsBefore + 1);
    ASSERT_EQ(jobs.size(), jobsBefore + 1);
    const std::vector<model::SpooledJob> expected{{u"capture", jobs.last().id}};
    EXPECT_EQ(TakeSpooledJobs(), expected);
}

TEST_F(PdfPrinting, AFileThatCannotBePrintedAsItIsGivesItsReasonAndNoJob)
{
    QTranslator chinese;
    ASSERT_TRUE(chinese.load(QStringLiteral(":/i18n/orbelin_zh_CN.qm")));
    QCoreApplication::installTranslator(&chinese);
    const struct {
        const char* name;
        QByteArray bytes;
        QString starts, ends;
    } cases[] = {
        {"a text file named .pdf", "Minutes of the meeting\n",
         "文件“f.pdf”的名称表明它是 PDF 文件，但它并不是。请用它所属的程序打开并在那里打印。", ""},
        {"an empty file", "", "文件“f.pdf”是空的，没有可打印的内容。请重新获取该文件后再打印。", ""},
        {"a file cut short", ThreePages().left(ThreePages().size() * 2 / 3), "PDF 文件“f.pdf”已损坏或不完整（",
         "）。请重新获取该文件后再打印。"},
        {"a password to open it", Encrypted("secret", qpdf_r3p_full),
         "PDF 文件“f.pdf”受密码保护，本程序无法提供密码。请在 PDF 阅读器中输入密码打开该文件，然后从阅读器中打印。",
         ""},
        {"printing forbidden by its author", Encrypted("", qpdf_r3p_none),
         "PDF 文件“f.pdf”不允许打印：其作者关闭了打印权限。请向作者索取允许打印的副本。", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        folder.Write(QStringLiteral("f.pdf"), c.bytes);
        const int jobsBefore = cups->JobCount();
        const QString reason = PrintedOrReason(folder.FilePath(QStringLiteral("f.pdf")));
        EXPECT_TRUE(reason.startsWith(c.starts) && reason.endsWith(c.ends)) << reason.toStdString();
        EXPECT_EQ(cups->JobCount(), jobsBefore);
    }
    QCoreApplication::removeTranslator(&chinese);
    // The same file unencrypted prints: the refusals are the files', not the queue's.
    folder.Write(QStringLiteral("f.pdf"), ThreePages());
    EXPECT_EQ(PrintedOrReason(folder.FilePath(QStringLiteral("f.pdf"))), QString());
}

}  // namespace
}  // namespace orbelin::printing
