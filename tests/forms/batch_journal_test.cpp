// The journal a batch leaves: one whole line per job it reached, kept under its limit.
#include "forms/batch_journal.h"

#include "fakes/batch_window.h"
#include "fakes/form_fixture.h"
#include "fakes/recording_servers.h"
#include "forms/job_list_model.h"
#include "forms/uMain.h"
#include "platform/files/journal_file.h"
#include "platform/ui/error_report.h"
#include "support/other_users_plantings.h"
#include "support/qt_scratch_directory.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

using orbelin::forms::TfrmMain;
using orbelin::testing::FormFixture;
using orbelin::testing::QtScratchDirectory;

namespace {

// The journal's job lines as their fields; with `events`, the batches' event lines too (their
// second field is empty, where a job's line has its path).
QList<QStringList> JournalFields(const QString& path, bool events = false)
{
    QFile file(path);
    QList<QStringList> lines;
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    const QByteArray all = file.readAll();
    EXPECT_TRUE(all.isEmpty() || all.endsWith('\n'));
    for (const QByteArray& line : all.split('\n'))
        if (!line.isEmpty() && (events || !line.split('\t').value(1).isEmpty()))
            lines << QString::fromUtf8(line).split(u'\t');
    return lines;
}

}  // namespace

TEST(BatchJournal, OneLinePerJobReachedWithItsOutcome)
{
    orbelin::testing::RecordingServers servers;
    servers.Register("word.Application", {"--fail", "open"});
    FormFixture fx{&servers.factory};
    QtScratchDirectory docs;
    docs.Write("a.jpg", "");
    docs.Write("b\tc.doc", "");
    TfrmMain w(fx.services);
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    orbelin::testing::ListBatch(w, 1, docs.Path(),
                                {u"   2  a.jpg", u"   1  notes.pdf", u"   3  b\tc.doc", u"   1  c.jpg"});
    w.Jobs().SetChecked(3, false);
    for (int batch = 0; batch < 2; ++batch)
        w.cmdPrint->click();

    const QList<QStringList> lines = JournalFields(fx.services.journalPath);
    ASSERT_EQ(lines.size(), 4) << "two jobs, twice";
    const QString docsPath = QString::fromStdU16String(docs.Path());
    const QString failure = "The office suite could not open or print the file (open failed).";
    for (int batch = 0; batch < 2; ++batch) {
        const QStringList picture = lines[2 * batch], document = lines[2 * batch + 1];
        EXPECT_TRUE(QDateTime::fromString(picture[0], Qt::ISODate).isValid()) << picture[0].toStdString();
        EXPECT_EQ(picture.mid(1), (QStringList{docsPath + "a.jpg", "picture", "2", "printed", ""}));
        EXPECT_EQ(document.mid(1), (QStringList{docsPath + "b c.doc", "word-processing", "3", "failed", failure}));
    }
}

// A job that printed without what the server named (its pictures from the network) says so in
// its line's tooltip and in the journal, and still counts as printed.
TEST(BatchJournal, APrintedJobSaysWhatItPrintedWithout)
{
    orbelin::testing::RecordingServers servers;
    QtScratchDirectory docs;
    docs.Write("a.docx", "");
    const QString path = QString::fromStdU16String(docs.Path()) + "a.docx";
    // The requests: AutomationSecurity, Documents, open, then printout.
    servers.Register("word.Application",
                     {"--raw-reply", "printout",
                      QString(R"({"id": 4, "result": {"empty": true}, "notice": {"kind": "remote-pictures-left-out", )"
                              R"("file": "%1", "count": 3}})")
                          .arg(path)});
    FormFixture fx{&servers.factory};
    TfrmMain w(fx.services);
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    orbelin::testing::ListBatch(w, 1, docs.Path(), {u"   1  a.docx"});
    w.cmdPrint->click();

    const QString note = "The file “" + path +
                         "” was printed without the 3 picture(s) it links from the network: printing never fetches "
                         "anything from the network.";
    const QList<QStringList> lines = JournalFields(fx.services.journalPath);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].mid(1), (QStringList{path, "word-processing", "1", "printed", note}));
    EXPECT_EQ(w.Jobs().Outcome(0), orbelin::forms::JobOutcome::Printed);
    EXPECT_EQ(w.Jobs().data(w.Jobs().index(0), Qt::ToolTipRole).toString(), note);
}

