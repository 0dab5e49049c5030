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

// Zero bytes when a fresh buffer is resized, without touching them; pages are made as they
// are first touched, so a buffer written in a few places costs only those. (Growing within
// the capacity after shrinking leaves the old bytes: these buffers are sized once.)
using FreshBytes = std::vector<uint8_t, FreshAllocator<uint8_t>>;

// Asks for 2 MB pages over the part of [memory, memory + bytes) they can cover, for a
// buffer written in long runs (whole, or bands of whole rows): writing a 72 MB picture
// then takes a few dozen page faults instead of eighteen thousand. Not for one written
// in scattered places, where each touch would cost a 2 MB page. Only advice: without it
// the memory works as before.
void adviseHugePages(void *memory, size_t bytes) noexcept;

// Zeroed, untouched memory for a buffer that is written whole soon after it is made: a
// decoded picture, a display surface. Large ones come straight from the system, aligned
// to 2 MB and advised for 2 MB pages. Null when memory is short.
void *allocatePictureMemory(size_t bytes) noexcept;
// Frees what allocatePictureMemory gave for the same byte count.
void freePictureMemory(void *memory, size_t bytes) noexcept;

template <class T> struct PictureAllocator
{
    using value_type = T;

    PictureAllocator() = default;
    template <class U> PictureAllocator(const PictureAllocator<U> &) noexcept { }

    T *allocate(size_t n)
    {
        if (void *p = allocatePictureMemory(n * sizeof(T)))
            return static_cast<T *>(p);
        throw std::bad_alloc();
    }
    void deallocate(T *p, size_t n) noexcept { freePictureMemory(p, n * sizeof(T)); }

    // The memory is zero already: sizing a fresh buffer writes nothing.
    template <class U> void construct(U *p) noexcept { ::new (static_cast<void *>(p)) U; }
    template <class U, class... Args> void construct(U *p, Args &&...args)
    {
        ::new (static_cast<void *>(p)) U(std::forward<Args>(args)...);
    }

    template <class U> bool operator==(const PictureAllocator<U> &) const noexcept { return true; }
    template <class U> bool operator!=(const PictureAllocator<U> &) const noexcept { return false; }
};

// A picture's bytes: zero when a fresh buffer is sized, without touching them.
using PictureBytes = std::vector<uint8_t, PictureAllocator<uint8_t>>;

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
