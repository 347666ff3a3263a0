// A batch of picture copies printed as the batch driver prints them, while the spooler fails
// under it: the scheduler stops in the middle of a job, the queue refuses jobs, or the
// temporary directory is full. Each copy that cannot be printed shows the message once and the
// batch goes on; none of it hangs.
#include "fakes/fake_ui.h"
#include "platform/printing/pdf_to_cups_printer_port.h"
#include "platform/printing/picture_print.h"
#include "reported_copy.h"
#include "support/private_cups.h"
#include "support/scoped_variable.h"
#include "support/scratch_directory.h"
#include "support/test_jpeg.h"

#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orbelin::printing {
namespace {

using testing::PrivateCups;
using testing::ScopedVariable;

const QString kMessage = testing::kCopyFailed;

// One of the scheduler's administration tools, against the scheduler that PrivateCups set.
void Administer(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start("/usr/sbin/" + tool, arguments);
    ASSERT_TRUE(process.waitForFinished(15000) && process.exitCode() == 0)
        << tool.toStdString() << ": " << process.readAllStandardError().toStdString();
}

// A temporary directory of 64 KiB (a tmpfs mounted for the test) as TMPDIR while it lives.
class SmallTemporaryDirectory {
public:
    explicit SmallTemporaryDirectory(const std::string& path) : path_(path)
    {
        std::filesystem::create_directory(path_);
        if (::mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=64k") != 0) {
            error_ = std::strerror(errno);
            return;
        }
        mounted_ = true;
        temp_.emplace("TMPDIR", QByteArray::fromStdString(path_));
    }
    ~SmallTemporaryDirectory()
    {
        if (!mounted_)
            return;
        temp_.reset();
        ::umount2(path_.c_str(), MNT_DETACH);
    }
    SmallTemporaryDirectory(const SmallTemporaryDirectory&) = delete;
    SmallTemporaryDirectory& operator=(const SmallTemporaryDirectory&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Error() const { return error_; }
    bool Empty() const { return std::filesystem::is_empty(path_); }

private:
    std::string path_;
    std::string error_;
    bool mounted_ = false;
    std::optional<ScopedVariable> temp_;
};

class FailingSpooler : public ::testing::Test {
protected:
    void SetUp() override
    {
        try {
            cups = testing::StartCupsCapturingByDefault();
        } catch (const std::exception& error) {
            FAIL() << error.what();
        }
        const std::string file = folder.File("picture.jpg");
        testing::WriteFile(file, testing::EncodeJpeg(40, 30, testing::JpegKind::Colour, [](int, int) {
                               return testing::Rgb{200, 30, 30};
                           }));
        picture = std::filesystem::path(file).u16string();
    }

    // The driver's loop over the copies of one picture job; `during(n)` runs in the n-th copy,
    // between drawing and ending its job.
    void PrintCopies(int copies, const std::function<void(int)>& during = {})
    {
        for (int copy = 0; copy < copies; ++copy) {
            ++copiesStarted;
            testing::PrintReportedCopy(
                printer, ui,
                [&] {
                    if (during)
                        during(copiesStarted);
                    QCoreApplication::processEvents();
                },
                picture, 210, 297);
        }
    }

    std::unique_ptr<PrivateCups> cups;
    testing::ScratchDirectory folder;
    std::u16string picture;
    PdfToCupsPrinterPort printer;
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

// The reason a copy fails with tells a print system that cannot be reached (no scheduler at the
// socket CUPS_SERVER names) from a scheduler without a default printer.
TEST_F(FailingSpooler, ReasonSaysWhetherThePrintSystemCanBeReached)
{
    const struct {
        const char* name;
        std::function<void(std::unique_ptr<PrivateCups>&)> before;  // before the copy starts
        std::function<void(std::unique_ptr<PrivateCups>&)> during;  // between drawing and ending the job
        const char* reason;
    } cases[] = {
        {"a scheduler without a default printer",
         [](auto& scheduler) {
             scheduler->AddCaptureQueue("other", false);
             scheduler->RemoveQueue("capture");
         },
         {},
         "There is no default printer."},
        {"no scheduler", [](auto& scheduler) { scheduler.reset(); }, {}, "The print system (CUPS) cannot be reached"},
        {"the scheduler gone once the printer is chosen",
         {},
         [](auto& scheduler) { scheduler.reset(); },
         "The print system (CUPS) cannot be reached"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<PrivateCups> scheduler = testing::StartCupsCapturingByDefault();
        if (c.before)
            c.before(scheduler);
        PdfToCupsPrinterPort port;
        try {
            PrintPictureCopy(
                port,
                [&] {
                    if (c.during)
                        c.during(scheduler);
                },
                picture, 210, 297);
            ADD_FAILURE() << "the copy printed";
        } catch (const std::exception& error) {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
        }
    }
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

TEST_F(FailingSpooler, FullTemporaryDirectoryFailsTheCopyAndLeavesNothing)
{
    // Noise does not compress: the page's PDF is several times larger than the directory.
    const std::string noise = folder.File("noise.jpg");
    testing::WriteFile(noise, testing::EncodeJpeg(300, 300, testing::JpegKind::Colour, [](int x, int y) {
                           uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u;
                           h = (h ^ (h >> 13)) * 1274126177u;
                           return testing::Rgb{uint8_t(h), uint8_t(h >> 8), uint8_t(h >> 16)};
                       }));
    picture = std::filesystem::path(noise).u16string();
    {
        const SmallTemporaryDirectory full(folder.File("small-tmp"));
        if (!full.Mounted())
            GTEST_SKIP() << "a small tmpfs cannot be mounted here: " << full.Error();
        PrintCopies(1);
        EXPECT_EQ(ui.messages, QStringList{kMessage});
        EXPECT_EQ(cups->JobCount(), 0);
        EXPECT_TRUE(full.Empty()) << "a partial spool file was left behind";
    }

    // With room again, the same picture prints.
    PrintCopies(1);
    EXPECT_EQ(cups->WaitForCapturedJobs(1).size(), 1);
    EXPECT_EQ(ui.messages.size(), 1);
}

}  // namespace
}  // namespace orbelin::printing
