#pragma once
// The registry of local automation servers: files "automation-servers.conf" with lines
// "identifier [spare] = program arguments...", consulted in search order.
#include <QString>
#include <QStringList>

#include <optional>

namespace orbelin::automation {

struct ServerCommand {
    QString program;  // absolute when the file gave a path, else a name found on PATH
    QStringList arguments;
    QString registryFile;  // the file that named the server
    // "[spare]" after the identifier: once a server of it has printed, the next one is started
    // ahead of time, so that the program's next creation finds it ready.
    bool keepsSpare = false;

    // The same process would be started.
    bool SameProcessAs(const ServerCommand& other) const
    {
        return program == other.program && arguments == other.arguments;
    }
};

class AutomationRegistry {
public:
    // Candidate files in search order; files that do not exist are passed over.
    explicit AutomationRegistry(QStringList files);

    // $XDG_CONFIG_HOME/orbelin (default ~/.config/orbelin), each $XDG_CONFIG_DIRS entry + /orbelin
    // (default /etc/xdg/orbelin), the installation's configuration directory (installedConfigDir,
    // relative to programDir; skipped when empty or already listed), then programDir; each with
    // "automation-servers.conf".
    static QStringList DefaultFiles(const QString& programDir, const QString& installedConfigDir = {});

    // The first file that names the identifier (without regard to case) decides; a line with
    // nothing after "=" means "not registered" and hides the later files. The files are read at
    // every lookup, so edits apply to the next server started.
    std::optional<ServerCommand> Lookup(const QString& identifier) const;

    const QStringList& files() const { return files_; }

private:
    QStringList files_;
};

}  // namespace orbelin::automation
