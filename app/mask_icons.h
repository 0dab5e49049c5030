// Pictures of the edit panel's mask and filter buttons, drawn in code: each shows what its
// operation does to a small picture, so the row reads at a glance.
#pragma once

#include <QColor>
#include <QIcon>

namespace korimo {

constexpr int kMaskIconSide = 20;

// By mask tag (0..16).
QIcon maskButtonIcon(int tag);

// The colour button: a swatch of the brush colour.
QIcon colourSwatchIcon(const QColor &colour);

} // namespace korimo
