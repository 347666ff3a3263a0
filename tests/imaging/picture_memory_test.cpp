/*
 * Checks AllocatePictureMemory from two sides. Blocks from zero bytes to just over 5 MiB must be
 * non-null, aligned for the standard types and writable over their whole length; on Linux, a block
 * of several huge pages must also start on a 2 MiB boundary and carry the huge page advice, which
 * MappingFlags reads back from the kernel.
 */
#include "platform/imaging/picture_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace orbelin::imaging {
namespace {

TEST(PictureMemory, HoldsWhatWasAskedForFromNothingToAPicture)
{
    for (const std::size_t bytes : {std::size_t{0}, std::size_t{1}, std::size_t{4096}, (std::size_t{2} << 20) - 1,
                                    std::size_t{2} << 20, (std::size_t{5} << 20) + 3}) {
        const PictureMemory memory = AllocatePictureMemory(bytes);
        ASSERT_NE(memory.get(), nullptr) << bytes;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(memory.get()) % alignof(std::max_align_t), 0u) << bytes;
        std::memset(memory.get(), 0xA5, bytes);
    }
}

#ifdef __linux__
// The flags of the mapping that holds `address`, from /proc/self/smaps ("hg": huge pages advised).
std::string MappingFlags(const void* address)
{
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        std::uintptr_t start = 0, end = 0;
        char dash = 0;
        std::istringstream range(line);
        // A header line starts with a range in hex, and its first colon, in the device number,
        // comes after its first space. In a field line such as "VmFlags: rd wr" the colon comes
        // first, so it can't be taken for a new range.
        if (range >> std::hex >> start >> dash >> end && dash == '-' && line.find(':') > line.find(' '))
            inside = start <= at && at < end;
        else if (inside && line.starts_with("VmFlags:"))
            return line;
    }
    return {};
}

TEST(PictureMemory, PictureSizedMemoryIsLaidOutForHugePagesOnLinux)
{
    if (!std::filesystem::exists("/sys/kernel/mm/transparent_hugepage"))
        GTEST_SKIP() << "this kernel has no transparent huge pages";
    constexpr std::size_t kHugePage = std::size_t{2} << 20;
    const PictureMemory memory = AllocatePictureMemory(3 * kHugePage + 5);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(memory.get()) % kHugePage, 0u);
    EXPECT_NE(MappingFlags(memory.get()).find(" hg"), std::string::npos) << MappingFlags(memory.get());
}
#endif

}  // namespace
}  // namespace orbelin::imaging
