// Renaming from the thumbnail grid: one file through the small dialog (its text and
// place, the whole name kept, never over another file), and the numbered run over the
// folder (a shifted range in place, a collision outside the run stopping everything,
// prefix-only with its question), and when the grid menu offers them.
#include "grid_folder_fixture.h"

#include "controls/value_spin.h"
#include "dialogs/multi_rename.h"
#include "dialogs/rename_dlg.h"
#include "tests/support/archive_fixtures.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace korimo;
using korimo::testing::GridFolderTest;
using korimo::testing::whenDialog;

namespace {

using RenameTest = GridFolderTest;

// With nothing selected only Rename1 is off, while RenSeq and ZipArchive need just a plain folder.
// Rename1 turns on after SetSelected without a second GridMenuPopup. Inside an archive all three
// stay off even with a cell selected.
TEST_F(RenameTest, MenuItemsFollowTheSelectionTheArchiveAndTheOption)
{
    // The stored zip holds one entry, in.jpg, so once the tree is inside z.zip the grid has a cell
    // 0 to select.
    make(QStringLiteral("a.jpg"), "a");
    test::writeFile(QFile::encodeName(path(QStringLiteral("z.zip"))).toStdString(),
        test::storedZip({ { "in.jpg", "x" } }));
    TMainForm &form = startInFolder();
    form.GridMenuPopup();
    EXPECT_FALSE(form.Rename1->isEnabled()); // nothing selected
    EXPECT_TRUE(form.RenSeq->isEnabled());
    EXPECT_TRUE(form.ZipArchive->isEnabled());
    form.ImageGrid1->SetSelected(0);
    EXPECT_TRUE(form.Rename1->isEnabled());

    // ArchDisp toggles, so the first trigger disables ZipArchive and the second restores it.
    form.ArchDisp->trigger(); // archives no longer shown: no ZIP creation
    EXPECT_FALSE(form.ZipArchive->isEnabled());
    form.ArchDisp->trigger();
    EXPECT_TRUE(form.ZipArchive->isEnabled());

    // ApplyChangeNow moves the tree at once; the grid holds in.jpg only after waitForExtraction
    // succeeds.
    form.FolderView1->SetDirectory(path(QStringLiteral("z.zip")));
    form.FolderView1->ApplyChangeNow();
    ASSERT_TRUE(waitForExtraction());
    form.ImageGrid1->SetSelected(0);
    EXPECT_FALSE(form.Rename1->isEnabled());
    EXPECT_FALSE(form.RenSeq->isEnabled());
    EXPECT_FALSE(form.ZipArchive->isEnabled());
}

TEST_F(RenameTest, RenameKeepsTheWholeNameAndNeverOverwrites)
{
    // The two dots in a.b.jpg show that only the last extension is split off ("a.b", not "a"). The
    // content "C" of c.jpg lets an overwrite be detected.
    makePicture(QStringLiteral("a.b.jpg"));
    make(QStringLiteral("c.jpg"), "C");
    TMainForm &form = startInFolder();
    TJpegGrid &grid = *form.ImageGrid1;
    // Loading a.b.jpg makes it the shown picture, so the last part can check that the view follows
    // the renamed file.
    form.LoadFile(path(QStringLiteral("a.b.jpg")));
    grid.SetSelected(0);
    const QByteArray picture = readFile(path(QStringLiteral("a.b.jpg")));

    // OK without an edit changes nothing: the text is the name less its last extension.
    whenDialog<TRenameDlg>([&](TRenameDlg &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("名前を変更"));
        EXPECT_EQ(dialog.Label1->text(), QStringLiteral("新しいファイル名を指定して下さい"));
        EXPECT_EQ(dialog.Label2->text(), QStringLiteral("※拡張子(.JPG)は変更できません"));
        EXPECT_EQ(dialog.NewName->text(), QStringLiteral("a.b"));
        // The dialog opens one cell width to the right of the selected cell's origin. With the
        // origin at (10,20) and 80-wide cells it sits at (90,20).
        EXPECT_EQ(dialog.pos(), grid.GetSelOrigin() + QPoint(grid.CellWidth(), 0));
        dialog.OKBtn->click();
    });
    // Insert on the grid opens the same dialog as Rename1.
    QTest::keyClick(&grid, Qt::Key_Insert);
    EXPECT_EQ(names(), (QStringList { "a.b.jpg", "c.jpg" }));
    EXPECT_TRUE(messages.isEmpty());

    // A name that is taken is refused and nothing is overwritten.
    grid.SetSelected(0);
    whenDialog<TRenameDlg>([](TRenameDlg &dialog) {
        dialog.NewName->setText(QStringLiteral("c"));
        dialog.OKBtn->click();
    });
    form.Rename1->trigger();
    // The message names the old file, and both files keep their bytes.
    EXPECT_EQ(messages, QStringList { QStringLiteral("[ a.b.jpg ]の名前は変更出来ませんでした") });
    EXPECT_EQ(readFile(path(QStringLiteral("c.jpg"))), "C");
    EXPECT_EQ(readFile(path(QStringLiteral("a.b.jpg"))), picture);

