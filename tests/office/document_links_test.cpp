// What a document links to, printed as from the user's file: relatively linked pictures from
// beside it, the fields that show its path with the user's path, and nothing ever fetched from
// the network, whose pictures the job says it printed without.
#include "office_server_fixture.h"
#include "picture_document.h"
#include "platform/automation/localserver/reason_text.h"
#include "platform/automation/localserver/wire_keys.h"
#include "platform/automation/variant.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QProcess>

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>
#include <vector>

namespace orbelin::office {
namespace {

using automation::CreateOleObject;
using automation::Variant;

// Pictures in the PDF, as pdfimages lists them.
int PdfImageCount(const QString& pdfPath)
{
    // Two pictures give four lines of output, and 4 - 2 is 2; with none, just the headings remain
    // and the count is 0. Without the trim, the last newline would split off an empty part and add
    // one.
    QProcess pdfimages;
    pdfimages.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdfPath});
    // A tool that is missing, slow or failing gives -1, which no row expects, so the test fails
    // instead of taking it for a document without pictures.
    if (!pdfimages.waitForFinished(30000) || pdfimages.exitCode() != 0)
        return -1;
    // Two heading lines, then one line a picture.
    return static_cast<int>(QString::fromUtf8(pdfimages.readAllStandardOutput()).trimmed().split(u'\n').size()) - 2;
}

QByteArray Digest(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                          : QByteArray();
}

// Opens and prints the document once with the suite's object model, as the batch does.
void PrintOnce(automation::AutomationFactory& factory, const QString& path, bool spreadsheet)
{
    // The flag picks the calls as well as the program: Excel takes the path as a plain string and
    // prints through ActiveWorkbook, while Word takes it by reference and prints the document that
    // open returned. Both quit before the caller looks for the captured job.
    if (spreadsheet) {
        Variant excel = CreateOleObject(factory, u"Excel.Application");
        excel.Get(u"Workbooks").Call(u"Open", {path.toStdU16String()});
        excel.Get(u"ActiveWorkbook").Call(u"PrintOut");
        excel.Call(u"quit");
        return;
    }
    Variant word = CreateOleObject(factory, u"word.Application");
    Variant document = word.Get(u"Documents").Call(u"open", {Variant::StringByRef(path.toStdU16String())});
    document.Call(u"printout");
    word.Call(u"quit");
}

// Throws so that a failed setup ends the test here, not later as a puzzling print result. The file
// closes on return, which flushes it before the document is opened for printing.
void WriteText(const QString& path, const QString& text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
        throw std::runtime_error("cannot write " + path.toStdString());
}

// A flat OpenDocument text (LibreOffice opens it under a Word name too) with the images and a
// footer `footer` of its own.
QString FlatText(const QString& images, const QString& footer = {})
{
    // One arg call replaces %1 to %3 in a single pass, so a percent sign inside a footer or link
    // is left alone. Both parameters go in as markup, without escaping. With no footer given, the
    // footer paragraph is empty.
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document "
               "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
               "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
               "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
               "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
               "xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\" "
               "xmlns:xlink=\"http://www.w3.org/1999/xlink\" office:version=\"1.3\" "
               "office:mimetype=\"application/vnd.oasis.opendocument.text\">"
               "<office:master-styles><style:master-page style:name=\"Standard\"><style:footer><text:p>%1"
               "</text:p></style:footer></style:master-page></office:master-styles>"
               "<office:body><office:text><text:p>%2%3</text:p></office:text></office:body></office:document>")
        .arg(footer, kWordText, images);
}

QString FlatImage(const QString& href)
{
    // Anchoring as a character lets the frame stand inside the paragraph, straight after the text,
    // where FlatText puts it. The href lands in an attribute unescaped, so it must not hold a
    // quote or an ampersand.
    return QStringLiteral("<draw:frame text:anchor-type=\"as-char\" svg:width=\"2cm\" svg:height=\"1.5cm\">"
                          "<draw:image xlink:href=\"%1\" xlink:type=\"simple\" xlink:show=\"embed\" "
                          "xlink:actuate=\"onLoad\"/></draw:frame>")
        .arg(href);
}

struct LocalCase {
    const char* name;
    const char* fileName;
    // Must agree with what write produces, since PrintOnce chooses the object model by this flag
    // and not by the file's extension.
    bool spreadsheet;
    // Writes the document at the path, linking "beside.jpeg" and "img/below.jpeg" relatively.
    void (*write)(const QString& path);
    bool showsPath;  // a field or header code shows the file's path as "Path: <path>"
};

