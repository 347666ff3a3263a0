// --help and --version of both programs, run as real processes without a display.
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

// Each case runs one program with one argument and looks for every expected piece in its output,
// in whatever order the pieces stand.
TEST(CommandLine, HelpAndVersionPrintAndEndWithoutADisplay)
{
    const struct {
        const char* program;
        QString argument;
        QStringList expected;  // each somewhere in standard output
        // A case that names no locale runs under C.UTF-8, where the help must come out in Chinese.
        const char* locale = "C.UTF-8";
    } cases[] = {
        // English where English messages are chosen, Chinese under any other locale.
        {ORBELIN_PRINT,
         "--help",
         {"Usage: ", "orbelin-print [options] [--] [files...]", "--version", "--help"},
         "en_US.UTF-8"},
        {ORBELIN_PRINT, "-h", {"Usage: ", "Show this help and exit."}, "en_US.UTF-8"},
        {ORBELIN_PRINT, "-h", {"显示本帮助并退出。"}},
        {ORBELIN_PRINT,
         "--help",
         {"显示本帮助并退出。", "在默认打印机上打印一批办公文档和 JPEG 图片。", "orbelin-print [选项] [--] [文件...]",
          "\n  文件 "},
         "zh_CN.UTF-8"},
        {ORBELIN_PRINT, "--version", {"orbelin-print " ORBELIN_VERSION "\n"}},
        // The server is Chinese unless the messages locale names English.
        {OFFICE_SERVER,
         "--help",
         {"usage: orbelin-office-server --model word|ket|excel", "--libreoffice"},
         "en_US.UTF-8"},
        {OFFICE_SERVER, "--help", {"用法：orbelin-office-server --model word|ket|excel", "LibreOffice 的程序目录"}},
        {OFFICE_SERVER, "-h", {"用法：", "从标准输入读取请求"}, "zh_CN.UTF-8"},
        {OFFICE_SERVER, "--version", {"orbelin-office-server " ORBELIN_VERSION "\n"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.argument.toStdString() + " " + c.locale);
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("DISPLAY");
        environment.remove("WAYLAND_DISPLAY");
        // Qt's xcb plugin cannot start without a display, so a program that set up its windows
        // before answering the argument would fail here. An inherited "offscreen" would hide that.
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("LC_ALL", c.locale);
        // LANGUAGE goes before LC_ALL unless the locale is plain C or POSIX. Left at "en" by the
        // tester's environment, it would turn the C.UTF-8 cases English.
        environment.remove("LANGUAGE");
        program.setProcessEnvironment(environment);
        program.start(c.program, {c.argument});
        // False also when the program could not be started. The checks below need a finished
        // process, so the test stops here and the later cases do not run.
        ASSERT_TRUE(program.waitForFinished(30000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
        // Every locale in the table is a UTF-8 one, so the output is decoded as UTF-8 for all
        // cases.
        const QString output = QString::fromUtf8(program.readAllStandardOutput());
        for (const QString& text : c.expected)
            EXPECT_TRUE(output.contains(text)) << output.toStdString();
    }
}

}  // namespace
