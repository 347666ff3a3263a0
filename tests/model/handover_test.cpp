/*
 * Checks LoadHandover, which takes a pair of files out of a temporary directory: a para file with
 * settings, one to a line, and a data file with job lines. The settings go to the target in line
 * order and then the jobs, and a pair that was read to its end is deleted. The target here records
 * its calls as text, so one comparison covers values and order together. A failed load must leave
 * both files in place. The tests outside Windows go on to shared-directory matters: foreign or
 * half-written files, and two programs reaching for one pair.
 */
#include "model/handover.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#endif

#include "model/errors.h"
#include "model/text_codec.h"
#include "platform/files/local_temp_directory.h"
#include "support/scratch_directory.h"

// The plain hand-over appends the platform's separator to a source directory without one.
#ifdef _WIN32
#define SEP "\\"
#else
// A macro and not a constant, because adjacent string literals join: "/d" SEP "\r\n" becomes a
// single text.
#define SEP "/"
#endif

namespace orbelin::model {
namespace {

using files::LocalTempDirectory;

using Events = std::vector<std::string>;

// Puts the byte order mark FF FE first and then each unit with its low byte first, so U+8D44
// becomes 44 8D. Characters outside the basic plane need no special care, as their two surrogates
// are written one after the other.
std::string Utf16LeWithMark(std::u16string_view text)
{
    std::string bytes = "\xFF\xFE";
    for (char16_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

// Settings and jobs go into one list, so a job appended before the last setting would show as a
// wrong order.
class RecordingTarget : public HandoverTarget {
public:
    void SetDocPath(const std::u16string& path) override { Record("DocPath=" + ToUtf8(path)); }
    void SetLeft(int32_t value) override { Record("Left=" + std::to_string(value)); }
    void SetTop(int32_t value) override { Record("Top=" + std::to_string(value)); }
    void SetWidth(int32_t value) override { Record("Width=" + std::to_string(value)); }
    void SetHeight(int32_t value) override { Record("Height=" + std::to_string(value)); }
    void SetPageWidth(int32_t value) override { Record("PageWidth=" + std::to_string(value)); }
    void SetPageHeight(int32_t value) override { Record("PageHeight=" + std::to_string(value)); }
    void AppendJob(std::u16string line) override { Record("Job=" + ToUtf8(line)); }

    Events events;

private:
    void Record(std::string event) { events.push_back(std::move(event)); }
};

class HandoverTest : public ::testing::Test {
protected:
    // The target is not cleared between calls: a test that loads more than once and looks at the
    // events has to clear them itself.
    HandoverResult Load(const std::string& charset = "UTF-8") { return LoadHandover(dir, charset, target); }

    // Runs a load that must fail with `Expected`; returns its text.
    template <typename Expected>
    std::string LoadFailing()
    {
        // Any other standard exception, and a load that does not throw, are recorded as failures.
        // The empty text returned then also fails the caller's comparison.
        try {
            Load();
        } catch (const Expected& error) {
            return error.what();
        } catch (const std::exception& error) {
            ADD_FAILURE() << "unexpected error: " << error.what();
            return {};
        }
        ADD_FAILURE() << "the load did not fail";
        return {};
    }

    // Declared before dir, because members are initialised in this order and dir takes its path
    // from scratch.
    testing::ScratchDirectory scratch;
    LocalTempDirectory dir{scratch.Text()};
    RecordingTarget target;
    int writer = -1;  // a descriptor a test holds open for writing
};

TEST_F(HandoverTest, PlainPairSetsEverythingInOrderAndIsDeleted)
{
    // The blank before 300 is allowed, and the sixth line must be ignored, since the plain variant
    // reads five.
    scratch.Write(kPlainParaFileName, "/srv/文档\r\n-10\r\n20\r\n 300\r\n400\r\nignored\r\n");
    scratch.Write(kPlainDataFileName, "   1  a.doc\r\n\r\n   2  照片.jpg\r\n");

    const HandoverResult result = Load();

    EXPECT_TRUE(result.loaded);
    EXPECT_FALSE(result.unattended);
    // The empty line in the data file arrives as an empty job in its place, while the line break
    // at the end adds none.
    EXPECT_EQ(target.events, (Events{"DocPath=/srv/文档" SEP, "Left=-10", "Top=20", "Width=300", "Height=400",
                                     "Job=   1  a.doc", "Job=", "Job=   2  照片.jpg"}));
    EXPECT_EQ(scratch.EntryCount(), 0);
}

TEST_F(HandoverTest, SpPairAddsPageSizeAndUnattendedFlagInTheAnsiCharset)
{
    // The second line is the unattended flag, the next four are the rectangle and the last two the
    // page size. Numbers may be hexadecimal with a dollar sign: $D2 is 13 * 16 + 2 = 210.
    scratch.Write(kSpParaFileName, EncodeText(u"D:\\资料\\\r\n1\r\n1\r\n2\r\n3\r\n4\r\n148\r\n$D2\r\n", "GB18030"));
    // The data file is UTF-16 with a mark while the para file is in GB18030, so the mark must win
    // over the charset passed to Load. The job line is handed on as written, with its unusual
    // spacing.
    scratch.Write(kSpDataFileName, Utf16LeWithMark(u"1   --资料.xls\n"));

    const HandoverResult result = Load("GB18030");

    EXPECT_TRUE(result.loaded);
    EXPECT_TRUE(result.unattended);
    EXPECT_EQ(target.events, (Events{"DocPath=D:\\资料\\", "Left=1", "Top=2", "Width=3", "Height=4", "PageWidth=148",
                                     "PageHeight=210", "Job=1   --资料.xls"}));
    EXPECT_EQ(scratch.EntryCount(), 0);
}

TEST_F(HandoverTest, UnattendedOnlyForAFlagOfExactlyOne)
{
    const struct {
        std::string flag;
        // The flag is compared as text: " 1" and "01" would both be one if read as numbers, yet
        // neither counts.
        bool unattended;
    } cases[] = {{"1", true}, {" 1", false}, {"1 ", false}, {"01", false}, {"", false}, {"2", false}};
    for (const auto& c : cases) {
        // Both files are written again in each round because a successful load deletes them.
        scratch.Write(kSpParaFileName, "/d/\r\n" + c.flag + "\r\n0\r\n0\r\n0\r\n0\r\n210\r\n297\r\n");
        scratch.Write(kSpDataFileName, "");
        EXPECT_EQ(Load().unattended, c.unattended) << '"' << c.flag << '"';
    }
}

TEST_F(HandoverTest, OnlyThePlainVariantAddsTheSeparator)
{
    const std::u16string sep(1, kPathSeparator);
    // The separator of the other platform does not count as one, so a path that ends in it still
    // gets the platform's own appended.
    const std::u16string otherSep = kPathSeparator == u'/' ? u"\\" : u"/";
    const struct {
        std::u16string_view paraFile;
        std::u16string line;
        std::u16string docPath;
    } cases[] = {
        {kPlainParaFileName, u"docs", u"docs" + sep},
        {kPlainParaFileName, u"docs" + sep, u"docs" + sep},
        {kPlainParaFileName, u"", sep},
        {kPlainParaFileName, u"docs" + otherSep, u"docs" + otherSep + sep},
        {kSpParaFileName, u"docs", u"docs"},
        {kSpParaFileName, u"", u""},
    };
    for (const auto& c : cases) {
        const bool sp = c.paraFile == kSpParaFileName;
        // Eight lines serve both variants: the plain one stops after five and the other needs all
        // eight.
        scratch.Write(std::u16string(c.paraFile), ToUtf8(c.line) + "\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
        scratch.Write(sp ? kSpDataFileName : kPlainDataFileName, "");
        // Without this, event 0 would still be the path from the first case.
        target.events.clear();
        Load();
        EXPECT_EQ(target.events.at(0), "DocPath=" + ToUtf8(c.docPath)) << ToUtf8(c.line);
    }
}

struct FailureCase {
    const char* name;
    std::u16string_view paraFile;
    std::string para;
    Events events;
    // Holds %1 where the path of the para file belongs, as the scratch directory is not known when
    // the table is built.
    std::string error;
};

class HandoverFailureTest : public HandoverTest, public ::testing::WithParamInterface<FailureCase> {};

// What the load set before the failure stays set; no job is appended and nothing is deleted.
TEST_P(HandoverFailureTest, StopsWhereTheLineFails)
{
    const FailureCase& c = GetParam();
    const bool sp = c.paraFile == kSpParaFileName;
    const std::u16string dataFile = sp ? kSpDataFileName : kPlainDataFileName;
    scratch.Write(std::u16string(c.paraFile), c.para);
    // The data file must exist, or the load would fail with a FileOpenError before it reached the
    // faulty line.
    scratch.Write(dataFile, "   1  a.doc\r\n");

    // The expected type follows from the text: a missing line raises ListIndexError and a line
    // that is no number raises ConvertError.
    const std::string error =
        c.error.find("List index") != std::string::npos ? LoadFailing<ListIndexError>() : LoadFailing<ConvertError>();

    // The file, the line counted from 1 and what to do; a missing line keeps its index.
    std::string expected = c.error;
    // Every error text in the table needs a %1, as replace throws when find comes back
    // empty-handed.
    expected.replace(expected.find("%1"), 2, scratch.PathOf(std::u16string(c.paraFile)));
    EXPECT_EQ(error, expected + " Send this batch again from the companion application.");
    EXPECT_EQ(target.events, c.events);
    EXPECT_TRUE(scratch.Has(std::u16string(c.paraFile)));
    EXPECT_TRUE(scratch.Has(dataFile));
}

// Joined to the literal after it in the table, like SEP above.
#define INCOMPLETE "The hand-over file \"%1\" is incomplete: "

INSTANTIATE_TEST_SUITE_P(
    Cases, HandoverFailureTest,
    ::testing::Values(
        FailureCase{
            "EmptyPara", kPlainParaFileName, "", {}, INCOMPLETE "line 1 is missing (List index out of bounds (0))."},
        FailureCase{"PlainOneLine",
                    kPlainParaFileName,
                    "/d" SEP "\r\n",
                    {"DocPath=/d" SEP},
                    INCOMPLETE "line 2 is missing (List index out of bounds (1))."},
        FailureCase{"SpFlagMissing",
                    kSpParaFileName,
                    "/d/",
                    {"DocPath=/d/"},
                    INCOMPLETE "line 2 is missing (List index out of bounds (1))."},
        FailureCase{"SpSevenLines",
                    kSpParaFileName,
                    "/d/\r\n1\r\n1\r\n2\r\n3\r\n4\r\n148\r\n",
                    {"DocPath=/d/", "Left=1", "Top=2", "Width=3", "Height=4", "PageWidth=148"},
                    INCOMPLETE "line 8 is missing (List index out of bounds (7))."},
        FailureCase{"WidthWithTrailingBlank",
                    kPlainParaFileName,
                    "/d" SEP "\r\n1\r\n2\r\n300 \r\n4\r\n",
                    {"DocPath=/d" SEP, "Left=1", "Top=2"},
                    "Line 4 of the hand-over file \"%1\" should hold a whole number, not \"300 \"."},
        FailureCase{"PageHeightInvalid",
                    kSpParaFileName,
                    "/d/\r\n1\r\n1\r\n2\r\n3\r\n4\r\n148\r\nA4\r\n",
                    {"DocPath=/d/", "Left=1", "Top=2", "Width=3", "Height=4", "PageWidth=148"},
                    "Line 8 of the hand-over file \"%1\" should hold a whole number, not \"A4\"."}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(HandoverTest, EmptyDataFileGivesNoJobsAndIsDeleted)
{
    scratch.Write(kPlainParaFileName, "/d/\r\n1\r\n2\r\n3\r\n4\r\n");
    scratch.Write(kPlainDataFileName, "");

    EXPECT_TRUE(Load().loaded);
    // The five settings of the plain variant and no job; an empty file must not turn into one
    // empty line.
    EXPECT_EQ(target.events.size(), 5u);
    EXPECT_EQ(scratch.EntryCount(), 0);
}

TEST_F(HandoverTest, PlainPairWinsAndTheSpPairStays)
{
    scratch.Write(kPlainParaFileName, "/plain" SEP "\r\n1\r\n2\r\n3\r\n4\r\n");
    scratch.Write(kPlainDataFileName, "");
    scratch.Write(kSpParaFileName, "/sp/\r\n1\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n");
    scratch.Write(kSpDataFileName, "");

    const HandoverResult result = Load();

    // The flag in the other pair is 1, so a true here would mean that the pair left behind had
    // been read.
    EXPECT_FALSE(result.unattended);
    EXPECT_EQ(target.events.at(0), "DocPath=/plain" SEP);
    EXPECT_FALSE(scratch.Has(kPlainParaFileName));
    EXPECT_FALSE(scratch.Has(kPlainDataFileName));
    EXPECT_TRUE(scratch.Has(kSpParaFileName));
    EXPECT_TRUE(scratch.Has(kSpDataFileName));
}

// The para file alone announces a hand-over. A data file without one is neither read nor deleted,
// and this is no error.
TEST_F(HandoverTest, WithoutParaFileNothingHappens)
{
    scratch.Write(kPlainDataFileName, "   1  a.doc\r\n");

    EXPECT_FALSE(Load().loaded);
    EXPECT_TRUE(target.events.empty());
    EXPECT_TRUE(scratch.Has(kPlainDataFileName));
}

TEST_F(HandoverTest, MissingDataFileChangesNothing)
{
    scratch.Write(kSpParaFileName, "/d/\r\n1\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n");

    const std::string error = LoadFailing<FileOpenError>();

    EXPECT_TRUE(error.starts_with("Cannot open file \"" + scratch.PathOf(kSpDataFileName) + "\". ")) << error;
    // No setting has been made although the para file is complete, so the data file has to be
    // opened before the first call to the target.
    EXPECT_TRUE(target.events.empty());
    EXPECT_TRUE(scratch.Has(kSpParaFileName));
}

#ifndef _WIN32
// The temporary directory is shared on Linux: a para file that someone else may have planted
// is refused, naming the file.
TEST_F(HandoverTest, RefusesParaFilesItDoesNotOwnOutright)
{
    const std::string para = scratch.PathOf(kPlainParaFileName);
    const struct {
        const char* reason;
        // Puts the case in place and returns false if the system did not allow it.
        std::function<bool()> plant;
    } cases[] = {
        {"It is a symbolic link.",
         [&] {
             // The link leads to a well-formed file of the same user, so the link itself is the
             // only ground for refusing it.
             scratch.Write(u"elsewhere", "/d/\r\n1\r\n2\r\n3\r\n4\r\n");
             return symlink(scratch.PathOf(u"elsewhere").c_str(), para.c_str()) == 0;
         }},
        {"It belongs to another user.",
         [&] {
             scratch.Write(kPlainParaFileName, "/d/\r\n1\r\n2\r\n3\r\n4\r\n");
             // Run as user 65534, the file would still belong to the caller after chown, so that
             // case counts as not planted.
             return geteuid() != 65534 && chown(para.c_str(), 65534, 65534) == 0;
         }},
        {"It is not a regular file.", [&] { return mkfifo(para.c_str(), 0600) == 0; }},
        {"It is not a regular file.", [&] { return mkdir(para.c_str(), 0700) == 0; }},
        {"Other users can write it.",
         [&] {
             scratch.Write(kPlainParaFileName, "/d/\r\n1\r\n2\r\n3\r\n4\r\n");
             return chmod(para.c_str(), 0666) == 0;
         }},
        // The companion application has not closed the file yet: it may be half written.
        {"Another program is still writing it.",
         [&] {
             scratch.Write(kPlainParaFileName, "/d/\r\n1\r\n2\r\n3\r\n4\r\n");
             // The descriptor stays open across the load, because an open writer is what the check
             // has to notice.
             writer = open(para.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
             return writer >= 0;
         }},
    };
    scratch.Write(kPlainDataFileName, "   1  a.doc\r\n");
    for (const auto& c : cases) {
        // Earlier cases leave a link, a FIFO or a directory under this name. remove_all clears any
        // of them, does not follow the link, and accepts that nothing is there in the first round.
        std::filesystem::remove_all(para);
        if (!c.plant()) {
            // Giving a file away needs root; the other cases still run.
            if (geteuid() != 0)
                continue;
            ADD_FAILURE() << "cannot plant the case: " << c.reason;
            continue;
        }
        EXPECT_EQ(LoadFailing<FileOpenError>(), "Cannot open file \"" + para + "\". " + c.reason);
        EXPECT_TRUE(target.events.empty());
        EXPECT_TRUE(scratch.Has(kPlainDataFileName));
        // Closed before the next case, which would otherwise still have this writer; the exchange
        // puts -1 back so that the descriptor is not closed twice.
        if (writer >= 0)
            close(std::exchange(writer, -1));
    }
}

// The companion starting to write while the pair is read breaks the read lease: the reader is
// told with a signal that must not end it.
TEST_F(HandoverTest, AWriterArrivingDuringTheReadDoesNotEndTheProgram)
{
    scratch.Write(kPlainParaFileName, "/d/\r\n1\r\n2\r\n3\r\n4\r\n");
    std::string jobs;
    // So many lines make the read last long enough for the other thread to open the file in the
    // middle of it.
    for (int i = 0; i < 400000; ++i)
        jobs += "   1  " + std::to_string(i) + ".pdf\r\n";
    scratch.Write(kPlainDataFileName, jobs);
    std::atomic<bool> done = false;
    std::thread companion([&] {
        while (!done) {
            // Non-blocking: the open fails while the lease is held, but breaks it all the same.
            const int fd = open(scratch.PathOf(kPlainDataFileName).c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
                close(fd);
        }
    });
    try {
        Load();
    } catch (const FileOpenError&) {
        // The writer may have been first: then the file is not read, which is right too.
    }
    // Set before join, since the thread loops until it sees this.
    done = true;
    companion.join();
    // The default action of SIGIO, the usual signal for a broken lease, is to end the process, so
    // getting here at all is the result.
    SUCCEED() << "still running";
}

TEST_F(HandoverTest, TheCompanionsUsualFileModesLoad)
{
    // Group write, as in 0664, is accepted, while 0666 in the test above is refused for its write
    // access by others.
    for (const mode_t mode : {0600, 0644, 0664, 0640}) {
        scratch.Write(kPlainParaFileName, "/d/\r\n1\r\n2\r\n3\r\n4\r\n");
        scratch.Write(kPlainDataFileName, "   1  a.doc\r\n");
        // The mode is set after writing, so the umask has no part in it.
        ASSERT_EQ(chmod(scratch.PathOf(kPlainParaFileName).c_str(), mode), 0);
        ASSERT_EQ(chmod(scratch.PathOf(kPlainDataFileName).c_str(), mode), 0);
        EXPECT_TRUE(Load().loaded) << std::oct << mode;
    }
}

// Two instances started together: only one takes the pair, the other finds none.
TEST_F(HandoverTest, TwoLoadsRacingTakeThePairOnce)
{
    std::string jobs;
    for (int i = 0; i < 60000; ++i)
        jobs += "   1  " + std::to_string(i) + ".pdf\r\n";
    for (int round = 0; round < 3; ++round) {
        scratch.Write(kSpParaFileName, "/d/\r\n1\r\n2\r\n3\r\n4\r\n5\r\n210\r\n297\r\n");
        scratch.Write(kSpDataFileName, jobs);
        // Each thread has a target and a result of its own, so the two loads share nothing in
        // memory and meet only at the files.
        RecordingTarget targets[2];
        HandoverResult results[2];
        std::atomic<int> ready = 0;
        std::vector<std::thread> instances;
        for (int i = 0; i < 2; ++i)
            instances.emplace_back([&, i] {
                LocalTempDirectory own(scratch.Text());
                ++ready;
                // Both threads wait here until the other has arrived, so that the loads start as
                // close together as possible.
                while (ready < 2)
                    std::this_thread::yield();
                results[i] = LoadHandover(own, "UTF-8", targets[i]);
            });
        for (auto& instance : instances)
            instance.join();
        // Unequal means that exactly one load took the pair; two successes and two misses both
        // fail.
        EXPECT_NE(results[0].loaded, results[1].loaded) << "round " << round;
        // Seven settings, the path, four for the rectangle and two for the page, plus 60000 jobs.
        // A loser that had set anything before giving up would push the sum above that.
        EXPECT_EQ(targets[0].events.size() + targets[1].events.size(), 60000u + 7u);
        EXPECT_FALSE(scratch.Has(kSpParaFileName));
    }
}

TEST_F(HandoverTest, APairTakenWhileWaitingForTheClaimCountsAsAbsent)
{
    scratch.Write(kPlainParaFileName, "/d/\r\n1\r\n2\r\n3\r\n4\r\n");
    scratch.Write(kPlainDataFileName, "   1  a.doc\r\n");
    // Another instance holds the claim, deletes the pair, then lets go.
    const int other = open(scratch.PathOf(kPlainParaFileName).c_str(), O_RDONLY | O_CLOEXEC);
    // A flock belongs to the opened file and not to the process, so this descriptor shuts out the
    // load in the other thread just as a second program would. Opened for reading only, it does
    // not count as a writer.
    ASSERT_EQ(flock(other, LOCK_EX), 0);
    // Starts as true, so the false expected below can only come from the load.
    HandoverResult result{.loaded = true};
    std::thread instance([&] { result = Load(); });
    // Gives the load time to reach the lock. Should it start later, it finds no para file and the
    // result is the same, so a slow machine does not fail the test.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // A load that already has the file open can still read it after this, so getting the lock is
    // no proof that the pair is still there to be taken.
    std::filesystem::remove(scratch.PathOf(kPlainParaFileName));
    std::filesystem::remove(scratch.PathOf(kPlainDataFileName));
    // Closing the only descriptor of this open releases the lock and lets the waiting load go on.
    close(other);
    instance.join();
    EXPECT_FALSE(result.loaded);
    EXPECT_TRUE(target.events.empty());
}
#endif

}  // namespace
}  // namespace orbelin::model
