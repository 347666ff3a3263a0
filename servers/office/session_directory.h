#pragma once
// The temporary directory of one server process, `orbelin-office-XXXXXX` in the temporary
// directory: LibreOffice's own temporary files and the private copies of the user's documents
// live in it, and it goes with the process. A lock file inside is held for the whole life of the
// process, so that a later server can tell a directory whose server was killed (its lock can be
// taken) from the directory of a server that still runs, and remove the former.
#include <QString>
#include <QTemporaryDir>

namespace orbelin::office {

class SessionDirectory {
public:
    // Creates this process's directory in `temporaryDirectory` and removes the abandoned ones.
    explicit SessionDirectory(const QString& temporaryDirectory);
    ~SessionDirectory();
    SessionDirectory(const SessionDirectory&) = delete;
    SessionDirectory& operator=(const SessionDirectory&) = delete;

    bool isValid() const { return directory_.isValid(); }
    QString path() const { return directory_.path(); }
    QString filePath(const QString& name) const { return directory_.filePath(name); }

private:
    QTemporaryDir directory_;
    int lock_ = -1;
};

// Removes the directories `orbelin-office-*` in `temporaryDirectory` that belong to this user
// and whose server has ended without removing them; leaves every other entry alone.
void RemoveAbandonedSessions(const QString& temporaryDirectory);

}  // namespace orbelin::office
