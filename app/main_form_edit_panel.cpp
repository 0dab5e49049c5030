// TMainForm: the edit panel's page "編集ツール" (layers, brush settings, mask and filter
// buttons, CP code box), the view's layer pop-up, and the panel's docking.
#include "app/main_form.h"

#include "app/layer_list.h"
#include "app/mask_commands.h"
#include "app/mask_icons.h"
#include "app/text_fields.h"
#include "app/tool_icons.h"
#include "controls/bevel_label.h"
#include "controls/dock_panel.h"
#include "controls/image_scroll.h"
#include "controls/value_spin.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace korimo {

namespace {

// The layer list shows four rows; its height is fixed to these rows plus its frame in
// createLayerGroup.
constexpr int kLayerListRows = 4;
// The brush colour and the colour button's swatch both start from this value, so they agree until
// the first colour is chosen.
const QColor kStartBrushColour(0, 255, 255); // cyan

// Makes a text-only button that widens with its column but keeps a fixed height. Of the buttons
// made here, only MaskEditBtn is checkable; its checked state is what regionMode reports.
QToolButton *newTextButton(QWidget *parent, const char *name, const QString &text,
    const QString &hint, bool checkable = false)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setToolTip(hint);
    button->setCheckable(checkable);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

// Makes a bar that cannot be moved or floated, with square icons of kMaskIconSide and no spacing
// or margins, so the mask icons sit edge to edge.
QToolBar *newMaskBar(QWidget *parent, const char *name)
{
    auto *bar = new QToolBar(parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setIconSize(QSize(kMaskIconSide, kMaskIconSide));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->layout()->setSpacing(0);
    bar->setContentsMargins(0, 0, 0, 0);
    return bar;
}

// The spacer takes the spare width of its bar, pushing the widgets added after it to the bar's
// right end.
QWidget *newSpacer(QWidget *parent)
{
    auto *spacer = new QWidget(parent);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return spacer;
}

// The limits are narrowed to int16_t for TValueSpin. The width is fixed at the size hint plus 8
// pixels, so the spin does not stretch in its row.
TValueSpin *newValueSpin(
    QWidget *parent, const char *name, const QString &hint, int min, int max, int value)
{
    auto *spin = new TValueSpin(parent);
    spin->setObjectName(QString::fromLatin1(name));
    spin->setToolTip(hint);
    spin->SetMinValue(int16_t(min));
    spin->SetMaxValue(int16_t(max));
    spin->SetValue(value);
    spin->setFixedWidth(spin->sizeHint().width() + 8);
    return spin;
}

QGroupBox *newGroup(QWidget *parent, const QString &title)
{
    auto *group = new QGroupBox(title, parent);
    group->setFlat(false);
    return group;
}

} // namespace

// Each sub-builder adds its group through page->layout(), so the QVBoxLayout must be installed on
// ToolBox before they run. The call order sets the order of the groups down the page, and the
// final stretch keeps them at the top.
void TMainForm::createEditToolPage()
{
    ToolBox = new QWidget(PageControl2);
    ToolBox->setObjectName(QStringLiteral("ToolBox"));
    auto *layout = new QVBoxLayout(ToolBox);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    createLayerGroup(ToolBox);
    createBrushGroup(ToolBox);
    createMaskGroups(ToolBox);
    layout->addStretch(1);
    PageControl2->addTab(ToolBox, QStringLiteral("編集ツール"));
}

// The grid puts the list over rows 0 to 2 and columns 0 and 1, the three layer buttons in column
// 2, and the arrows and the border check box across row 3. Column 0 takes the spare width.
void TMainForm::createLayerGroup(QWidget *page)
{
    auto *group = new QWidget(page);
    group->setObjectName(QStringLiteral("LayerPanel"));
    auto *grid = new QGridLayout(group);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);

    LayerList = new TLayerList(group);
    LayerList->setObjectName(QStringLiteral("LayerList"));
    LayerList->setAccessibleName(QStringLiteral("レイヤ一覧"));
    LayerList->setFixedHeight(
        kLayerListRows * TLayerList::kItemHeight + 2 * LayerList->frameWidth());
    grid->addWidget(LayerList, 0, 0, 3, 2);

