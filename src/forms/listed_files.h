#pragma once
// The files a job list names, found again by any name of the same file: so a file given once
// more (a second drop, the command line and a drop, a link to it) is not listed twice.
#include <QHash>
#include <QString>

#include <string>

namespace orbelin::forms {

class JobListModel;

class ListedFiles {
public:
    // Every entry of `jobs` names the file `docPath` followed by its line's file part.
    ListedFiles(const JobListModel& jobs, const std::u16string& docPath);

    // The name under which `path` is listed, absolute and cleaned; empty when it is not listed.
    // The same file is the same path once made absolute and cleaned of ".", ".." and doubled
    // separators, or, its links resolved, the same existing file.
    QString Find(const QString& path) const;
    void Add(const QString& path);

    // `path` made absolute and cleaned, without looking at the disk.
    static QString Cleaned(const QString& path);

private:
    QHash<QString, QString> names_;  // cleaned and resolved paths → the name listed
};

}  // namespace orbelin::forms
