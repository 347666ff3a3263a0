#pragma once
// What another user plants where the program keeps a file of its own, when a variable points
// the place (`dir`/orbelin/`name`) into a directory other users can write. The tests run as
// root or as a user: "another user" is the uid nobody has (65534), a planted file belongs to it
// (chown), or the directory lets others write. POSIX only.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

namespace orbelin::testing {

inline constexpr uid_t kAnotherUser = 65534;

struct Planting {
    const char* name;
    // Plants `bytes` as `dir`/orbelin/`name`; returns the file that the program would read or
    // write through it (for a link: its target).
    QString (*plant)(const QString& dir, const QString& name, const QByteArray& bytes);
    // Gives a file or directory to the other user, which only root can do.
    bool givesAway = true;
    friend void PrintTo(const Planting& p, std::ostream* out) { *out << p.name; }
};

namespace planting {

inline void Require(bool done, const char* what)
{
    if (!done)
        throw std::runtime_error(std::string("cannot plant: ") + what);
}

inline QString Write(const QString& path, const QByteArray& bytes, mode_t mode = 0644)
{
    Require(QDir().mkpath(QFileInfo(path).path()), "mkdir");
    QFile file(path);
    Require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size(), "write");
    file.close();
    Require(::chmod(QFile::encodeName(path).constData(), mode) == 0, "chmod");
    return path;
}

inline QString Orbelin(const QString& dir, mode_t mode = 0700)
{
    const QString path = dir + QStringLiteral("/orbelin");
    Require(QDir().mkpath(path) && ::chmod(QFile::encodeName(path).constData(), mode) == 0, "mkdir");
    return path;
}

inline void GiveAway(const QString& path)
{
    Require(::lchown(QFile::encodeName(path).constData(), kAnotherUser, kAnotherUser) == 0, "chown");
}

}  // namespace planting

// Each shape of the attack; the place passes every one over.
inline const Planting kPlantings[] = {
    {"anotherUsersFile",
     [](const QString& dir, const QString& name, const QByteArray& bytes) {
         const QString file = planting::Write(planting::Orbelin(dir) + u'/' + name, bytes);
         planting::GiveAway(file);
         return file;
     }},
    {"anotherUsersDirectory",
     [](const QString& dir, const QString& name, const QByteArray& bytes) {
         const QString orbelin = planting::Orbelin(dir, 0755);
         const QString file = planting::Write(orbelin + u'/' + name, bytes);
         planting::GiveAway(file);
         planting::GiveAway(orbelin);
         return file;
     }},
    {"directoryOthersMayWrite",
     [](const QString& dir, const QString& name, const QByteArray& bytes) {
         return planting::Write(planting::Orbelin(dir, 0777) + u'/' + name, bytes);
     },
     false},
    {"directoryItsGroupMayWrite",
     [](const QString& dir, const QString& name, const QByteArray& bytes) {
         return planting::Write(planting::Orbelin(dir, 0770) + u'/' + name, bytes);
     },
     false},
    {"fileOthersMayWrite",
     [](const QString& dir, const QString& name, const QByteArray& bytes) {
         return planting::Write(planting::Orbelin(dir) + u'/' + name, bytes, 0666);
     },
     false},
    {"linkToAnotherUsersFile",
     [](const QString& dir, const QString& name, const QByteArray& bytes) {
         const QString target = planting::Write(dir + QStringLiteral("/planted"), bytes);
         planting::GiveAway(target);
         const QString link = planting::Orbelin(dir) + u'/' + name;
         planting::Require(QFile::link(target, link), "link");
         planting::GiveAway(link);
         return target;
     }},
    {"linkToTheUsersOwnFile",
     [](const QString& dir, const QString& name, const QByteArray& bytes) {
         const QString target = planting::Write(dir + QStringLiteral("/notes.txt"), bytes);
         planting::Require(QFile::link(target, planting::Orbelin(dir) + u'/' + name), "link");
         return target;
     },
     false},
};

// Skips the test where the planting needs root and the test does not run as root.
#define ORBELIN_SKIP_UNLESS_PLANTABLE(planting)                                                                        \
    do {                                                                                                               \
        if ((planting).givesAway && ::geteuid() != 0)                                                                  \
            GTEST_SKIP() << "only root can give a file to another user";                                               \
    } while (false)

}  // namespace orbelin::testing
