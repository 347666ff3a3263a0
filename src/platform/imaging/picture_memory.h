#pragma once
// Memory for a whole picture's pixels, tens to hundreds of megabytes written once from start to
// end. On Linux it is laid out for transparent huge pages: the first write to each new 4 KiB page
// costs the kernel a fault and a clearing, which for a camera picture takes longer than decoding
// it; a 2 MiB page needs one fault for 512 of them.
#include <cstddef>
#include <memory>

namespace orbelin::imaging {

struct PictureMemoryRelease {
    void operator()(void* memory) const noexcept;
};

using PictureMemory = std::unique_ptr<void, PictureMemoryRelease>;

// At least `bytes` of memory, left unset, aligned for any scalar type. On Linux a request of a
// huge page or more is rounded up to whole huge pages on a huge page's boundary and offered to
// the kernel for them (madvise MADV_HUGEPAGE); elsewhere it is a plain allocation. Throws
// std::bad_alloc when there is not enough memory.
PictureMemory AllocatePictureMemory(std::size_t bytes);

}  // namespace orbelin::imaging
