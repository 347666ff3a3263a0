#include "forms/listed_files.h"

#include "forms/job_list_model.h"
#include "forms/widget_text.h"
#include "model/job_line.h"

#include <QDir>
#include <QFileInfo>

namespace orbelin::forms {

ListedFiles::ListedFiles(const JobListModel& jobs, const std::u16string& docPath)
{
    names_.reserve(2 * jobs.Count());
    for (int index = 0; index < jobs.Count(); ++index)
        Add(ToQString(docPath + model::JobFilePart(jobs.Line(index))));
}

QString ListedFiles::Cleaned(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QString ListedFiles::Find(const QString& path) const
{
    const QString cleaned = Cleaned(path);
    if (const auto found = names_.constFind(cleaned); found != names_.cend())
        return *found;
    // Only looked at: the listed name is what prints, whatever a link leads to later.
    const QString resolved = QFileInfo(cleaned).canonicalFilePath();
    return resolved.isEmpty() ? QString() : names_.value(resolved);
}

void ListedFiles::Add(const QString& path)
{
    // A file listed twice already (a hand-over may name it twice) is found under its first name.
    const QString cleaned = Cleaned(path);
    if (!names_.contains(cleaned))
        names_.insert(cleaned, cleaned);
    const QString resolved = QFileInfo(cleaned).canonicalFilePath();
    if (!resolved.isEmpty() && !names_.contains(resolved))
        names_.insert(resolved, cleaned);
}

}  // namespace orbelin::forms
