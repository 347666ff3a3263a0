// The real program given file names that look like Qt's own options or that the locale's
// encoding cannot read, on an X display of the test's own: it takes every one as its own
// argument, starts, and names what it cannot list in a message box.
#include "support/program_station.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

class FileArguments : public orbelin::testing::ProgramStation {};

QString RunTool(const QString& display, const QString& tool, const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display);
    process.setProcessEnvironment(environment);
    process.start(tool, arguments);
    process.waitForFinished(5000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Whether the program shows a message box before it ends or the time is up.
bool ShowsABox(QProcess& program, const QString& display, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (program.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        const QString found = RunTool(display, "xdotool", {"search", "--onlyvisible", "--name", "^连续打印$"});
        for (const QString& window : found.split('\n', Qt::SkipEmptyParts))
            if (RunTool(display, "xprop", {"-id", window, "_NET_WM_WINDOW_TYPE"}).contains("DIALOG"))
                return true;
        program.waitForFinished(200);
    }
    return false;
}

}  // namespace

TEST_F(FileArguments, EveryArgumentIsTheProgramsOwnWhateverItLooksLike)
{
    QFile setting(tmp + "/OrbelinToolType.Ini");
    ASSERT_TRUE(setting.open(QIODevice::WriteOnly));
    setting.write("2\r\n");
    setting.close();

    // Arguments after the shell's $0 (the program), each also a file of that name; printf writes
    // the bytes of names that are not UTF-8, which no QString can carry.
    const struct {
        const char* name;
        QString arguments;
    } cases[] = {
        {"Qt's platform option, then a file", "-platform a.jpg"},
        {"a right-to-left layout", "--reverse"},
        {"a style", "-style=x"},
        {"a window geometry, then a file", "-qwindowgeometry a.jpg"},
        {"a Latin-1 name", "\"$(printf 'caf\\351.jpg')\""},
        {"a GBK name", "\"$(printf '\\316\\304\\274\\376.jpg')\""},
        {"a name with a line break", "\"$(printf 'a\\nb.jpg')\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(QProcess::execute("sh", {"-c", "cd \"$0\" && touch -- " + c.arguments, docs}), 0);
        QProcess program;
        program.setProcessEnvironment(UserEnvironment());
        program.setWorkingDirectory(docs);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start("sh", {"-c", "exec \"$0\" " + c.arguments, ORBELIN_PRINT});
        ASSERT_TRUE(program.waitForStarted());
        EXPECT_TRUE(ShowsABox(program, display.Name(), 30000)) << "no message box";
        EXPECT_EQ(program.state(), QProcess::Running) << "the program ended, exit code " << program.exitCode();
        program.kill();
        program.waitForFinished(5000);
    }
    // QTemporaryDir reaches files by decoded names only.
    QProcess::execute("rm", {"-rf", docs});
}
