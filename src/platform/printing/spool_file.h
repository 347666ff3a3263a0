#pragma once
// A print job's bytes in a file of their own until the print system has taken them: a file
// only its owner may read, in a private directory under the temporary directory.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>

namespace orbelin::printing {

class SpoolFile {
public:
    // Writes the bytes and flushes them to the disk, checking every step to its end. Throws
    // PrintError when any of it fails (a full disk, say), and then leaves nothing behind.
    explicit SpoolFile(const QByteArray& bytes);
    // The same for a file given in pieces, written one after the other.
    explicit SpoolFile(std::initializer_list<std::span<const uint8_t>> pieces);
    // A file named `fileName`, its bytes written by `write` to the descriptor it is given, which
    // returns 0 or the errno value of a failed write (a failure of its own it throws). Whatever
    // fails, nothing is left behind.
    SpoolFile(const char* fileName, const std::function<int(int fd)>& write);
    // Removes the file and its directory.
    ~SpoolFile() = default;
    SpoolFile(const SpoolFile&) = delete;
    SpoolFile& operator=(const SpoolFile&) = delete;

    QString Path() const { return path_; }

private:
    QTemporaryDir directory_;
    QString path_;
};

}  // namespace orbelin::printing
