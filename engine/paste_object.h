// The pasted object: a small picture from the clipboard that floats over the current
// layer until it is placed for good, and the copy of a displayed rectangle for the
// clipboard. The owner holds the object by unique_ptr while a paste is in progress.
#pragma once

#include "engine/edit_image.h"
#include "engine/pixmap.h"

#include <memory>

namespace korimo {

// A Pixmap with the picture position of its top-left pixel, which may lie outside the
// picture.
struct PasteObject : Pixmap
{
    int32_t X = 0;
    int32_t Y = 0;
};

// An object of the size at (0, 0); none when the size is not supported or memory is short.
std::unique_ptr<PasteObject> CreateObject(int32_t width, int32_t height);
inline void FreeObject(std::unique_ptr<PasteObject> &object)
{
    object.reset();
}
// (X, Y, X + width, Y + height); (0, 0, 0, 0) for none.
Rect ObjectRect(const PasteObject *object);

// Replaces the object by one turned 90 degrees (direction 0 clockwise, 1 counter-clockwise)
// at the same position. Returns false, keeping the old object, when memory is short (or
// the direction is neither).
bool RotateObject(std::unique_ptr<PasteObject> &object, int direction);
void MirrorObject(PasteObject &object);
void FlipObject(PasteObject &object);

// Puts the Snapshot's pixels of WorkRect back into the current layer (removing the object
// from where it was last placed), then writes the object's part inside the picture into
// the layer whole, regardless of the region. WorkRect becomes the union of the two, which
// is recomposed. Returns the rectangle written, (0, 0, 0, 0) without object or overlap.
// Moving the object is a series of calls with WorkRect set to the last result; cancelling
// is one call without an object.
Rect PlaceObject(EditImage &img, const PasteObject *object);

// The pixels of WorkRect (cut to the picture) as the display shows them; none without a
// display, for an empty rectangle or when memory is short.
std::unique_ptr<PasteObject> CopyDisplayRect(const EditImage &img);

} // namespace korimo
