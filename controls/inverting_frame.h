// Inverting outlines: the rubber band of the view and the frame of the navigator. Every
// pixel of the outline is inverted exactly once, so painting it over a fresh copy of
// the picture shows it, and a repaint of its region without it removes it.
#pragma once

#include "engine/geometry.h"

#include <QRegion>

class QPainter;

namespace korimo {

// The pixels a closed polyline through the corners (left, top), (right, top),
// (right, bottom), (left, bottom) covers: right and bottom included. Corners may be
// given in either order.
QRegion frameRegion(const Rect &corners);
void drawInvertedFrame(QPainter &painter, const Rect &corners);

// An ellipse inside the same corners and the region that holds its outline.
QRegion ellipseRegion(const Rect &corners);
void drawInvertedEllipse(QPainter &painter, const Rect &corners);

// A rectangle (right and bottom excluded, corners in either order) grown by one pixel on
// every side: what a changed part of the picture invalidates on the screen.
QRect grownByOne(const Rect &rect);

} // namespace korimo
