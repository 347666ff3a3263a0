// A full disk while the server writes is a failure of that member, with a reply that says so,
// and nothing reaches the printer: the server's temporary directory is a small tmpfs of the
// test's own, filled at the moment that matters.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include "office_server_fixture.h"
#include "platform/automation/variant.h"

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
        if (mounted_) {
            hadTemp_ = qEnvironmentVariableIsSet("TMPDIR");
            previousTemp_ = qgetenv("TMPDIR");
            qputenv("TMPDIR", QFile::encodeName(mountPoint_.path()));
        }
    }
    ~SmallDisk()
    {
        if (!mounted_)
            return;
        if (hadTemp_)
            qputenv("TMPDIR", previousTemp_);
        else
            qunsetenv("TMPDIR");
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

private:
    QTemporaryDir mountPoint_;
    QByteArray previousTemp_;
    bool hadTemp_ = false;
    bool mounted_ = false;
};

struct FullDiskCase {
    const char* name;
    bool whilePrinting;  // else while opening a second document
    QStringList expected;
};

class FullDisk : public OfficeServerTest, public ::testing::WithParamInterface<FullDiskCase> {};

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

}  // namespace
}  // namespace orbelin::office
