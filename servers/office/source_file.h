#pragma once
// The user's document, opened once. Its name is looked up by that one open, and all that is
// read of it, the head that is judged and the private copy that LibreOffice loads, comes through
// the same descriptor: a file put in under the name meanwhile (a FIFO, on which every read
// would wait for ever) is never the one read.
#include <QByteArray>
#include <QString>

namespace orbelin::office {

class SourceFile {
public:
    enum class Status { Open, Missing, NotAFile, Unreadable };

    // Opens without waiting (a FIFO's open would wait for a writer) and looks at what was
    // opened: only a regular file is kept open.
    explicit SourceFile(const QString& path);
    ~SourceFile();
    SourceFile(const SourceFile&) = delete;
    SourceFile& operator=(const SourceFile&) = delete;

    Status status() const { return status_; }
    // The errno value of a failed open.
    int error() const { return error_; }
    // The size the file had when it was opened.
    qint64 size() const { return size_; }
    int descriptor() const { return descriptor_; }

    // Up to `size` bytes at `offset`; fewer at the end of the file or on an error.
    QByteArray Read(qint64 offset, qsizetype size) const;

private:
    int descriptor_ = -1;
    Status status_ = Status::Unreadable;
    int error_ = 0;
    qint64 size_ = 0;
};

}  // namespace orbelin::office
