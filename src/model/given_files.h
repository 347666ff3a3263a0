#pragma once
// Files given to the program directly — on its command line, or dropped onto the list from a
// file manager — become job lines like those of a hand-over: one copy each, in the given order,
// each a path relative to the batch's source directory.
#include <string>
#include <vector>

namespace orbelin::model {

struct GivenFiles {
    std::u16string docPath;                  // the source directory, ending in the separator
    std::vector<std::u16string> lines;       // "   1  " followed by the path relative to docPath
    std::vector<std::u16string> refused;     // paths that no job line can name
    std::vector<std::u16string> unwritable;  // paths with a line break, which would end the job line
};

// `paths` are absolute. Without a `docPath` the files' common directory becomes the source
// directory; with one (a batch already listed) the lines are relative to it, climbing out with
// ".." where needed. A path whose relative form holds "&" is refused, since a job line's file
// part ends at the first "&"; so is one on another root than the source directory. A path with
// a carriage return or a line feed is unwritable: no job line can hold it.
GivenFiles JobLinesForFiles(const std::vector<std::u16string>& paths, std::u16string docPath = {});

}  // namespace orbelin::model
