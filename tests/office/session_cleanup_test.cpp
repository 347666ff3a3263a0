// The cleanup of abandoned session directories removes only what it checked: directories of
// this user whose server is gone, never through a link, never another user's, never in a
// temporary directory where anyone may rename entries, and never a directory renamed into the
// checked one's place. One start examines a bounded number of candidates.
#include "session_directory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <ostream>

namespace orbelin::office {
namespace {

constexpr uid_t kNobody = 65534;

bool Exists(const QString& path)
{
    return QFileInfo(path).exists() || QFileInfo(path).isSymLink();
}

// A directory as a killed server leaves it: an unlocked lock file and a profile copy.
void PlantAbandoned(const QString& path)
{
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/lo-profile/user")));
    for (const QString& file :
         {QStringLiteral("/.orbelin-session.lock"), QStringLiteral("/lo-profile/user/settings")}) {
        QFile made(path + file);
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    }
}

// Someone else's files, with a lock file so that they would pass for an abandoned session.
void PlantVictim(const QString& path)
{
    PlantAbandoned(path);
    QFile precious(path + QStringLiteral("/precious"));
    ASSERT_TRUE(precious.open(QIODevice::WriteOnly));
}

struct Layout {
    const char* name;
    // Plants the layout in the directory that is cleaned.
    std::function<void(const QString& temporary)> plant;
    QStringList kept;  // relative to that directory
    QStringList gone;
};

void PrintTo(const Layout& layout, std::ostream* out)
{
    *out << layout.name;
}

class HostileLayout : public ::testing::TestWithParam<Layout> {};

TEST_P(HostileLayout, RemovesOnlyWhatItChecked)
{
    QTemporaryDir outer;
    const QString temporary = outer.filePath(QStringLiteral("tmp"));
    ASSERT_TRUE(QDir().mkpath(temporary));
    ASSERT_TRUE(QDir().mkpath(temporary + QStringLiteral("/orbelin-other")));
    GetParam().plant(temporary);
    RemoveAbandonedSessions(temporary);
    for (const QString& path : GetParam().kept + QStringList{QStringLiteral("orbelin-other")})
        EXPECT_TRUE(Exists(temporary + QLatin1Char('/') + path)) << path.toStdString() << " was removed";
    for (const QString& path : GetParam().gone)
        EXPECT_FALSE(Exists(temporary + QLatin1Char('/') + path)) << path.toStdString() << " was left";
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, HostileLayout,
    ::testing::Values(Layout{"Abandoned",
                             [](const QString& tmp) { PlantAbandoned(tmp + QStringLiteral("/orbelin-office-aaaaaa")); },
                             {},
                             {QStringLiteral("orbelin-office-aaaaaa")}},
                      Layout{"SymbolicLinkNamedLikeASession",
                             [](const QString& tmp) {
                                 PlantVictim(tmp + QStringLiteral("/victim"));
                                 ASSERT_TRUE(QFile::link(tmp + QStringLiteral("/victim"),
                                                         tmp + QStringLiteral("/orbelin-office-link")));
                             },
                             {QStringLiteral("orbelin-office-link"), QStringLiteral("victim/precious")},
                             {}},
                      Layout{"LinkInsideAnAbandonedDirectory",
                             [](const QString& tmp) {
                                 PlantVictim(tmp + QStringLiteral("/victim"));
                                 PlantAbandoned(tmp + QStringLiteral("/orbelin-office-aaaaaa"));
                                 ASSERT_TRUE(
                                     QFile::link(tmp + QStringLiteral("/victim"),
                                                 tmp + QStringLiteral("/orbelin-office-aaaaaa/lo-profile/link")));
                             },
                             {QStringLiteral("victim/precious")},
                             {QStringLiteral("orbelin-office-aaaaaa")}},
                      Layout{"AnotherUsersDirectory",
                             [](const QString& tmp) {
                                 const QString path = tmp + QStringLiteral("/orbelin-office-nobody");
                                 PlantVictim(path);
                                 ASSERT_EQ(::chown(QFile::encodeName(path).constData(), kNobody, kNobody), 0);
                             },
                             {QStringLiteral("orbelin-office-nobody/precious")},
                             {}},
                      Layout{"WorldWritableWithoutStickyBit",
                             [](const QString& tmp) {
                                 PlantAbandoned(tmp + QStringLiteral("/orbelin-office-aaaaaa"));
                                 ASSERT_EQ(::chmod(QFile::encodeName(tmp).constData(), 0777), 0);
                             },
                             {QStringLiteral("orbelin-office-aaaaaa/lo-profile/user/settings")},
                             {}},
                      Layout{"WorldWritableWithStickyBit",
                             [](const QString& tmp) {
                                 PlantAbandoned(tmp + QStringLiteral("/orbelin-office-aaaaaa"));
                                 ASSERT_EQ(::chmod(QFile::encodeName(tmp).constData(), 01777), 0);
                             },
                             {},
                             {QStringLiteral("orbelin-office-aaaaaa")}}),
    [](const auto& row) { return std::string(row.param.name); });

struct Swap {
    const char* name;
    bool link;  // the checked name becomes a link to the victim, else the victim itself
};

void PrintTo(const Swap& swap, std::ostream* out)
{
    *out << swap.name;
}

class SwappedAfterCheck : public ::testing::TestWithParam<Swap> {};

// Between the check and the removal, another user renames the checked directory away and puts
// their own in its place.
TEST_P(SwappedAfterCheck, LeavesTheDirectoryPutInItsPlace)
{
    QTemporaryDir temporary;
    const QString checked = temporary.filePath(QStringLiteral("orbelin-office-aaaaaa"));
    const QString moved = temporary.filePath(QStringLiteral("moved"));
    const QString victim = temporary.filePath(QStringLiteral("victim"));
    PlantAbandoned(checked);
    PlantVictim(victim);
    const int directory = ::open(QFile::encodeName(temporary.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(directory, 0);
    RemoveIfAbandoned(directory, "orbelin-office-aaaaaa", [&] {
        ASSERT_TRUE(QFile::rename(checked, moved));
        if (GetParam().link)
            ASSERT_TRUE(QFile::link(victim, checked));
        else
            ASSERT_TRUE(QFile::rename(victim, checked));
    });
    ::close(directory);
    const QString victimNow = GetParam().link ? victim : checked;
    EXPECT_TRUE(QFileInfo::exists(victimNow + QStringLiteral("/precious"))) << "the victim's files were removed";
    EXPECT_TRUE(QFileInfo::exists(victimNow + QStringLiteral("/lo-profile/user/settings")));
    EXPECT_TRUE(QFileInfo(checked).isSymLink() == GetParam().link);
    EXPECT_EQ(QDir(moved).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList())
        << "the checked directory was not emptied";
}

INSTANTIATE_TEST_SUITE_P(Swaps, SwappedAfterCheck,
                         ::testing::Values(Swap{"Directory", false}, Swap{"SymbolicLink", true}),
                         [](const auto& row) { return std::string(row.param.name); });

// Thousands of abandoned-looking directories: one start removes a bounded number of them and
// leaves the rest for the following starts.
TEST(SessionCleanup, OneStartExaminesABoundedNumberOfDirectories)
{
    constexpr int kPlanted = 2000;
    QTemporaryDir temporary;
    for (int i = 0; i < kPlanted; ++i) {
        const QByteArray path = QFile::encodeName(temporary.filePath(QStringLiteral("orbelin-office-%1").arg(i)));
        ASSERT_EQ(::mkdir(path.constData(), 0700), 0);
        const int lock = ::open((path + "/.orbelin-session.lock").constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(lock, 0);
        ::close(lock);
    }
    RemoveAbandonedSessions(temporary.path());
    const auto left = QDir(temporary.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
    EXPECT_EQ(left, kPlanted - kSessionsExaminedPerStart);
    RemoveAbandonedSessions(temporary.path());
    EXPECT_EQ(QDir(temporary.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(),
              kPlanted - 2 * kSessionsExaminedPerStart)
        << "the next start removes others";
}

}  // namespace
}  // namespace orbelin::office