const LocalCase kLocalCases[] = {
    {"Docx", "linked.docx", false,
     [](const QString& path) {
         WriteLinkedPictureDocument(path, PictureDocumentKind::Docx,
                                    {QStringLiteral("beside.jpeg"), QStringLiteral("img\\below.jpeg")}, true);
     },
     true},
    {"Xlsx", "linked & more.xlsx", true,
     [](const QString& path) {
         // This row's file name holds an ampersand, the character that starts codes such as &Z and
         // &F in an Excel header, so the printed path shows whether a literal one survives.
         WriteLinkedPictureDocument(path, PictureDocumentKind::Xlsx,
                                    {QStringLiteral("beside.jpeg"), QStringLiteral("img/below.jpeg")}, true);
     },
     true},
    {"HtmlNamedDoc", "page.doc", false,
     [](const QString& path) {
         WriteText(path, QStringLiteral("<html><head><title>t</title></head><body><p>%1</p>"
                                        "<img src=\"beside.jpeg\" width=\"40\" height=\"30\">"
                                        "<img src=\"img/below.jpeg\" width=\"40\" height=\"30\"></body></html>")
                             .arg(kWordText));
     },
     false},
    {"FlatOdtNamedDoc", "flat.doc", false,
     [](const QString& path) {
         // The field carries the stored text "old", so the user's path can appear in the PDF only
         // if the field is worked out again for this file.
         WriteText(path,
                   FlatText(FlatImage(QStringLiteral("beside.jpeg")) + FlatImage(QStringLiteral("img/below.jpeg")),
                            QStringLiteral("Path: <text:file-name text:display=\"full\">old</text:file-name>")));
     },
     true},
};

class LocalLinks : public OfficeServerCases<LocalCase> {};

// LibreOffice saves links relative to the document; the server prints a copy elsewhere.
TEST_P(LocalLinks, PrintAsFromTheUsersFile)
{
    const LocalCase& row = GetParam();
    // The # matters most here: unescaped in a URL it starts a fragment, which would cut the
    // directory short at "/报告 " and lose both pictures. The space and the Chinese characters need
    // encoding too.
    const QString directory = DocumentsDirectory() + QStringLiteral("/报告 #1");
    ASSERT_TRUE(QDir().mkpath(directory + QStringLiteral("/img")));
    WriteLinkTargetJpeg(directory + QStringLiteral("/beside.jpeg"));
    WriteLinkTargetJpeg(directory + QStringLiteral("/img/below.jpeg"));
    const QString path = directory + u'/' + QString::fromUtf8(row.fileName);
    row.write(path);
    const QByteArray before = Digest(path);

    PrintOnce(factory(), path, row.spreadsheet);

    const QList<testing::CapturedJob> jobs = cups().WaitForCapturedJobs(1, 60000);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(PdfImageCount(jobs[0].pdfPath), 2);
    const QString text = PdfText(jobs[0].pdfPath);
    EXPECT_TRUE(text.contains(kWordText) || text.contains(kSheetText)) << text.toStdString();
    // Word's FILENAME \\p and OpenDocument's full file name show the whole path; Excel's &Z&F
    // the directory, then the name.
    if (row.showsPath) {
        EXPECT_TRUE(text.contains(QStringLiteral("Path: ") + path)) << text.toStdString();
    }
    EXPECT_FALSE(text.contains(QStringLiteral("orbelin-office-"))) << text.toStdString();
    EXPECT_EQ(Digest(path), before);                                             // only read
    // The two are the document and beside.jpeg; below.jpeg lies in img, and this list does not
    // descend. Hidden entries are included because LibreOffice's lock files start with a dot, as
    // in .~lock.flat.doc#.
    EXPECT_EQ(QDir(directory).entryList(QDir::Files | QDir::Hidden).size(), 2);  // no lock file either
}

INSTANTIATE_TEST_SUITE_P(Formats, LocalLinks, ::testing::ValuesIn(kLocalCases),
                         [](const auto& row) { return std::string(row.param.name); });

