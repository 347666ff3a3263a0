#pragma once
// The office server as the program meets it: real server processes started through the local
// server factory from a registry file of the test's own, printing on a private CUPS scheduler
// whose default queue keeps every job as a PDF.
#include "platform/automation/localserver/local_server_factory.h"
#include "support/private_cups.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace orbelin::office {

// Text of the fixture documents (tests/office/fixtures).
inline const QString kWordText = QStringLiteral("Orbelin word fixture");
inline const QString kSheetText = QStringLiteral("Orbelin sheet fixture");

// True where LibreOffice is installed; the tests that need it skip otherwise.
bool LibreOfficeInstalled();

class OfficeServerTest : public ::testing::Test {
public:
    void SetUp() override;

    // A copy of a fixture ("word.docx", "sheet.xlsx") in the documents directory, under the
    // given relative name (directories are created); returns its path.
    QString PlaceFixture(const QString& fixture, const QString& name);
    QString DocumentsDirectory() const { return documents_.path(); }

    automation::LocalServerFactory& factory() { return *factory_; }
    testing::PrivateCups& cups() { return *cups_; }

    // Waits for exactly `count` jobs (fails the test otherwise) and returns each job's PDF text
    // and title.
    struct PrintedJob {
        QString text;
        QString title;
    };
    std::vector<PrintedJob> PrintedJobs(int count);

private:
    QTemporaryDir scratch_;
    QTemporaryDir documents_;
    std::unique_ptr<testing::PrivateCups> cups_;
    std::unique_ptr<automation::LocalServerFactory> factory_;
};

// The fixture of a test run once for each row of a table of cases.
template <typename Case>
class OfficeServerCases : public OfficeServerTest, public ::testing::WithParamInterface<Case> {};

// The text of the AutomationError that the call throws, or nothing when it throws none.
template <typename Call>
std::optional<std::string> AutomationErrorOf(Call&& call)
{
    try {
        call();
    } catch (const automation::AutomationError& error) {
        return std::string(error.what());
    }
    return std::nullopt;
}

// Prints one copy of a DOCX (word model) or of a workbook (ket model) through its own server, as
// the program does.
void PrintOneCopy(automation::LocalServerFactory& factory, const QString& path);

// The text that pdftotext reads from the PDF.
QString PdfText(const QString& pdfPath);

// The registry line that registers the office server with the given model under the identifier.
QString ServerRegistryLine(const QString& identifier, const QString& model, const QStringList& extra = {});

}  // namespace orbelin::office
