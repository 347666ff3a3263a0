#pragma once
// The temporary directory of one server process, `orbelin-office-XXXXXX` in the temporary
// directory: LibreOffice's own temporary files and the private copies of the user's documents
// live in it, and it goes with the process. A lock file inside is held for the whole life of the
// process, so that a later server can tell a directory whose server was killed (its lock can be
// taken) from the directory of a server that still runs, and remove the former.
#include <QString>
#include <QTemporaryDir>

#include <functional>

namespace orbelin::office {

class SessionDirectory {
public:
    // Creates this process's directory in `temporaryDirectory` and removes abandoned ones.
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

// How many abandoned directories one start examines at most. Every server leaves at most one
// behind, so any bound above one drains them over the following starts; 32 takes the few that a
// killed batch leaves at the next start. A directory that is not ours, or locked, costs an open
// and an fstat; only this user's abandoned ones cost a removal (a profile copy: ~100 files,
// 576 KB). A temporary directory flooded with 100,000 look-alikes costs a start one listing and
// 32 checks (0.25 s instead of 0.06 s on a loaded build machine) instead of a walk over all.
inline constexpr int kSessionsExaminedPerStart = 32;

// Removes up to kSessionsExaminedPerStart directories `orbelin-office-*` in `temporaryDirectory`
// that belong to this user and whose server has ended without removing them, picked at random
// among the names so that directories which cannot be removed never hide the others. Leaves
// every other entry alone, and does nothing in a directory that everybody may write to without
// the sticky bit: there anyone may rename what the cleanup looks at.
void RemoveAbandonedSessions(const QString& temporaryDirectory);

// The step of the cleanup for one name in the open directory `temporary`. `afterCheck` runs
// between the checks and the removal: tests rename entries there as another user could.
void RemoveIfAbandoned(int temporary, const char* name, const std::function<void()>& afterCheck = {});

}  // namespace orbelin::office