// A host on loopback that takes every connection and never answers, as a hung web server does:
// it counts the connections that reach it.
class SilentHost {
public:
    SilentHost()
    {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The port stays 0 from the braces, so the kernel picks a free one and tests running side
        // by side do not collide; getsockname below reads back which.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::listen(listener_, 64) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            throw std::runtime_error("no loopback listener");
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] {
            while (!stop_) {
                pollfd ready{listener_, POLLIN, 0};
                // The 50 ms limit lets the loop look at stop_ again when nobody connects; a bare
                // accept would block, and the destructor's join would wait for good.
                if (::poll(&ready, 1, 50) <= 0)
                    continue;
                if (const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC); connection >= 0) {
                    ++connections_;
                    // Must stay open: closing it would tell the client that the host is done, and
                    // a load that does fetch would go on instead of hanging.
                    held_.push_back(connection);
                }
            }
        });
    }
    ~SilentHost()
    {
        // The order matters: the flag ends the loop, the join makes sure that the thread no longer
        // touches held_ or the listener, and then the descriptors can be closed. This is also why
        // held_ needs no lock.
        stop_ = true;
        thread_.join();
        for (const int connection : held_)
            ::close(connection);
        ::close(listener_);
    }
    SilentHost(const SilentHost&) = delete;
    SilentHost& operator=(const SilentHost&) = delete;

    QString Url(const QString& name) const { return QStringLiteral("http://127.0.0.1:%1/%2").arg(port_).arg(name); }
    int connections() const { return connections_; }

private:
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::vector<int> held_;  // the listener thread's
    std::thread thread_;
};

struct RemoteCase {
    const char* name;
    const char* fileName;
    bool spreadsheet;
    // Goes into the expected notice as its count, so it must match the number of linked pictures
    // that the server reports.
    int pictures;
    // Writes the document at the path with `pictures` pictures from the host.
    void (*write)(const QString& path, const SilentHost& host);
};

const RemoteCase kRemoteCases[] = {
    {"Docx", "remote.docx", false, 2,
     [](const QString& path, const SilentHost& host) {
         WriteLinkedPictureDocument(path, PictureDocumentKind::Docx,
                                    {host.Url(QStringLiteral("a.png")), host.Url(QStringLiteral("b.png"))}, false);
     }},
    {"Xlsx", "remote.xlsx", true, 1,
     [](const QString& path, const SilentHost& host) {
         WriteLinkedPictureDocument(path, PictureDocumentKind::Xlsx, {host.Url(QStringLiteral("a.png"))}, false);
     }},
    {"HtmlNamedDoc", "page.doc", false, 2,
     [](const QString& path, const SilentHost& host) {
         // Three addresses, but pictures is 2: the background and the img count, the stylesheet
         // does not. Fetching it would still raise the host's connection count and fail the test.
         WriteText(path, QStringLiteral("<html><head><style>body { background: url('%1') }</style>"
                                        "<link rel=\"stylesheet\" href=\"%2\"></head>"
                                        "<body><p>%3</p><img src=\"%4\" width=\"40\" height=\"30\"></body></html>")
                             .arg(host.Url(QStringLiteral("bg.png")), host.Url(QStringLiteral("style.css")), kWordText,
                                  host.Url(QStringLiteral("a.png"))));
     }},
    {"FlatOdtNamedDoc", "flat.doc", false, 1,
     [](const QString& path, const SilentHost& host) {
         WriteText(path, FlatText(FlatImage(host.Url(QStringLiteral("a.png")))));
     }},
};

class RemoteLinks : public OfficeServerCases<RemoteCase> {};

TEST_P(RemoteLinks, AreNeverFetchedAndTheJobSaysSo)
{
    const RemoteCase& row = GetParam();
    const SilentHost host;
    const QString path = DocumentsDirectory() + u'/' + QString::fromUtf8(row.fileName);
    row.write(path, host);

    // A host that never answers would hold the load for good: this only catches such a hang.
    PrintOnce(factory(), path, row.spreadsheet);

    const std::vector<PrintedJob> jobs = PrintedJobs(1);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_TRUE(jobs[0].text.contains(row.spreadsheet ? kSheetText : kWordText)) << jobs[0].text.toStdString();
    EXPECT_EQ(host.connections(), 0);
    namespace wire = automation::wire;
    // Building the expected text with NoticeText leaves the wording free to change; what is tested
    // is the kind, the user's path and the count. For the Docx row that is the path of remote.docx
    // and 2.
    const QString notice = automation::NoticeText(QJsonObject{{wire::kReasonKind, wire::notice::kRemotePicturesLeftOut},
                                                              {wire::kReasonFile, path},
                                                              {wire::kNoticeCount, row.pictures}});
    // Comparing the whole list also demands exactly one notice, not one for each picture.
    EXPECT_EQ(factory().TakeNotices(), std::vector<std::u16string>{notice.toStdU16String()});
}

INSTANTIATE_TEST_SUITE_P(Formats, RemoteLinks, ::testing::ValuesIn(kRemoteCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace orbelin::office
