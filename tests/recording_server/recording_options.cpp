/*
 * Turns the command line into RecordingOptions in one pass from left to right. An argument that is
 * no known option goes to rest; an option takes the one, two or three arguments after it as its
 * values, whatever they look like. Member names pass through RecordingOptions::Key before they are
 * stored, so lookups must use the same key.
 */
#include "recording_options.h"

std::optional<RecordingOptions> ParseRecordingOptions(const QStringList& arguments, QString& error)
{
    RecordingOptions options;
    // The pointers lead into the local options, so this table must not outlive it. An option that
    // only collects names needs just a row here.
    const QHash<QString, QSet<QString>*> memberSets{
        {QStringLiteral("--empty"), &options.emptyMembers},
        {QStringLiteral("--fail"), &options.failMembers},
        {QStringLiteral("--die-on"), &options.dieMembers},
        {QStringLiteral("--garbage-on"), &options.garbageMembers},
        {QStringLiteral("--flood-on"), &options.floodMembers},
        {QStringLiteral("--echo"), &options.echoMembers},
        {QStringLiteral("--flood-after"), &options.floodAfterMembers},
        {QStringLiteral("--cut-reply"), &options.cutMembers},
    };
    // Each name listed here also needs a branch of its own below: the final else looks its
    // argument up in memberSets and would dereference null for one that is not there.
    const QSet<QString> pairOptions{QStringLiteral("--raw-reply"), QStringLiteral("--long-reply"),
                                    QStringLiteral("--result-on"), QStringLiteral("--delay-on")};
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const bool isJob = argument == QLatin1StringView("--spooled");
        const qsizetype valuesNeeded = isJob ? 3 : pairOptions.contains(argument) ? 2 : 1;
        const bool isOption = argument == QLatin1StringView("--log") || memberSets.contains(argument) ||
                              pairOptions.contains(argument) || isJob;
        if (!isOption) {
            options.rest << argument;
            continue;
        }
        // The last value sits at i + valuesNeeded and must be inside the list. With "--delay-on
        // Open" i is 0 and 2 >= 2 fails the parse; with "--delay-on Open 50" 2 >= 3 is false and
        // it goes on.
        if (i + valuesNeeded >= arguments.size()) {
            error = argument + QStringLiteral(" needs a value");
            return std::nullopt;
        }
        const QString& value = arguments[++i];
        if (argument == QLatin1StringView("--log"))
            options.logPath = value;
        else if (argument == QLatin1StringView("--raw-reply"))
            options.rawReplies.insert(RecordingOptions::Key(value), arguments[++i].toUtf8());
        else if (argument == QLatin1StringView("--result-on"))
            options.results.insert(RecordingOptions::Key(value), arguments[++i].toUtf8());
        else if (argument == QLatin1StringView("--delay-on"))
            options.delays.insert(RecordingOptions::Key(value), arguments[++i].toInt());
        else if (isJob) {
            const QString printer = arguments[++i];
            // Appends where the other options with several values insert: a repeated --long-reply
            // for one member replaces the earlier value, a repeated --spooled adds a job.
            options.spooledJobs[RecordingOptions::Key(value)].append({printer, arguments[++i].toLongLong()});
        } else if (argument == QLatin1StringView("--long-reply"))
            options.longReplies.insert(RecordingOptions::Key(value), arguments[++i].toLongLong());
        else
            memberSets.value(argument)->insert(RecordingOptions::Key(value));
    }
    return options;
}