// WPS Spreadsheets that does not start ends an unattended hand-over's batch before its first job,
// and the hand-over pair is gone: the journal holds the batch, each job with the reason the box
// showed, and its end.
TEST(BatchJournal, AnUnattendedBatchThatNeverStartedKeepsItsJobs)
{
    FormFixture fx;  // no office application can be created
    fx.services.defaultPrinterName = [] { return QString(); };
    TfrmMain w(fx.services);
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    orbelin::testing::ListBatch(w, orbelin::kWpsOffice, u"/jobs/", {u"   2  a.docx", u"   1  b.jpg"});
    w.cmdPrint->setProperty(TfrmMain::kTagProperty, TfrmMain::kUnattendedTag);
    w.TimerAutoPrintTimer();

    ASSERT_EQ(fx.ui.errors.size(), 1);
    const QString reason = orbelin::ui::FormatErrorText(fx.ui.errors[0]);  // as the box shows it
    const QList<QStringList> lines = JournalFields(fx.services.journalPath, true);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0].mid(1), (QStringList{"", "batch-start", "2", "unattended", ""}));
    EXPECT_EQ(lines[1].mid(1), (QStringList{"/jobs/a.docx", "word-processing", "2", "not-reached", reason}));
    EXPECT_EQ(lines[2].mid(1), (QStringList{"/jobs/b.jpg", "picture", "1", "not-reached", reason}));
    EXPECT_EQ(lines[3].mid(1), (QStringList{"", "batch-end", "not-started", "0", "0", "2", reason}));
    EXPECT_EQ(fx.unattendedStatuses, std::vector<int>{1});
}

TEST(BatchJournal, PastItsLimitTheOldestHalfGoes)
{
    QtScratchDirectory dir;
    const QString path = dir.FilePath("state/journal.log");
    const int64_t limit = 200;
    for (int i = 0; i < 40; ++i)
        orbelin::files::AppendToJournal(path, QString("line %1 %2\n").arg(i, 2).arg(QString(10, u'x')).toUtf8(), limit);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray all = file.readAll();
    EXPECT_LE(all.size(), limit);
    const QList<QByteArray> lines = all.trimmed().split('\n');
    ASSERT_GE(lines.size(), 4);
    for (qsizetype i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], QString("line %1 %2").arg(40 - lines.size() + i, 2).arg(QString(10, u'x')).toUtf8());
    EXPECT_EQ(QDir(dir.FilePath("state")).entryList(QDir::Files), (QStringList{"journal.log", "journal.log.lock"}))
        << "no temporary file left";
}

// A journal that cannot be written changes nothing of the batch.
TEST(BatchJournal, AJournalThatCannotBeWrittenDoesNotStopPrinting)
{
    FormFixture fx;
    QtScratchDirectory docs;
    ASSERT_TRUE(QDir().mkpath(fx.services.journalPath));  // a directory where the file would be
    TfrmMain w(fx.services);
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    orbelin::testing::ListBatch(w, 1, docs.Path(), {u"   1  a.jpg", u"   1  b.jpg"});
    w.cmdPrint->click();
    EXPECT_EQ(fx.pictures.size(), 2u);
    EXPECT_EQ(w.Jobs().Outcome(1), orbelin::forms::JobOutcome::Printed);
    EXPECT_TRUE(fx.ui.errors.isEmpty());
}

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray Lines(const QList<QByteArray>& lines)
{
    QByteArray all;
    for (const QByteArray& line : lines)
        all += line + '\n';
    return all;
}

QByteArray Run(char c, qsizetype length)
{
    return QByteArray(length, c);
}

struct TrimCase {
    const char* name;
    QList<QByteArray> before;  // the journal's lines
    QByteArray appended;       // without its line break
    int64_t limit;
    QList<QByteArray> kept;
    friend void PrintTo(const TrimCase& c, std::ostream* out) { *out << c.name; }
};

class JournalTrim : public ::testing::TestWithParam<TrimCase> {};

// Past the limit the journal keeps the whole newer lines that fit in half of it, the line just
// written always among them, and reads no more than that tail.
TEST_P(JournalTrim, KeepsWholeNewerLinesAndReadsOnlyTheirTail)
{
    const TrimCase& c = GetParam();
    QtScratchDirectory dir;
    const QString path = dir.FilePath("journal.log");
    WriteAll(path, Lines(c.before));
    orbelin::files::AppendToJournal(path, c.appended + '\n', c.limit);
    EXPECT_EQ(ReadAll(path), Lines(c.kept));

    const QByteArray all = Lines(c.before) + c.appended + '\n';
    int64_t lowest = all.size();
    const QByteArray kept =
        orbelin::files::journal::KeptLines(all.size(), c.limit, c.appended.size() + 1, [&](int64_t offset) {
            lowest = std::min(lowest, offset);
            return all.mid(offset);
        });
    EXPECT_EQ(kept, Lines(c.kept));
    EXPECT_GE(lowest, all.size() - std::max<int64_t>(c.limit / 2, c.appended.size() + 1) - 1) << "read too much";
}

