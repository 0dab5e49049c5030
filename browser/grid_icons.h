// The thumbnail grid's three 32 × 32 pictures, drawn in code: no picture (a caution
// sign), a movie (a strip of film) and a sound (a note).
#pragma once

#include <QPixmap>

namespace korimo {

enum class GridIcon { Caution, Film, Music };

// Made once per process (on the GUI thread) and shared.
const QPixmap &gridIcon(GridIcon which);

} // namespace korimo
