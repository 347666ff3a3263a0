#pragma once
// A temporary directory held in memory: the hand-over and setting readers run against it
// without touching the disk, and it remembers what they removed.
#include "model/errors.h"
#include "model/temp_directory.h"
#include "model/text_codec.h"

#include <map>
#include <set>
#include <string>

namespace orbelin::fuzz {

class MemoryTempDirectory : public model::TempDirectory {
public:
    bool Exists(const std::u16string& name) override { return files.contains(name); }

    std::string Read(const std::u16string& name) override
    {
        const auto file = files.find(name);
        if (file == files.end() || unreadable.contains(name))
            throw FileOpenError("Cannot open file \"" + model::ToUtf8(name) + "\". Permission denied");
        return file->second;
    }

    bool Remove(const std::u16string& name) override
    {
        if (files.erase(name) == 0)
            return false;
        removed.insert(name);
        return true;
    }

    void Replace(const std::u16string& name, const std::string& bytes) override { files[name] = bytes; }

    std::map<std::u16string, std::string> files;
    std::set<std::u16string> unreadable;  // present, but reading fails
    std::set<std::u16string> removed;
};

}  // namespace orbelin::fuzz
