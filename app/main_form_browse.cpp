// TMainForm: the thumbnail grid in its pane, and stepping through the grid's folder from
// the picture view: next and previous, save and step, the stepper under the navigator,
// and the keys of the view and the grid.
#include "app/main_form.h"

#include "app/status_panel_bar.h"
#include "app/status_texts.h"
#include "browser/jpeg_grid.h"
#include "browser/thumbnail_cache.h"
#include "controls/image_scroll.h"

#include <QAction>
#include <QDateTime>
#include <QFileInfo>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace korimo {

namespace {

// The folder a path lies in, ending in "/".
QString folderOf(const QString &path)
{
    return QFileInfo(path).absolutePath() + u'/';
}

} // namespace

void TMainForm::createGrid()
{
    auto *layout = new QVBoxLayout(GridArea);
    layout->setContentsMargins(0, 0, 0, 0);
    ImageGrid1 = new TJpegGrid(GridArea);
    ImageGrid1->setObjectName(QStringLiteral("ImageGrid1"));
    ImageGrid1->setAccessibleName(QStringLiteral("サムネイル一覧"));
    ImageGrid1->setMinimumSize(1, 1);
    ImageGrid1->SetBorderWidth(2);
    ImageGrid1->SetJPEGScale(8);
    ImageGrid1->SetJPEGPerform(TJpegGrid::jpBestSpeed);
    ImageGrid1->SetUpDown(MoveImage);
    layout->addWidget(ImageGrid1);
    // The grid draws its own sunken edge.
    GridArea->setFrameShape(QFrame::NoFrame);
}

void TMainForm::connectBrowseCommands()
{
    ImageGrid1->SetSortType(m_thumbSort);
    connect(ImageGrid1, &TJpegGrid::OnSelectCell, this, &TMainForm::ImageGrid1SelectCell);
    // A click opens the file when the preferences say so; otherwise a double click does.
    connect(ImageGrid1, &TJpegGrid::OnClick, this, [this] {
        if (opensOnSingleClick())
            ImageGrid1Click(true);
    });
    connect(ImageGrid1, &TJpegGrid::OnDblClick, this, [this] {
        if (!opensOnSingleClick())
            ImageGrid1Click(true);
    });
    connect(ImageGrid1, &TJpegGrid::OnKeyPress, this,
        [this](TJpegGrid *, QChar key) { JpegBoxKeyPress(key, true); });
    connect(JpegBox, &TImageScroll::OnKeyDown, this, [this](TImageScroll *, QKeyEvent *event) {
        const QChar key = keyPressCharacter(event);
        if (!key.isNull())
            JpegBoxKeyPress(key, false);
    });
    connect(Open1, &QAction::triggered, this, [this] { ImageGrid1Click(false); });
    connect(P_Next, &QAction::triggered, this, &TMainForm::P_NextClick);
    connect(P_Prev, &QAction::triggered, this, &TMainForm::P_PrevClick);
    connect(N_SaveNext, &QAction::triggered, this, &TMainForm::N_SaveNextClick);
    connect(N_SavePrev, &QAction::triggered, this, &TMainForm::N_SavePrevClick);
    // The stepper's arrows move its position first; the step follows once the click
    // has been handled.
    connect(MoveImage, &QScrollBar::actionTriggered, this,
        [this] { QTimer::singleShot(0, this, &TMainForm::MoveImageClick); });
}

void TMainForm::GridFileUpdated(const QString &path)
{
    ImageGrid1->UpdateFile(folderOf(path) + QFileInfo(path).fileName());
}

void TMainForm::StepImage(int delta)
{
    const int n
        = std::clamp(MoveImage->value() + delta, MoveImage->minimum(), MoveImage->maximum());
    if (n == ImageGrid1->SelIndex())
        return;
    ImageGrid1->SetSelected(n);
    const QString file = ImageGrid1->GetSelectFile();
    if (!file.isEmpty())
        LoadFile(file);
}

void TMainForm::stepWithReselect(int delta)
{
    // Saving may have read the folder again (a new file beside the old one), which
    // clears the selection: the step goes from the file that was selected.
    const QString selected = ImageGrid1->GetSelectFile();
    LeaveImage();
    ImageGrid1->SetSelectFile(selected);
    StepImage(delta);
}

void TMainForm::P_NextClick()
{
    stepWithReselect(+1);
}

void TMainForm::P_PrevClick()
{
    stepWithReselect(-1);
}

void TMainForm::N_SaveNextClick()
{
    const QString selected = ImageGrid1->GetSelectFile();
    if (IsModified())
        SaveCommand(0);
    ImageGrid1->SetSelectFile(selected);
    StepImage(+1);
}

void TMainForm::N_SavePrevClick()
{
    const QString selected = ImageGrid1->GetSelectFile();
    if (IsModified())
        SaveCommand(0);
    ImageGrid1->SetSelectFile(selected);
    StepImage(-1);
}

void TMainForm::MoveImageClick()
{
    stepWithReselect(0);
}

void TMainForm::JpegBoxKeyPress(QChar key, bool fromGrid)
{
    // A key handled here may open a dialog or another file; keys arriving meanwhile
    // are not handled twice.
    if (m_keyBusy)
        return;
    m_keyBusy = true;
    switch (key.unicode()) {
    case 8: // Backspace
    case 16: // Ctrl+P
        P_PrevClick();
        break;
    case 13: // Enter
        if (fromGrid)
            ImageGrid1Click(true);
        else if (PastedObject && Document)
            CommitPaste(); // the pasted picture stays where it is
        break;
    case 32: // Space
    case 14: // Ctrl+N
        P_NextClick();
        break;
    case 27: // Esc: the pending paste is taken back
        P_CancelClick();
        break;
    default:
        break;
    }
    m_keyBusy = false;
}

void TMainForm::ImageGrid1Click(bool fromGrid)
{
    const QString file = ImageGrid1->GetSelectFile();
    if (file.isEmpty() || (file == shownFileName() && !Modified && fromGrid))
        return;
    LeaveImage();
    ImageGrid1->SetSelectFile(file);
    LoadFile(ImageGrid1->GetSelectFile());
}

void TMainForm::ImageGrid1SelectCell(TJpegGrid *Sender, int CellIndex)
{
    if (CellIndex < 0) {
        StatusBar1->setPanelText(2, QString());
        StatusBar1->setPanelText(3, QString());
        return;
    }
    StatusBar1->setPanelText(2, fileDateText(Sender->GetFileDate(CellIndex)));
    StatusBar1->setPanelText(
        3, kilobyteText(Sender->GetFileSize(CellIndex)) + QStringLiteral("    "));
}

void TMainForm::updateStepItems()
{
    const int position = MoveImage->value();
    const int count = ImageGrid1->GetFileCount();
    P_Next->setEnabled(position < count - 1);
    P_Prev->setEnabled(position >= 1 && count >= 1);
}

} // namespace korimo
