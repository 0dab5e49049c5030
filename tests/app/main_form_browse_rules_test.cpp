// The small rules of browsing: the thumbnail-size box (what applies a size, where a new
// size goes in its list), the splitters that hide a pane dragged to its minimum or keep
// the zoom panel in its bounds, and the hint over the thumbnails.
#include "main_form_fixture.h"

#include "browser/jpeg_grid.h"
#include "jpegio/plain_jpeg.h"
#include "tests/support/test_pictures.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QSplitter>
#include <QToolButton>

using namespace korimo;
using korimo::testing::MainFormTest;

namespace {

QStringList items(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// Types into the box's line as a user would, after selecting what it holds.
void typeSize(TMainForm &form, const QString &keys)
{
    QLineEdit *line = form.PictSize->lineEdit();
    line->setFocus();
    line->selectAll();
    QTest::keyClicks(line, keys);
}

TEST_F(MainFormTest, ThumbnailSizeAppliesOnEnterOrFromTheListOnly)
{
    TMainForm &form = start();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    TJpegGrid &grid = *form.ImageGrid1;
    struct Case
    {
        const char *typed;
        int size;
        QStringList list;
    };
    const Case cases[] = {
        { "100", 100, { "48", "64", "80", "96", "100", "128", "160" } },
        { "200", 200, { "48", "64", "80", "96", "100", "128", "160", "200" } },
        { "20", 32, { "32", "48", "64", "80", "96", "100", "128", "160", "200" } },
        { "999999999999", 256,
            { "32", "48", "64", "80", "96", "100", "128", "160", "200", "256" } },
    };
    for (const Case &c : cases) {
        typeSize(form, QString::fromLatin1(c.typed));
        EXPECT_NE(grid.PictSize(), c.size) << "typing alone applies nothing: " << c.typed;
        QTest::keyClick(form.PictSize->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(grid.PictSize(), c.size) << c.typed;
        EXPECT_EQ(form.PictSize->currentText(), QString::number(c.size));
        EXPECT_EQ(form.Splitter2MinSize(), c.size);
        EXPECT_EQ(items(form.PictSize), c.list) << c.typed;
        EXPECT_FALSE(form.PictSizeArmed);
    }

    // Letters never arrive; leaving the box puts back the size in use.
    typeSize(form, QStringLiteral("1x2"));
    EXPECT_EQ(form.PictSize->currentText(), QStringLiteral("12"));
    form.JpegBox->setFocus();
    EXPECT_EQ(form.PictSize->currentText(), QStringLiteral("256"));

    // A size chosen from the list applies at once; the side panel makes room for it.
    form.PictSize->showPopup();
    EXPECT_TRUE(form.PictSizeArmed);
    form.PictSize->setCurrentIndex(form.PictSize->findText(QStringLiteral("160")));
    form.PictSize->hidePopup();
    EXPECT_EQ(grid.PictSize(), 160);
    QApplication::processEvents();
    EXPECT_GE(grid.viewport()->width(), 160);
}

TEST_F(MainFormTest, PanesDraggedToTheirMinimumAreHidden)
{
    TMainForm &form = start();
    // The folder pane.
    form.Splitter3->setSizes({ 20, form.Splitter3->width() - 20 });
    emit form.Splitter3->splitterMoved(20, 1);
    EXPECT_TRUE(form.FolderPanel->isHidden());
    EXPECT_FALSE(form.M_VFolder->isChecked());
    EXPECT_FALSE(form.FolderViewBtn->isChecked());

    // The thumbnail panel: its item keeps the check until the View menu opens.
    const int width = form.Splitter2->width();
    form.Splitter2->setSizes({ 120, width - 120 });
    emit form.Splitter2->splitterMoved(120, 1);
    EXPECT_FALSE(form.ThumbPanel->isHidden()); // wider than the thumbnails (80)
    form.Splitter2->setSizes({ 60, width - 60 });
    emit form.Splitter2->splitterMoved(60, 1);
    EXPECT_TRUE(form.ThumbPanel->isHidden());
    EXPECT_FALSE(form.ThumbsViewBtn->isChecked());
    EXPECT_FALSE(form.ThumbsBtn->isEnabled());
    EXPECT_TRUE(form.M_Thumbs->isChecked());
    form.ViewMenuPopup();
    EXPECT_FALSE(form.M_Thumbs->isChecked());
    form.M_Thumbs->trigger();
    EXPECT_FALSE(form.ThumbPanel->isHidden());
    EXPECT_GT(form.ThumbPanel->width(), 80);
}

TEST_F(MainFormTest, ZoomPanelStaysWithinItsBounds)
{
    TMainForm &form = start();
    QSplitter *splitter = form.Splitter1; // grid above, zoom panel below
    const int total = splitter->height() - splitter->handleWidth();
    const int lowest = 80 + 16;
    const int highest = form.ThumbPanel->height() - TMainForm::kSplitter1MinSize;
    for (int wanted : { 30, 150, total - 10 }) {
        splitter->setSizes({ total - wanted, wanted });
        emit splitter->splitterMoved(total - wanted, 1);
        EXPECT_EQ(form.ZoomControl->height(), std::clamp(wanted, lowest, highest)) << wanted;
    }
}

TEST_F(MainFormTest, GridHintNamesTheFileOrTheMidiTitle)
{
    const test::TempDir dir;
    const Pixmap p = test::gradientPicture(16, 8);
    ASSERT_EQ(writePlainJpeg(dir.file("a.jpg"), rowsOf(p), 90), 0);
    // A standard MIDI file whose first track opens with a sequence name.
    std::vector<uint8_t> midi = { 'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r',
        'k', 0, 0, 0, 20, 0, 0xFF, 0x03, 4, 0x8B, 0xC8, 0x96, 0xBC, 0, 0xFF, 0x2F, 0 };
    midi.resize(64, 0);
    test::writeFile(dir.file("song.mid"), midi);
    writeIni("[OPTIONS]\nMEDIAPLAY=1\n");
    TMainForm &form = start(true, { QString::fromStdString(dir.path()) });
    TJpegGrid &grid = *form.ImageGrid1;
    ASSERT_EQ(grid.GetFileCount(), 2);
    QApplication::processEvents();

    const auto hintAt = [&](const QPoint &at) {
        QCursor::setPos(grid.viewport()->mapToGlobal(at));
        return form.ShowGridHint();
    };
    const QString first = hintAt(grid.CellRect(0).center());
    EXPECT_TRUE(first.startsWith(QStringLiteral("a.jpg (0 KB)\n"))) << first.toStdString();
    EXPECT_GT(first.size(), QStringLiteral("a.jpg (0 KB)\n").size()); // and the date
    EXPECT_TRUE(hintAt(grid.CellRect(1).center()).startsWith(QStringLiteral("曲名 (0 KB)\n")));
    EXPECT_TRUE(
        hintAt(QPoint(grid.viewport()->width() - 2, grid.viewport()->height() - 2)).isEmpty());
}

} // namespace
