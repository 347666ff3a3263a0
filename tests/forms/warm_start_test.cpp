// A listed batch's first office servers start before its first job and load their suite
// meanwhile: the batch's first creation of each takes one, and the batch makes the same calls as
// without them. Real recording-server processes behind the real local-server factory.
#include "fakes/form_fixture.h"
#include "fakes/recording_servers.h"
#include "forms/job_list_model.h"
#include "forms/uMain.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

using orbelin::forms::TfrmMain;
using orbelin::forms::WarmServer;
using orbelin::testing::FormFixture;
using orbelin::testing::RecordingServers;

namespace {

const QString kWord = "word.Application", kWpsWriter = "kwps.Application", kKet = "ket.Application",
              kExcel = "Excel.Application";
const QString kIdentifiers[] = {kWord, kWpsWriter, kKet, kExcel};

// One window on recording servers registered as the installed registry has them: the word
// processors marked "[spare]" unless told otherwise.
struct Batch {
    explicit Batch(bool warm, bool markWordProcessors = true)
    {
        for (const QString& identifier : kIdentifiers)
            servers.Register(identifier, {}, markWordProcessors && (identifier == kWord || identifier == kWpsWriter));
        if (warm)
            fx.services.warmServer = [this](const WarmServer& server) {
                servers.factory.StartSpare(server.identifier, QString::fromStdU16String(server.documentType),
                                           server.servesWholeBatch);
            };
    }
    // The suite chosen and the lines listed, as a hand-over lists them; the list's look for
    // servers to start has run.
    TfrmMain& List(int suite, const std::vector<std::u16string>& lines)
    {
        window = std::make_unique<TfrmMain>(fx.services);
        orbelin::DocToolType = suite;
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->DocPath = u"/docs/";
        window->Jobs().AppendChecked(lines);
        QCoreApplication::processEvents();
        return *window;
    }
    bool Waiting(const QString& identifier) { return servers.factory.SpareWaiting(identifier.toStdU16String()); }
    // A spare logs its start on its own: waits for the line (or gives up after 20 s).
    ::testing::AssertionResult Logged(const QString& identifier, const QString& line)
    {
        QElapsedTimer waited;
        waited.start();
        while (!servers.Log(identifier).contains(line) && waited.elapsed() < 20000)
            QThread::msleep(5);
        if (servers.Log(identifier).contains(line))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << identifier.toStdString() << " logged no \"" << line.toStdString() << "\"";
    }

