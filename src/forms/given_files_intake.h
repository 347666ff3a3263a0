#pragma once
// Files given to the program directly (its command line, drops on the list) join the batch as
// one-copy job lines, and whatever cannot join is named in one notice.
#include <QCoreApplication>
#include <QString>

#include <string>
#include <vector>

namespace orbelin::forms {

class JobListModel;

class GivenFilesIntake {
    Q_DECLARE_TR_FUNCTIONS(GivenFilesIntake)

public:
    // Lists `paths` (absolute) in `jobs`; the first files of an empty list without a source
    // directory set `docPath`. Anything that is not an existing regular file, and a file no job
    // line can name, is left out; all of these, with `notFiles` (words that are no files, such
    // as options not understood) and `unreadable` (names the locale's encoding cannot read), are
    // named in the returned notice. Empty when everything joined.
    static QString TakeIn(JobListModel& jobs, std::u16string& docPath, const std::vector<std::u16string>& paths,
                          const std::vector<std::u16string>& notFiles, const std::vector<std::u16string>& unreadable);
};

}  // namespace orbelin::forms
