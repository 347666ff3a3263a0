#pragma once
// What the recording server is told on its command line.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

struct RecordingOptions {
    QString logPath;                        // --log FILE: every request is appended here
    QSet<QString> emptyMembers;             // --empty NAME: replies empty instead of a new object
    QSet<QString> failMembers;              // --fail NAME: replies {"error": "NAME failed"}
    QSet<QString> dieMembers;               // --die-on NAME: exits with 3 without replying
    QSet<QString> cutMembers;               // --cut-reply NAME: writes half its reply and exits with 5
    QSet<QString> garbageMembers;           // --garbage-on NAME: replies a line that is not JSON
    QSet<QString> floodMembers;             // --flood-on NAME: replies one endless line
    QSet<QString> floodAfterMembers;        // --flood-after NAME: replies, then writes an endless line unasked
    QSet<QString> echoMembers;              // --echo NAME: replies its first argument
    QHash<QString, qint64> longReplies;     // --long-reply NAME BYTES: replies a string in a line of BYTES
    QHash<QString, QByteArray> results;     // --result-on NAME JSON: replies JSON verbatim as the result
    QHash<QString, QByteArray> rawReplies;  // --raw-reply NAME LINE: replies LINE verbatim
    QHash<QString, int> delays;             // --delay-on NAME MS: waits MS milliseconds before replying
    // --spooled NAME PRINTER ID: replies an empty result that names the job ID on PRINTER as
    // spooled; given again for the same member, the reply names each, in the order given.
    QHash<QString, QList<std::pair<QString, qint64>>> spooledJobs;
    QStringList rest;  // the arguments that are no options, logged at start

    // Member names are kept case-folded: members compare without regard to case.
    static QString Key(const QString& member) { return member.toCaseFolded(); }
};

// Nothing when the command line is wrong; the reason is then in error.
std::optional<RecordingOptions> ParseRecordingOptions(const QStringList& arguments, QString& error);
