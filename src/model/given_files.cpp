/*
 * Turns absolute paths into job lines relative to one source directory. Paths with a line break
 * are set aside first; the rest are normalised, and each is expressed relative to a base that is
 * either derived from them or supplied. The normalised list runs parallel to the writable one, so
 * a refused path is reported in the form it was given.
 */
#include "model/given_files.h"

#include <filesystem>
#include <optional>

namespace orbelin::model {
namespace {

namespace fs = std::filesystem;

constexpr char16_t kOneCopy[] = u"   1  ";

// The longest directory that holds every path.
fs::path CommonDirectory(const std::vector<fs::path>& files)
{
    // Empty until the first file, which tells "no file yet" apart from a common directory that has
    // shrunk to nothing.
    std::optional<fs::path> common;
    for (const fs::path& file : files) {
        const fs::path dir = file.parent_path();
        if (!common) {
            common = dir;
            continue;
        }
        fs::path shared;
        // Whole components are compared, so "/a/bc" and "/a/bd" share "/a", not "/a/b".
        for (auto a = common->begin(), b = dir.begin(); a != common->end() && b != dir.end() && *a == *b; ++a, ++b)
            shared /= *a;
        common = shared;
    }
    return common.value_or(fs::path());
}

std::u16string WithSeparator(std::u16string dir)
{
    const char16_t separator = static_cast<char16_t>(fs::path::preferred_separator);
    // A root such as "/" already ends in a separator and gets no second one.
    if (dir.empty() || (dir.back() != separator && dir.back() != u'/'))
        dir.push_back(separator);
    return dir;
}

}  // namespace

GivenFiles JobLinesForFiles(const std::vector<std::u16string>& paths, std::u16string docPath)
{
    GivenFiles given;
    std::vector<std::u16string> writable;
    for (const std::u16string& path : paths)
        (path.find_first_of(u"\r\n") == std::u16string::npos ? writable : given.unwritable).push_back(path);
    std::vector<fs::path> files;
    for (const std::u16string& path : writable)
        files.push_back(fs::path(path).lexically_normal());

    fs::path base;
    if (docPath.empty()) {
        base = CommonDirectory(files);
        given.docPath = WithSeparator(base.u16string());
    } else {
        base = fs::path(docPath).lexically_normal();
        if (!base.has_filename())
            base = base.parent_path();  // "/a/b/" names the directory "/a/b"
        given.docPath = std::move(docPath);
    }
    for (size_t i = 0; i < files.size(); ++i) {
        const std::u16string relative = files[i].lexically_relative(base).u16string();
        // lexically_relative returns an empty path when the roots differ, as between two drives.
        if (relative.empty() || relative.find(u'&') != std::u16string::npos) {
            given.refused.push_back(writable[i]);
            continue;
        }
        given.lines.push_back(kOneCopy + relative);
    }
    return given;
}

}  // namespace orbelin::model
