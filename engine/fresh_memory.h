// Picture-sized buffers whose memory stays untouched until it is used: the system hands
// out pages that are zero without writing them, and the elements are not value-initialised
// a second time, so a buffer that is never written costs no page faults.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace korimo {

// Zeroed, untouched memory. Large buffers come straight from the system, aligned to and
// advised for 2 MB pages where the kernel allows: writing a 72 MB picture then takes a
// few dozen page faults instead of eighteen thousand, and the rows of a band are
// contiguous, so a band written alone is as cheap. Null when memory is short.
void *allocatePictureMemory(size_t bytes) noexcept;
// Frees what allocatePictureMemory gave for the same byte count.
void freePictureMemory(void *memory, size_t bytes) noexcept;

template <class T> struct FreshAllocator
{
    using value_type = T;

    FreshAllocator() = default;
    template <class U> FreshAllocator(const FreshAllocator<U> &) noexcept { }

    T *allocate(size_t n)
    {
        if (void *p = allocatePictureMemory(n * sizeof(T)))
            return static_cast<T *>(p);
        throw std::bad_alloc();
    }
    void deallocate(T *p, size_t n) noexcept { freePictureMemory(p, n * sizeof(T)); }

    // Default-initialises (leaves as the system gave it) instead of zeroing again.
    template <class U> void construct(U *p) noexcept { ::new (static_cast<void *>(p)) U; }
    template <class U, class... Args> void construct(U *p, Args &&...args)
    {
        ::new (static_cast<void *>(p)) U(std::forward<Args>(args)...);
    }

    template <class U> bool operator==(const FreshAllocator<U> &) const noexcept { return true; }
    template <class U> bool operator!=(const FreshAllocator<U> &) const noexcept { return false; }
};

// Zero bytes when a fresh buffer is resized, without touching them. (Growing within the
// capacity after shrinking leaves the old bytes: picture buffers are sized once.)
using FreshBytes = std::vector<uint8_t, FreshAllocator<uint8_t>>;

// The same bytes, whatever buffers hold them.
template <class A, class B, class = std::enable_if_t<!std::is_same_v<A, B>>>
bool operator==(const std::vector<uint8_t, A> &a, const std::vector<uint8_t, B> &b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}
template <class A, class B, class = std::enable_if_t<!std::is_same_v<A, B>>>
bool operator!=(const std::vector<uint8_t, A> &a, const std::vector<uint8_t, B> &b)
{
    return !(a == b);
}

} // namespace korimo
