// Accessible names for the window's controls, so that screen readers can name the tool
// buttons that show only a picture: a control's hint, or its caption where it has none.
#pragma once

#include <QString>

class QWidget;

namespace korimo {

// Names every control under root that has no accessible name yet. A part of a compound
// control (the edit of a value spin, the line of a combo box) takes the control's name.
void nameControls(QWidget *root);

// The name a control would be given; empty when it has neither hint nor caption.
QString controlName(const QWidget *control);

} // namespace korimo
