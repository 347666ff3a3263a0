// A printed line follows its job in a real CUPS scheduler of the test's own: a paused queue,
// a job canceled from outside and a queue that resumes each show on the line, in the journal
// and in what is offered for printing again.
#include "fakes/batch_window.h"
#include "fakes/form_fixture.h"
#include "forms/job_list_model.h"
#include "forms/uMain.h"
#include "platform/printing/pdf_to_cups_printer_port.h"
#include "platform/printing/picture_print.h"
#include "platform/printing/spooled_job_query.h"
#include "platform/printing/spooled_jobs.h"
#include "support/private_cups.h"
#include "support/test_jpeg.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using orbelin::forms::JobOutcome;
using orbelin::forms::TfrmMain;
using orbelin::testing::FormFixture;

namespace {

// Only catches a hang: a busy machine may take long, never this long.
constexpr int kHangMs = 60000;

void Administer(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    ASSERT_TRUE(process.waitForFinished(15000) && process.exitCode() == 0)
        << tool.toStdString() << ": " << process.readAllStandardError().toStdString();
}

QString Tip(TfrmMain& window, int index)
{
    return window.Jobs().data(window.Jobs().index(index), Qt::ToolTipRole).toString();
}

// Each line of the journal split into its fields.
QList<QStringList> Journal(const QString& path)
{
    QFile file(path);
    QList<QStringList> lines;
    if (file.open(QIODevice::ReadOnly))
        for (const QByteArray& line : file.readAll().trimmed().split('\n'))
            lines.append(QString::fromUtf8(line).split(u'\t'));
    return lines;
}

}  // namespace

TEST(SpooledJobsInCups, ALineSaysWhatTheQueueMadeOfItsJob)
{
    std::unique_ptr<orbelin::testing::PrivateCups> cups = orbelin::testing::StartCupsCapturingByDefault();
    Administer("/usr/sbin/cupsdisable", {"capture"});

    FormFixture fx;
    const std::string jpeg = orbelin::testing::EncodeJpeg(32, 24, orbelin::testing::JpegKind::Colour, [](int, int) {
        return orbelin::testing::Rgb{20, 90, 200};
    });
    fx.temp.Write("a.jpg", QByteArray::fromStdString(jpeg));
    fx.temp.Write("b.jpg", QByteArray::fromStdString(jpeg));
    orbelin::printing::PdfToCupsPrinterPort printer;
    fx.services.printPicture = [&](const std::u16string& path, int32_t width, int32_t height) {
        orbelin::printing::PrintPictureCopy(
            printer, [] {}, path, width, height);
    };
    orbelin::printing::TakeSpooledJobs();  // what tests before this one printed
    fx.services.takeSpooledJobs = [] { return orbelin::printing::TakeSpooledJobs(); };
    fx.services.spooledJobState = [](const orbelin::model::SpooledJob& job) {
        return orbelin::printing::QuerySpooledJob(job, 4000);
    };
    fx.services.spooledJobPollMs = 20;

    {
        TfrmMain window(fx.services);
        orbelin::testing::ListBatch(window, 1, fx.temp.Path(), {u"   1  a.jpg", u"   1  b.jpg"});
        window.cmdPrint->click();
        ASSERT_EQ(window.Jobs().Outcome(0), JobOutcome::Printed);
        ASSERT_EQ(window.Jobs().Outcome(1), JobOutcome::Printed);
        EXPECT_FALSE(window.CheckUnprinted->isEnabled());

        // The paused queue holds both, and says why.
        ASSERT_TRUE(QTest::qWaitFor([&] { return Tip(window, 0).contains("waiting in the printer's queue"); }, kHangMs))
            << Tip(window, 0).toStdString();
        EXPECT_TRUE(Tip(window, 0).contains("printer-stopped")) << Tip(window, 0).toStdString();

        // The journal's job lines name the scheduler's numbers.
        QStringList ids;
        for (const QStringList& fields : Journal(fx.services.journalPath))
            if (!fields.value(1).isEmpty())
                ids.append(fields.value(6));
        ASSERT_EQ(ids.size(), 2);

        Administer("/usr/bin/cancel", {ids[0]});
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.Jobs().Outcome(0) == JobOutcome::Failed; }, kHangMs));
        EXPECT_TRUE(Tip(window, 0).startsWith("Not printed: The print job was canceled in the printer's queue"))
            << Tip(window, 0).toStdString();
        EXPECT_TRUE(window.CheckUnprinted->isEnabled());

        Administer("/usr/sbin/cupsenable", {"capture"});
        ASSERT_TRUE(QTest::qWaitFor([&] { return Tip(window, 1) == "The printer has finished"; }, kHangMs))
            << Tip(window, 1).toStdString();
        EXPECT_EQ(window.Jobs().Outcome(1), JobOutcome::Printed);

        QStringList ends;
        for (const QStringList& fields : Journal(fx.services.journalPath))
            if (fields.value(2) == "spooler-job")
                ends.append(fields.value(4) + u' ' + fields.value(5));
        EXPECT_EQ(ends, (QStringList{ids[0] + " canceled", ids[1] + " completed"}));
    }
}