    AddLayerBtn = newTextButton(
        group, "AddLayerBtn", QStringLiteral("ﾚｲﾔ作成"), QStringLiteral("新しいレイヤを作成"));
    MaskEditBtn = newTextButton(group, "MaskEditBtn", QStringLiteral("領域指定"),
        QStringLiteral("選択レイヤの画像領域を指定"), true);
    DeleteBtn = newTextButton(group, "DeleteBtn", QStringLiteral("ﾚｲﾔ削除"),
        QStringLiteral("選択しているレイヤーを削除"));
    grid->addWidget(AddLayerBtn, 0, 2);
    grid->addWidget(MaskEditBtn, 1, 2);
    grid->addWidget(DeleteBtn, 2, 2);

    auto *row = new QHBoxLayout;
    row->setSpacing(2);
    LayerUpBtn = new QToolButton(group);
    LayerUpBtn->setObjectName(QStringLiteral("LayerUpBtn"));
    LayerUpBtn->setArrowType(Qt::UpArrow);
    LayerUpBtn->setToolTip(QStringLiteral("レイヤを上へ"));
    LayerDownBtn = new QToolButton(group);
    LayerDownBtn->setObjectName(QStringLiteral("LayerDownBtn"));
    LayerDownBtn->setArrowType(Qt::DownArrow);
    LayerDownBtn->setToolTip(QStringLiteral("レイヤを下へ"));
    // The check box borrows BorderAction's text, so BorderAction must exist before this runs.
    // connectEditPanel keeps the two in step.
    LayerCheck = new QCheckBox(BorderAction->text(), group);
    LayerCheck->setObjectName(QStringLiteral("LayerCheck"));
    row->addWidget(LayerUpBtn);
    row->addWidget(LayerDownBtn);
    row->addSpacing(6);
    row->addWidget(LayerCheck, 1);
    grid->addLayout(row, 3, 0, 1, 3);
    grid->setColumnStretch(0, 1);
    page->layout()->addWidget(group);
}

void TMainForm::createBrushGroup(QWidget *page)
{
    QGroupBox *group = newGroup(page, QStringLiteral("ブラシ設定"));
    group->setObjectName(QStringLiteral("BrushGroup"));
    auto *box = new QVBoxLayout(group);
    box->setContentsMargins(4, 2, 4, 4);
    box->setSpacing(2);
    auto *row = new QHBoxLayout;
    row->setSpacing(3);

    // PenBtn is a label drawn as a bevelled button. Its pressed state tells whether a brush is on,
    // and its text colour is the brush colour.
    PenBtn = new TBevelLabel(QStringLiteral("●"), group);
    PenBtn->setObjectName(QStringLiteral("PenBtn"));
    PenBtn->setToolTip(QStringLiteral("ブラシ描画モード"));
    PenBtn->setAlignment(Qt::AlignCenter);
    PenBtn->SetBevelWidth(2);
    PenBtn->SetDownState(false);
    PenBtn->setFixedSize(28, 24);
    QFont glyph = PenBtn->font();
    glyph.setPixelSize(16);
    glyph.setBold(true);
    PenBtn->setFont(glyph);
    QPalette palette = PenBtn->palette();
    palette.setColor(QPalette::WindowText, kStartBrushColour);
    PenBtn->setPalette(palette);
    // A label takes no focus by itself; the brush button is reached with Tab like the rest.
    PenBtn->setFocusPolicy(Qt::StrongFocus);

    // The swatch is redrawn in the new colour by SpeedButton1Click.
    ColorBtn = new QToolButton(group);
    ColorBtn->setObjectName(QStringLiteral("ColorBtn"));
    ColorBtn->setToolTip(QStringLiteral("ブラシの色"));
    ColorBtn->setIcon(colourSwatchIcon(kStartBrushColour));
    ColorBtn->setIconSize(QSize(kMaskIconSide, kMaskIconSide));
    ColorBtn->setAutoRaise(true);

    PenList = new QComboBox(group);
    PenList->setObjectName(QStringLiteral("PenList"));
    // The item order defines the shape indices 0 to 2 that are stored in BrushShapeIndex and
    // compared with kBrushSquare.
    PenList->addItems({ QStringLiteral("●"), QStringLiteral("■"), QStringLiteral("∽") });
    PenList->setToolTip(QStringLiteral("ブラシの形状"));
    PenList->setCurrentIndex(0);

    // The brush radius runs from 4 to 32 and starts at 16.
    PenSize = newValueSpin(group, "PenSize", QStringLiteral("ブラシの半径"), 4, 32, 16);

    row->addWidget(PenBtn);
    row->addWidget(ColorBtn);
    row->addWidget(PenList);
    row->addWidget(PenSize);
    row->addStretch(1);
    box->addLayout(row);

    TransParent = new QLabel(group);
    TransParent->setObjectName(QStringLiteral("TransParent"));
    TransValue = new QSlider(Qt::Horizontal, group);
    TransValue->setObjectName(QStringLiteral("TransValue"));
    TransValue->setToolTip(QStringLiteral("ブラシの透過率指定"));
    // The transparency runs from 0 to 100 percent in page steps of 5 and starts at 20.
    TransValue->setRange(0, 100);
    TransValue->setPageStep(5);
    TransValue->setValue(20);
    // The label is written here because valueChanged is connected only in connectEditPanel, so the
    // setValue above does not reach TransValueChange. The format is the same as the one
    // TransValueChange uses.
    TransParent->setText(QString::asprintf("透過率: %d%%", TransValue->value()));
    TransParent->setBuddy(TransValue);
    box->addWidget(TransParent);
    box->addWidget(TransValue);
    page->layout()->addWidget(group);
}

