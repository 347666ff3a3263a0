#pragma once
// Tests against real recording-server processes: a registry file and a shared log in a
// temporary directory, and a factory that reads only that registry.
#include "fakes/variant_printing.h"
#include "platform/automation/localserver/local_server_factory.h"
#include "support/registry_file.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

// Readable failure messages for log lines.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace orbelin::automation {

class RecordingFixture : public ::testing::Test {
protected:
    // Registers the recording server under the identifier, with its options and a label that
    // its "start" log line shows.
    void Register(const QString& identifier, const QStringList& options = {}, const QString& label = {});
    // Appends a raw line to the registry file.
    void AddRegistryLine(const QString& line);
    // The log of every server started so far.
    QStringList Log() const;
    // Servers log their start on their own: count only after each has answered a request.
    qsizetype StartCount() const;

    QTemporaryDir dir_;
    QString registryPath_ = dir_.filePath(QStringLiteral("automation-servers.conf"));
    QString logPath_ = dir_.filePath(QStringLiteral("requests.log"));
    LocalServerFactory factory_{AutomationRegistry({registryPath_})};
};

// The message of the AutomationError that the call throws; fails the test when it throws none.
template <typename Call>
std::string AutomationErrorOf(Call&& call)
{
    try {
        call();
    } catch (const AutomationError& error) {
        return error.what();
    }
    ADD_FAILURE() << "no AutomationError was thrown";
    return {};
}

}  // namespace orbelin::automation
