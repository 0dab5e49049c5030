// The page "編集ツール" as the user finds it: its controls with their hints, ranges and
// defaults, names for screen readers, the view's mouse modes, and the docking panel.
#include "edit_panel_fixture.h"

#include "app/accessible_names.h"
#include "controls/dock_panel.h"
#include "controls/value_edit.h"
#include "controls/value_spin.h"
#include "platform/screen_cursors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>

using namespace korimo;
using korimo::testing::EditPanelTest;

// Runs on a window with no picture loaded, so the defaults are those the page starts with.
TEST_F(EditPanelTest, PageHoldsEveryControlWithItsHintAndDefault)
{
    TMainForm &form = start(true);
    EXPECT_EQ(form.PageControl2->tabText(0), "編集ツール");
    EXPECT_EQ(form.PageControl2->currentWidget(), form.ToolBox);
    // Each widget is paired with its expected tooltip; the object name in a failure message tells
    // which one differed.
    const std::pair<QWidget *, const char *> hints[] = {
        { form.AddLayerBtn, "新しいレイヤを作成" },
        { form.MaskEditBtn, "選択レイヤの画像領域を指定" },
        { form.DeleteBtn, "選択しているレイヤーを削除" },
        { form.PenBtn, "ブラシ描画モード" },
        { form.ColorBtn, "ブラシの色" },
        { form.PenList, "ブラシの形状" },
        { form.PenSize, "ブラシの半径" },
        { form.TransValue, "ブラシの透過率指定" },
        { form.GlassSize, "ガラス幅" },
        { form.CodeSelect, "CPマスクコード" },
        { form.CodeList, "読込んだCPコード" },
        { form.UndoBtn2, "直前の操作を元に戻す" },
    };
    for (const auto &[widget, hint] : hints)
        EXPECT_EQ(widget->toolTip(), QString::fromUtf8(hint)) << widget->objectName().toStdString();
    EXPECT_EQ(form.AddLayerBtn->text(), "ﾚｲﾔ作成");
    EXPECT_EQ(form.MaskEditBtn->text(), "領域指定");
    EXPECT_TRUE(form.MaskEditBtn->isCheckable());
    EXPECT_EQ(form.DeleteBtn->text(), "ﾚｲﾔ削除");
    EXPECT_EQ(form.LayerCheck->text(), "レイヤ領域枠");
    EXPECT_EQ(form.M_Undo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));

    // One hint per mask tag, indexed by tag, so the order must follow the tag values 0 to
    // kMaskButtonCount - 1; each button also keeps its tag in the "tag" property and has an icon.
    const char *const maskHints[] = { "CPマスク", "FLマスク", "Q0マスク", "RGB反転", "RGB交換",
        "左右反転", "上下反転", "Winマスク", "横ガラス", "縦ガラス", "モザイク", "砂嵐", "エンボス",
        "ぼかし", "シャープ", "縦波", "横波" };
    for (int tag = 0; tag < kMaskButtonCount; ++tag) {
        EXPECT_EQ(form.MaskButtons[size_t(tag)]->toolTip(), QString::fromUtf8(maskHints[tag]));
        EXPECT_EQ(form.MaskButtons[size_t(tag)]->property("tag").toInt(), tag);
        EXPECT_FALSE(form.MaskButtons[size_t(tag)]->icon().isNull());
    }
    EXPECT_EQ(form.MaskButtons[mtCPMask]->objectName(), "CPMaskBtn");

    // PenList holds the three brush shapes in order, and the pen button shows the current shape as
    // its text.
    QStringList shapes;
    for (int i = 0; i < form.PenList->count(); ++i)
        shapes << form.PenList->itemText(i);
    EXPECT_EQ(shapes, QStringList({ "●", "■", "∽" }));
    EXPECT_EQ(form.PenBtn->text(), "●");
    EXPECT_EQ(form.brushColour(), 0xFFFF00u); // cyan
    EXPECT_EQ(form.PenSize->Min(), 4);
    EXPECT_EQ(form.PenSize->Max(), 32);
    EXPECT_EQ(form.PenSize->Value(), 16);
    EXPECT_EQ(form.TransValue->minimum(), 0);
    EXPECT_EQ(form.TransValue->maximum(), 100);
    EXPECT_EQ(form.TransValue->value(), 20);
    EXPECT_EQ(form.TransValue->pageStep(), 5);
    // The label follows TransValue's value as a percentage.
    EXPECT_EQ(form.TransParent->text(), "透過率: 20%");
    EXPECT_EQ(form.GlassSize->Min(), 2);
    EXPECT_EQ(form.GlassSize->Max(), 32);
    EXPECT_EQ(form.GlassSize->Value(), 8);
    EXPECT_EQ(form.LayerList->count(), 1);
    // The blink interval is in milliseconds, QTimer's unit.
    EXPECT_EQ(form.BlinkTimer->interval(), 800);
    // Nothing to edit yet.
    EXPECT_FALSE(form.AddLayerBtn->isEnabled());
    EXPECT_FALSE(form.PenBtn->isEnabled());
}

