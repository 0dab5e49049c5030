// The whole-picture transforms: quarter turns, mirror, flip and trim. They rewrite the
// base picture and discard every layer; each returns true when it changed the picture.
//
// The base picture belongs to the document's owner, so the two that change the size take
// the owner's Pixmap, the one whose pixels the document was made over: its size follows
// the document's, and its buffer is kept (a turn rewrites it in place, a trim packs the
// kept part to its front and shortens it), so BasePixels stays valid. They also clear
// DisplayPixels: the view must be given the new size and its new surface attached.
#pragma once

#include "engine/edit_image.h"
#include "engine/pixmap.h"

namespace korimo {

// Direction 0 turns 90 degrees clockwise, 1 counter-clockwise; any other does nothing.
bool RotatePicture(EditImage &img, Pixmap &base, int direction);
// Mirrors left-right and recomposes the whole view.
bool MirrorPicture(EditImage &img);
// Mirrors top-bottom and recomposes the whole view.
bool FlipPicture(EditImage &img);
// Keeps only rect, cut to the picture; does nothing and returns false when what is left
// is less than 8 pixels wide or high.
bool TrimPicture(EditImage &img, Pixmap &base, const Rect &rect);

} // namespace korimo