    // A new name with dots of its own keeps them; the shown picture follows its file.
    grid.SetSelected(0);
    whenDialog<TRenameDlg>([](TRenameDlg &dialog) {
        dialog.NewName->setText(QStringLiteral("旅.2020"));
        dialog.OKBtn->click();
    });
    form.Rename1->trigger();
    // The extension is added back after the typed text, so "旅.2020" becomes "旅.2020.jpg" with its
    // own dot kept.
    EXPECT_EQ(names(), (QStringList { "c.jpg", QStringLiteral("旅.2020.jpg") }));
    EXPECT_EQ(form.shownFileName(), path(QStringLiteral("旅.2020.jpg")));
    EXPECT_EQ(grid.SelIndex(), -1);
}

// The run img001–img004 is shifted to start at 2 inside its own range. Every target but the last
// is a name still held by the run. Contents show that no file was lost, and img004.JPG keeps its
// upper-case extension.
TEST_F(RenameTest, NumberedRunShiftsARangeInPlace)
{
    // The arg call pads to three digits, so 1 gives "img001.jpg" with content "1".
    for (int i = 1; i <= 3; ++i)
        make(QStringLiteral("img%1.jpg").arg(i, 3, 10, QLatin1Char('0')), QByteArray::number(i));
    make(QStringLiteral("img004.JPG"), "4");
    TMainForm &form = startInFolder();
    // Prefix "img", width 3 and start 1 are taken from the names in the folder.
    whenDialog<TMultiRename>([&](TMultiRename &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("連番変更"));
        EXPECT_EQ(dialog.NameList->count(), 4);
        EXPECT_EQ(dialog.Prefix->text(), QStringLiteral("img"));
        EXPECT_EQ(dialog.FigWidth->Value(), 3);
        EXPECT_EQ(dialog.StartNum->Value(), 1);
        dialog.StartNum->SetValue(2);
        dialog.RenameBtn->click();
    });
    // Ctrl+Insert on the grid opens the numbered-run dialog.
    QTest::keyClick(form.ImageGrid1, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(names(), (QStringList { "img002.jpg", "img003.jpg", "img004.jpg", "img005.JPG" }));
    // The file written with content i now holds name i-1 in the list, e.g. content "1" is in
    // img002.jpg.
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(readFile(path(names()[i - 1])), QByteArray::number(i));
    EXPECT_EQ(form.ImageGrid1->GetFileName(3), QStringLiteral("img005.JPG"));
}

// After x5.jpg is erased from the list, a1 and a2 would become x4 and x5. x5.jpg still exists
// outside the run, so the whole run is refused, and a1 is not renamed either, though x4 was free.
TEST_F(RenameTest, NumberedRunMeetingAFileOutsideItRenamesNothing)
{
    make(QStringLiteral("a1.jpg"), "1");
    make(QStringLiteral("a2.jpg"), "2");
    make(QStringLiteral("x5.jpg"), "X");
    TMainForm &form = startInFolder();
    whenDialog<TMultiRename>([](TMultiRename &dialog) {
        dialog.NameList->item(2)->setSelected(true); // x5.jpg leaves the list
        dialog.EraseBtnClick();
        dialog.Prefix->setText(QStringLiteral("x"));
        // A width of 0 writes numbers without padding: 4 gives "x4".
        dialog.FigWidth->SetValue(0);
        dialog.StartNum->SetValue(4);
        dialog.RenameBtn->click();
    });
    form.RenSeq->trigger();
    EXPECT_EQ(messages,
        QStringList { QStringLiteral("a2.jpg のファイルが変更できません（x5.jpg は既にあります）\n"
                                     "どのファイルも変更しませんでした") });
    EXPECT_EQ(names(), (QStringList { "a1.jpg", "a2.jpg", "x5.jpg" }));
    EXPECT_EQ(readFile(path(QStringLiteral("x5.jpg"))), "X");
}

// With PrefixCheck on, only the text before the digits is replaced, so IMG_0012x.jpg becomes
// NEW0012x.jpg. pic and snap have no digits and are skipped.
TEST_F(RenameTest, PrefixOnlySkipsNamesWithoutDigitsAskingUntilToldNotTo)
{
    make(QStringLiteral("IMG_0012x.jpg"), "1");
    make(QStringLiteral("pic.jpg"), "p");
    make(QStringLiteral("snap.jpg"), "s");
    TMainForm &form = startInFolder();
    whenDialog<TMultiRename>([](TMultiRename &dialog) {
        dialog.PrefixCheck->click();
        EXPECT_FALSE(dialog.StartNum->isEnabled());
        dialog.Prefix->setText(QStringLiteral("NEW"));
        dialog.RenameBtn->click();
    });
    // Answering No to whether the message is still wanted means snap.jpg is skipped without a
    // second question, so one message is expected.
    answer = maNo;
    form.RenSeq->trigger();
    EXPECT_EQ(messages,
        QStringList { QStringLiteral(
            "pic には数字部分がないのでスキップします\n今後このメッセージが必要ですか？") });
    EXPECT_EQ(names(), (QStringList { "NEW0012x.jpg", "pic.jpg", "snap.jpg" }));
}

} // namespace
