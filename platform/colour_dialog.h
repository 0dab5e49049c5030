// The colour dialog, behind one place that tests can answer in place of the user (as the
// message boxes and file dialogs are).
#pragma once

#include <QColor>

#include <functional>
#include <optional>

class QWidget;

namespace korimo {

// Returns the chosen colour, or nothing for cancel.
using ColourDialogAnswerer = std::function<std::optional<QColor>(const QColor &initial)>;

std::optional<QColor> chooseColour(QWidget *parent, const QColor &initial);

class ScopedColourDialogAnswerer
{
public:
    explicit ScopedColourDialogAnswerer(ColourDialogAnswerer answerer);
    ~ScopedColourDialogAnswerer();
    ScopedColourDialogAnswerer(const ScopedColourDialogAnswerer &) = delete;
    ScopedColourDialogAnswerer &operator=(const ScopedColourDialogAnswerer &) = delete;

private:
    ColourDialogAnswerer m_previous;
};

} // namespace korimo
