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

    int32_t width() const { return right - left; }
    int32_t height() const { return bottom - top; }
    bool isEmpty() const { return right <= left || bottom <= top; }

    Rect intersected(const Rect &o) const
    {
        return { std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
                 std::min(bottom, o.bottom) };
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
};

} // namespace korimo
