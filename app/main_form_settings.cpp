// TMainForm: the "COMMON" section of the settings file, the CP code list beside it, the
// sort order and the thumbnail size read from it.
#include "app/main_form.h"
#include "app/window_section.h"

#include "browser/folder_tree.h"
#include "browser/jpeg_grid.h"
#include "controls/image_scroll.h"

#include "platform/line_list_file.h"
#include "platform/message_boxes.h"
#include "platform/profile_file.h"

#include <QAction>
#include <QComboBox>
#include <QToolButton>

#include <algorithm>

namespace korimo {

namespace {

const QString kCommon = QStringLiteral("COMMON");

// Numbers of the settings file are whatever someone typed: the pane sizes are held to what
// a screen can show before any arithmetic meets them, and an unknown placement is the left
// one. (The sort order needs no care: any value other than 0..5 sorts by name.)
constexpr int kMaxPaneExtent = 32767;

int readPaneExtent(const ProfileFile &ini, const char *key, int defaultValue)
{
    return std::clamp(ini.ReadInteger(kCommon, key, defaultValue), 0, kMaxPaneExtent);
}

constexpr int kMinThumbSize = 32;
constexpr int kMaxThumbSize = 256;
constexpr int kDefaultThumbSize = 80;

void sortCaseInsensitive(QStringList &items)
{
    std::stable_sort(items.begin(), items.end(),
        [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
}

} // namespace

void TMainForm::ReadSettings()
{
    const ProfileFile ini(SettingsPath);
    ReadWindowSection(ini, *this);
    BorderAction->setChecked(ini.ReadBool(kCommon, "LAYERBOUNDS", false));
    M_VFolder->setChecked(ini.ReadBool(kCommon, "FOLDER", true));
    M_Thumbs->setChecked(ini.ReadBool(kCommon, "THUMBNAIL", true));
    M_VTool->setChecked(ini.ReadBool(kCommon, "TOOLBAR", true));
    M_VStat->setChecked(ini.ReadBool(kCommon, "STATUSBAR", true));
    m_folderWidth = readPaneExtent(ini, "FOLDERWIDTH", 185);
    PictSize->setEditText(ini.ReadString(kCommon, "THUMBSIZE", QStringLiteral("80")));
    m_thumbSort = ini.ReadInteger(kCommon, "THUMBSORT", 1);
    StartFolder = ini.ReadString(kCommon, "STARTUP", QString());
    const int zoomSize = ini.ReadInteger(kCommon, "ZOOMSIZE", 100);
    LastOpenFile = ini.ReadString(kCommon, "LASTOPENFILE", QString());

    m_zoomPanelSize
        = QSize(readPaneExtent(ini, "ZOOMWIDTH", 120), readPaneExtent(ini, "ZOOMHEIGHT", 120));
    int align = ini.ReadInteger(kCommon, "THUMBALIGN", taLeft);
    if (align < taLeft || align > taBottom)
        align = taLeft;
    m_thumbPanelSize
        = QSize(readPaneExtent(ini, "THUMBWIDTH", 240), readPaneExtent(ini, "THUMBHEIGHT", 240));
    SetThumbAlign(align);

    ThumbsBtn->setChecked(ini.ReadBool(kCommon, "ZOOMVISIBLE", true));
    ThumbsBtnClick();

    if (m_sectionOwner)
        m_sectionOwner->ReadSections(ini);
    LoadCodeList();
    CheckSortItem();
    ApplyPreferences();
    UpdatePanes(pbAll);
    applyStartFolderOptions();
    setZoom(JpegBox->KeepZoom() ? zoomSize : 100);
}

void TMainForm::WriteSettings()
{
    ProfileFile ini(SettingsPath);
    ini.EraseSection(kCommon);
    ini.WriteBool(kCommon, "FOLDER", M_VFolder->isChecked());
    ini.WriteBool(kCommon, "THUMBNAIL", M_Thumbs->isChecked());
    ini.WriteBool(kCommon, "TOOLBAR", M_VTool->isChecked());
    ini.WriteBool(kCommon, "STATUSBAR", M_VStat->isChecked());
    ini.WriteBool(kCommon, "LAYERBOUNDS", BorderAction->isChecked());
    ini.WriteInteger(kCommon, "ZOOMSIZE", currentZoom());
    ini.WriteString(kCommon, "STARTUP", FolderView1->GetFilePath());
    ini.WriteInteger(kCommon, "THUMBSORT", m_thumbSort);
    ini.WriteString(kCommon, "THUMBSIZE", PictSize->currentText());
    ini.WriteInteger(kCommon, "FOLDERWIDTH", folderWidth());
    ini.WriteString(kCommon, "LASTOPENFILE", shownFileName());
    ini.WriteInteger(kCommon, "THUMBALIGN", m_thumbAlign);
    const QSize thumbs = thumbPanelSize();
    ini.WriteInteger(kCommon, "THUMBWIDTH", thumbs.width());
    ini.WriteInteger(kCommon, "THUMBHEIGHT", thumbs.height());
    const QSize zoom = zoomPanelSize();
    ini.WriteInteger(kCommon, "ZOOMWIDTH", zoom.width());
    ini.WriteInteger(kCommon, "ZOOMHEIGHT", zoom.height());
    ini.WriteBool(kCommon, "ZOOMVISIBLE", ThumbsBtn->isChecked());
    WriteWindowSection(ini, *this);
    const bool sectionsWritten = !m_sectionOwner || m_sectionOwner->WriteSections(ini);
    // The code list goes beside the settings file, so it is written after the folder
    // exists; a failure of any of them is the settings file's failure to the user.
    if (!ini.UpdateFile() || !SaveCodeList() || !sectionsWritten)
        showMessage(this, SettingsPath + QStringLiteral("\n設定ファイルに書込めませんでした"));
}

void TMainForm::LoadCodeList()
{
    CodeSelect->clear();
    CodeSelect->setEditText(QString());
    QStringList codes = readLineListFile(CodeListFile);
    sortCaseInsensitive(codes);
    CodeSelect->addItems(codes);
    CodeSelect->setEditText(QString());
}

bool TMainForm::SaveCodeList() const
{
    QStringList codes;
    for (int i = 0; i < CodeSelect->count(); ++i)
        codes << CodeSelect->itemText(i);
    return writeLineListFile(CodeListFile, codes);
}

void TMainForm::CheckSortItem()
{
    QAction *item = SortByName1;
    switch (m_thumbSort) {
    case 2:
        item = SortByNew;
        break;
    case 3:
        item = SortByOld;
        break;
    case 4:
        item = SortBySmall;
        break;
    case 5:
        item = SortByBigs;
        break;
    default:
        break;
    }
    item->setChecked(true);
}

void TMainForm::SortThumbnail(QAction *item)
{
    // Tags 1..4 are the orders after "by name" (fsNew..fsBigs); anything else is by name.
    const int tag = item->data().toInt();
    m_thumbSort = tag >= 1 && tag <= 4 ? tag + 1 : 1;
    item->setChecked(true);
    ImageGrid1->SetSortType(m_thumbSort);
}

void TMainForm::ApplyPictSize()
{
    if (!PictSizeArmed)
        return;
    PictSizeArmed = false;
    QString text = PictSize->currentText();
    if (text.isEmpty()) {
        text = QString::number(m_thumbSize);
        PictSize->setEditText(text);
    }
    int v = kDefaultThumbSize; // a size that is not a decimal number: the usual size
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        bool ok = false;
        v = text.toInt(&ok);
        if (!ok)
            v = kMaxThumbSize; // more digits than an integer holds
    }
    v = std::clamp(v, kMinThumbSize, kMaxThumbSize);
    const QString shown = QString::number(v);
    if (shown != text)
        PictSize->setEditText(shown);
    if (PictSize->findText(shown) < 0) {
        int at = 0;
        while (at < PictSize->count() && PictSize->itemText(at).toInt() <= v)
            ++at;
        PictSize->insertItem(at, shown);
        PictSize->setEditText(shown);
    }
    m_splitter2MinSize = v;
    m_thumbSize = v;
    ImageGrid1->SetPictSize(v);
    widenGridTo(v);
}

} // namespace korimo
