// Pane layout: where the thumbnail panel goes, what the View menu and the tool-bar
// buttons show and hide, and what a restart brings back.
#include "main_form_fixture.h"

#include "controls/dock_panel.h"
#include "platform/profile_file.h"

#include <QAction>
#include <QMenu>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

using namespace korimo;
using korimo::testing::MainFormTest;

TEST_F(MainFormTest, TopPlacementTakesAThirdOfTheViewHeight)
{
    // THUMBALIGN=1 is the top placement, as the thumbAlign check below confirms. The stored
    // THUMBHEIGHT of 500 is not what the test expects the panel to get.
    writeIni("[COMMON]\nTHUMBALIGN=1\nTHUMBWIDTH=240\nTHUMBHEIGHT=500\n");
    TMainForm &form = start();
    EXPECT_EQ(form.thumbAlign(), TMainForm::taTop);
    EXPECT_EQ(form.Splitter2->orientation(), Qt::Vertical);
    EXPECT_EQ(form.Splitter2->widget(0), form.ThumbPanel);
    // The panel takes a third of the splitter height, rounded down by integer division. For
    // example, a 600-pixel splitter gives a 200-pixel panel.
    EXPECT_EQ(form.ThumbPanel->height(), form.Splitter2->height() / 3);
    EXPECT_EQ(form.Splitter1->orientation(), Qt::Horizontal); // zoom panel right of grid
    EXPECT_TRUE(form.TopAlign->isChecked());
    EXPECT_FALSE(form.LeftAlign->isChecked());
}

// Top reads back as 1 and right as 2, and only top and bottom lay Splitter2 out vertically. So the
// parity of a position tells which way the splitter runs. Starting from left, the order right,
// bottom, top, left alternates a move that keeps the panel's size with a move that turns the
// splitter and resets the size to a third.
TEST_F(MainFormTest, EveryPlacementPutsThePanelOnItsSide)
{
    TMainForm &form = start();
    struct Case
    {
        QAction *action;
        Qt::Orientation orientation;
        int panelIndex;
    } cases[] = { { form.RightAlign, Qt::Horizontal, 1 }, { form.BottomAlign, Qt::Vertical, 1 },
        { form.TopAlign, Qt::Vertical, 0 }, { form.LeftAlign, Qt::Horizontal, 0 } };
    // The first case compares against the left placement, which the form is expected to start
    // with.
    int previous = TMainForm::taLeft;
    for (const Case &c : cases) {
        // These sizes are read before the trigger because the trigger resizes the splitter's
        // parts.
        const int viewWidth = form.Splitter2->width();
        const int viewHeight = form.Splitter2->height();
        const QSize before = form.ThumbPanel->size();
        c.action->trigger();
        const int position = c.action->data().toInt();
        EXPECT_EQ(form.thumbAlign(), position);
        EXPECT_EQ(form.Splitter2->orientation(), c.orientation);
        EXPECT_EQ(form.Splitter2->widget(c.panelIndex), form.ThumbPanel);
        EXPECT_TRUE(c.action->isChecked());
        // A difference in the low bit means a change between a horizontal and a vertical layout.
        // Only then is the size recomputed from the view; otherwise the old width or height
        // carries over.
        if ((previous ^ position) & 1) {
            if (position & 1)
                EXPECT_EQ(form.ThumbPanel->height(), viewHeight / 3);
            else
                EXPECT_EQ(form.ThumbPanel->width(), viewWidth / 3);
        } else if (position & 1) {
            EXPECT_EQ(form.ThumbPanel->height(), before.height()); // no turn: size kept
        } else {
            EXPECT_EQ(form.ThumbPanel->width(), before.width());
        }
        // The four placement actions act as one exclusive group: after each trigger, only the
        // triggered action is checked.
        for (QAction *other : { form.LeftAlign, form.TopAlign, form.RightAlign, form.BottomAlign })
            EXPECT_EQ(other->isChecked(), other == c.action);
        previous = position;
    }
}

