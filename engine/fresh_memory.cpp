#include "engine/fresh_memory.h"

#include <sys/mman.h>

namespace korimo {

namespace {

constexpr size_t kHugePage = size_t(2) << 20;
// Below this a buffer is not worth a mapping of its own: malloc serves it.
constexpr size_t kOwnMapping = size_t(4) << 20;

size_t roundUp(size_t n, size_t unit) { return (n + unit - 1) / unit * unit; }

} // namespace

void adviseHugePages(void *memory, size_t bytes) noexcept
{
    const uintptr_t start = roundUp(reinterpret_cast<uintptr_t>(memory), kHugePage);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(memory) + bytes) / kHugePage * kHugePage;
    if (end > start)
        madvise(reinterpret_cast<void *>(start), end - start, MADV_HUGEPAGE);
}

void *allocatePictureMemory(size_t bytes) noexcept
{
    if (bytes < kOwnMapping)
        return std::calloc(bytes ? bytes : 1, 1);
    if (bytes > SIZE_MAX - 2 * kHugePage)
        return nullptr;
    const size_t length = roundUp(bytes, kHugePage);
    // One huge page more than needed, so that an aligned start lies inside; the ends
    // beyond it go straight back.
    void *mapped = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE,
        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    auto *const first = static_cast<uint8_t *>(mapped);
    auto *const start = reinterpret_cast<uint8_t *>(
        roundUp(reinterpret_cast<uintptr_t>(first), kHugePage));
    if (start > first)
        munmap(first, size_t(start - first));
    if (start + length < first + length + kHugePage)
        munmap(start + length, size_t(first + length + kHugePage - (start + length)));
    // Only advice: without transparent huge pages the memory works as it is.
    madvise(start, length, MADV_HUGEPAGE);
    return start;
}

void freePictureMemory(void *memory, size_t bytes) noexcept
{
    if (!memory)
        return;
    if (bytes < kOwnMapping)
        std::free(memory);
    else
        munmap(memory, roundUp(bytes, kHugePage));
}

} // namespace korimo
