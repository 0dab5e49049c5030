// TMainForm: the controls of opening and saving: the edit panel's option page, the save
// and reload buttons, the picture view's pop-up menu, and their connections.
#include "app/main_form.h"

#include "app/status_panel_bar.h"
#include "app/text_fields.h"
#include "app/tool_icons.h"
#include "controls/image_scroll.h"
#include "platform/media_player.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSlider>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace korimo {

// Builds the option page's three groups: the JPEG comment, the quality slider with its label, and
// the key with its store box. The comment field's starting text is replaced by setLoadedComment
// whenever a picture loads.
void TMainForm::createOptionPage()
{
    auto *layout = new QVBoxLayout(OptionSheet);

    auto *commentBox = new QGroupBox(QStringLiteral("コメント"), OptionSheet);
    auto *commentLayout = new QVBoxLayout(commentBox);
    JPEGComment = new QLineEdit(QStringLiteral("This is JPEG Data"), commentBox);
    JPEGComment->setObjectName(QStringLiteral("JPEGComment"));
    JPEGComment->setValidator(new CommentValidator(72, JPEGComment));
    commentLayout->addWidget(JPEGComment);
    layout->addWidget(commentBox);

    auto *qualityBox = new QGroupBox(QStringLiteral("画質"), OptionSheet);
    auto *qualityLayout = new QVBoxLayout(qualityBox);
    Label3 = new QLabel(qualityBox);
    Label3->setObjectName(QStringLiteral("Label3"));
    Quality = new QSlider(Qt::Horizontal, qualityBox);
    Quality->setObjectName(QStringLiteral("Quality"));
    Quality->setRange(0, 100);
    Quality->setPageStep(5);
    // The slider runs from 0 to 100 and moves 5 per page step. SaveFile passes its value as the
    // quality of each save.
    Quality->setValue(90);
    Quality->setTickPosition(QSlider::TicksBelow);
    Quality->setTickInterval(10);
    Label3->setBuddy(Quality);
    qualityLayout->addWidget(Label3);
    qualityLayout->addWidget(Quality);
    layout->addWidget(qualityBox);
    connect(Quality, &QSlider::valueChanged, this, &TMainForm::QualityChange);
    // Called by hand because setValue(90) ran before the connection, so no signal has set the
    // label yet. After this call the label reads "品質: 90% ".
    QualityChange();

    auto *keyBox = new QGroupBox(QStringLiteral("機密画像の鍵"), OptionSheet);
    auto *keyLayout = new QVBoxLayout(keyBox);
    // Each load reads this field as the decipher key, and each save reads it as the key. Saving a
    // marked picture while this field is empty asks first.
    ConfKey = new QLineEdit(keyBox);
    ConfKey->setObjectName(QStringLiteral("ConfKey"));
    ConfKey->setValidator(new Cp932Validator(15, ConfKey));
    // Its check becomes the save unit's StoreKey.
    PasswdSave = new QCheckBox(QStringLiteral("保存する"), keyBox);
    PasswdSave->setObjectName(QStringLiteral("PasswdSave"));
    keyLayout->addWidget(ConfKey);
    keyLayout->addWidget(PasswdSave);
    layout->addWidget(keyBox);
    layout->addStretch(1);
}

// FileSaveBtn and HideAction must already exist, because their tooltip and action are taken from
// them here.
void TMainForm::createSaveLoadBar()
{
    SaveLoadBar = new QToolBar(ToolBox);
    SaveLoadBar->setObjectName(QStringLiteral("SaveLoadBar"));
    SaveLoadBar->setIconSize(QSize(16, 16));
    SaveBtn2 = new QToolButton(SaveLoadBar);
    SaveBtn2->setObjectName(QStringLiteral("SaveBtn2"));
    SaveBtn2->setIcon(toolIcon(ToolIcon::Save));
    SaveBtn2->setToolTip(FileSaveBtn->toolTip());
    // SaveCommand treats any mode but 0 as a save through the file dialog. FileSaveBtnClick reads
    // FileSaveBtn's tag, not this one; A_SaveExecute writes the same tag to both buttons.
    SaveBtn2->setProperty("tag", 1);
    // Stays off until updateLoadedStates finds a JPEG or bitmap with a document.
    SaveBtn2->setEnabled(false);
    SaveLoadBar->addWidget(SaveBtn2);
    ReLoadBtn = new QToolButton(SaveLoadBar);
    ReLoadBtn->setObjectName(QStringLiteral("ReLoadBtn"));
    ReLoadBtn->setIcon(toolIcon(ToolIcon::Open));
    ReLoadBtn->setToolTip(QStringLiteral("ファイルを読込み直す"));
    // LoadFile turns this on after a successful load.
    ReLoadBtn->setEnabled(false);
    SaveLoadBar->addWidget(ReLoadBtn);
    ShowHide2 = new QToolButton(SaveLoadBar);
    ShowHide2->setObjectName(QStringLiteral("ShowHide2"));
    // Sharing HideAction means this button's enabled state and its click follow the action.
    // ClearUndo and LoadFile set that state.
    ShowHide2->setDefaultAction(HideAction);
    SaveLoadBar->addWidget(ShowHide2);
    // If ToolBox's layout is not a QVBoxLayout, the bar is created but placed in no layout.
    if (auto *layout = qobject_cast<QVBoxLayout *>(ToolBox->layout()))
        layout->insertWidget(0, SaveLoadBar);
}

