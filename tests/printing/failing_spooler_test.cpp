// A batch of picture copies printed as the batch driver prints them, while the spooler fails
// under it: the scheduler stops in the middle of a job, or the queue refuses jobs. Each copy
// that cannot be printed shows the message once and the batch goes on; none of it hangs.
#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "fakes/fake_ui.h"
#include "platform/printing/picture_print.h"
#include "platform/printing/qt_printer_port.h"
#include "private_cups.h"
#include "temp_folder.h"
#include "test_jpeg.h"

namespace orbelin::printing {
namespace {

using testing::PrivateCups;

const QString kMessage = QString::fromStdU16String(kNoPrinterMessage);

// One of the scheduler's administration tools, against the scheduler that PrivateCups set.
void Administer(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start("/usr/sbin/" + tool, arguments);
    ASSERT_TRUE(process.waitForFinished(15000) && process.exitCode() == 0)
        << tool.toStdString() << ": " << process.readAllStandardError().toStdString();
}

class FailingSpooler : public ::testing::Test {
protected:
    void SetUp() override
    {
        try {
            cups = std::make_unique<PrivateCups>();
            cups->AddCaptureQueue("capture", true);
        } catch (const std::exception& error) {
            FAIL() << error.what();
        }
        const std::string file = folder.File("picture.jpg");
        testing::WriteFile(file, testing::EncodeJpeg(40, 30, testing::JpegKind::Colour,
                                                     [](int, int) { return testing::Rgb{200, 30, 30}; }));
        picture = std::filesystem::path(file).u16string();
    }

    // The driver's loop over the copies of one picture job; `during(n)` runs in the n-th copy,
    // between drawing and ending its job.
    void PrintCopies(int copies, const std::function<void(int)>& during = {})
    {
        for (int copy = 0; copy < copies; ++copy) {
            ++copiesStarted;
            PrintPictureCopy(printer, ui, [&] {
                if (during)
                    during(copiesStarted);
                QCoreApplication::processEvents();
            }, picture, 210, 297);
        }
    }

    std::unique_ptr<PrivateCups> cups;
    testing::TempFolder folder;
    std::u16string picture;
    QtPrinterPort printer;
    testing::FakeUi ui;
    int copiesStarted = 0;
};

TEST_F(FailingSpooler, SchedulerStoppedInTheMiddleOfABatch)
{
    PrintCopies(1);
    ASSERT_EQ(cups->WaitForCapturedJobs(1).size(), 1);
    ASSERT_EQ(ui.messages, QStringList());

    // Stopped while the second copy is being drawn; it and every later copy fail one by one.
    PrintCopies(2, [&](int copy) {
        if (copy == 2)
            cups.reset();
    });
    PrintCopies(2);
    EXPECT_EQ(ui.messages, QStringList(4, kMessage));
}

TEST_F(FailingSpooler, QueueThatRejectsJobs)
{
    Administer("cupsreject", {"capture"});
    PrintCopies(3);
    EXPECT_EQ(ui.messages, QStringList(3, kMessage));

    Administer("cupsaccept", {"capture"});
    PrintCopies(1);
    EXPECT_EQ(ui.messages.size(), 3);
    EXPECT_EQ(cups->WaitForCapturedJobs(1).size(), 1);
    EXPECT_EQ(cups->JobCount(), 1);
}

TEST_F(FailingSpooler, StoppedQueueKeepsTheCopiesUntilItStartsAgain)
{
    // A stopped queue still takes jobs, as a paused printer does: nothing to tell the user, and
    // nothing lost.
    Administer("cupsdisable", {"capture"});
    PrintCopies(2);
    EXPECT_EQ(ui.messages, QStringList());
    EXPECT_EQ(cups->JobCount(), 2);

    Administer("cupsenable", {"capture"});
    EXPECT_EQ(cups->WaitForCapturedJobs(2).size(), 2);
}

}  // namespace
}  // namespace orbelin::printing