void TMainForm::createMaskGroups(QWidget *page)
{
    QGroupBox *masks = newGroup(page, QStringLiteral("マスク処理"));
    masks->setObjectName(QStringLiteral("CoolBar1"));
    auto *maskBox = new QVBoxLayout(masks);
    maskBox->setContentsMargins(4, 2, 4, 4);
    maskBox->setSpacing(1);
    MaskBar1 = newMaskBar(masks, "MaskBar1");
    MaskBar2 = newMaskBar(masks, "MaskBar2");
    QGroupBox *filters = newGroup(page, QStringLiteral("画像フィルタ"));
    filters->setObjectName(QStringLiteral("FilterGroup"));
    auto *filterBox = new QVBoxLayout(filters);
    filterBox->setContentsMargins(4, 2, 4, 4);
    MaskBar3 = newMaskBar(filters, "MaskBar3");

    for (const MaskButtonInfo &info : maskButtons()) {
        // Buttons go to bars by tag: tags up to mtFlipVertical fill the first bar, tags up to
        // mtGlassRows fill the second, and the rest go to the filter bar. Within each bar they
        // keep the order of maskButtons.
        QToolBar *bar = info.tag <= mtFlipVertical ? MaskBar1
            : info.tag <= mtGlassRows              ? MaskBar2
                                                   : MaskBar3;
        auto *button = new QToolButton(bar);
        button->setObjectName(QString::fromLatin1(info.name));
        button->setToolTip(QString::fromUtf8(info.hint));
        button->setIcon(maskButtonIcon(info.tag));
        button->setIconSize(QSize(kMaskIconSide, kMaskIconSide));
        button->setAutoRaise(true);
        button->setProperty("tag", info.tag);
        // Each button starts with MaskAction's enabled state, and connectEditPanel keeps it in
        // step after that.
        button->setEnabled(MaskAction->isEnabled());
        bar->addWidget(button);
        // MaskButtons is indexed by tag. connectEditPanel connects each of its entries, so it must
        // run after this loop.
        MaskButtons[size_t(info.tag)] = button;
    }

    // Added after the loop, so the glass width spin follows the second bar's mask buttons.
    GlassSize = newValueSpin(MaskBar2, "GlassSize", QStringLiteral("ガラス幅"), 2, 32, 8);
    MaskBar2->addWidget(GlassSize);
    MaskBar2->addWidget(newSpacer(MaskBar2));
    ShowHide = new QToolButton(MaskBar2);
    ShowHide->setObjectName(QStringLiteral("ShowHide"));
    // As the default action, HideAction supplies the button's text, icon, enabled state and
    // command.
    ShowHide->setDefaultAction(HideAction);
    ShowHide->setAutoRaise(true);
    MaskBar2->addWidget(ShowHide);
    // Undo sits with the restore command: the first row is full at the panel's width.
    UndoBtn2 = new QToolButton(MaskBar2);
    UndoBtn2->setObjectName(QStringLiteral("UndoBtn2"));
    UndoBtn2->setDefaultAction(UndoAction);
    UndoBtn2->setAutoRaise(true);
    MaskBar2->addWidget(UndoBtn2);

    // The box is editable, but typed codes are not inserted as items. Pressing Return passes the
    // text to RecordCode, and Cp932Validator checks what is typed.
    CodeSelect = new QComboBox(masks);
    CodeSelect->setObjectName(QStringLiteral("CodeSelect"));
    CodeSelect->setEditable(true);
    CodeSelect->setInsertPolicy(QComboBox::NoInsert);
    CodeSelect->setToolTip(QStringLiteral("CPマスクコード"));
    CodeSelect->setEditText(QStringLiteral("QUIVAR"));
    CodeSelect->lineEdit()->setValidator(new Cp932Validator(16, CodeSelect));

    maskBox->addWidget(MaskBar1);
    maskBox->addWidget(MaskBar2);
    maskBox->addWidget(CodeSelect);
    filterBox->addWidget(MaskBar3);
    page->layout()->addWidget(masks);
    page->layout()->addWidget(filters);
}

