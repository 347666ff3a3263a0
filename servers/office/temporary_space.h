#pragma once
// The room LibreOffice has in the server's temporary directory. LibreOffice does not report
// every write there that fails: with a few megabytes free it loads a document without its
// pictures, or exports a PDF without them, and calls it a success. So each step runs only when
// the room it may use is free, and a step that leaves the disk nearly full counts as failed,
// since some of its writes may have been lost. Both are the disk-full failure of the member.
#include "automation_object.h"

#include <QString>

#include <optional>

namespace orbelin::office {

// Bytes free for this process on the filesystem of `directory`; nothing when it cannot tell.
std::optional<qint64> FreeBytes(const QString& directory);

// The failure of the member that prints the user's file `path` for want of room.
MemberFailure DiskFullFailure(const QString& path);

// Throws DiskFullFailure(path) when less than `bytes` are free in `directory`.
void RequireRoom(const QString& directory, qint64 bytes, const QString& path);

// The room LibreOffice needs to start on a copy of the profile in `profileDirectory`.
qint64 RoomToStart(const QString& profileDirectory);

// The room of one document's steps (loading, exporting) in the temporary directory `directory`,
// `copy` being the private copy of the user's file `path`.
class DocumentRoom {
public:
    DocumentRoom(QString directory, const QString& copy, QString path);

    // Before a step: throws DiskFullFailure when the step may run out of room.
    void Require() const;
    // After a step, whether it failed or not: true when the disk is nearly full, so that
    // LibreOffice may have lost writes without a word.
    bool RanShort() const;
    MemberFailure Failure() const { return DiskFullFailure(path_); }

private:
    QString directory_;
    QString path_;
    qint64 needed_;
};

}  // namespace orbelin::office
