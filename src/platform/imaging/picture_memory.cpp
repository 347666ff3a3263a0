#include "platform/imaging/picture_memory.h"

#include <cstdlib>
#include <limits>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace orbelin::imaging {

void PictureMemoryRelease::operator()(void* memory) const noexcept
{
    std::free(memory);
}

PictureMemory AllocatePictureMemory(std::size_t bytes)
{
#ifdef __linux__
    // A transparent huge page on x86-64.
    constexpr std::size_t kHugePage = std::size_t{2} << 20;
    if (bytes >= kHugePage) {
        if (bytes > std::numeric_limits<std::size_t>::max() - kHugePage)
            throw std::bad_alloc();
        // The kernel backs only whole, aligned huge pages inside the mapping with one.
        const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
        void* memory = std::aligned_alloc(kHugePage, rounded);
        if (!memory)
            throw std::bad_alloc();
        // Advice only: where transparent huge pages are off the call fails and small pages serve.
        madvise(memory, rounded, MADV_HUGEPAGE);
        return PictureMemory(memory);
    }
#endif
    void* memory = std::malloc(bytes == 0 ? 1 : bytes);
    if (!memory)
        throw std::bad_alloc();
    return PictureMemory(memory);
}

}  // namespace orbelin::imaging
