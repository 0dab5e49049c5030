// The three cursors of the brush modes, "BRUSH", "PENMASK" and "BANDMASK", registered as
// screen cursors 5, 6 and 7.
#pragma once

namespace korimo {

void registerBrushCursors();

} // namespace korimo
