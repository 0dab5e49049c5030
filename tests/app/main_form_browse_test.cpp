// The grid in the main window: the folder it shows at start, stepping through it from
// the view (a file that fails to load included), save and step, the keys and clicks that
// open a file, and the grid's settings and placements.
#include "main_form_fixture.h"

#include "browser/jpeg_grid.h"
#include "jpegio/plain_jpeg.h"
#include "platform/message_boxes.h"
#include "tests/support/test_pictures.h"

#include <QAction>
#include <QScrollBar>

using namespace korimo;
using korimo::testing::MainFormTest;

namespace {

class BrowseTest : public MainFormTest
{
protected:
    void TearDown() override { ActiveFilter = m_savedFilter; }

    // Pictures of distinct widths (8 + 4 × their place) in a folder of their own; names
    // listed in broken are not pictures at all.
    void makePictures(const QStringList &names, const QStringList &broken = {})
    {
        for (int i = 0; i < names.size(); ++i) {
            const std::string path = QFile::encodeName(picture(names[i])).toStdString();
            if (broken.contains(names[i])) {
                test::writeFile(path, { 'b', 'a', 'd' });
                continue;
            }
            const Pixmap p = test::gradientPicture(8 + 4 * i, 8);
            ASSERT_EQ(writePlainJpeg(path, rowsOf(p), 90), 0);
        }
    }
    QString picture(const QString &name) const { return m_pictures.filePath(name); }
    QString folder() const { return m_pictures.path() + u'/'; }
    int shownWidth() const { return m_form->Document ? m_form->BasePixels.Width : -1; }

    QTemporaryDir m_pictures;
    std::string m_savedFilter = ActiveFilter;
    QStringList messages;
    ScopedMessageAnswerer answerer { [this](const MessageRequest &r) {
        messages << r.text;
        return true;
    } };
};

TEST_F(BrowseTest, StepsThroughTheFolderOfTheCommandLineFile)
{
    makePictures({ "a.jpg", "b.jpg", "c.jpg", "d.jpg" }, { "c.jpg" });
    TMainForm &form = start(true, { picture("b.jpg") });
    TJpegGrid &grid = *form.ImageGrid1;
    EXPECT_EQ(grid.GetDirectory(), folder());
    EXPECT_EQ(grid.SelIndex(), 1);
    EXPECT_EQ(form.MoveImage->value(), 1);

    form.P_PrevClick();
    EXPECT_EQ(form.shownFileName(), picture("a.jpg"));
    EXPECT_EQ(shownWidth(), 8);
    form.P_PrevClick(); // already the first: nothing happens
    EXPECT_EQ(grid.SelIndex(), 0);

    form.P_NextClick();
    form.P_NextClick(); // c.jpg cannot be read: the message, and b stays in the view
    EXPECT_EQ(grid.SelIndex(), 2);
    EXPECT_EQ(messages,
        QStringList(picture("c.jpg") + QStringLiteral("\nファイルの読込みに失敗しました")));
    EXPECT_EQ(shownWidth(), 12);
    form.P_NextClick(); // and the next step goes on from c
    EXPECT_EQ(form.shownFileName(), picture("d.jpg"));
    EXPECT_EQ(shownWidth(), 20);
    EXPECT_EQ(form.MoveImage->value(), 3);

    form.MoveImage->triggerAction(QAbstractSlider::SliderSingleStepSub); // the stepper
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid.SelIndex() == 2; }));
    EXPECT_EQ(messages.size(), 2); // c.jpg again
    form.P_NextClick();

    form.ViewPopupPopup();
    EXPECT_FALSE(form.P_Next->isEnabled());
    EXPECT_TRUE(form.P_Prev->isEnabled());
    form.P_NextClick(); // past the last file: nothing happens
    EXPECT_EQ(form.shownFileName(), picture("d.jpg"));
    EXPECT_EQ(messages.size(), 2);
}

