// The real program, started the way the companion application starts it, with an unattended
// hand-over: it prints every picture copy on the default printer of a private spooler without
// asking, quits Word and Excel after a Microsoft Office batch, and ends by itself.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "private_cups.h"
#include "test_jpeg.h"

using orbelin::testing::PrivateCups;

namespace {

QByteArray CrLfLines(const QStringList& lines)
{
    return (lines.join("\r\n") + "\r\n").toUtf8();
}

void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QStringList Lines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

}  // namespace

TEST(UnattendedHandOver, PrintsEveryPictureCopyQuitsTheSuitesAndEnds)
{
    PrivateCups cups;
    cups.AddCaptureQueue("capture", true);

    QTemporaryDir home;
    const QString tmp = home.filePath("tmp"), docs = home.filePath("文档 #1"), config = home.filePath("config");
    ASSERT_TRUE(QDir().mkpath(tmp) && QDir().mkpath(docs) && QDir().mkpath(config + "/orbelin"));

    const auto red = [](int, int) { return orbelin::testing::Rgb{200, 30, 30}; };
    orbelin::testing::WriteFile((docs + "/照片 1.jpg").toStdString(),
                                orbelin::testing::EncodeJpeg(40, 30, orbelin::testing::JpegKind::Colour, red));
    orbelin::testing::WriteFile((docs + "/b.JPEG").toStdString(),
                                orbelin::testing::EncodeJpeg(20, 30, orbelin::testing::JpegKind::Colour, red));

    // Microsoft Office is the stored choice; its servers are the recording server.
    Write(tmp + "/OrbelinToolType.Ini", "1\r\n");
    const QString log = home.filePath("suites.log");
    Write(config + "/orbelin/automation-servers.conf",
          CrLfLines({QString("word.Application = \"%1\" --log \"%2\"").arg(RECORDING_SERVER, log),
                     QString("Excel.Application = \"%1\" --log \"%2\"").arg(RECORDING_SERVER, log)}));

    Write(tmp + "/OrbelinexParaSP.Dat", CrLfLines({docs + "/", "1", "10", "10", "640", "480", "210", "297"}));
    Write(tmp + "/OrbelinexDataSP.Dat", CrLfLines({"   2  照片 1.jpg", "   1  b.JPEG", "   1  说明.pdf"}));

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TMPDIR", tmp);
    environment.insert("XDG_CONFIG_HOME", config);
    environment.insert("XDG_CONFIG_DIRS", home.filePath("none"));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("LC_ALL", "C.UTF-8");
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(ORBELIN_PRINT, {});
    ASSERT_TRUE(program.waitForStarted());
    const bool ended = program.waitForFinished(60000);
    if (!ended)
        program.kill();
    ASSERT_TRUE(ended) << "the program did not end by itself";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);

    const auto jobs = cups.WaitForCapturedJobs(3);
    ASSERT_EQ(jobs.size(), 3);
    for (const auto& job : jobs)
        EXPECT_EQ(job.title, "图片打印 ");
    EXPECT_FALSE(QFile::exists(tmp + "/OrbelinexParaSP.Dat"));
    EXPECT_FALSE(QFile::exists(tmp + "/OrbelinexDataSP.Dat"));

    const QStringList suites = Lines(log);
    EXPECT_TRUE(suites.contains("0 call Quit [{\"missing\":true},{\"missing\":true},{\"missing\":true}]"))
        << suites.join('\n').toStdString();
    EXPECT_TRUE(suites.contains("0 call Quit []")) << suites.join('\n').toStdString();
}
