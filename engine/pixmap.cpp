#include "engine/pixmap.h"

#include <new>

#include <sys/mman.h>
#include <unistd.h>

namespace korimo {

bool isSupportedPictureSize(int64_t width, int64_t height)
{
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide
            && width * height <= kMaxPicturePixels;
}

namespace {

constexpr size_t kHugePageCandidate = size_t(4) << 20;

void reserveHuge(std::vector<uint8_t> &bytes, size_t n)
{
    bytes.clear();
    if (n < kHugePageCandidate)
        return;
    std::vector<uint8_t>().swap(bytes);
    bytes.reserve(n);
    // Only whole pages inside the allocation can be advised.
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t start = (uintptr_t(bytes.data()) + page - 1) & ~(page - 1);
    const uintptr_t end = (uintptr_t(bytes.data()) + n) & ~(page - 1);
    if (end > start)
        madvise(reinterpret_cast<void *>(start), end - start, MADV_HUGEPAGE);
}

} // namespace

void assignZeroedPixels(std::vector<uint8_t> &bytes, size_t n)
{
    reserveHuge(bytes, n);
    bytes.resize(n);
}

void assignCopiedPixels(std::vector<uint8_t> &bytes, const uint8_t *first, size_t n)
{
    reserveHuge(bytes, n);
    bytes.assign(first, first + n);
}

bool allocatePixmap(Pixmap &pixmap, int32_t width, int32_t height)
{
    pixmap = Pixmap();
    if (!isSupportedPictureSize(width, height))
        return false;
    try {
        assignZeroedPixels(pixmap.Pixels, size_t(width) * size_t(height) * 3);
    } catch (const std::bad_alloc &) {
        return false;
    }
    pixmap.Width = width;
    pixmap.Height = height;
    return true;
}

} // namespace korimo
