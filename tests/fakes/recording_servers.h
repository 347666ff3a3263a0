#pragma once
// Registers the recording automation server under office identifiers, in a registry file of the
// test's own, and gives the log of every request the servers received.
#include "platform/automation/localserver/local_server_factory.h"
#include "support/registry_file.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

namespace orbelin::testing {

class RecordingServers {
public:
    // Options as the recording server takes them, e.g. {"--fail", "quit"}; `keepsSpare` marks
    // the identifier "[spare]". Every instance of the identifier logs into the identifier's own file.
    void Register(const QString& identifier, const QStringList& options = {}, bool keepsSpare = false)
    {
        AppendRegistryLine(RegistryPath(),
                           RegistryLine(identifier + (keepsSpare ? QStringLiteral(" [spare]") : QString()),
                                        QStringLiteral(RECORDING_SERVER),
                                        QStringList{QStringLiteral("--log"), LogPath(identifier)} + options));
    }
    // Forgets every registration: the next ones make a new registry file.
    void ClearRegistry() { QFile::remove(RegistryPath()); }
    // Every request that the identifier's servers received, one line each.
    QStringList Log(const QString& identifier) const
    {
        QFile log(LogPath(identifier));
        if (!log.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        return QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    // The requests without object handles, starts and releases: "op name args".
    QStringList Calls(const QString& identifier) const
    {
        QStringList calls;
        for (const QString& line : Log(identifier)) {
            const QStringList words = line.split(' ');
            bool request = false;  // a request's line starts with its object's handle
            words[0].toInt(&request);
            if (request && words.size() >= 3 && words[1] != "release")
                calls.append(words.mid(1).join(' '));
        }
        return calls;
    }
    qsizetype Starts(const QString& identifier) const
    {
        return Log(identifier).filter(QRegularExpression("^start")).size();
    }

    // The file the identifier's servers log into; it is on each one's command line.
    QString LogPath(const QString& identifier) const { return dir_.filePath(identifier.toLower() + ".log"); }

private:
    QTemporaryDir dir_;

public:
    automation::LocalServerFactory factory{automation::AutomationRegistry({RegistryPath()})};

private:
    QString RegistryPath() const { return dir_.filePath("automation-servers.conf"); }
};

}  // namespace orbelin::testing