TEST_F(BrowseTest, SaveAndStepGoesOnFromTheFileThatWasSaved)
{
    makePictures({ "a.jpg", "m.jpeg", "n.jpg" });
    TMainForm &form = start(true, { picture("a.jpg") });
    TJpegGrid &grid = *form.ImageGrid1;
    form.Modified = true;
    form.ViewPopupPopup();
    EXPECT_TRUE(form.N_SaveNext->isEnabled());
    form.N_SaveNextClick(); // saved over a.jpg, then on to m.jpeg
    EXPECT_FALSE(form.IsModified());
    EXPECT_EQ(form.shownFileName(), picture("m.jpeg"));

    // Saving m.jpeg writes m.jpg beside it, which the grid lists at once; the step still
    // starts from m.jpeg rather than from the top of the list.
    form.Modified = true;
    form.N_SaveNextClick();
    EXPECT_TRUE(QFileInfo::exists(picture("m.jpg")));
    EXPECT_EQ(grid.GetFileCount(), 4);
    EXPECT_EQ(form.shownFileName(), picture("m.jpg"));
    EXPECT_EQ(grid.SelIndex(), 2);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(BrowseTest, KeysAndClicksOpenFiles)
{
    makePictures({ "a.jpg", "b.jpg", "c.jpg" });
    TMainForm &form = start(true, { picture("a.jpg") });
    TJpegGrid &grid = *form.ImageGrid1;
    QTest::keyClick(form.JpegBox, Qt::Key_Space);
    EXPECT_EQ(form.shownFileName(), picture("b.jpg"));
    QTest::keyClick(form.JpegBox, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(form.shownFileName(), picture("c.jpg"));
    QTest::keyClick(form.JpegBox, Qt::Key_Backspace);
    EXPECT_EQ(form.shownFileName(), picture("b.jpg"));

    grid.SetSelected(0); // selecting alone opens nothing
    EXPECT_EQ(form.shownFileName(), picture("b.jpg"));
    QTest::keyClick(&grid, Qt::Key_Return);
    EXPECT_EQ(form.shownFileName(), picture("a.jpg"));

    const QPoint third = grid.CellRect(2).center();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, third);
    EXPECT_EQ(form.shownFileName(), picture("a.jpg")); // a double click opens
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, third);
    EXPECT_EQ(form.shownFileName(), picture("c.jpg"));
}

TEST_F(BrowseTest, SingleClickOptionOpensOnAClick)
{
    makePictures({ "a.jpg", "b.jpg" });
    writeIni("[OPTIONS]\r\nSINGLCLICK=1\r\n");
    TMainForm &form = start(true, { picture("a.jpg") });
    QTest::mouseClick(
        form.ImageGrid1->viewport(), Qt::LeftButton, {}, form.ImageGrid1->CellRect(1).center());
    EXPECT_EQ(form.shownFileName(), picture("b.jpg"));
}

TEST_F(BrowseTest, GridTakesItsSettingsAndEveryPlacement)
{
    makePictures({ "a.jpg" });
    writeIni(("[COMMON]\r\nTHUMBSIZE=\"128\"\r\nTHUMBSORT=4\r\nSTARTUP=\"" + folder()
        + "\"\r\nLASTOPENFILE=\"" + picture("a.jpg") + "\"\r\n")
                 .toUtf8());
    TMainForm &form = start(true);
    TJpegGrid &grid = *form.ImageGrid1;
    EXPECT_EQ(grid.PictSize(), 128);
    EXPECT_EQ(grid.GetSortType(), 4);
    EXPECT_EQ(grid.GetDirectory(), folder()); // the start folder; the last file is not opened
    EXPECT_FALSE(form.Document);
    for (int align : { 1, 2, 3, 0 }) {
        form.SetThumbAlign(align);
        QApplication::processEvents();
        EXPECT_TRUE(grid.isVisible()) << align;
        EXPECT_TRUE(form.ThumbPanel->isAncestorOf(&grid));
        EXPECT_GE(grid.Columns(), 1);
        EXPECT_GT(grid.viewport()->height(), 0) << align;
    }
}

} // namespace
