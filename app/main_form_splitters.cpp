// TMainForm: what dragging the splitters does: a folder pane or thumbnail panel dragged
// down to its minimum is hidden, and the zoom panel stays between the thumbnail size and
// what leaves the grid its room.
#include "app/main_form.h"

#include "controls/dock_panel.h"

#include <QAction>
#include <QSplitter>
#include <QToolButton>

namespace korimo {

namespace {

bool sideways(int align)
{
    return align == TMainForm::taLeft || align == TMainForm::taRight;
}

} // namespace

void TMainForm::connectSplitters()
{
    connect(Splitter3, &QSplitter::splitterMoved, this, [this](int pos) { Splitter3Moved(pos); });
    connect(Splitter2, &QSplitter::splitterMoved, this, &TMainForm::Splitter2Moved);
    connect(Splitter1, &QSplitter::splitterMoved, this, &TMainForm::Splitter1Moved);
}

void TMainForm::Splitter3Moved(int pos)
{
    // The folder pane starts at the window's left edge.
    if (pos > kSplitter3MinSize)
        return;
    M_VFolder->setChecked(false);
    UpdatePanes(pbFolder);
}

void TMainForm::Splitter2Moved()
{
    const int extent = sideways(m_thumbAlign) ? ThumbPanel->width() : ThumbPanel->height();
    if (extent > m_splitter2MinSize)
        return;
    // The size the panel had before the drag is the one it comes back with.
    ThumbPanel->hide();
    ThumbsViewBtn->setChecked(false);
    ThumbsBtn->setEnabled(false);
}

void TMainForm::Splitter1Moved()
{
    const bool side = sideways(m_thumbAlign);
    const int zoom = side ? ZoomControl->height() : ZoomControl->width();
    const int lowest = m_thumbSize + 16;
    const int highest = (side ? ThumbPanel->height() : ThumbPanel->width()) - kSplitter1MinSize;
    if (zoom >= lowest && zoom <= highest) {
        m_acceptedZoomSizes = Splitter1->sizes();
        return;
    }
    if (highest < lowest) {
        // No size would do: the panels stay as they were.
        if (m_acceptedZoomSizes.size() == Splitter1->count())
            Splitter1->setSizes(m_acceptedZoomSizes);
        return;
    }
    const int wanted = std::clamp(zoom, lowest, highest);
    QList<int> sizes = Splitter1->sizes();
    const int zoomIndex = Splitter1->indexOf(ZoomControl);
    const int gridIndex = Splitter1->indexOf(GridArea);
    sizes[gridIndex] += sizes[zoomIndex] - wanted;
    sizes[zoomIndex] = wanted;
    Splitter1->setSizes(sizes);
    m_acceptedZoomSizes = Splitter1->sizes();
}

} // namespace korimo