// Walks every child widget of the panel and requires an accessible name on each control: buttons,
// sliders, combo boxes, item views, bevel labels and value spins.
TEST_F(EditPanelTest, EveryControlOfThePanelHasAnAccessibleName)
{
    TMainForm &form = start(true);
    const QList<QWidget *> widgets = form.PaintPanel->findChildren<QWidget *>();
    int named = 0;
    for (const QWidget *w : widgets) {
        const bool control = qobject_cast<const QAbstractButton *>(w)
            || qobject_cast<const QAbstractSlider *>(w) || qobject_cast<const QComboBox *>(w)
            || qobject_cast<const QAbstractItemView *>(w) || qobject_cast<const TBevelLabel *>(w)
            || qobject_cast<const TValueSpin *>(w);
        // Qt's own parts of a list or a combo box (scroll bars, drop-down list) are named
        // by Qt.
        const bool part = qobject_cast<const QScrollBar *>(w)
            || QByteArray(w->metaObject()->className()) == "QComboBoxListView";
        // Widgets whose object name starts with "qt_" are Qt's own children and are skipped with
        // the other parts.
        if (!control || part || w->objectName().startsWith("qt_"))
            continue;
        EXPECT_FALSE(w->accessibleName().isEmpty())
            << w->metaObject()->className() << " " << w->objectName().toStdString();
        ++named;
    }
    // Over 30 controls must have been checked, so a filter that skipped everything would fail
    // here.
    EXPECT_GT(named, 30);
    EXPECT_EQ(form.MaskButtons[mtFLMask]->accessibleName(), "FLマスク");
    EXPECT_EQ(form.PenBtn->accessibleName(), "ブラシ描画モード");
    // For a value spin the name sits on its inner edit.
    EXPECT_EQ(form.GlassSize->Edit()->accessibleName(), "ガラス幅");
}

