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

// Zeroed memory from Memory (take/give of a byte count), handed out untouched: elements
// are default-initialised, not zeroed a second time.
template <class T, class Memory> struct UntouchedAllocator
{
    using value_type = T;

    UntouchedAllocator() = default;
    template <class U> UntouchedAllocator(const UntouchedAllocator<U, Memory> &) noexcept { }

    T *allocate(size_t n)
    {
        if (n > SIZE_MAX / sizeof(T))
            throw std::bad_alloc();
        if (void *p = Memory::take(n * sizeof(T)))
            return static_cast<T *>(p);
        throw std::bad_alloc();
    }
    void deallocate(T *p, size_t n) noexcept { Memory::give(p, n * sizeof(T)); }

    template <class U> void construct(U *p) noexcept { ::new (static_cast<void *>(p)) U; }
    template <class U, class... Args> void construct(U *p, Args &&...args)
    {
        ::new (static_cast<void *>(p)) U(std::forward<Args>(args)...);
    }

    template <class U> bool operator==(const UntouchedAllocator<U, Memory> &) const noexcept
    {
        return true;
    }
    template <class U> bool operator!=(const UntouchedAllocator<U, Memory> &) const noexcept
    {
        return false;
    }
};

struct CallocMemory
{
    static void *take(size_t bytes) noexcept { return std::calloc(bytes ? bytes : 1, 1); }
    static void give(void *memory, size_t) noexcept { std::free(memory); }
};

template <class T> using FreshAllocator = UntouchedAllocator<T, CallocMemory>;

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

struct PictureMemory
{
    static void *take(size_t bytes) noexcept { return allocatePictureMemory(bytes); }
    static void give(void *memory, size_t bytes) noexcept { freePictureMemory(memory, bytes); }
};

// A picture's bytes: zero when a fresh buffer is sized, without touching them.
using PictureBytes = std::vector<uint8_t, UntouchedAllocator<uint8_t, PictureMemory>>;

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
