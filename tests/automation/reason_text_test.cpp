// The program's own words for each reason a server gives, and the server's text where the
// program has none.
#include "platform/automation/localserver/reason_text.h"

#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace orbelin::automation {
namespace {

// One row gives the parts of a reason as a server sends them and the full sentence expected. The
// texts are compared whole, so a change of wording in the program has to be made here too.
struct ReasonCase {
    const char* kind;
    const char* file;  // "" for none
    const char* printer;
    const char* expected;  // "" for no wording of ours
};

// The printer's name is used by "print-refused" alone, which therefore has two rows, with and
// without it. A kind whose sentence names the file has no wording when the file is absent:
// "password-protected" without one expects an empty text.
const ReasonCase kCases[] = {
    {"missing", "/home/u/a b.docx", "", "The file “/home/u/a b.docx” does not exist."},
    {"not-a-file", "/home/u/dir", "", "“/home/u/dir” is a folder or a special file, not a document."},
    {"unreadable", "/home/u/x.doc", "",
     "The file “/home/u/x.doc” cannot be read: you may not have the permission to read it."},
    {"password-protected", "/home/u/x.xlsx", "",
     "The file “/home/u/x.xlsx” is protected by a password and cannot be printed."},
    {"damaged", "/home/u/x.xlsx", "",
     "The file “/home/u/x.xlsx” is damaged, or is not a document that LibreOffice can read."},
    {"not-word-processing", "/home/u/s.xlsx", "", "The file “/home/u/s.xlsx” is not a word-processing document."},
    {"not-spreadsheet", "/home/u/w.docx", "", "The file “/home/u/w.docx” is not a spreadsheet."},
    {"disk-full", "/home/u/w.docx", "",
     "The file “/home/u/w.docx” was not printed: the disk of the temporary folder is full."},
    {"copy-failed", "/home/u/w.docx", "", "The file “/home/u/w.docx” could not be copied for printing."},
    {"render-failed", "/home/u/w.docx", "", "LibreOffice could not prepare the file “/home/u/w.docx” for printing."},
    {"no-default-printer", "/home/u/w.docx", "",
     "There is no default printer: the file “/home/u/w.docx” was not printed."},
    {"print-refused", "/home/u/w.docx", "office", "The printer “office” refused the file “/home/u/w.docx”."},
    {"print-refused", "/home/u/w.docx", "", "The printer refused the file “/home/u/w.docx”."},
    {"print-system-unreachable", "/home/u/w.docx", "",
     "The print system (CUPS) cannot be reached: its scheduler (cupsd) does not answer. The file “/home/u/w.docx” "
     "was not printed."},
    {"office-not-installed", "", "",
     "LibreOffice is not installed, so office documents cannot be printed. Install the packages "
     "libreoffice-writer and libreoffice-calc."},
    {"office-not-started", "", "", "LibreOffice could not be started, so office documents cannot be printed."},
    {"fonts-unusable", "", "",
     "LibreOffice finds no fonts, so office documents cannot be printed. Check the font set-up (the file that "
     "FONTCONFIG_FILE names)."},
    // "%1" in a name stays as it is.
    {"missing", "/home/u/100%1 %2.doc", "", "The file “/home/u/100%1 %2.doc” does not exist."},
    // No wording of ours: the server's text is shown.
    {"a-kind-of-a-newer-server", "/home/u/w.docx", "", ""},
    {"password-protected", "", "", ""},
    {"", "/home/u/w.docx", "", ""},
    // A presentation application given another kind of document.
    {"not-presentation", "/home/u/w.docx", "", "The file “/home/u/w.docx” is not a presentation."},
};

// The test runs once for each row of kCases.
class ReasonWording : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(ReasonWording, NamesTheFileAndTheReason)
{
    const ReasonCase& row = GetParam();
    // The kind is put in even when it is empty, so the row with "" tests an empty kind; a reason
    // without the key at all is tested by NoReasonHasNoWording.
    QJsonObject reason{{QStringLiteral("kind"), QString::fromUtf8(row.kind)}};
    // An empty field leaves its key out of the object, so these rows test a missing key rather
    // than a key with an empty string.
    if (*row.file != '\0')
        reason.insert(QStringLiteral("file"), QString::fromUtf8(row.file));
    if (*row.printer != '\0')
        reason.insert(QStringLiteral("printer"), QString::fromUtf8(row.printer));
    // Where the program has no wording, ReasonText gives an empty string. That is how a caller can
    // tell that it should fall back to the server's text.
    EXPECT_EQ(ReasonText(reason).toStdString(), row.expected);
}

// Test names must be unique and may not contain a hyphen. Kinds occur more than once, so the
// zero-based row index goes in front: the two "print-refused" rows become "11_print_refused" and
// "12_print_refused".
INSTANTIATE_TEST_SUITE_P(Kinds, ReasonWording, ::testing::ValuesIn(kCases), [](const auto& row) {
    std::string name = std::to_string(row.index) + "_" + row.param.kind;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

// The suite name can be shared with the parameterised class above, because those tests are
// registered with the prefix "Kinds/".
TEST(ReasonWording, NoReasonHasNoWording)
{
    EXPECT_TRUE(ReasonText(QJsonObject()).isEmpty());
}

TEST(NoticeWording, NamesTheFileAndCountsTheRemotePictures)
{
    // Builds a complete notice with all three keys present, so the cases below differ only in the
    // values: an empty file name here is an empty string, not a missing key as in the reason rows.
    const auto notice = [](const char* kind, const char* file, int count) {
        return NoticeText(QJsonObject{{QStringLiteral("kind"), QString::fromUtf8(kind)},
                                      {QStringLiteral("file"), QString::fromUtf8(file)},
                                      {QStringLiteral("count"), count}})
            .toStdString();
    };
    // The count goes into the sentence as a number, and "picture(s)" spares a separate singular
    // form.
    EXPECT_EQ(notice("remote-pictures-left-out", "/d/a.docx", 3),
              "The file “/d/a.docx” was printed without the 3 picture(s) it links from the network: printing never "
              "fetches anything from the network.");
    // What the program cannot word is not shown.
    EXPECT_EQ(notice("remote-pictures-left-out", "", 3), "");
    // With a count of 0 nothing was left out, so even a known kind with a file gives no text.
    EXPECT_EQ(notice("remote-pictures-left-out", "/d/a.docx", 0), "");
    // File and count are valid here, so the unknown kind alone is what makes the text empty.
    EXPECT_EQ(notice("a-kind-of-the-future", "/d/a.docx", 3), "");
}

}  // namespace
}  // namespace orbelin::automation
