// What the user reads when a job cannot be printed: each failure is the member's error reply,
// with a text that says which file and why, and nothing reaches the printer.
#include "office_server_fixture.h"
#include "platform/automation/localserver/reason_text.h"
#include "platform/automation/variant.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <functional>

namespace orbelin::office {
namespace {

using automation::Arguments;
using automation::CreateOleObject;
using automation::Variant;

// NoScheduler: CUPS_SERVER names a socket where no scheduler listens.
enum class Printer { Default, NoDefault, Rejecting, NoScheduler };

struct ErrorCase {
    const char* name;
    Printer printer;
    // Makes the call that fails; gets the fixture and the path of the document it should use.
    std::function<void(OfficeServerTest&, const QString& path)> call;
    const char* document;  // a fixture to place, "" for a file that does not exist
    QStringList expected;  // parts of the error text; "%path" stands for the document's path
};

Variant OpenWord(OfficeServerTest& test, const QString& path)
{
    Variant application = CreateOleObject(test.factory(), u"word.Application");
    return application.Get(u"Documents").Call(u"open", {Variant::StringByRef(path.toStdU16String())});
}

Variant OpenExcelWorkbook(OfficeServerTest& test, const QString& path)
{
    Variant excel = CreateOleObject(test.factory(), u"Excel.Application");
    // Fifteen arguments, the full list of Excel's Workbooks.Open: the path, twelve nulls, and
    // zeros in places 14 and 15. A null is a value passed in its place, unlike kOmitted, which
    // marks an argument left out.
    Arguments open{path.toStdU16String()};
    open.insert(open.end(), 12, Variant::Null());
    open.push_back(int32_t{0});
    open.push_back(int32_t{0});
    excel.Get(u"Workbooks").Call(u"Open", open);
    return excel.Get(u"ActiveWorkbook");
}

Variant OpenKetWorkbook(OfficeServerTest& test, const QString& path)
{
    Variant ket = CreateOleObject(test.factory(), u"ket.Application");
    ket.Get(u"Workbooks").Call(u"Open", {path.toStdU16String()});
    return ket.Get(u"ActiveWorkbook");
}

const Variant kOmitted = Variant::Missing();

const ErrorCase kCases[] = {
    {"WordOpensAMissingFile",
     Printer::Default,
     [](auto& test, const QString& path) { OpenWord(test, path); },
     "",
     {"does not exist", "%path"}},
    {"ExcelOpensAMissingFile",
     Printer::Default,
     [](auto& test, const QString& path) { OpenExcelWorkbook(test, path); },
     "",
     {"does not exist", "%path"}},
    {"WpsSpreadsheetsOpensAMissingFile",
     Printer::Default,
     [](auto& test, const QString& path) { OpenKetWorkbook(test, path); },
     "",
     {"does not exist", "%path"}},
    {"DocumentThatCannotBeRead",
     Printer::Default,
     [](auto& test, const QString& path) { OpenKetWorkbook(test, path); },
     "broken",
     {"damaged", "%path"}},
    {"WordWithoutDefaultPrinter",
     Printer::NoDefault,
     [](auto& test, const QString& path) { OpenWord(test, path).Call(u"printout"); },
     "word.docx",
     {"no default printer", "%path"}},
    {"ExcelWithoutDefaultPrinter",
     Printer::NoDefault,
     [](auto& test, const QString& path) { OpenExcelWorkbook(test, path).Call(u"PrintOut", Arguments(8, kOmitted)); },
     "sheet.xlsx",
     {"no default printer", "%path"}},
    {"QueueRefusesTheJob",
     Printer::Rejecting,
     [](auto& test, const QString& path) { OpenKetWorkbook(test, path).Call(u"PrintOut"); },
     "sheet.xlsx",
     {"refused", "%path", "capture"}},
    {"PrintOutAskedForCopies",
     Printer::Default,
     [](auto& test, const QString& path) {
         // Two omitted arguments put the 2 in third place, which is Copies in Excel's PrintOut.
         // The expected "argument 3" counts from one.
         OpenExcelWorkbook(test, path).Call(u"PrintOut", {kOmitted, kOmitted, int32_t{2}});
     },
     "sheet.xlsx",
     {"PrintOut", "argument 3"}},
    {"WorkbookUsedAfterClose",
     Printer::Default,
     [](auto& test, const QString& path) {
         // The variable outlives the workbook: Close has to succeed, and the later PrintOut
         // through the same reference must be the call that fails, which the expected "PrintOut"
         // confirms.
         Variant workbook = OpenExcelWorkbook(test, path);
         workbook.Call(u"Close", Arguments(3, kOmitted));
         workbook.Call(u"PrintOut");
     },
     "sheet.xlsx",
     {"PrintOut", "closed"}},
    {"MemberThatDoesNotExist",
     Printer::Default,
     [](auto& test, const QString&) {
         CreateOleObject(test.factory(), u"word.Application").Get(u"Documents").Call(u"Add");
     },
     "",
     {"Documents", "\"Add\""}},
};

class ErrorReplies : public OfficeServerCases<ErrorCase> {};

TEST_P(ErrorReplies, SayWhatFailedAndPrintNothing)
{
    const ErrorCase& row = GetParam();
    // Default needs no step. NoScheduler has no branch here, so a row that asked for it would run
    // as Default; the row that uses it belongs to ReasonReplies.
    if (row.printer == Printer::NoDefault) {
        // A queue that is not the default: not to be picked in its place.
        cups().AddCaptureQueue(QStringLiteral("other"), false);
        cups().RemoveQueue(QStringLiteral("capture"));
    } else if (row.printer == Printer::Rejecting) {
        QString cupsreject = QStandardPaths::findExecutable(QStringLiteral("cupsreject"));
        if (cupsreject.isEmpty())
            cupsreject = QStandardPaths::findExecutable(QStringLiteral("cupsreject"), {QStringLiteral("/usr/sbin")});
        // The queue stays in place but takes no new jobs. If the tool is missing or fails, execute
        // returns something other than 0 and the test stops, since an accepting queue would print
        // the document.
        ASSERT_EQ(QProcess::execute(cupsreject, {QStringLiteral("capture")}), 0);
    }
    const QString document = QString::fromLatin1(row.document);
    const QString extension = document.section(u'.', -1);
    // Used as it stands when document is empty: nothing here creates this file, so opening it must
    // fail. The Chinese characters, the space and the # must come back in the error text
    // unchanged.
    QString path = DocumentsDirectory() + QStringLiteral("/缺失 #1.docx");
    if (document == QLatin1StringView("broken")) {
        path = DocumentsDirectory() + QStringLiteral("/broken 1.xlsx");
        QFile broken(path);
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        // The first four bytes are the ZIP signature with which a real xlsx begins, but no archive
        // follows, so the start looks right and the rest cannot be read. The file closes at the
        // end of this branch, before the call opens the path.
        broken.write("PK\x03\x04 not a workbook");
    } else if (!document.isEmpty()) {
        // The copy keeps the fixture's extension, the part after the last dot: word.docx becomes
        // "doc 1.docx". The space shows whether the error text gives the plain path and not one
        // with %20.
        path = PlaceFixture(document, QStringLiteral("doc 1.") + extension);
    }

    const std::optional<std::string> error = AutomationErrorOf([&] { row.call(*this, path); });
    ASSERT_TRUE(error.has_value()) << "the call did not fail";
    const QString text = QString::fromStdString(*error);
    // A copy, because replace changes the string in place. For the damaged workbook, "%path" turns
    // into the full path ending in "broken 1.xlsx" before the search.
    for (QString part : row.expected)
        EXPECT_TRUE(text.contains(part.replace(QStringLiteral("%path"), path))) << text.toStdString();
    EXPECT_EQ(cups().JobCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Members, ErrorReplies, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

// The server as the program speaks to it, in a temporary directory of the test's own.
class RawServer {
public:
    RawServer(const QString& model, const QStringList& extra = {})
    {
        // Copies this process's environment as it is now: a variable set just before reaches the
        // server, one changed later does not. TMPDIR puts the server's temporary files under a
        // path that the test knows and can search the replies for.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), temporary_.path());
        process_.setProcessEnvironment(environment);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QStringLiteral(OFFICE_SERVER), QStringList{QStringLiteral("--model"), model} + extra);
    }
    ~RawServer()
    {
        // End of input is the signal to finish; the wait gives the server up to 60 seconds to do
        // so before the QProcess destructor would kill it.
        process_.closeWriteChannel();
        process_.waitForFinished(60000);
    }

    // The reply to the request, or an empty object when there is none.
    QJsonObject Request(const char* op, int object, const char* name, const QJsonArray& args = {})
    {
        const QJsonObject request{{"id", ++id_}, {"op", op}, {"obj", object}, {"name", name}, {"args", args}};
        // One request is one line: compact JSON holds no line break, so the added newline marks
        // its end. Indented JSON would spread over several lines.
        process_.write(QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n');
        // Output can arrive in pieces, so the loop waits until a whole line is there. A wait of
        // 120 seconds without new output, or the server's exit, ends in the empty object. The next
        // line is taken as the answer, so requests must go one at a time.
        while (!process_.canReadLine())
            if (!process_.waitForReadyRead(120000))
                return {};
        return QJsonDocument::fromJson(process_.readLine()).object();
    }

    QString temporaryDirectory() const { return temporary_.path(); }

private:
    // Declared before process_ and so destroyed after it: the directory is still there while the
    // server shuts down.
    QTemporaryDir temporary_;
    QProcess process_;
    int id_ = 0;
};

struct ReasonCase {
    const char* name;
    const char* model;
    const char* document;  // a fixture, "" for a file that does not exist, "broken", "directory"
    Printer printer;
    bool printing;  // the open succeeds and PrintOut fails
    const char* kind;
};

// The open fails in every row but the last three, where the document is readable and the failure
// must wait until PrintOut.
const ReasonCase kReasonCases[] = {
    {"Missing", "word", "", Printer::Default, false, "missing"},
    {"Directory", "ket", "directory", Printer::Default, false, "not-a-file"},
    {"EncryptedDocx", "word", "encrypted.docx", Printer::Default, false, "password-protected"},
    {"EncryptedDoc", "word", "encrypted.doc", Printer::Default, false, "password-protected"},
    {"EncryptedXlsx", "ket", "encrypted.xlsx", Printer::Default, false, "password-protected"},
    {"EncryptedXls", "excel", "encrypted.xls", Printer::Default, false, "password-protected"},
    {"Damaged", "ket", "broken", Printer::Default, false, "damaged"},
    {"SpreadsheetForWord", "word", "sheet.xlsx", Printer::Default, false, "not-word-processing"},
    {"TextForSpreadsheet", "excel", "word.docx", Printer::Default, false, "not-spreadsheet"},
    {"NoDefaultPrinter", "word", "word.docx", Printer::NoDefault, true, "no-default-printer"},
    {"QueueRefuses", "ket", "sheet.xlsx", Printer::Rejecting, true, "print-refused"},
    {"NoScheduler", "word", "word.docx", Printer::NoScheduler, true, "print-system-unreachable"},
};

class ReasonReplies : public OfficeServerCases<ReasonCase> {};

// Each failure says why, about the user's file, and no text names the server's private
// directory, an internal URL or LibreOffice's source files.
TEST_P(ReasonReplies, NameTheKindAndTheUsersFile)
{
    const ReasonCase& row = GetParam();
    if (row.printer == Printer::NoDefault) {
        cups().AddCaptureQueue(QStringLiteral("other"), false);
        cups().RemoveQueue(QStringLiteral("capture"));
    } else if (row.printer == Printer::Rejecting) {
        QString cupsreject = QStandardPaths::findExecutable(QStringLiteral("cupsreject"));
        if (cupsreject.isEmpty())
            cupsreject = QStandardPaths::findExecutable(QStringLiteral("cupsreject"), {QStringLiteral("/usr/sbin")});
        ASSERT_EQ(QProcess::execute(cupsreject, {QStringLiteral("capture")}), 0);
    }
    const QString document = QString::fromLatin1(row.document);
    QString path = DocumentsDirectory() + QStringLiteral("/缺失 #1.docx");
    if (document == QLatin1StringView("broken")) {
        path = DocumentsDirectory() + QStringLiteral("/broken 1.xlsx");
        QFile broken(path);
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("PK\x03\x04 not a workbook");
    } else if (document == QLatin1StringView("directory")) {
        // Named like a workbook, so that the server has to look at what the path is and cannot go
        // by its extension.
        path = DocumentsDirectory() + QStringLiteral("/a folder.xlsx");
        ASSERT_TRUE(QDir().mkpath(path));
    } else if (!document.isEmpty()) {
        path = PlaceFixture(document, QStringLiteral("doc 1.") + document.section(u'.', -1));
    }

    const QByteArray scheduler = qgetenv("CUPS_SERVER");
    // The variable has to be set before the server starts, for RawServer copies the environment in
    // its constructor. It is put back right after, so that the rest of the test, the job count
    // included, works with the fixture's scheduler again.
    if (row.printer == Printer::NoScheduler)
        qputenv("CUPS_SERVER", QFile::encodeName(DocumentsDirectory() + QStringLiteral("/no-scheduler.sock")));
    RawServer server(QString::fromLatin1(row.model));
    qputenv("CUPS_SERVER", scheduler);  // the server keeps what it was started with
    const bool word = QLatin1StringView(row.model) == QLatin1StringView("word");
    // Object 0 is the application, and the server numbers what it hands out: the collection is 1,
    // the opened document 2. The requests below rely on these numbers, so a different one ends the
    // test here.
    ASSERT_EQ(server.Request("get", 0, word ? "Documents" : "Workbooks").value("result").toObject().value("object"), 1);
    QJsonObject reply = server.Request("call", 1, "Open", {path});
    // For printing rows the reply to Open must be a success, and PrintOut's reply then takes its
    // place, so the checks below look at the failing call in either case.
    if (row.printing) {
        ASSERT_EQ(reply.value("result").toObject().value("object"), 2) << QJsonDocument(reply).toJson().toStdString();
        reply = server.Request("call", 2, "PrintOut");
    }
    const QString raw = QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact));
    const QJsonObject reason = reply.value("reason").toObject();
    EXPECT_EQ(reason.value("kind").toString().toStdString(), row.kind) << raw.toStdString();
    EXPECT_EQ(reason.value("file").toString(), path) << raw.toStdString();
    EXPECT_FALSE(reply.value("error").toString().isEmpty()) << "old clients get no text";
    for (const QString& secret :
         {server.temporaryDirectory(), QStringLiteral("file://"), QStringLiteral(".cxx"), QStringLiteral("loadenv")})
        EXPECT_FALSE(raw.contains(secret)) << raw.toStdString();
    EXPECT_EQ(cups().JobCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Reasons, ReasonReplies, ::testing::ValuesIn(kReasonCases),
                         [](const auto& row) { return std::string(row.param.name); });

// The program shows its own wording of the reason, not the server's text.
TEST_F(OfficeServerTest, PasswordProtectedWorkbookIsReportedInTheProgramsWords)
{
    const QString path = PlaceFixture(QStringLiteral("encrypted.xlsx"), QStringLiteral("工资 2024.xlsx"));
    const std::optional<std::string> error = AutomationErrorOf([&] { OpenKetWorkbook(*this, path); });
    ASSERT_TRUE(error.has_value()) << "the workbook opened";
    EXPECT_EQ(QString::fromStdString(*error),
              automation::ReasonText(
                  {{QStringLiteral("kind"), QStringLiteral("password-protected")}, {QStringLiteral("file"), path}}));
    // The comparison above would also hold if ReasonText gave a vague text on both sides, so this
    // pins the one word the user needs.
    EXPECT_NE(error->find("password"), std::string::npos) << *error;
}

// Without LibreOffice the server still starts (so the client sees no failure at creation), but
// even "quit" fails with the reason: the suite detection, which creates and quits, finds nothing.
TEST(OfficeServerWithoutLibreOffice, FailsEveryMemberWithTheReason)
{
    QTemporaryDir scratch;
    const QString registryPath = scratch.filePath(QStringLiteral("automation-servers.conf"));
    QFile registry(registryPath);
    ASSERT_TRUE(registry.open(QIODevice::WriteOnly));
    // Points the server at a path in the scratch directory that does not exist, which gives the
    // same case on machines that have LibreOffice installed.
    registry.write(ServerRegistryLine(QStringLiteral("word.Application"), QStringLiteral("word"),
                                      {QStringLiteral("--libreoffice"), scratch.filePath(QStringLiteral("no office"))})
                       .toUtf8());
    // Writes to a QFile are buffered; without closing it first, the factory could read an empty
    // registry.
    registry.close();
    automation::LocalServerFactory factory{automation::AutomationRegistry({registryPath})};

    Variant application = CreateOleObject(factory, u"word.Application");
    // One call, one assignment and one read, so that each way of using a member is covered. They
    // share one application: the first failure must not change what the next ones report.
    for (const auto& call : std::initializer_list<std::function<void()>>{[&] { application.Call(u"quit"); },
                                                                         [&] { application.Put(u"Visible", false); },
                                                                         [&] { application.Get(u"Documents"); }}) {
        const std::optional<std::string> error = AutomationErrorOf(call);
        ASSERT_TRUE(error.has_value());
        EXPECT_NE(error->find("LibreOffice is not installed"), std::string::npos) << *error;
    }
    RawServer raw(QStringLiteral("word"), {QStringLiteral("--libreoffice"), scratch.filePath(QStringLiteral("none"))});
    const QJsonObject reply = raw.Request("get", 0, "Documents");
    // Compares the whole object, so the reason must have no file entry: no document is involved.
    EXPECT_EQ(reply.value("reason").toObject(), QJsonObject({{"kind", "office-not-installed"}}));
}

}  // namespace
}  // namespace orbelin::office
