// TMainForm: which panes are shown, where the thumbnail panel sits and how large the
// panes are. Sizes are kept as the panes' own widths and heights, as the settings file
// stores them, and handed to the splitters once the window has its real geometry.
#include "app/main_form.h"

#include "app/status_panel_bar.h"
#include "app/tool_icons.h"
#include "controls/dock_panel.h"
#include "controls/image_scroll.h"

#include <QAction>
#include <QDockWidget>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>

namespace korimo {

namespace {

int extentAlong(const QWidget *w, Qt::Orientation o)
{
    return o == Qt::Horizontal ? w->width() : w->height();
}

// Gives pane its extent along a two-pane splitter and the other pane the rest.
void setPaneExtent(QSplitter *splitter, QWidget *pane, int extent)
{
    splitter->refresh();
    int shown = 0;
    for (int i = 0; i < splitter->count(); ++i)
        shown += splitter->widget(i)->isHidden() ? 0 : 1;
    const int room = extentAlong(splitter, splitter->orientation())
        - (shown > 1 ? splitter->handleWidth() : 0);
    QList<int> sizes;
    for (int i = 0; i < splitter->count(); ++i)
        sizes << (splitter->widget(i) == pane ? extent : std::max(0, room - extent));
    splitter->setSizes(sizes);
}

// Puts first then second in that order along the splitter; the view takes what the
// window gains or loses.
void orderPanes(QSplitter *splitter, Qt::Orientation orientation, QWidget *first, QWidget *second,
    const QWidget *stretching)
{
    splitter->setOrientation(orientation);
    splitter->insertWidget(0, first);
    splitter->insertWidget(1, second);
    splitter->setStretchFactor(0, first == stretching ? 1 : 0);
    splitter->setStretchFactor(1, second == stretching ? 1 : 0);
}

bool isSideways(int align)
{
    return align == TMainForm::taLeft || align == TMainForm::taRight;
}

} // namespace

void TMainForm::UpdatePanes(int bits)
{
    capturePaneSizes();
    if (bits & pbFolder) {
        const bool shown = M_VFolder->isChecked();
        FolderViewBtn->setChecked(shown);
        FolderViewBtn->setIcon(toolIcon(shown ? ToolIcon::FolderShown : ToolIcon::FolderHidden));
        FolderPanel->setVisible(shown);
        m_folderWidth = std::max(m_folderWidth, kSplitter3MinSize);
    }
    if (bits & pbThumbs) {
        ThumbsViewBtn->setChecked(M_Thumbs->isChecked());
        ThumbsBtn->setEnabled(ThumbsViewBtn->isChecked());
        ThumbPanel->setVisible(M_Thumbs->isChecked());
        const int border = 2 * kThumbPanelBorder;
        if (isSideways(m_thumbAlign)) {
            if (m_thumbPanelSize.width() - border < m_splitter2MinSize)
                m_thumbPanelSize.setWidth(m_thumbSize + 16 + border);
        } else if (m_thumbPanelSize.height() - border < m_splitter2MinSize) {
            m_thumbPanelSize.setHeight(m_thumbSize + 16 + border);
        }
    }
    if (bits & pbPaint) {
        PaintPanel->setVisible(M_VMask->isChecked());
        if (PaintPanel->isVisible() && !m_paintPanelSized) {
            // Its design width the first time; afterwards the width the user left it at.
            m_paintPanelSized = true;
            resizeDocks({ PaintPanel }, { kPaintPanelWidth }, Qt::Horizontal);
        }
        SyncEditPanelState();
    }
    if (bits & pbToolBar)
        ToolBar1->setVisible(M_VTool->isChecked());
    if (bits & pbStatusBar)
        StatusBar1->setVisible(M_VStat->isChecked());
    applyPaneSizes();
}

void TMainForm::SyncEditPanelState()
{
    DispToolBar->setChecked(M_VMask->isChecked());
    if (!M_VMask->isChecked())
        EndEditForHiddenPanel();
}

void TMainForm::SetThumbAlign(int position)
{
    // Positions outside 0..3 are the left placement, and are kept as 0 so that the
    // orientation rule below sees what is shown.
    if (position < taLeft || position > taBottom)
        position = taLeft;
    capturePaneSizes();
    ThumbPanel->hide();

    QAction *check = LeftAlign;
    switch (position) {
    case taTop:
        orderPanes(Splitter2, Qt::Vertical, ThumbPanel, JpegBox, JpegBox);
        check = TopAlign;
        break;
    case taRight:
        orderPanes(Splitter2, Qt::Horizontal, JpegBox, ThumbPanel, JpegBox);
        check = RightAlign;
        break;
    case taBottom:
        orderPanes(Splitter2, Qt::Vertical, JpegBox, ThumbPanel, JpegBox);
        check = BottomAlign;
        break;
    default:
        orderPanes(Splitter2, Qt::Horizontal, ThumbPanel, JpegBox, JpegBox);
        break;
    }
    // The zoom panel sits below the grid beside the view and right of it above or below.
    Splitter1->setOrientation(isSideways(position) ? Qt::Vertical : Qt::Horizontal);
    for (QAction *a : { LeftAlign, TopAlign, RightAlign, BottomAlign })
        a->setChecked(a == check);

    if ((m_thumbAlign ^ position) & 1) {
        // The panel turns: it takes a third of the view, which it has to itself now.
        if (!m_geometryReady)
            (position & 1 ? m_pendingThirdHeight : m_pendingThirdWidth) = true;
        else if (position & 1)
            m_thumbPanelSize.setHeight(Splitter2->height() / 3);
        else
            m_thumbPanelSize.setWidth(Splitter2->width() / 3);
    }
    m_thumbAlign = position;
    ThumbPanel->setProperty("tag", position);
    ThumbPanel->show();
    applyPaneSizes();
}

void TMainForm::ThumbsBtnClick()
{
    capturePaneSizes();
    ZoomControl->setVisible(ThumbsBtn->isChecked());
    applyPaneSizes();
}

void TMainForm::ThumbsViewBtnClick()
{
    // The toggle below turns the menu item into what the button now shows.
    M_Thumbs->setChecked(!ThumbsViewBtn->isChecked());
    M_Thumbs->trigger();
    ThumbsBtn->setEnabled(ThumbsViewBtn->isChecked());
}

void TMainForm::AlignChange(QAction *action)
{
    for (QAction *a : { LeftAlign, TopAlign, RightAlign, BottomAlign })
        a->setChecked(false);
    SetThumbAlign(action->data().toInt());
}

void TMainForm::ViewMenuPopup()
{
    M_VFolder->setChecked(!FolderPanel->isHidden());
    M_Thumbs->setChecked(!ThumbPanel->isHidden());
    M_VMask->setChecked(!PaintPanel->isHidden());
    M_VTool->setChecked(!ToolBar1->isHidden());
    M_VStat->setChecked(!StatusBar1->isHidden());
    N_RealSize->setEnabled(currentZoom() != 100);
}

int TMainForm::currentZoom() const
{
    return JpegBox->Zoom();
}

void TMainForm::setZoom(int zoom)
{
    JpegBox->SetZoomSize(zoom);
}

void TMainForm::PaintPanelVisibleChange(TDockPanel *Sender)
{
    // Called before the change: the menu takes the visibility the panel is about to have.
    M_VMask->setChecked(!Sender->isVisibleTo(this));
    SyncEditPanelState();
}

int TMainForm::folderWidth() const
{
    return m_geometryReady && FolderPanel->isVisible() ? FolderPanel->width() : m_folderWidth;
}

QSize TMainForm::thumbPanelSize() const
{
    return m_geometryReady && ThumbPanel->isVisible() ? ThumbPanel->size() : m_thumbPanelSize;
}

QSize TMainForm::zoomPanelSize() const
{
    return m_geometryReady && ZoomControl->isVisible() ? ZoomControl->size() : m_zoomPanelSize;
}

void TMainForm::capturePaneSizes()
{
    m_folderWidth = folderWidth();
    m_thumbPanelSize = thumbPanelSize();
    m_zoomPanelSize = zoomPanelSize();
}

void TMainForm::applyPaneSizes()
{
    if (!m_geometryReady)
        return;
    setPaneExtent(Splitter3, FolderPanel, m_folderWidth);
    const bool sideways = isSideways(m_thumbAlign);
    setPaneExtent(
        Splitter2, ThumbPanel, sideways ? m_thumbPanelSize.width() : m_thumbPanelSize.height());
    setPaneExtent(
        Splitter1, ZoomControl, sideways ? m_zoomPanelSize.height() : m_zoomPanelSize.width());
}

} // namespace korimo
