/*
 * Stateless geometry for the rubber band. bandHitAt turns a picture point into a hit code built
 * from edge bits. bandCursorIndex places that code on a keypad-shaped slot, and bandCursorShape
 * turns the slot into a cursor. resizeBand moves the edges a hit code names while keeping the
 * band's size on the grid.
 */
#include "controls/band_geometry.h"

#include <algorithm>
#include <cstdlib>

namespace korimo {

Qt::CursorShape bandCursorShape(int index)
{
    static const Qt::CursorShape table[10] = {
        Qt::ArrowCursor,
        Qt::SizeFDiagCursor,
        Qt::SizeVerCursor,
        Qt::SizeBDiagCursor,
        Qt::SizeHorCursor,
        Qt::PointingHandCursor,
        Qt::SizeHorCursor,
        Qt::SizeBDiagCursor,
        Qt::SizeVerCursor,
        Qt::SizeFDiagCursor,
    };
    // Any index outside 0..9 falls back to the arrow.
    return index >= 0 && index < 10 ? table[index] : Qt::ArrowCursor;
}

int bandCursorIndex(int32_t hit)
{
    switch (hit) {
    // Corners are ORs of two edge bits, e.g. bhTop | bhLeft is 0x11 and lands on slot 1. Codes
    // with both left and right (a thin band hit from both sides) match no case and give 0.
    case bhTop | bhLeft:
        return 1;
    case bhTop:
        return 2;
    case bhTop | bhRight:
        return 3;
    case bhLeft:
        return 4;
    case bhInside:
        return 5;
    case bhRight:
        return 6;
    case bhBottom | bhLeft:
        return 7;
    case bhBottom:
        return 8;
    case bhBottom | bhRight:
        return 9;
    default:
        return 0;
    }
}

static bool contains(const Rect &r, int32_t x, int32_t y)
{
    // Half-open: the right and bottom coordinates lie outside.
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

int32_t bandHitAt(const Rect &band, int32_t x, int32_t y, int32_t margin)
{
    const Rect inner { band.left + margin, band.top + margin, band.right - margin,
        band.bottom - margin };
    // The inside zone wins over the edges; when the margin is at least half the band's size, the
    // inner rectangle is empty and only edge codes remain.
    if (contains(inner, x, y))
        return bhInside;
    const Rect outer { band.left - margin, band.top - margin, band.right + margin,
        band.bottom + margin };
    if (!contains(outer, x, y))
        return bhNone;
    int32_t hit = bhNone;
    // Example: with left 10 and margin 4, x from 7 to 13 sets bhLeft.
    if (std::abs(band.left - x) < margin)
        hit |= bhLeft;
    if (std::abs(band.right - x) < margin)
        hit |= bhRight;
    if (std::abs(band.top - y) < margin)
        hit |= bhTop;
    if (std::abs(band.bottom - y) < margin)
        hit |= bhBottom;
    return hit;
}

Rect resizeBand(const Rect &band, int32_t hit, int32_t x, int32_t y, int32_t xBound, int32_t yBound)
{
    // C++ remainders truncate toward zero, so the edge may cross the fixed one. The edges
    // change one after the other, as a thin band hit on both sides expects.
    Rect r = band;
    if (hit & bhLeft)
        r.left = x - (x - r.right) % xBound;
    if (hit & bhRight)
        r.right = x - (x - r.left) % xBound;
    if (hit & bhTop)
        r.top = y - (y - r.bottom) % yBound;
    if (hit & bhBottom)
        r.bottom = y - (y - r.top) % yBound;
    return r;
}

Rect normalizedRect(const Rect &r)
{
    return { std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
        std::max(r.top, r.bottom) };
}

} // namespace korimo
