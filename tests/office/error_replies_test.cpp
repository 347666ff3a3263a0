// What the user reads when a job cannot be printed: each failure is the member's error reply,
// with a text that says which file and why, and nothing reaches the printer.
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <functional>
#include <gtest/gtest.h>

#include "office_server_fixture.h"
#include "platform/automation/variant.h"

namespace orbelin::office {
namespace {

using automation::Arguments;
using automation::CreateOleObject;
using automation::Variant;

enum class Printer { Default, NoDefault, Rejecting };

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
     {"cannot open", "damaged", "%path"}},
    {"WordWithoutDefaultPrinter",
     Printer::NoDefault,
     [](auto& test, const QString& path) { OpenWord(test, path).Call(u"printout"); },
     "word.docx",
     {"No default printer", "doc 1.docx"}},
    {"ExcelWithoutDefaultPrinter",
     Printer::NoDefault,
     [](auto& test, const QString& path) { OpenExcelWorkbook(test, path).Call(u"PrintOut", Arguments(8, kOmitted)); },
     "sheet.xlsx",
     {"No default printer", "doc 1.xlsx"}},
    {"QueueRefusesTheJob",
     Printer::Rejecting,
     [](auto& test, const QString& path) { OpenKetWorkbook(test, path).Call(u"PrintOut"); },
     "sheet.xlsx",
     {"failed", "doc 1.xlsx", "capture"}},
    {"PrintOutAskedForCopies",
     Printer::Default,
     [](auto& test, const QString& path) {
         OpenExcelWorkbook(test, path).Call(u"PrintOut", {kOmitted, kOmitted, int32_t{2}});
     },
     "sheet.xlsx",
     {"PrintOut", "argument 3"}},
    {"WorkbookUsedAfterClose",
     Printer::Default,
     [](auto& test, const QString& path) {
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

class ErrorReplies : public OfficeServerTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ErrorReplies, SayWhatFailedAndPrintNothing)
{
    const ErrorCase& row = GetParam();
    if (row.printer == Printer::NoDefault) {
        // A queue that is not the default: not to be picked in its place.
        cups().AddCaptureQueue(QStringLiteral("other"), false);
        cups().RemoveQueue(QStringLiteral("capture"));
    } else if (row.printer == Printer::Rejecting) {
        QString cupsreject = QStandardPaths::findExecutable(QStringLiteral("cupsreject"));
        if (cupsreject.isEmpty())
            cupsreject = QStandardPaths::findExecutable(QStringLiteral("cupsreject"), {QStringLiteral("/usr/sbin")});
        ASSERT_EQ(QProcess::execute(cupsreject, {QStringLiteral("capture")}), 0);
    }
    const QString document = QString::fromLatin1(row.document);
    const QString extension = document.section(u'.', -1);
    QString path = DocumentsDirectory() + QStringLiteral("/缺失 #1.docx");
    if (document == QLatin1StringView("broken")) {
        path = DocumentsDirectory() + QStringLiteral("/broken 1.xlsx");
        QFile broken(path);
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("PK\x03\x04 not a workbook");
    } else if (!document.isEmpty()) {
        path = PlaceFixture(document, QStringLiteral("doc 1.") + extension);
    }

    const std::optional<std::string> error = AutomationErrorOf([&] { row.call(*this, path); });
    ASSERT_TRUE(error.has_value()) << "the call did not fail";
    const QString text = QString::fromStdString(*error);
    for (QString part : row.expected)
        EXPECT_TRUE(text.contains(part.replace(QStringLiteral("%path"), path))) << text.toStdString();
    EXPECT_EQ(cups().JobCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Members, ErrorReplies, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

// Without LibreOffice the server still starts (so the client sees no failure at creation), but
// even "quit" fails with the reason: the suite detection, which creates and quits, finds nothing.
TEST(OfficeServerWithoutLibreOffice, FailsEveryMemberWithTheReason)
{
    QTemporaryDir scratch;
    const QString registryPath = scratch.filePath(QStringLiteral("automation-servers.conf"));
    QFile registry(registryPath);
    ASSERT_TRUE(registry.open(QIODevice::WriteOnly));
    registry.write(ServerRegistryLine(QStringLiteral("word.Application"), QStringLiteral("word"),
                                      {QStringLiteral("--libreoffice"), scratch.filePath(QStringLiteral("no office"))})
                       .toUtf8());
    registry.close();
    automation::LocalServerFactory factory{automation::AutomationRegistry({registryPath})};

    Variant application = CreateOleObject(factory, u"word.Application");
    for (const auto& call : std::initializer_list<std::function<void()>>{[&] { application.Call(u"quit"); },
                                                                         [&] { application.Put(u"Visible", false); },
                                                                         [&] { application.Get(u"Documents"); }}) {
        const std::optional<std::string> error = AutomationErrorOf(call);
        ASSERT_TRUE(error.has_value());
        EXPECT_NE(error->find("LibreOffice is not installed"), std::string::npos) << *error;
    }
}

}  // namespace
}  // namespace orbelin::office
