/*
 * Shows the colour dialog, unless a test has put an answerer in the function-local static. The
 * scoped class swaps its answerer in and restores the previous one when it is destroyed, so scopes
 * nest.
 */
#include "platform/colour_dialog.h"

#include <QColorDialog>

namespace korimo {

namespace {

ColourDialogAnswerer &answerer()
{
    static ColourDialogAnswerer current;
    return current;
}

} // namespace

std::optional<QColor> chooseColour(QWidget *parent, const QColor &initial)
{
    // An installed answerer replaces the dialog entirely, and parent is not used.
    if (answerer())
        return answerer()(initial);
    QColorDialog dialog(initial, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedColor();
}

ScopedColourDialogAnswerer::ScopedColourDialogAnswerer(ColourDialogAnswerer replacement)
    : m_previous(std::move(answerer()))
{
    answerer() = std::move(replacement);
}

ScopedColourDialogAnswerer::~ScopedColourDialogAnswerer()
{
    answerer() = std::move(m_previous);
}

} // namespace korimo
