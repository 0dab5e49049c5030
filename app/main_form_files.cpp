// TMainForm: opening a picture into the view, and saving the edited picture as JPEG with
// the questions that protect unsaved changes and the file that is there.
#include "app/main_form.h"

#include "app/load_messages.h"
#include "app/status_panel_bar.h"
#include "app/status_texts.h"
#include "app/text_fields.h"
#include "controls/dock_panel.h"
#include "controls/image_scroll.h"
#include "controls/value_spin.h"
#include "controls/wait_cursor.h"
#include "jpegio/cipher.h"
#include "jpegio/code_texts.h"
#include "jpegio/jpeg_unit.h"
#include "jpegio/text_codec.h"
#include "platform/file_attributes.h"
#include "platform/file_dialogs.h"
#include "platform/message_boxes.h"

#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <optional>

namespace korimo {

namespace {

const char *const kSaveFilter = "JPEGファイル(*.jpg)|*.jpg";

std::string nativeName(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

QString saveFailureText(SaveResult rc, const QString &path)
{
    switch (rc) {
    case kSaveCreateFailed:
        return path + QStringLiteral("\nファイルを作成できませんでした");
    case kSaveWriteFailed:
        return path
                + QStringLiteral("\nファイルの書込みに失敗しました\nディスクの空き容量を確かめてください");
    case kSaveRestoreTooLarge:
        return QStringLiteral("マスクした範囲が大きすぎるため\n復元用のデータを保存できません");
    case kSaveOutOfMemory:
        return QStringLiteral("メモリが足りないため保存できませんでした");
    default:
        return path + QStringLiteral("\nファイルの保存に失敗しました");
    }
}

} // namespace

QString TMainForm::shownFileName() const
{
    return QFile::decodeName(QByteArray::fromStdString(JpegBox->FileName()));
}

bool TMainForm::IsModified() const
{
    return !ShownReadOnly && (!Undo.isEmpty() || Modified);
}

void TMainForm::ClearUndo()
{
    Undo.DropAllUndo();
    UndoAction->setEnabled(false);
    Restore.reset();
    HideAction->setEnabled(false);
}

void TMainForm::LoadFile(const QString &path)
{
    if (!fileAttributesReadable(path)) {
        showMessage(this, QStringLiteral("あれれ？\nファイルが見つかりませんよ！"));
        return;
    }
    // A pending paste belongs to the picture shown now and goes before it does.
    P_CancelClick();
    std::optional<WaitCursor> wait(std::in_place);
    BlinkTimer->stop();
    // The view learns the new name only once the file has opened: a failed load leaves
    // the program on the picture it shows, so that saving never writes that picture
    // over the file that failed.
    const TFileExtType media = FileMediaType(nativeName(path));
    ReadFailure failure = ReadFailure::Unreadable;
    const bool loaded = media == ftMOVIE || media == ftAUDIO ? openMedia(path, media)
                                                             : loadPicture(path, failure);
    if (!loaded) {
        wait.reset();
        showMessage(this, loadFailureMessage(path, failure));
        return;
    }
    JpegBox->SetFileName(nativeName(path));
    ShownReadOnly = isReadOnlyFile(path);
    SetFolderCaption(path);

    if (Document) {
        // The edit panel's brush settings as they stand at start.
        Document->SetBrushRadius(PenSize->Value());
        Document->SetTransparency(TransValue->value());
    }
    ReLoadBtn->setEnabled(true);
    UndoAction->setEnabled(!Undo.isEmpty());
    HideAction->setEnabled(Restore != nullptr);
    updateLoadedStates(media);
}

bool TMainForm::loadPicture(const QString &path, ReadFailure &failure)
{
    SetCipherKey(CipherDirection::Decipher, cp932Text(ConfKey->text()));
    QElapsedTimer clock;
    clock.start();
    TJpegUnit unit;
    const int rc = unit.LoadImage(nativeName(path));
    const qint64 hundredths = clock.elapsed() / 10;
    failure = unit.Failure;
    if (rc != 0)
        return false;
    closeMedia();
    Modified = false;
    ClearUndo();

    const DecodedImage &image = *unit.Image;
    CodeList->clear();
    for (const std::string &text :
         CodeTextsFromTrailer(image.CodeTextsLength, image.CodeTexts.data())) {
        if (!text.empty())
            CodeList->addItem(QString::fromStdString(text));
    }
    CodeList->setVisible(CodeList->count() > 0);
    if (CodeList->count() > 0)
        CodeList->setFixedHeight(CodeList->count() * CodeList->sizeHintForRow(0) + 4);

    // The old document goes before the pixels it was built over.
    Document.reset();
    BasePixels = std::move(unit.Image->Pixels);
    setLoadedComment(image.Comment.value_or(std::string()));
    Restore = std::move(unit.RestoreData);
    RestorePending = image.RestoreHeader.has_value();
    StatusBar1->setPanelText(5, kilobyteText(unit.FileSize));
    StatusBar1->setPanelText(6, loadTimeText(hundredths, unit.KeyFailed));

    Document = EditImage::CreateEditImage(BasePixels.Width, BasePixels.Height, nullptr,
                                          BasePixels.Pixels.data());
    // Without its display surface a document could only ever save a black picture.
    if (!Document || !ShowDocument()) {
        Document.reset();
        BasePixels = Pixmap();
        JpegBox->ClearImage(false);
        showMessage(this, QStringLiteral("メモリが足りないため画像を表示できません"));
    }
    return true;
}

void TMainForm::updateLoadedStates(TFileExtType media)
{
    const bool image = (media == ftJPEG || media == ftBMP) && Document;
    FileSaveBtn->setEnabled(image);
    SaveBtn2->setEnabled(image);
    A_Save->setEnabled(media == ftJPEG && Document);
    A_SaveAs->setEnabled(true);
    setZoomCommandsEnabled(image || media == ftMOVIE);
    ResetEditPanel(image);
    ClipboardChanged();
}

bool TMainForm::ShowDocument()
{
    if (!JpegBox->SetImage(BasePixels.Width, BasePixels.Height, BasePixels.Pixels.data()))
        return false;
    Document->DisplayPixels = JpegBox->DisplayBits();
    StatusBar1->setPanelAlignment(4, Qt::AlignHCenter);
    StatusBar1->setPanelText(4, sizeText(BasePixels.Width, BasePixels.Height));
    ResetLayerList();
    return true;
}

void TMainForm::LeaveImage()
{
    if (!IsModified() || leavesUnsavedUnasked())
        return;
    if (!P_AutoSave->isChecked()
        && !askYesNo(this, QStringLiteral("画像が変更されています\n保存しますか？")))
        return;
    SaveCommand(0);
}

bool TMainForm::confirmClose()
{
    // Closing needs a way back, so the question that guards leaving a picture gets a
    // Cancel here; a save that is declined or fails keeps the window open too.
    if (!IsModified() || leavesUnsavedUnasked())
        return true;
    if (P_AutoSave->isChecked())
        return SaveCommand(0);
    switch (askYesNoCancel(this, QStringLiteral("画像が変更されています\n保存しますか？"))) {
    case maYes:
        return SaveCommand(0);
    case maNo:
        return true;
    case maCancel:
        break;
    }
    return false;
}

QString TMainForm::saveNameFor(const QString &path) const
{
    const QFileInfo info(path);
    // A name already ending in .jpg keeps its spelling: on a case-sensitive file system
    // "Photo.JPG" and "Photo.jpg" are two files, and saving over means the same one.
    if (info.suffix().compare(QStringLiteral("jpg"), Qt::CaseInsensitive) == 0)
        return path;
    const QString base = info.completeBaseName();
    const QString folder = info.path();
    return (folder == QStringLiteral(".") && !path.startsWith(QStringLiteral("./"))
                    ? QString()
                    : folder + u'/')
            + base + QStringLiteral(".jpg");
}

bool TMainForm::SaveCommand(int mode)
{
    const TFileExtType media = JpegBox->MediaType();
    if (media != ftJPEG && media != ftBMP)
        return false;
    // Only a placed paste is part of the picture; a floating one is taken back.
    P_CancelClick();
    const QString shown = shownFileName();
    const QString name = saveNameFor(shown);
    if (media == ftBMP && mode == 0) {
        showInformation(this, QStringLiteral("JPEGファイル \"") + QFileInfo(name).fileName()
                                      + QStringLiteral("\"\nとして保存します！"));
    }
    if (mode == 0 && !ShownReadOnly) {
        // A bitmap or a ".jpeg" picture is saved under its ".jpg" name, which may be
        // another file of the user's: never replace that one unasked.
        if (name != shown && QFileInfo::exists(name)
            && !askYesNo(this, name + QStringLiteral(" に上書きしていいですか？")))
            return false;
        const bool written = SaveFile(name);
        UndoAction->setEnabled(!Undo.isEmpty());
        return written;
    }
    FileDialogRequest request;
    request.save = true;
    request.fileName = name;
    request.filter = qtFileFilter(QString::fromUtf8(kSaveFilter));
    request.defaultSuffix = QStringLiteral("jpg");
    const QString chosen = chooseFile(this, request);
    if (chosen.isEmpty())
        return false;
    if (QFileInfo::exists(chosen)
        && !askYesNo(this, chosen + QStringLiteral(" に上書きしていいですか？")))
        return false;
    // The view names the new file only once it exists: a declined or failed save leaves
    // the program on the file it came from.
    const bool written = SaveFile(chosen);
    if (written) {
        JpegBox->SetFileName(nativeName(chosen));
        ShownReadOnly = isReadOnlyFile(chosen);
    }
    UndoAction->setEnabled(!Undo.isEmpty());
    return written;
}

bool TMainForm::confirmRestoreDataLoss()
{
    return askYesNo(this,
                    QStringLiteral("この画像には元に戻すためのデータが含まれています\n"
                                   "このまま保存すると元の画像に戻せなくなります\n"
                                   "保存しますか？"));
}

void TMainForm::setLoadedComment(const std::string &fileBytes)
{
    m_loadedCommentBytes = fileBytes;
    m_loadedCommentText = QString::fromStdString(fileTextToUtf8(fileBytes));
    JPEGComment->setText(m_loadedCommentText);
}

std::optional<std::string> TMainForm::commentForSave()
{
    const QString text = JPEGComment->text();
    if (!m_loadedCommentBytes.empty() && text == m_loadedCommentText)
        return m_loadedCommentBytes;
    if (const auto bytes = utf8ToCp932(text.toStdString()))
        return *bytes;
    QString lost;
    for (const QString &c : codePoints(text)) {
        if (!utf8ToCp932(c.toStdString()) && !lost.contains(c))
            lost += c;
    }
    if (askYesNo(this,
                 QStringLiteral("コメントに保存できない文字が含まれています\n（")
                         + lost + QStringLiteral("）\nこれらの文字を除いて保存しますか？")))
        return cp932Text(text);
    if (!PaintPanel->isVisible())
        M_VMask->trigger();
    PageControl2->setCurrentWidget(OptionSheet);
    JPEGComment->setFocus();
    return std::nullopt;
}

bool TMainForm::SaveFile(const QString &path)
{
    if (!Document || !Document->DisplayPixels)
        return false;
    if (QFileInfo::exists(path) && isReadOnlyFile(path)) {
        showMessage(this, path + QStringLiteral("は読込み専用です"));
        return false;
    }
    const std::optional<std::string> comment = commentForSave();
    if (!comment)
        return false;
    if (Document->layerCount() > 0 && !Document->currentIsBase()
        && !askYesNo(this, QStringLiteral("指定レイヤだけを保存しますよ\nよろしいですか？")))
        return false;

    // The layer borders are drawn into the display; they must not be saved with it.
    const bool blinking = BlinkTimer->isActive();
    BlinkTimer->stop();
    Document->DrawLayerBorders(0);
    Document->RefreshRect();
    JpegBox->UpdateRect(Document->WorkRect);
    auto restartBlinking = [this, blinking] {
        if (blinking)
            BlinkTimer->start();
    };

    const bool marked = Document->PrepareSave();
    if (marked && ConfKey->text().isEmpty()
        && !askYesNo(this, QStringLiteral("鍵が指定されていません\nこのまま保存しますか？"))) {
        if (!PaintPanel->isVisible())
            M_VMask->trigger();
        PageControl2->setCurrentWidget(OptionSheet);
        ConfKey->setFocus();
        restartBlinking();
        return false;
    }
    // Saving the masked picture of a file whose restore data was not put back would
    // leave the new file without a way back: ask first.
    if (RestorePending && !confirmRestoreDataLoss()) {
        restartBlinking();
        return false;
    }

    SaveResult rc;
    {
        WaitCursor wait;
        TJpegUnit unit;
        unit.Comment = *comment;
        unit.Key = cp932Text(ConfKey->text());
        unit.Quality = Quality->value();
        unit.StoreKey = PasswdSave->isChecked();
        rc = unit.SaveImage(nativeName(path), *Document);
        JpegBox->ReleaseCopyImage();
    }
    restartBlinking();
    if (rc != kSaveOk) {
        // Nothing was written: the picture stays changed, its undo steps stay.
        showMessage(this, saveFailureText(rc, path));
        return false;
    }
    ClearUndo();
    Modified = false;
    RestorePending = false;
    SetFolderCaption(path);
    GridFileUpdated(path);
    return true;
}

QString TMainForm::openDialogFilter()
{
    // The kinds the options switch on now: offering a kind that is off would only lead
    // to a refusal after the choice.
    const QString list = QString::fromStdString(ActiveFilter);
    QString patterns = list;
    patterns.replace(u'.', QStringLiteral("*."));
    return QStringLiteral("現在扱えるﾌｧｲﾙ(") + list + QStringLiteral(")|") + patterns;
}

void TMainForm::FileOpenBtnClick()
{
    FileDialogRequest request;
    request.filter = qtFileFilter(openDialogFilter());
    const QString shown = shownFileName();
    if (!shown.isEmpty())
        request.directory = QFileInfo(shown).absolutePath();
    const QString chosen = chooseFile(this, request);
    if (chosen.isEmpty())
        return;
    LeaveImage();
    LoadFile(chosen);
    ShowFileInGrid(chosen);
}

void TMainForm::ReLoadBtnClick()
{
    if (IsModified() && !leavesUnsavedUnasked()
        && askYesNo(this, QStringLiteral("画像が変更されています\n別名で保存しますか？")))
        SaveCommand(1);
    LoadFile(shownFileName());
}

void TMainForm::P_AutoSaveClick()
{
    // The item is checkable: Qt has already turned its check over.
}

void TMainForm::A_SaveExecute(QAction *action)
{
    // The save buttons take over the last save kind, so they repeat it.
    for (QToolButton *button : { FileSaveBtn, SaveBtn2 }) {
        button->setIcon(action->icon());
        button->setToolTip(action->text().remove(QStringLiteral("(&S)")).remove(
                QStringLiteral("(&A)")));
        button->setProperty("tag", action->data());
    }
    FileSaveBtnClick();
}

void TMainForm::FileSaveBtnClick()
{
    if (Document)
        SaveCommand(FileSaveBtn->property("tag").toInt());
}

void TMainForm::QualityChange()
{
    Label3->setText(QString::asprintf("品質: %d%% ", Quality->value()));
}

} // namespace korimo