TEST_F(MainFormTest, NarrowFolderPaneIsWidenedToTheSplitterMinimum)
{
    // FOLDERWIDTH=10 is below the splitter's minimum size.
    writeIni("[COMMON]\nFOLDERWIDTH=10\n");
    TMainForm &form = start();
    EXPECT_EQ(form.FolderPanel->width(), TMainForm::kSplitter3MinSize);
    // folderWidth() reports the widened value, not the 10 that was read.
    EXPECT_EQ(form.folderWidth(), TMainForm::kSplitter3MinSize);
}

TEST_F(MainFormTest, NarrowThumbnailPanelGetsRoomForOneThumbnail)
{
    // A stored width of 20 is too narrow for a single thumbnail, so the panel is widened.
    writeIni("[COMMON]\nTHUMBWIDTH=20\n");
    TMainForm &form = start();
    // The thumbnail size (80) plus 16, plus the panel's border on both sides.
    EXPECT_EQ(form.ThumbPanel->width(), 80 + 16 + 2 * TMainForm::kThumbPanelBorder);
}

// For each View item, the test checks its shortcut key, then triggers it twice. The first trigger
// flips the pane and the item's check mark together; the second brings back the starting state,
// whatever that was.
TEST_F(MainFormTest, ViewCommandsShowAndHidePanes)
{
    TMainForm &form = start();
    struct Case
    {
        QAction *item;
        QWidget *pane;
        QKeySequence key;
    } cases[] = { { form.M_VFolder, form.FolderPanel, Qt::Key_F5 },
        { form.M_Thumbs, form.ThumbPanel, Qt::Key_F6 },
        { form.M_VMask, form.PaintPanel, Qt::Key_F9 }, { form.M_VTool, form.ToolBar1, Qt::Key_F7 },
        { form.M_VStat, form.StatusBar1, Qt::Key_F8 } };
    for (const Case &c : cases) {
        EXPECT_EQ(c.item->shortcut(), c.key);
        // The panes do not all start visible, so each one is compared against its own starting
        // state.
        const bool was = c.pane->isVisible();
        c.item->trigger();
        // The object name is streamed so a failure says which item went wrong.
        EXPECT_EQ(c.pane->isVisible(), !was) << c.item->objectName().toStdString();
        EXPECT_EQ(c.item->isChecked(), !was);
        c.item->trigger();
        EXPECT_EQ(c.pane->isVisible(), was);
    }
    // After the loop every pane is back to how it started. Showing the paint panel from the menu
    // also checks its tool-bar button.
    form.M_VMask->trigger();
    EXPECT_TRUE(form.DispToolBar->isChecked());
    // Pending events are processed before the width is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(form.PaintPanel->width(), TMainForm::kPaintPanelWidth);
    // Hiding the thumbnails from the menu unchecks their view button and disables ThumbsBtn.
    form.M_Thumbs->trigger();
    EXPECT_FALSE(form.ThumbsViewBtn->isChecked());
    EXPECT_FALSE(form.ThumbsBtn->isEnabled());
}

