// Rectangles in picture coordinates: left, top, right, bottom, right and bottom exclusive.
#pragma once

#include <algorithm>
#include <cstdint>

namespace korimo {

struct Rect
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    // Sides come from users and files: an inverted rectangle's span can pass 32 bits, so
    // the spans are taken in 64 bits and held at the 32-bit limits instead of wrapping.
    int32_t width() const { return span(left, right); }
    int32_t height() const { return span(top, bottom); }
    bool isEmpty() const { return right <= left || bottom <= top; }

    // An empty result is the empty rectangle at the origin, never an inverted one whose
    // sides lie far outside both.
    Rect intersected(const Rect &o) const
    {
        const Rect r { std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
            std::min(bottom, o.bottom) };
        return r.isEmpty() ? Rect() : r;
    }
    // The union of two rectangles; an empty one does not widen the other.
    Rect united(const Rect &o) const
    {
        if (isEmpty())
            return o;
        if (o.isEmpty())
            return *this;
        return { std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
                 std::max(bottom, o.bottom) };
    }
    bool operator==(const Rect &o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    bool operator!=(const Rect &o) const { return !(*this == o); }

private:
    static int32_t span(int32_t from, int32_t to)
    {
        const int64_t d = int64_t(to) - from;
        return int32_t(std::clamp<int64_t>(d, INT32_MIN, INT32_MAX));
    }
};

} // namespace korimo
