// The journal a batch leaves: one whole line per job it reached, kept under its limit.
#include "forms/batch_journal.h"

#include "fakes/form_fixture.h"
#include "fakes/recording_servers.h"
#include "forms/job_list_model.h"
#include "forms/uMain.h"
#include "support/qt_scratch_directory.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPushButton>

#include <gtest/gtest.h>

using orbelin::forms::TfrmMain;
using orbelin::testing::FormFixture;
using orbelin::testing::QtScratchDirectory;

namespace {

QList<QStringList> JournalFields(const QString& path)
{
    QFile file(path);
    QList<QStringList> lines;
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    const QByteArray all = file.readAll();
    EXPECT_TRUE(all.isEmpty() || all.endsWith('\n'));
    for (const QByteArray& line : all.split('\n'))
        if (!line.isEmpty())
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
    orbelin::DocToolType = 1;
    w.DocPath = docs.Path();
    w.Jobs().AppendChecked({u"   2  a.jpg", u"   1  notes.pdf", u"   3  b\tc.doc", u"   1  c.jpg"});
    w.Jobs().SetChecked(3, false);
    for (int batch = 0; batch < 2; ++batch)
        w.cmdPrint->click();

    const QList<QStringList> lines = JournalFields(fx.services.journalPath);
    ASSERT_EQ(lines.size(), 4) << "two jobs, twice";
    const QString docsPath = QString::fromStdU16String(docs.Path());
    const QString failure = "The office suite could not open or print the file: open failed";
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
    orbelin::DocToolType = 1;
    w.DocPath = docs.Path();
    w.Jobs().AppendChecked({u"   1  a.docx"});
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

TEST(BatchJournal, PastItsLimitTheOldestHalfGoes)
{
    QtScratchDirectory dir;
    const QString path = dir.FilePath("state/journal.log");
    const int64_t limit = 200;
    for (int i = 0; i < 40; ++i)
        orbelin::forms::AppendToJournal(path, QString("line %1 %2\n").arg(i, 2).arg(QString(10, u'x')).toUtf8(), limit);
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
    orbelin::DocToolType = 1;
    w.DocPath = docs.Path();
    w.Jobs().AppendChecked({u"   1  a.jpg", u"   1  b.jpg"});
    w.cmdPrint->click();
    EXPECT_EQ(fx.pictures.size(), 2u);
    EXPECT_EQ(w.Jobs().Outcome(1), orbelin::forms::JobOutcome::Printed);
    EXPECT_TRUE(fx.ui.errors.isEmpty());
}
