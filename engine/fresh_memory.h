// Picture-sized buffers whose memory stays untouched until it is used: calloc hands out
// pages that are zero without writing them, and the elements are not value-initialised a
// second time, so a buffer that is never written costs no page faults.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

namespace korimo {

template <class T> struct FreshAllocator
{
    using value_type = T;

    FreshAllocator() = default;
    template <class U> FreshAllocator(const FreshAllocator<U> &) noexcept { }

    T *allocate(size_t n)
    {
        if (void *p = std::calloc(n, sizeof(T)))
            return static_cast<T *>(p);
        throw std::bad_alloc();
    }
    void deallocate(T *p, size_t) noexcept { std::free(p); }

    // Default-initialises (leaves as calloc left it) instead of zeroing again.
    template <class U> void construct(U *p) noexcept { ::new (static_cast<void *>(p)) U; }
    template <class U, class... Args> void construct(U *p, Args &&...args)
    {
        ::new (static_cast<void *>(p)) U(std::forward<Args>(args)...);
    }

    template <class U> bool operator==(const FreshAllocator<U> &) const noexcept { return true; }
    template <class U> bool operator!=(const FreshAllocator<U> &) const noexcept { return false; }
};

// Zero bytes when resized, without touching them.
using FreshBytes = std::vector<uint8_t, FreshAllocator<uint8_t>>;

// The same bytes, whatever buffer holds them.
template <class A> bool operator==(const FreshBytes &a, const std::vector<uint8_t, A> &b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

} // namespace korimo
