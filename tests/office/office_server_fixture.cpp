/*
 * Sets up a private print scheduler and a factory for office servers, and reads back what the
 * servers print. SetUp starts the scheduler, writes the registry file and builds the factory from
 * it, in that order. A test then places documents and drives a server through the factory, by
 * itself or with PrintOneCopy. PrintedJobs collects the captured PDFs and has PdfText turn each
 * into text that the test can search.
 */
#include "office_server_fixture.h"

#include "platform/automation/variant.h"
#include "support/registry_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace orbelin::office {

bool LibreOfficeInstalled()
{
    return QFileInfo::exists(QStringLiteral("/usr/lib/libreoffice/program/libmergedlo.so")) ||
           QFileInfo::exists(QStringLiteral("/usr/lib/libreoffice/program/libsofficeapp.so"));
}

// The line ends with a newline, so that calls can be joined into a whole registry file. The extra
// arguments follow the model.
QString ServerRegistryLine(const QString& identifier, const QString& model, const QStringList& extra)
{
    return testing::RegistryLine(identifier, QStringLiteral(OFFICE_SERVER),
                                 QStringList{QStringLiteral("--model"), model} + extra) +
           u'\n';
}

void OfficeServerTest::SetUp()
{
    // The skip returns from SetUp with the scheduler and the factory still null; GoogleTest then
    // does not run the test body, which would dereference them.
    if (!LibreOfficeInstalled())
        GTEST_SKIP() << "LibreOffice is not installed (Debian packages libreoffice-writer and libreoffice-calc): "
                        "the office server cannot print";
    // One LibreOffice profile for every run of the tests, so that only the first run pays for
    // creating it.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(QStringLiteral(OFFICE_TEST_CACHE)));

    cups_ = testing::StartCupsCapturingByDefault();

    const QString registryPath = scratch_.filePath(QStringLiteral("automation-servers.conf"));
    QFile registry(registryPath);
    ASSERT_TRUE(registry.open(QIODevice::WriteOnly));
    // As the installed registry has them: the word processors keep a spare.
    registry.write(
        (ServerRegistryLine(QStringLiteral("word.Application [spare]"), QStringLiteral("word")) +
         ServerRegistryLine(QStringLiteral("kwps.Application [spare]"), QStringLiteral("word")) +
         ServerRegistryLine(QStringLiteral("ket.Application"), QStringLiteral("ket")) +
         ServerRegistryLine(QStringLiteral("Excel.Application"), QStringLiteral("excel")) +
         ServerRegistryLine(QStringLiteral("PowerPoint.Application [spare]"), QStringLiteral("presentation")) +
         ServerRegistryLine(QStringLiteral("kwpp.Application [spare]"), QStringLiteral("presentation")))
            .toUtf8());
    // Flushes the buffered lines to disk before the registry is handed the path.
    registry.close();
    factory_ = std::make_unique<automation::LocalServerFactory>(automation::AutomationRegistry({registryPath}));
}

QString OfficeServerTest::PlaceFixture(const QString& fixture, const QString& name)
{
    const QString path = documents_.filePath(name);
    // QFile::copy does not create directories, and the name may contain some.
    QDir().mkpath(QFileInfo(path).path());
    // The copy also fails when the target exists, so a test cannot place two fixtures under one
    // name.
    if (!QFile::copy(QStringLiteral(OFFICE_FIXTURES "/") + fixture, path))
        throw std::runtime_error("cannot copy the fixture " + fixture.toStdString());
    return path;
}

// The count covers the whole test so far, not just the jobs since the last call, because it is
// compared with the scheduler's own total.
std::vector<OfficeServerTest::PrintedJob> OfficeServerTest::PrintedJobs(int count)
{
    std::vector<PrintedJob> jobs;
    // A scheduler on a busy machine may take a while to hand a job to the backend.
    for (const testing::CapturedJob& job : cups_->WaitForCapturedJobs(count, 60000))
        jobs.push_back({PdfText(job.pdfPath), job.title});
    // The scheduler knows of every job submitted by now, whether captured yet or not.
    EXPECT_EQ(cups_->JobCount(), count);
    // Not fatal: the vector may come back shorter than asked for, so callers check its size before
    // they index it.
    EXPECT_EQ(static_cast<int>(jobs.size()), count);
    return jobs;
}

void PrintOneCopy(automation::LocalServerFactory& factory, const QString& path)
{
    using automation::CreateOleObject;
    using automation::Variant;
    // The match is case-sensitive, and any other extension goes to the spreadsheet server.
    if (path.endsWith(QStringLiteral(".docx"))) {
        Variant word = CreateOleObject(factory, u"word.Application");
        word.Get(u"Documents").Call(u"Open", {path.toStdU16String()}).Call(u"PrintOut");
        word.Call(u"Quit");
    } else {
        Variant ket = CreateOleObject(factory, u"ket.Application");
        ket.Get(u"Workbooks").Call(u"Open", {path.toStdU16String()});
        ket.Get(u"ActiveWorkbook").Call(u"PrintOut");
        ket.Call(u"Quit");
    }
}

QString PdfText(const QString& pdfPath)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {pdfPath, QStringLiteral("-")});
    // The wait also fails when pdftotext cannot be started. The failure is returned as text, so
    // that it shows up in the message of the caller's assertion.
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        return QStringLiteral("<pdftotext failed on %1>").arg(pdfPath);
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

}  // namespace orbelin::office
