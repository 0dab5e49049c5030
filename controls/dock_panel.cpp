#include "controls/dock_panel.h"

namespace korimo {

TDockPanel::TDockPanel(QWidget *parent)
    : QDockWidget(parent)
{
}

TDockPanel::TDockPanel(const QString &title, QWidget *parent)
    : QDockWidget(title, parent)
{
}

void TDockPanel::setVisible(bool visible)
{
    // The panel's own visibility, whether or not its parents are shown yet.
    const bool wasVisible = parentWidget() ? isVisibleTo(parentWidget()) : isVisible();
    if (visible != wasVisible)
        emit OnVisibleChange(this);
    QDockWidget::setVisible(visible);
}

} // namespace korimo