void TMainForm::createViewPopup()
{
    ViewPopup = new QMenu(this);
    ViewPopup->setObjectName(QStringLiteral("ViewPopup"));
    // Each item gets an object name and a starting enabled state; ViewPopupPopup changes most of
    // these later.
    auto add = [this](const char *name, const QString &text, bool enabled) {
        QAction *action = ViewPopup->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        action->setEnabled(enabled);
        return action;
    };
    N_MMStop = add("N_MMStop", QStringLiteral("メディアを閉じる"), true);
    // The turns and mirrors are filled in with the picture commands.
    P_Rot = ViewPopup->addMenu(QStringLiteral("回転"))->menuAction();
    P_Rot->setObjectName(QStringLiteral("P_Rot"));
    P_Swap = ViewPopup->addMenu(QStringLiteral("反転"))->menuAction();
    P_Swap->setObjectName(QStringLiteral("P_Swap"));
    ViewPopup->addSeparator();
    // Enabled by the grid's position each time the menu opens.
    P_Prev = add("P_Prev", QStringLiteral("前の画像へ"), false);
    P_Next = add("P_Next", QStringLiteral("次の画像へ"), false);
    N_SavePrev = add("N_SavePrev", QStringLiteral("保存して前の画像へ"), false);
    N_SaveNext = add("N_SaveNext", QStringLiteral("保存して次の画像へ"), false);
    ViewPopup->addSeparator();
    P_Save = add("P_Save", QStringLiteral("保存"), false);
    // LeaveImage and confirmClose read this check to save without asking.
    P_AutoSave = add("P_AutoSave", QStringLiteral("自動保存する"), true);
    P_AutoSave->setCheckable(true);
    connect(N_MMStop, &QAction::triggered, this, &TMainForm::N_MMStopClick);
    connect(P_Save, &QAction::triggered, this, &TMainForm::FileSaveBtnClick);
    connect(P_AutoSave, &QAction::triggered, this, &TMainForm::P_AutoSaveClick);

    // The scroll area handles its viewport's context-menu events under its own policy; the
    // point arrives in viewport coordinates.
    QWidget *viewport = JpegBox->viewport();
    JpegBox->setContextMenuPolicy(Qt::CustomContextMenu);
    // The view position is mapped through the viewport, not the scroll area, to get the global
    // point.
    connect(JpegBox, &QWidget::customContextMenuRequested, this,
        [this, viewport](QPoint at) { ShowViewPopup(viewport->mapToGlobal(at)); });
}

// The order matters here. N_MMStop's visibility is set first, and the turn and mirror menus copy
// its opposite. updateStepItems must run before the save-and-step items read P_Prev and P_Next.
void TMainForm::ViewPopupPopup()
{
    if (mediaOpen()) {
        // Opening the menu halts playback and the movie timer.
        MediaPlayer1->stop();
        MovieTimer->stop();
    }
    N_MMStop->setVisible(mediaOpen());
    P_Swap->setVisible(!N_MMStop->isVisible());
    P_Rot->setVisible(P_Swap->isVisible());
    updateStepItems();
    // Take a changed bitmap that has a next picture. A_Save is off because it is enabled only for
    // JPEG, so this item stays off. P_Save still follows FileSaveBtn, which a bitmap turns on.
    N_SaveNext->setEnabled(P_Next->isEnabled() && IsModified() && A_Save->isEnabled());
    N_SavePrev->setEnabled(P_Prev->isEnabled() && IsModified() && A_Save->isEnabled());
    P_Save->setEnabled(FileSaveBtn->isEnabled());
}

// First any pending paste is cancelled. With both a document and restore data, the stored blocks
// are put back and the picture counts as changed. Clearing RestorePending stops SaveFile from
// asking about lost restore data. Without either one, nothing else happens.
void TMainForm::ShowHideClick()
{
    P_CancelClick();
    if (!Document || !Restore)
        return;
    Document->RestoreStoredBlocks(*Restore);
    Modified = true;
    RestorePending = false;
    // The layer list goes back to its first row, and its click handler refreshes the view for that
    // row.
    selectLayerRow(0);
    LayerListClick();
}

void TMainForm::connectFileCommands()
{
    M_Open->setEnabled(true);
    connect(M_Open, &QAction::triggered, this, &TMainForm::FileOpenBtnClick);
    // The save buttons take their picture from the action last used, so the actions carry
    // the buttons' picture.
    for (QAction *action : { A_Save, A_SaveAs }) {
        action->setIcon(FileSaveBtn->icon());
        // The triggering action is passed along so that A_SaveExecute can copy its icon, text and
        // data onto both save buttons.
        connect(action, &QAction::triggered, this, [this, action] { A_SaveExecute(action); });
    }
    connect(FileSaveBtn, &QToolButton::clicked, this, &TMainForm::FileSaveBtnClick);
    connect(SaveBtn2, &QToolButton::clicked, this, &TMainForm::FileSaveBtnClick);
    connect(ReLoadBtn, &QToolButton::clicked, this, &TMainForm::ReLoadBtnClick);
    HideAction->setToolTip(QStringLiteral("元の画像に戻す"));
    // LoadFile enables this action only when restore data came with the file, and ClearUndo
    // disables it again.
    HideAction->setIcon(toolIcon(ToolIcon::Restore));
    connect(HideAction, &QAction::triggered, this, &TMainForm::ShowHideClick);
    connect(MovieTimer, &QTimer::timeout, this, &TMainForm::MovieTimerTimer);
    connect(JpegBox, &TImageScroll::OnClick, this, &TMainForm::JpegBoxClick);
    connect(JpegBox, &TImageScroll::OnResize, this, &TMainForm::JpegBoxResize);
    // A zoom change is handled the same way as a resize of the view.
    connect(JpegBox, &TImageScroll::OnZoomChange, this, &TMainForm::JpegBoxResize);
}

} // namespace korimo