// Items are appended to ViewPopup as well, so ViewPopup must already exist. The separators are
// kept as members alongside the actions.
void TMainForm::createLayerPopup()
{
    LayerPopup = new QMenu(this);
    LayerPopup->setObjectName(QStringLiteral("LayerPopup"));
    auto add = [this](QMenu *menu, const char *name, const QString &text) {
        QAction *action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    P_CopyBase = add(LayerPopup, "P_CopyBase", QStringLiteral("ベース画像を複写"));
    P_ClearMask = add(LayerPopup, "P_ClearMask", QStringLiteral("マスクを消去"));
    P_ClearImage = add(LayerPopup, "P_ClearImage", QStringLiteral("画像イメージ消去"));
    LayerPopup->addSeparator();
    P_BandSet = add(LayerPopup, "P_BandSet", QStringLiteral("矩形範囲指定"));
    P_DragSet = add(LayerPopup, "P_DragSet", QStringLiteral("マウスドラッグ指定"));
    LayerPopup->addSeparator();
    P_EditMode = add(LayerPopup, "P_EditMode", QStringLiteral("画像編集モードへ"));
    M_Sep = LayerPopup->addSeparator();
    M_Sep->setObjectName(QStringLiteral("M_Sep"));
    M_Sel = LayerPopup->addMenu(QStringLiteral("レイヤ表示"));
    M_Sel->setObjectName(QStringLiteral("M_Sel"));

    P_Sep = ViewPopup->addSeparator();
    P_Sep->setObjectName(QStringLiteral("P_Sep"));
    P_MaskMode = add(ViewPopup, "P_MaskMode", QStringLiteral("領域指定モードへ"));
    P_Sel = ViewPopup->addMenu(QStringLiteral("レイヤ表示"));
    P_Sel->setObjectName(QStringLiteral("P_Sel"));

    // The radio items of both menus; the tag is the list position.
    for (auto [menu, items, prefix] :
        { std::tuple { M_Sel, &MeL, "MeL" }, std::tuple { P_Sel, &PML, "PML" } }) {
        auto *group = new QActionGroup(menu);
        // Item 0 is the base image layer and items 1 to 3 are the numbered layers. The action
        // group makes them exclusive, and the tag stored as data identifies the item that
        // SwitchLayer receives.
        for (int tag = 0; tag < 4; ++tag) {
            QAction *item = menu->addAction(tag == 0 ? QStringLiteral("基本画像レイヤ")
                                                     : QStringLiteral("レイヤー%1").arg(tag));
            item->setObjectName(QString::fromLatin1(prefix) + QString::number(tag));
            item->setCheckable(true);
            item->setData(tag);
            group->addAction(item);
            connect(item, &QAction::triggered, this, [this, item] { SwitchLayer(item); });
            (*items)[size_t(tag)] = item;
        }
    }
    // The view menu is the starting pop-up, as ResetEditMode chooses outside region mode.
    ActivePopup = ViewPopup;
}

void TMainForm::connectEditPanel()
{
    // The connections use widgets made by the page and pop-up builders and also CodeList,
    // BlinkTimer and the actions, so all of these must exist first.
    connect(LayerList, &QListWidget::currentRowChanged, this, [this] { LayerListClick(); });
    connect(LayerList, &TLayerList::OnClickCheck, this, [this] { LayerListClickCheck(); });
    connect(LayerList, &TLayerList::OnDeleteKey, this, &TMainForm::DeleteBtnClick);
    connect(AddLayerBtn, &QToolButton::clicked, this, &TMainForm::AddLayerBtnClick);
    connect(DeleteBtn, &QToolButton::clicked, this, &TMainForm::DeleteBtnClick);
    connect(MaskEditBtn, &QToolButton::clicked, this, [this] { MaskEditBtnClick(MaskEditBtn); });
    connect(LayerUpBtn, &QToolButton::clicked, this, &TMainForm::LayerUpBtnClick);
    connect(LayerDownBtn, &QToolButton::clicked, this, &TMainForm::LayerDownBtnClick);

    // The check box and the menu item are one command.
    LayerCheck->setChecked(BorderAction->isChecked());
    LayerCheck->setEnabled(BorderAction->isEnabled());
    // Any change to BorderAction, in its checked or enabled state, is copied to the check box.
    connect(BorderAction, &QAction::changed, LayerCheck, [this] {
        LayerCheck->setChecked(BorderAction->isChecked());
        LayerCheck->setEnabled(BorderAction->isEnabled());
    });
    connect(LayerCheck, &QCheckBox::clicked, this, [this](bool checked) {
        // The action is triggered only when it differs from the box, so one click toggles it once
        // and the changed signal then confirms the box.
        if (checked != BorderAction->isChecked())
            BorderAction->trigger();
    });
    connect(BorderAction, &QAction::triggered, this, &TMainForm::BorderDispClick);
    connect(BlinkTimer, &QTimer::timeout, this, &TMainForm::BlinkTimerExec);

    connect(PenBtn, &TBevelLabel::OnClick, this, &TMainForm::PenBtnClick);
    connect(ColorBtn, &QToolButton::clicked, this, &TMainForm::SpeedButton1Click);
    connect(PenList, &QComboBox::activated, this, &TMainForm::PenListChange);
    connect(PenSize, &TValueSpin::OnChange, this, &TMainForm::PenSizeChange);
    connect(TransValue, &QSlider::valueChanged, this, &TMainForm::TransValueChange);

    // Every mask button follows MaskAction, which PenBtnClick disables and JpegBoxSelected sets
    // from the band.
    for (QToolButton *button : MaskButtons) {
        connect(button, &QToolButton::clicked, this, [this, button] { MaskBtnClick(button); });
        connect(MaskAction, &QAction::changed, button,
            [this, button] { button->setEnabled(MaskAction->isEnabled()); });
    }
    connect(UndoAction, &QAction::triggered, this, &TMainForm::UndoBtnClick);

    connect(CodeSelect->lineEdit(), &QLineEdit::returnPressed, this,
        [this] { RecordCode(CodeSelect->currentText()); });
    connect(CodeList, &QListWidget::itemClicked, this, &TMainForm::CodeListClick);
    connect(CodeList, &QListWidget::itemDoubleClicked, this, &TMainForm::CodeListDblClick);
    CopyMenu = new QMenu(CodeList);
    CopyMenu->setObjectName(QStringLiteral("CopyMenu"));
    Copy2 = CopyMenu->addAction(QStringLiteral("コピー"));
    Copy2->setObjectName(QStringLiteral("Copy2"));
    connect(Copy2, &QAction::triggered, this, &TMainForm::Copy2Click);
    CodeList->setContextMenuPolicy(Qt::CustomContextMenu);
    // The requested point is in viewport coordinates, so it is mapped through the viewport to
    // place the menu at the click.
    connect(CodeList, &QWidget::customContextMenuRequested, this,
        [this](const QPoint &at) { CopyMenu->popup(CodeList->viewport()->mapToGlobal(at)); });

    connect(P_CopyBase, &QAction::triggered, this, &TMainForm::P_CopyBaseClick);
    connect(P_ClearMask, &QAction::triggered, this, &TMainForm::P_ClearMaskClick);
    connect(P_ClearImage, &QAction::triggered, this, &TMainForm::P_ClearImageClick);
    connect(P_BandSet, &QAction::triggered, this, &TMainForm::P_BandSetClick);
    connect(P_DragSet, &QAction::triggered, this, &TMainForm::P_DragSetClick);
    connect(P_EditMode, &QAction::triggered, this, &TMainForm::LeaveRegionMode);
    // Passing P_MaskMode as the sender makes MaskEditBtnClick check the button before it decides.
    connect(P_MaskMode, &QAction::triggered, this, [this] { MaskEditBtnClick(P_MaskMode); });

    connect(JpegBox, &TImageScroll::OnSelected, this, &TMainForm::JpegBoxSelected);
    connect(JpegBox, &TImageScroll::OnDblClick, this, &TMainForm::JpegBoxDblClick);
    connect(JpegBox, &TImageScroll::OnMouseDown, this, &TMainForm::JpegBoxMouseDown);
    connect(JpegBox, &TImageScroll::OnMouseMove, this, &TMainForm::JpegBoxMouseMove);
    connect(JpegBox, &TImageScroll::OnMouseUp, this, &TMainForm::JpegBoxMouseUp);

    connect(PaintPanel, &QDockWidget::topLevelChanged, this, &TMainForm::PaintPanelEndDock);
    PaintPanel->setAccessibleName(QStringLiteral("編集パネル"));
    // topLevelChanged fires only on a change, so the current docked or floating state is applied
    // once here.
    PaintPanelEndDock(PaintPanel->isFloating());
    ResetLayerList();
    // The layer and brush controls start disabled and are enabled by other code.
    LayerUpBtn->setEnabled(false);
    LayerDownBtn->setEnabled(false);
    MaskEditBtn->setEnabled(false);
    DeleteBtn->setEnabled(false);
    AddLayerBtn->setEnabled(false);
    PenBtn->setEnabled(false);
}

int TMainForm::floatingPanelHeight() const
{
    // The bottom of the tool pages, plus the floating window's own title bar where the
    // panel draws one; never taller than the screen it is on.
    int height = PageControl2->sizeHint().height();
    // Example: a page hint of 500 and a title bar of 24 give 524; on a screen with 480 available,
    // the result is 480.
    if (QWidget *title = PaintPanel->titleBarWidget())
        height += title->sizeHint().height();
    else
        height += PaintPanel->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, PaintPanel);
    if (const QScreen *screen = PaintPanel->screen())
        height = std::min(height, screen->availableGeometry().height());
    return height;
}

void TMainForm::PaintPanelEndDock(bool floating)
{
    // When docked, the size limits set while floating are lifted so the dock area can size the
    // panel again.
    if (!floating) {
        // Docked, the panel sizes with the window; no caption is needed beside the view.
        PaintPanel->setMinimumSize(0, 0);
        PaintPanel->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        PaintPanel->setWindowTitle(QString());
        return;
    }
    PaintPanel->setWindowTitle(QStringLiteral("編集パネル"));
    // A floating panel is as tall as its tool pages and cannot be resized.
    PaintPanel->setFixedSize(PaintPanel->width(), floatingPanelHeight());
}

} // namespace korimo
