// A full disk while the server writes is a failure of that member, with a reply that says so,
// and nothing reaches the printer: the server's temporary directory is a small tmpfs of the
// test's own, filled at the moment that matters.
#include "office_server_fixture.h"
#include "picture_document.h"
#include "platform/automation/variant.h"
#include "support/scoped_variable.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

namespace orbelin::office {
namespace {

using automation::CreateOleObject;
using automation::Variant;

// A tmpfs mounted on a directory of its own for the life of the object; the servers started
// meanwhile use it as their temporary directory.
class SmallDisk {
public:
    SmallDisk()
    {
        mounted_ =
            ::mount("tmpfs", QFile::encodeName(mountPoint_.path()).constData(), "tmpfs", 0, "size=64m,mode=0700") == 0;
        if (mounted_)
            temp_.emplace("TMPDIR", QFile::encodeName(mountPoint_.path()));
    }
    ~SmallDisk()
    {
        if (!mounted_)
            return;
        temp_.reset();
        ::umount2(QFile::encodeName(mountPoint_.path()).constData(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }

    // Writes until the disk is full.
    void Fill() const
    {
        const int file = ::open(QFile::encodeName(mountPoint_.filePath(QStringLiteral("filler"))).constData(),
                                O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(file, 0);
        const QByteArray block(64 * 1024, 'x');
        while (::write(file, block.constData(), static_cast<size_t>(block.size())) > 0) {
        }
        for (const QByteArray small(512, 'x'); ::write(file, small.constData(), 512) > 0;) {
        }
        EXPECT_EQ(errno, ENOSPC);
        ::close(file);
    }

    // Fills the disk, then gives back `bytes` of it.
    void LeaveFree(qint64 bytes) const
    {
        Fill();
        QFile filler(mountPoint_.filePath(QStringLiteral("filler")));
        ASSERT_TRUE(filler.resize(std::max<qint64>(0, filler.size() - bytes)));
    }

private:
    QTemporaryDir mountPoint_;
    std::optional<testing::ScopedVariable> temp_;
    bool mounted_ = false;
};

struct FullDiskCase {
    const char* name;
    bool whilePrinting;  // else while opening a second document
    QStringList expected;
};

class FullDisk : public OfficeServerCases<FullDiskCase> {};

TEST_P(FullDisk, FailsTheMemberAndPrintsNothing)
{
    const SmallDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "a tmpfs cannot be mounted here (" << std::strerror(errno) << "): the full disk is not tried";
    const QString first = PlaceFixture(QStringLiteral("word.docx"), QStringLiteral("first.docx"));
    const QString second = PlaceFixture(QStringLiteral("word.docx"), QStringLiteral("second.docx"));

    // A first document starts LibreOffice while there is room for its profile.
    Variant application = CreateOleObject(factory(), u"word.Application");
    Variant document = application.Get(u"Documents").Call(u"open", {Variant::StringByRef(first.toStdU16String())});
    disk.Fill();
    const std::optional<std::string> error = AutomationErrorOf([&] {
        if (GetParam().whilePrinting)
            document.Call(u"printout");
        else
            application.Get(u"Documents").Call(u"open", {Variant::StringByRef(second.toStdU16String())});
    });
    ASSERT_TRUE(error.has_value()) << "the call did not fail";
    for (const QString& part : GetParam().expected)
        EXPECT_TRUE(QString::fromStdString(*error).contains(part)) << *error;
    EXPECT_EQ(cups().JobCount(), 0);
    document.Clear();
    application.Call(u"quit");
}

INSTANTIATE_TEST_SUITE_P(
    Writes, FullDisk,
    ::testing::Values(FullDiskCase{"DocumentCopy", false, {"second.docx", "not printed", "disk", "is full"}},
                      FullDiskCase{"RenderedPdf", true, {"first.docx", "not printed", "disk", "is full"}}),
    [](const auto& row) { return std::string(row.param.name); });

struct ShortRoomCase {
    const char* name;
    PictureDocumentKind kind;
    qint64 freeKiB;  // left free once LibreOffice runs; 0: the disk is not filled
};

class ShortRoom : public OfficeServerCases<ShortRoomCase> {};

// With a few megabytes free LibreOffice drops a document's picture without a word and prints
// the rest, or fails with a text of its own; either way the member fails for the full disk,
// and a document with room to spare still prints.
TEST_P(ShortRoom, PrintsWholeDocumentsOrNothing)
{
    const SmallDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "a tmpfs cannot be mounted here (" << std::strerror(errno) << "): the full disk is not tried";
    const bool text = GetParam().kind == PictureDocumentKind::Docx;
    const QString photo = DocumentsDirectory() + (text ? QStringLiteral("/photo.docx") : QStringLiteral("/photo.xlsx"));
    WritePictureDocument(photo, GetParam().kind);
    Variant application = CreateOleObject(factory(), text ? u"word.Application" : u"ket.Application");
    Variant documents = application.Get(text ? u"Documents" : u"Workbooks");
    // LibreOffice starts on a small document while there is room for its profile.
    const QString small = text ? PlaceFixture(QStringLiteral("word.docx"), QStringLiteral("small.docx"))
                               : PlaceFixture(QStringLiteral("sheet.xlsx"), QStringLiteral("small.xlsx"));
    documents.Call(u"open", {Variant::StringByRef(small.toStdU16String())});
    if (GetParam().freeKiB > 0)
        disk.LeaveFree(GetParam().freeKiB * 1024);

    const std::optional<std::string> error = AutomationErrorOf(
        [&] { documents.Call(u"open", {Variant::StringByRef(photo.toStdU16String())}).Call(u"printout"); });
    if (GetParam().freeKiB == 0) {
        EXPECT_FALSE(error.has_value()) << *error;
        const std::vector<PrintedJob> jobs = PrintedJobs(1);
        ASSERT_EQ(jobs.size(), 1U);
        EXPECT_TRUE(jobs[0].text.contains(text ? kWordText : kSheetText)) << jobs[0].text.toStdString();
    } else {
        ASSERT_TRUE(error.has_value()) << "printed with " << GetParam().freeKiB << " KiB free";
        EXPECT_TRUE(QString::fromStdString(*error).contains(QStringLiteral("“%1” was not printed: the disk of the "
                                                                           "temporary folder is full")
                                                                .arg(photo)))
            << *error;
        EXPECT_EQ(cups().JobCount(), 0);
    }
    application.Call(u"quit");
}

INSTANTIATE_TEST_SUITE_P(Picture, ShortRoom,
                         ::testing::Values(ShortRoomCase{"Docx2MB", PictureDocumentKind::Docx, 2048},
                                           ShortRoomCase{"Docx3MB", PictureDocumentKind::Docx, 3072},
                                           ShortRoomCase{"Docx4MB", PictureDocumentKind::Docx, 4096},
                                           ShortRoomCase{"Xlsx3MB", PictureDocumentKind::Xlsx, 3072},
                                           ShortRoomCase{"Xlsx5MB", PictureDocumentKind::Xlsx, 5120},
                                           ShortRoomCase{"DocxWithRoom", PictureDocumentKind::Docx, 0},
                                           ShortRoomCase{"XlsxWithRoom", PictureDocumentKind::Xlsx, 0}),
                         [](const auto& row) { return std::string(row.param.name); });

class NoRoomToStart : public ::testing::TestWithParam<qint64> {};

// Too little room for LibreOffice to start and open a workbook with a picture: the workbook's
// reply says so, the server ends as usual, and its session directory goes with it.
TEST_P(NoRoomToStart, RepliesDiskFullAndLeavesNothing)
{
    if (!LibreOfficeInstalled())
        GTEST_SKIP() << "LibreOffice is not installed";
    const SmallDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "a tmpfs cannot be mounted here (" << std::strerror(errno) << "): the full disk is not tried";
    qputenv("XDG_CACHE_HOME", QFile::encodeName(QStringLiteral(OFFICE_TEST_CACHE)));
    const QTemporaryDir documents;
    const QString document = documents.filePath(QStringLiteral("photo.xlsx"));
    WritePictureDocument(document, PictureDocumentKind::Xlsx);
    disk.LeaveFree(GetParam() * 1024);

    QProcess server;
    server.start(QStringLiteral(OFFICE_SERVER), {QStringLiteral("--model"), QStringLiteral("ket")});
    ASSERT_TRUE(server.waitForStarted());
    server.write(QByteArray(R"({"id":1,"op":"get","obj":0,"name":"Workbooks","args":[]})"
                            "\n") +
                 R"({"id":2,"op":"call","obj":1,"name":"Open","args":[)" +
                 QJsonDocument(QJsonArray{document}).toJson(QJsonDocument::Compact).mid(1).chopped(1) + "]}\n");
    QByteArray replies;
    while (replies.count('\n') < 2 && server.waitForReadyRead(120000))
        replies += server.readAllStandardOutput();
    const QJsonObject open = QJsonDocument::fromJson(replies.split('\n').value(1)).object();
    EXPECT_EQ(open.value(QStringLiteral("reason")).toObject().value(QStringLiteral("kind")).toString(),
              QStringLiteral("disk-full"))
        << replies.toStdString();
    server.closeWriteChannel();
    ASSERT_TRUE(server.waitForFinished(60000));
    EXPECT_EQ(server.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(server.exitCode(), 0);
    EXPECT_EQ(QDir(qEnvironmentVariable("TMPDIR")).entryList({QStringLiteral("orbelin-office-*")}, QDir::AllEntries),
              QStringList());
}

INSTANTIATE_TEST_SUITE_P(KiBFree, NoRoomToStart, ::testing::Values(64, 2048, 3072));

}  // namespace
}  // namespace orbelin::office
