#include "forms/given_files_intake.h"

#include "forms/job_list_model.h"
#include "forms/widget_text.h"
#include "model/given_files.h"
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
    QStringList missing = Names(notFiles);
    // A directory, a device or a name that leads nowhere would only fail when printed.
    for (const auto& path : paths) {
        if (QFileInfo(ToQString(path)).isFile())
            files.push_back(path);
        else
            missing << ToQString(path);
    }

    const bool firstFiles = jobs.Count() == 0 && docPath.empty();
    const model::GivenFiles given = model::JobLinesForFiles(files, firstFiles ? std::u16string() : docPath);
    if (firstFiles && !given.lines.empty())
        docPath = given.docPath;
    jobs.AppendChecked(given.lines, model::JobSource::Given);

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
    if (!missing.empty())
        parts << tr("The following could not be added to the list (no existing file, or an unknown "
                    "option):\n") +
                     ui::ListedNames(missing);
    return parts.join(QStringLiteral("\n\n"));
}

}  // namespace orbelin::forms
