/*
 * Builds the status bar from seven QLabel panels whose geometry is set here rather than by
 * QStatusBar's own layout, and lays the progress bar over the last panel. The constructor creates
 * the labels with their frames and alignments. layoutPanels sets every geometry and runs on each
 * resize and whenever a progress bar is placed. Panels are addressed by index 0..6 through
 * panel().
 */
#include "app/status_panel_bar.h"

#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>

#include <numeric>

namespace korimo {

namespace {

// Panels 2 and 3 (date and size of the selected file) have no bevel.
bool hasBevel(int index)
{
    return index != 2 && index != 3;
}

Qt::Alignment initialAlignment(int index)
{
    switch (index) {
    case 3:
    case 5:
    case 6:
        return Qt::AlignRight | Qt::AlignVCenter;
    case 4:
        return Qt::AlignCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

} // namespace

StatusPanelBar::StatusPanelBar(QWidget *parent)
    : QStatusBar(parent)
{
    setObjectName(QStringLiteral("StatusBar1"));
    setSizeGripEnabled(false);
    for (int i = 0; i < kPanelCount; ++i) {
        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        label->setFrameShape(hasBevel(i) ? QFrame::Panel : QFrame::NoFrame);
        label->setFrameShadow(QFrame::Sunken);
        label->setAlignment(initialAlignment(i));
        label->setMargin(1);
        m_panels[size_t(i)] = label;
    }
}

QString StatusPanelBar::panelText(int index) const
{
    return panel(index)->text();
}

void StatusPanelBar::setPanelText(int index, const QString &text)
{
    panel(index)->setText(text);
}

void StatusPanelBar::setPanelAlignment(int index, Qt::Alignment alignment)
{
    panel(index)->setAlignment(alignment | Qt::AlignVCenter);
}

void StatusPanelBar::placeProgressBar(QProgressBar *bar)
{
    m_progress = bar;
    bar->setParent(this);
    layoutPanels();
}

QSize StatusPanelBar::sizeHint() const
{
    // Wide enough for panels 0..5, 645 in all, plus 60 for the last panel; the height follows the
    // font.
    return { std::accumulate(kPanelWidths.begin(), kPanelWidths.end(), 0) + 60,
        fontMetrics().height() + 10 };
}

QSize StatusPanelBar::minimumSizeHint() const
{
    // Width 0 lets the window shrink below the panels' widths; the last panel and the bar are then
    // clamped to 0 wide.
    return { 0, sizeHint().height() };
}

void StatusPanelBar::resizeEvent(QResizeEvent *event)
{
    QStatusBar::resizeEvent(event);
    layoutPanels();
}

void StatusPanelBar::layoutPanels()
{
    constexpr int kGap = 2;
    int x = 0;
    for (int i = 0; i < kPanelCount; ++i) {
        // Panels 0..5 take their fixed widths and panel 6 takes what remains. With a bar 900 wide,
        // panel 6 starts at x 645 and is 255 wide. Each label is 2 narrower than its slot and
        // starts 2 down, leaving the gap between panels.
        const int w = i < kPanelCount - 1 ? kPanelWidths[size_t(i)] : std::max(0, width() - x);
        m_panels[size_t(i)]->setGeometry(x, kGap, std::max(0, w - kGap), height() - kGap);
        x += w;
    }
    if (m_progress) {
        // Starts 3 past panel 6's left edge, so the bar lies over panel 6; raise() keeps it above
        // that label.
        const int left = std::accumulate(kPanelWidths.begin(), kPanelWidths.end(), 0) + 3;
        // Leaves room for eight digits of the media position to the right of the bar.
        const int width = this->width() - left - 8 * fontMetrics().horizontalAdvance(u'8');
        m_progress->setGeometry(left, 4, std::max(0, width), height() - 6);
        m_progress->raise();
    }
}

} // namespace korimo
