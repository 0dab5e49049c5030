// TMainForm: the zoom commands of the view menu and the zoom bar, the zoom dialog, and the
// about box. Every zoom goes through the view's setter, which applies its own limits.
#include "app/main_form.h"

#include "controls/bevel_label.h"
#include "controls/image_scroll.h"
#include "controls/value_spin.h"
#include "dialogs/about_dialog.h"
#include "dialogs/zoom_form.h"
#include "platform/app_info.h"

#include <QAction>
#include <QMenu>

namespace korimo {

void TMainForm::createZoomCommands()
{
    connect(ZoomInAction, &QAction::triggered, this, &TMainForm::ZoomInExecute);
    connect(ZoomOutAction, &QAction::triggered, this, &TMainForm::ZoomOutExecute);
    connect(ZoomDialog, &QAction::triggered, this, &TMainForm::ZoomDialogExecute);
    connect(ZoomLabel, &TBevelLabel::OnDblClick, this, [this] {
        if (ZoomLabel->isEnabled())
            ZoomDialogExecute();
    });
    connect(M_About, &QAction::triggered, this, &TMainForm::VersionInfo);
    M_About->setEnabled(true);
    setZoomCommandsEnabled(false);
    JpegBoxZoomChange(JpegBox, currentZoom());
}

int TMainForm::zoomInStep(int zoom)
{
    return zoom >= 100 ? zoom + 100 : zoom + 10;
}

int TMainForm::zoomOutStep(int zoom)
{
    if (zoom > 200)
        return zoom - 100;
    if (zoom > 100)
        return 100;
    return zoom - 10;
}

void TMainForm::setZoomCommandsEnabled(bool enabled)
{
    M_Zoom->setEnabled(enabled);
    for (QAction *a : { ZoomInAction, ZoomOutAction, ZoomDialog })
        a->setEnabled(enabled);
    ZoomLabel->setEnabled(enabled);
}

void TMainForm::JpegBoxZoomChange(TImageScroll *, int Zoom)
{
    ZoomLabel->setText(QString::asprintf("倍率:%5d%% ", Zoom));
    // Ctrl+R works whenever there is a real size to go back to, not only once the menu
    // has been opened.
    N_RealSize->setEnabled(Zoom != 100);
}

void TMainForm::ZoomInExecute()
{
    setZoom(zoomInStep(currentZoom()));
}

void TMainForm::ZoomOutExecute()
{
    setZoom(zoomOutStep(currentZoom()));
}

void TMainForm::N_RealSizeClick()
{
    setZoom(100);
}

void TMainForm::ZoomDialogExecute()
{
    TZoomForm form(this);
    form.adjustSize();
    // The dialog's frame is not known before it is shown; the window manager gives it the
    // same borders as this window's.
    const QRect frame = frameGeometry();
    const QSize borders = frame.size() - size();
    form.move(frame.right() + 1 - form.width() - borders.width(),
        frame.bottom() + 1 - form.height() - borders.height());
    const int started = currentZoom();
    form.ZoomValue->SetValue(started);
    // The dialog holds 10..1000, the view more: a value left as it was preset gives the
    // view back the zoom it had, not the dialog's nearest.
    const int preset = form.ZoomValue->Value();
    connect(&form, &TZoomForm::OnReflect, this, &TMainForm::setZoom);
    const bool ok = form.exec() == QDialog::Accepted;
    const int chosen = form.ZoomValue->Value();
    setZoom(ok && chosen != preset ? chosen : started);
}

void TMainForm::VersionInfo()
{
    TAboutDialog about;
    about.Caption = applicationTitle();
    about.Execute(this);
}

} // namespace korimo
