#include "forms/given_files_intake.h"

#include "forms/job_list_model.h"
#include "forms/listed_files.h"
#include "forms/printable_kinds.h"
#include "forms/widget_text.h"
#include "model/given_files.h"
#include "model/job_line.h"
#include "platform/ui/message_text.h"

#include <QFileInfo>
#include <QStringList>

namespace orbelin::forms {

namespace {

QStringList Names(const std::vector<std::u16string>& paths)
{
    QStringList names;
    for (const auto& path : paths)
        names << ToQString(path);
    return names;
}

}  // namespace

QString GivenFilesIntake::TakeIn(JobListModel& jobs, std::u16string& docPath, const std::vector<std::u16string>& paths,
                                 const std::vector<std::u16string>& notFiles,
                                 const std::vector<std::u16string>& unreadable)
{
    std::vector<std::u16string> files;
    QStringList missing = Names(notFiles), otherKinds;
    for (const auto& path : paths) {
        // A directory, a device or a name that leads nowhere would only fail when printed.
        if (!QFileInfo(ToQString(path)).isFile())
            missing << ToQString(path);
        // A job line ends as its path does, so its kind is known before it is made: a file that
        // would never print is not listed, nor does it widen the files' common directory.
        else if (model::JobKindOf(path, model::JobSource::Given) == model::JobKind::None)
            otherKinds << ToQString(path);
        else
            files.push_back(path);
    }

    const bool firstFiles = jobs.Count() == 0 && docPath.empty();
    model::GivenFiles given = model::JobLinesForFiles(files, firstFiles ? std::u16string() : docPath);
    // Each file once: one listed already, or given before in this call, is named, not listed.
    ListedFiles listed(jobs, docPath);
    std::vector<std::u16string> lines, kept;
    QStringList twice;
    for (std::u16string& line : given.lines) {
        const std::u16string path = given.docPath + model::JobFilePart(line);
        const QString there = listed.Find(ToQString(path));
        if (!there.isEmpty()) {
            const QString cleaned = ListedFiles::Cleaned(ToQString(path));
            twice << (cleaned == there ? there : tr("%1 (the same file as %2)").arg(cleaned, there));
            continue;
        }
        listed.Add(ToQString(path));
        kept.push_back(path);
        lines.push_back(std::move(line));
    }
    // A link left out may have widened the common directory: the files kept make it alone.
    if (firstFiles && !twice.empty()) {
        model::GivenFiles narrowed = model::JobLinesForFiles(kept);
        given.docPath = std::move(narrowed.docPath);
        lines = std::move(narrowed.lines);
    }
    if (firstFiles && !lines.empty())
        docPath = given.docPath;
    jobs.AppendChecked(std::move(lines), model::JobSource::Given);

    QStringList parts;
    if (!given.refused.empty())
        parts << tr("The following files cannot be added to the list (a file name cannot "
                    "contain “&”):\n") +
                     ui::ListedNames(Names(given.refused));
    const QStringList unwritable = Names(unreadable) + Names(given.unwritable);
    if (!unwritable.empty())
        parts << tr("The following files cannot be added to the list (a file name cannot "
                    "contain a line break, nor characters that the system's language "
                    "setting cannot read):\n") +
                     ui::ListedNames(unwritable);
    if (!otherKinds.empty())
        parts << tr("The following files cannot be added to the list (files of their kind are not "
                    "printed, only %1):\n")
                         .arg(PrintableKinds::Endings(model::JobSource::Given)) +
                     ui::ListedNames(otherKinds);
    if (!missing.empty())
        parts << tr("The following could not be added to the list (no existing file, or an unknown "
                    "option):\n") +
                     ui::ListedNames(missing);
    if (!twice.empty())
        parts << tr("The following files are in the list already and were not added again:\n") + ui::ListedNames(twice);
    return parts.join(QStringLiteral("\n\n"));
}

}  // namespace orbelin::forms