const TrimCase kTrimCases[] = {
    {"aLineLongerThanTheRestIsKeptWhole", {"a", "b"}, Run('x', 80), 64, {Run('x', 80)}},
    {"wholeLinesOfTheNewerHalf",
     {"l0 xxxxxx", "l1 xxxxxx", "l2 xxxxxx", "l3 xxxxxx", "l4 xxxxxx", "l5 xxxxxx", "l6 xxxxxx", "l7 xxxxxx"},
     "l8 xxxxxx",
     64,
     {"l6 xxxxxx", "l7 xxxxxx", "l8 xxxxxx"}},
    // 50 bytes: the newer 20 begin right at the second line.
    {"aLineStartingRightAtTheHalfIsKept", {Run('a', 29), Run('b', 9)}, Run('c', 9), 40, {Run('b', 9), Run('c', 9)}},
    {"aJournalManyTimesTooLargeIsCutInOneGo",
     QList<QByteArray>(100, "old line"),
     "new line",
     36,
     {"old line", "new line"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, JournalTrim, ::testing::ValuesIn(kTrimCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// What another user plants at the journal, with XDG_STATE_HOME pointing into a directory other
// users can write, is never written to or through, a link above all: the file it leads to
// stays as it was.
class OtherUsersJournal : public ::testing::TestWithParam<orbelin::testing::Planting> {};

TEST_P(OtherUsersJournal, IsNeitherWrittenNorCut)
{
    ORBELIN_SKIP_UNLESS_PLANTABLE(GetParam());
    QtScratchDirectory shared;
    const QByteArray notes = Lines(QList<QByteArray>(100, "a note of the user's"));
    const QString target = GetParam().plant(shared.FilePath("state"), "journal.log", notes);
    const QByteArray saved = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", QFile::encodeName(shared.FilePath("state")));
    const QString path = orbelin::files::DefaultJournalPath();
    qputenv("XDG_STATE_HOME", saved);

    for (int i = 0; i < 3; ++i)
        orbelin::files::AppendToJournal(path, "2027-01-02T22:25:46\tx.doc\tword-processing\t1\tprinted\t\n", 64);
    EXPECT_EQ(ReadAll(target), notes);
}

INSTANTIATE_TEST_SUITE_P(Plantings, OtherUsersJournal, ::testing::ValuesIn(orbelin::testing::kPlantings),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The file size limit stands for a full disk: a write that stops part-way.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        savedAction_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, savedAction_);
    }

private:
    rlimit saved_{};
    void (*savedAction_)(int);
};

// Standard error, kept in a pipe (which no file size limit cuts) while it lives.
class CapturedStandardError {
public:
    CapturedStandardError()
    {
        if (pipe(pipe_) != 0)
            throw std::runtime_error("no pipe");
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        dup2(pipe_[1], STDERR_FILENO);
        close(pipe_[1]);
    }
    ~CapturedStandardError()
    {
        Restore();
        close(pipe_[0]);
    }
    std::string Text()
    {
        Restore();
        std::string text;
        char buffer[4096];
        for (ssize_t count; (count = read(pipe_[0], buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<size_t>(count));
        return text;
    }

private:
    void Restore()
    {
        if (saved_ < 0)
            return;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);  // the pipe's last writer closes: its reader sees the end
        close(saved_);
        saved_ = -1;
    }
    int pipe_[2] = {-1, -1};
    int saved_ = -1;
};

TEST(BatchJournal, AWriteCutShortLeavesNoFragmentAndSaysWhy)
{
    QtScratchDirectory dir;
    const QString path = dir.FilePath("journal.log");
    WriteAll(path, "first\n");
    CapturedStandardError standardError;
    {
        const FileSizeLimit diskFullAfter(16);
        orbelin::files::AppendToJournal(path, "2027-01-02T22:25:46\tcut short\n");
    }
    const std::string warning = standardError.Text();
    orbelin::files::AppendToJournal(path, "2027-01-02T22:25:47\tnext\n");

    EXPECT_EQ(ReadAll(path), "first\n2027-01-02T22:25:47\tnext\n");
    EXPECT_NE(warning.find(std::strerror(EFBIG)), std::string::npos) << warning;
}

TEST(BatchJournal, NoCharacterOfAFieldBreaksTheLine)
{
    const QString breaks = QString::fromUtf16(u"a\vb\fc\u0085d\u2028e\u2029f\x1bg\x7fh\u009bi\rj\nk\tl");
    orbelin::forms::JournalEntry entry;
    entry.when = QDateTime(QDate(2027, 1, 2), QTime(22, 25, 46));
    entry.path = breaks.toStdU16String();
    entry.kind = QStringLiteral("picture");
    entry.reason = breaks;
    const QString line = QString::fromUtf8(orbelin::forms::JournalLine(entry));
    const QString blanked = QStringLiteral("a b c d e f g h i j k l");
    EXPECT_EQ(line, "2027-01-02T22:25:46\t" + blanked + "\tpicture\t0\tfailed\t" + blanked + "\n");
}

}  // namespace
