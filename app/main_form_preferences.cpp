// TMainForm: the Preferences dialog behind "設定(&S)...", and handing its options to the
// parts of the window that keep copies of them.
#include "app/main_form.h"

#include "browser/core/file_types.h"
#include "browser/jpeg_grid.h"
#include "controls/image_scroll.h"
#include "dialogs/preference_dialog.h"
#include "slideshow/slide_show.h"
#include "slideshow/slideshow_settings.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>

namespace korimo {

void TMainForm::createPreferences()
{
    Preference = new TPreference(BGMListFile, this);
    setSettingsSectionOwner(Preference);
    M_Setup->setEnabled(true);
    connect(M_Setup, &QAction::triggered, this, &TMainForm::M_SetupClick);
}

void TMainForm::M_SetupClick()
{
    // Nothing else changes the options while the dialog is up, so what it showed when it
    // opened is what the components hold.
    const PreferenceSettings before = Preference->Values();
    if (Preference->exec() == QDialog::Accepted)
        ApplyPreferences();
    else
        Preference->SetValues(before);
}

void TMainForm::ApplyPreferences()
{
    const PreferenceSettings p = Preference->Values();
    ApplySlideShowSettings(p.SlideShow, *SlideShow1);
    JpegBox->SetKeepZoom(p.Options.KeepZoom);
    // The grid's listed kinds are also the kinds opening accepts and the open dialog
    // offers (openDialogFilter).
    ImageGrid1->SetOptions(
        joJPEG | (p.Options.BmpDisp ? joBMP : 0) | (p.Options.MediaPlay ? joMMedia : 0));
    ActiveFilter = ImageGrid1->GetFilterList();
    // The extension filter the archive object takes is the grid's, so it follows it.
    applyArchiveOptions();
}

void TMainForm::applyStartFolderOptions()
{
    if (!Preference->LastOpen->isChecked())
        StartFolder = Preference->InitFolder->text();
}

bool TMainForm::opensOnSingleClick() const
{
    return Preference->Open1Click->isChecked();
}

bool TMainForm::leavesUnsavedUnasked() const
{
    return Preference->SaveConfirm->isChecked();
}

} // namespace korimo