    RecordingServers servers;
    FormFixture fx{&servers.factory};
    std::unique_ptr<TfrmMain> window;
};

struct WarmCase {
    const char* name;
    int suite;
    std::vector<std::u16string> lines;
    // Each identifier started ahead, with its first log line.
    std::vector<std::pair<QString, QString>> warmed;
    friend void PrintTo(const WarmCase& c, std::ostream* out) { *out << c.name; }
};

class WarmStart : public ::testing::TestWithParam<WarmCase> {};

TEST_P(WarmStart, TheBatchsFirstCreationTakesTheServerAndTheCallsStayTheSame)
{
    const WarmCase& c = GetParam();
    Batch cold(false), warm(true);
    cold.List(c.suite, c.lines);
    warm.List(c.suite, c.lines);
    for (const auto& [identifier, firstLine] : c.warmed) {
        EXPECT_TRUE(warm.Waiting(identifier)) << identifier.toStdString();
        ASSERT_TRUE(warm.Logged(identifier, firstLine));
    }
    for (const QString& identifier : kIdentifiers)
        EXPECT_EQ(warm.Waiting(identifier),
                  std::any_of(c.warmed.begin(), c.warmed.end(), [&](const auto& w) { return w.first == identifier; }))
            << identifier.toStdString();
    EXPECT_TRUE(cold.servers.Log(kWpsWriter).isEmpty() && cold.servers.Log(kKet).isEmpty());

    cold.window->cmdPrint->click();
    warm.window->cmdPrint->click();
    for (const QString& identifier : kIdentifiers)
        EXPECT_EQ(warm.servers.Calls(identifier), cold.servers.Calls(identifier)) << identifier.toStdString();
    EXPECT_EQ(warm.fx.waits, cold.fx.waits);
    EXPECT_EQ(warm.fx.ui.errors, cold.fx.ui.errors);
    for (const auto& [identifier, firstLine] : c.warmed) {
        EXPECT_EQ(warm.servers.Log(identifier).first(), firstLine);
        EXPECT_EQ(warm.servers.Starts(identifier), 0) << identifier.toStdString() << " started a server of its own";
    }
}

const WarmCase kWarmCases[] = {
    {"wpsOffice",
     2,
     {u"   1  p.jpg", u"   2  a.docx", u"   1  b.xls", u"   1  c.DOC", u"   1  d.xlsx"},
     {{kWpsWriter, "spare (docx)"}, {kKet, "spare (xls)"}}},
    {"microsoftOffice",
     1,
     {u"   0  a.XLSX", u"   1  b.doc", u"   2  c.xls"},
     {{kExcel, "spare (xlsx)"}, {kWord, "spare (doc)"}}},
};

INSTANTIATE_TEST_SUITE_P(Suites, WarmStart, ::testing::ValuesIn(kWarmCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

struct ColdCase {
    const char* name;
    int suite;
    std::vector<std::u16string> lines;
    bool markWordProcessors = true;
    friend void PrintTo(const ColdCase& c, std::ostream* out) { *out << c.name; }
};

class NothingStartsAhead : public ::testing::TestWithParam<ColdCase> {};

TEST_P(NothingStartsAhead, ForTheList)
{
    const ColdCase& c = GetParam();
    Batch batch(true, c.markWordProcessors);
    TfrmMain& window = batch.List(c.suite, c.lines);
    window.N2Click();
    window.N3Click();  // all checked again: the list is looked at once more
    QCoreApplication::processEvents();
    for (const QString& identifier : kIdentifiers)
        EXPECT_FALSE(batch.Waiting(identifier)) << identifier.toStdString();
}

const ColdCase kColdCases[] = {
    {"anEmptyList", 2, {}},
    {"picturesOnlyWithWps", 2, {u"   1  a.jpg", u"   3  b.JPEG", u"   1  c.pdf"}},
    {"picturesOnlyWithMicrosoft", 1, {u"   1  a.jpg"}},
    {"aWordProcessorWithoutTheMark", 2, {u"   1  a.docx"}, false},
};

INSTANTIATE_TEST_SUITE_P(Lists, NothingStartsAhead, ::testing::ValuesIn(kColdCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(WarmStartLater, ALineAddedOrCheckedLaterStartsItsServerOnce)
{
    Batch batch(true);
    TfrmMain& window = batch.List(2, {u"   1  a.jpg", u"   1  b.xls"});
    window.Jobs().SetChecked(1, false);
    QCoreApplication::processEvents();
    ASSERT_TRUE(batch.Logged(kKet, "spare (xls)"));  // listed checked: started, and it goes on waiting
    EXPECT_FALSE(batch.Waiting(kWpsWriter));

    window.Jobs().AppendChecked({u"   1  c.doc"});  // a file dropped onto the list
    window.Jobs().SetChecked(1, true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(batch.Waiting(kWpsWriter));
    ASSERT_TRUE(batch.Logged(kWpsWriter, "spare (doc)"));
    EXPECT_EQ(batch.servers.Log(kKet), QStringList{"spare (xls)"});  // one waits per identifier
}

// The registry is read at every creation: a spare started by a line since edited ends unused,
// and the batch's server is the one the registry names now.
TEST(WarmStartLater, ARegistryEditedAfterTheSpareStartedIsHonoured)
{
    Batch batch(true);
    TfrmMain& window = batch.List(2, {u"   1  a.docx"});
    ASSERT_TRUE(batch.Logged(kWpsWriter, "spare (docx)"));
    batch.servers.ClearRegistry();
    batch.servers.Register(kKet);
    batch.servers.Register(kWpsWriter, {"--empty", "Visible"}, true);

    window.cmdPrint->click();
    ASSERT_TRUE(batch.Logged(kWpsWriter, "eof"));  // the spare's input was closed
    const QStringList log = batch.servers.Log(kWpsWriter);
    const qsizetype started = log.indexOf("start");
    ASSERT_GE(started, 0);
    QStringList beforeStart = log.mid(0, started);
    beforeStart.removeAll("eof");
    EXPECT_EQ(beforeStart, QStringList{"spare (docx)"}) << "the old spare was sent a request";
    EXPECT_EQ(log.mid(started + 1).filter(" call printout").size(), 1);
}

}  // namespace