TEST_F(EditPanelTest, EachMouseModeSetsTheViewAsItsTableSays)
{
    TMainForm &form = openPicture();
    struct Expected
    {
        TMainForm::EditMouseMode mode;
        bool autoBand;
        TBandType band;
        int cursor;
        QMenu *popup;
    };
    // Compares the mouse mode, the view's band settings, its default cursor and the active pop-up
    // with one row; cursor 0 means the arrow, any other value goes to screenCursor.
    auto check = [&](const char *what, const Expected &e) {
        SCOPED_TRACE(what);
        EXPECT_EQ(form.mouseMode(), e.mode);
        EXPECT_EQ(form.JpegBox->AutoBand(), e.autoBand);
        EXPECT_EQ(form.JpegBox->BandType(), e.band);
        const QCursor expected = e.cursor == 0 ? QCursor(Qt::ArrowCursor) : screenCursor(e.cursor);
        EXPECT_TRUE(form.JpegBox->DefaultCursor() == expected);
        EXPECT_EQ(form.ActivePopup, e.popup);
    };
    using M = TMainForm::EditMouseMode;
    check("selection", { M::Selection, true, btRect, 0, form.ViewPopup });
    // The pen toggles brush mode: the view stops dragging bands and the band becomes an ellipse
    // for the round shape.
    QTest::mouseClick(form.PenBtn, Qt::LeftButton);
    check("brush", { M::Brush, false, btEllipse, crBrush, form.ViewPopup });
    // PenListChange is called directly after setting the index; shape 1 turns the brush's band
    // into a rectangle.
    form.PenList->setCurrentIndex(1);
    form.PenListChange();
    EXPECT_EQ(form.PenBtn->text(), "■");
    check("square brush", { M::Brush, false, btRect, crBrush, form.ViewPopup });
    QTest::mouseClick(form.PenBtn, Qt::LeftButton);
    check("brush lifted", { M::Selection, true, btRect, 0, form.ViewPopup });

    // The round shape is restored first, so the region brush that a new layer starts with has an
    // elliptic band.
    form.PenList->setCurrentIndex(0);
    form.PenListChange();
    click(form.AddLayerBtn);
    check("region brush", { M::RegionBrush, false, btEllipse, crPenMask, form.LayerPopup });
    form.P_BandSet->trigger();
    check("region band", { M::Selection, true, btRect, crBandMask, form.LayerPopup });
    // The band of the region stays a rectangle whatever the brush's shape.
    form.PenList->setCurrentIndex(2);
    form.PenListChange();
    EXPECT_EQ(form.JpegBox->BandType(), btRect);
    // Back on the region brush with shape 2 chosen, the band is an ellipse again.
    form.P_DragSet->trigger();
    check("region smudge brush", { M::RegionBrush, false, btEllipse, crPenMask, form.LayerPopup });
    // Unchecking MaskEditBtn returns to selection with the arrow cursor and the view pop-up.
    click(form.MaskEditBtn);
    check("region mode left", { M::Selection, true, btRect, 0, form.ViewPopup });
}

TEST_F(EditPanelTest, FloatingPanelIsAsTallAsItsPagesAndNamed)
{
    TMainForm &form = openPicture();
    EXPECT_TRUE(form.PaintPanel->windowTitle().isEmpty());
    // Floating, the panel gets a title and a fixed height between its pages' size hint and the
    // screen's available height; docked again it loses both and sits on the right.
    form.PaintPanel->setFloating(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(form.PaintPanel->windowTitle(), "編集パネル");
    EXPECT_GE(form.PaintPanel->height(), form.PageControl2->sizeHint().height());
    EXPECT_LE(form.PaintPanel->height(), form.PaintPanel->screen()->availableGeometry().height());
    // No sizing border: the floating panel keeps its size.
    EXPECT_EQ(form.PaintPanel->minimumHeight(), form.PaintPanel->maximumHeight());

    form.PaintPanel->setFloating(false);
    QCoreApplication::processEvents();
    EXPECT_TRUE(form.PaintPanel->windowTitle().isEmpty());
    EXPECT_NE(form.PaintPanel->minimumHeight(), form.PaintPanel->maximumHeight());
    EXPECT_EQ(form.dockWidgetArea(form.PaintPanel), Qt::RightDockWidgetArea);
}

TEST_F(EditPanelTest, MosaicOptionsComeFromTheSettingsFile)
{
    // Each case pairs a settings file's contents with the expected fixed-mosaic option and mosaic
    // size; the empty file gives false and 16, and sizes 40 and 2 come back as 32 and 8.
    const struct
    {
        QByteArray ini;
        bool fixed;
        int size;
    } cases[] = {
        { "", false, 16 },
        { "[OPTIONS]\nVARMOSAIC=1\nMOSAICSIZE=12\n", true, 12 },
        { "[OPTIONS]\nMOSAICSIZE=40\n", false, 32 },
        { "[OPTIONS]\nMOSAICSIZE=2\n", false, 8 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ini.toStdString());
        // The file is written before start(false) so the new window reads it, and m_form.reset()
        // destroys the window so the next case starts fresh.
        writeIni(c.ini);
        TMainForm &form = start(false);
        EXPECT_EQ(form.Preference->FixedMosaic->isChecked(), c.fixed);
        EXPECT_EQ(form.Preference->MosaicSize->Value(), c.size);
        m_form.reset();
    }
}