TEST_F(MainFormTest, ToolButtonsAndMenuStayTogether)
{
    TMainForm &form = start();
    // isVisibleTo below is checked against ThumbPanel, so the result does not depend on whether
    // the window itself is on screen.
    form.ThumbsBtn->click(); // the zoom panel goes with its splitter
    EXPECT_FALSE(form.ZoomControl->isVisibleTo(form.ThumbPanel));
    EXPECT_FALSE(form.Splitter1->handle(1)->isVisibleTo(form.ThumbPanel));

    // The click lands at a point inside the button.
    QTest::mouseClick(form.ThumbsViewBtn, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_FALSE(form.ThumbsViewBtn->isChecked());
    EXPECT_FALSE(form.M_Thumbs->isChecked());
    EXPECT_FALSE(form.ThumbPanel->isVisible());
    EXPECT_FALSE(form.ThumbsBtn->isEnabled());

    form.FolderViewBtn->click();
    EXPECT_FALSE(form.M_VFolder->isChecked());
    EXPECT_FALSE(form.FolderPanel->isVisible());

    // The tool-bar button and the menu item share one state in both directions: button to menu
    // here, panel to menu after the close.
    form.DispToolBar->click();
    EXPECT_TRUE(form.M_VMask->isChecked());
    EXPECT_TRUE(form.PaintPanel->isVisible());
    // Closing the panel itself unchecks the menu item before it goes.
    form.PaintPanel->close();
    EXPECT_FALSE(form.M_VMask->isChecked());
    EXPECT_FALSE(form.DispToolBar->isChecked());
}

TEST_F(MainFormTest, ViewMenuShowsWhatIsActuallyVisible)
{
    TMainForm &form = start();
    // Panes hidden behind the menu's back, as a dragged splitter does.
    form.ThumbPanel->hide();
    form.ToolBar1->hide();
    // Before the menu opens, its item still claims the hidden pane is visible.
    EXPECT_TRUE(form.M_Thumbs->isChecked());
    // Emitting aboutToShow re-reads every pane's real visibility into the check marks.
    emit form.ViewMenu->aboutToShow();
    EXPECT_FALSE(form.M_Thumbs->isChecked());
    EXPECT_FALSE(form.M_VTool->isChecked());
    EXPECT_TRUE(form.M_VFolder->isChecked());
    EXPECT_FALSE(form.N_RealSize->isEnabled()); // the zoom is 100
}

TEST_F(MainFormTest, RestartBringsBackPanesAndSizes)
{
    {
        TMainForm &form = start();
        form.RightAlign->trigger();
        // The folder pane, the first part of Splitter3, is set to 260 pixels.
        form.Splitter3->setSizes({ 260, form.Splitter3->width() - 260 });
        // With the panel on the right it is the second part of Splitter2, so it is made 30 pixels
        // narrower than before.
        const int thumbs = form.ThumbPanel->width() - 30;
        form.Splitter2->setSizes({ form.Splitter2->width() - thumbs, thumbs });
        // The second part of Splitter1 is the zoom control, which gets 150 pixels; the restarted
        // form reads this back as ZoomControl's height.
        form.Splitter1->setSizes({ form.Splitter1->height() - 150, 150 });
        form.M_VStat->trigger();
        // Two clicks hide the zoom control and show it again, so it is visible at closing time.
        form.ThumbsBtn->click();
        form.ThumbsBtn->click();
        closeForm();
    }
    const ProfileFile ini(iniPath());
    EXPECT_EQ(ini.ReadInteger("COMMON", "FOLDERWIDTH", 0), 260);
    // 2 is the stored value of the right placement (taRight below).
    EXPECT_EQ(ini.ReadInteger("COMMON", "THUMBALIGN", 0), 2);
    EXPECT_EQ(ini.ReadInteger("COMMON", "ZOOMHEIGHT", 0), 150);
    EXPECT_FALSE(ini.ReadBool("COMMON", "STATUSBAR", true));
    // The width is taken from the file rather than computed, so the check only needs save and load
    // to agree.
    const int thumbWidth = ini.ReadInteger("COMMON", "THUMBWIDTH", 0);

    TMainForm &form = start();
    EXPECT_EQ(form.FolderPanel->width(), 260);
    EXPECT_EQ(form.thumbAlign(), TMainForm::taRight);
    EXPECT_EQ(form.Splitter2->widget(1), form.ThumbPanel);
    EXPECT_EQ(form.ThumbPanel->width(), thumbWidth);
    EXPECT_EQ(form.ZoomControl->height(), 150);
    EXPECT_FALSE(form.StatusBar1->isVisible());
    EXPECT_FALSE(form.M_VStat->isChecked());
}

TEST_F(MainFormTest, HiddenPanesKeepTheirSizesThroughARestart)
{
    // Both panes start hidden, with sizes that were never applied to a visible widget. Closing
    // must still write those sizes back unchanged.
    writeIni("[COMMON]\nFOLDER=0\nZOOMVISIBLE=0\nFOLDERWIDTH=222\nZOOMHEIGHT=99\n");
    start();
    closeForm();
    const ProfileFile ini(iniPath());
    EXPECT_EQ(ini.ReadInteger("COMMON", "FOLDERWIDTH", 0), 222);
    EXPECT_EQ(ini.ReadInteger("COMMON", "ZOOMHEIGHT", 0), 99);
    EXPECT_FALSE(ini.ReadBool("COMMON", "FOLDER", true));
    EXPECT_FALSE(ini.ReadBool("COMMON", "ZOOMVISIBLE", true));
}
