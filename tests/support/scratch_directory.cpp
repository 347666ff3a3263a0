/*
 * Creates a uniquely named directory under the system's temporary path, resolves names inside it
 * for reading and writing, and deletes the whole tree on destruction.
 */
#include "support/scratch_directory.h"

#include "model/text_codec.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace orbelin::testing {

ScratchDirectory::ScratchDirectory()
{
    // mkdtemp replaces the X's in place, so the buffer must be writable and afterwards holds the
    // real name.
    std::string pattern = (std::filesystem::temp_directory_path() / "orbelin-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

ScratchDirectory::~ScratchDirectory()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::u16string ScratchDirectory::Text() const
{
    return model::FromUtf8(path_.string() + "/");
}

std::string ScratchDirectory::PathOf(const std::u16string& name) const
{
    return (path_ / model::ToUtf8(name)).string();
}

std::string ScratchDirectory::File(const std::string& name) const
{
    return (path_ / name).string();
}

void ScratchDirectory::Write(const std::u16string& name, const std::string& bytes) const
{
    std::ofstream(PathOf(name), std::ios::binary) << bytes;
}

std::string ScratchDirectory::ReadBack(const std::u16string& name) const
{
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(PathOf(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool ScratchDirectory::Has(const std::u16string& name) const
{
    // symlink_status looks at the link itself; following it would report a dangling one as absent.
    return std::filesystem::exists(std::filesystem::symlink_status(PathOf(name)));
}

int ScratchDirectory::EntryCount() const
{
    return static_cast<int>(std::distance(std::filesystem::directory_iterator(path_), {}));
}

}  // namespace orbelin::testing
