// The window names the default printer and its state beside the list, asking a real scheduler,
// and follows the scheduler when the state changes while the window is up.
#include "fakes/form_fixture.h"
#include "forms/uMain.h"
#include "platform/printing/default_printer_query.h"
#include "support/scoped_variable.h"
#include "support/suite_cups.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <optional>

using orbelin::forms::TfrmMain;
using orbelin::testing::FormFixture;
using orbelin::testing::ScopedVariable;

namespace {

constexpr int kBoundMs = 2000;
// Only catches a hang: the line follows within a few polls.
constexpr int kFollowsWithinMs = 60000;

void Tool(const QString& program, const QStringList& arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    ASSERT_TRUE(tool.waitForFinished(30000) && tool.exitCode() == 0) << program.toStdString();
}

class DefaultPrinterLine : public orbelin::testing::SuiteCups<> {
protected:
    void SetUp() override
    {
        SuiteCups::SetUp();
        fx.services.defaultPrinter = [] { return orbelin::printing::QueryDefaultPrinter(kBoundMs); };
        fx.services.defaultPrinterPollMs = 100;
    }
    bool Shows(const TfrmMain& window, const QString& text)
    {
        return QTest::qWaitFor([&] { return window.PrinterLine->text() == text; }, kFollowsWithinMs);
    }
    FormFixture fx;
};

}  // namespace

TEST_F(DefaultPrinterLine, FollowsEachStateOfTheDefaultQueue)
{
    const QString ready = "Printer: capture (ready)";
    const struct {
        const char* name;
        std::function<void()> change, undo;
        QString shown;
    } cases[] = {
        {"paused", [] { Tool("cupsdisable", {"capture"}); }, [] { Tool("cupsenable", {"capture"}); },
         "Printer: capture (paused)"},
        {"rejecting", [] { Tool("cupsreject", {"capture"}); }, [] { Tool("cupsaccept", {"capture"}); },
         "Printer: capture (not accepting jobs)"},
        {"no default", [] { cups->RemoveQueue("capture"); }, [] { cups->AddCaptureQueue("capture", true); },
         "No default printer: choose one in the system's printer settings"},
    };
    TfrmMain window(fx.services);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    ASSERT_TRUE(window.PrinterLine->isVisible());
    ASSERT_TRUE(Shows(window, ready)) << window.PrinterLine->text().toStdString();
    for (const auto& c : cases) {
        c.change();
        EXPECT_TRUE(Shows(window, c.shown)) << c.name << ": " << window.PrinterLine->text().toStdString();
        c.undo();
        EXPECT_TRUE(Shows(window, ready)) << c.name << " undone: " << window.PrinterLine->text().toStdString();
    }
}

// PRINTER and lpoptions' Default may name a queue that does not exist: the jobs would fail.
TEST_F(DefaultPrinterLine, NamesADefaultThatDoesNotExist)
{
    const QString missing =
        "The default printer \"%1\" does not exist: choose another in the system's printer settings";
    {
        const ScopedVariable printer("PRINTER", "nosuch");
        TfrmMain window(fx.services);
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        EXPECT_TRUE(Shows(window, missing.arg("nosuch"))) << window.PrinterLine->text().toStdString();
    }
    QDir(cups->Directory()).mkpath(".cups");
    QFile options(cups->Directory() + "/.cups/lpoptions");
    ASSERT_TRUE(options.open(QIODevice::WriteOnly));
    options.write("Default gone\n");
    options.close();
    TfrmMain window(fx.services);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_TRUE(Shows(window, missing.arg("gone"))) << window.PrinterLine->text().toStdString();
    options.remove();
}

// A scheduler that takes the connection and never answers: the query gives up, and the window
// meanwhile answers (it is up and says it is asking).
TEST_F(DefaultPrinterLine, ASchedulerThatDoesNotAnswerNeverHoldsTheWindow)
{
    const QString socketPath = cups->Directory() + "/silent.sock";
    const int silent = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(socketPath);
    ASSERT_LT(size_t(path.size()), sizeof address.sun_path);
    std::copy(path.begin(), path.end(), address.sun_path);
    ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(silent, 4), 0);  // never accepted, never answered
    const ScopedVariable server("CUPS_SERVER", path);

    TfrmMain window(fx.services);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    EXPECT_EQ(window.PrinterLine->text(), "Printer: asking the print system…");
    EXPECT_TRUE(Shows(window, "Printer: the print system does not answer")) << window.PrinterLine->text().toStdString();
    close(silent);
}
