// TMultiRename's handlers: moving and removing entries, the fields prefix-only turns
// off, the preview (also of a picture that cannot be read), and the setup from a name.
#include "dialogs/multi_rename.h"

#include "controls/spin_btn.h"
#include "controls/value_spin.h"
#include "jpegio/plain_jpeg.h"
#include "tests/support/test_pictures.h"

#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace korimo;

namespace {

// Collects the list's texts top to bottom so a test can compare the whole order in one
// expectation.
QStringList entries(const TMultiRename &dialog)
{
    QStringList out;
    for (int i = 0; i < dialog.NameList->count(); ++i)
        out << dialog.NameList->item(i)->text();
    return out;
}

// Each name goes in both as the shown text and as its local 8-bit bytes from QFile::encodeName,
// which is the form FileNames() hands back.
void fill(TMultiRename &dialog, const QStringList &names)
{
    for (const QString &name : names)
        dialog.AddFile(name, QFile::encodeName(name));
}

// Clears the selection first so that only the given rows end up selected; selecting a row does not
// move the current item.
void select(TMultiRename &dialog, std::initializer_list<int> rows)
{
    dialog.NameList->clearSelection();
    for (int row : rows)
        dialog.NameList->item(row)->setSelected(true);
}

// Trace with b and c selected: Up gives b,c,a,d and then stops at the top; Down twice gives
// a,b,c,d and then a,d,b,c, and a third Down stops at the bottom.
TEST(MultiRename, EntriesMoveAsABlockAndGo)
{
    TMultiRename dialog;
    fill(dialog, { "a", "b", "c", "d" });
    // With nothing selected, both the erase button and the spin button are off.
    EXPECT_FALSE(dialog.EraseBtn->isEnabled());
    EXPECT_FALSE(dialog.SpinButton1->isEnabled());
    // NoUpdate sets the current row without touching the selection, so the current item (c) and
    // the selected block (b, c) are set independently.
    dialog.NameList->setCurrentRow(2, QItemSelectionModel::NoUpdate);
    select(dialog, { 1, 2 });
    EXPECT_TRUE(dialog.EraseBtn->isEnabled());
    EXPECT_TRUE(dialog.SpinButton1->isEnabled());

    dialog.SpinButton1UpClick();
    EXPECT_EQ(entries(dialog), (QStringList { "b", "c", "a", "d" }));
    EXPECT_EQ(dialog.NameList->currentItem()->text(), "c"); // the focus follows its entry
    dialog.SpinButton1UpClick(); // the block is at the top: nothing moves
    EXPECT_EQ(entries(dialog), (QStringList { "b", "c", "a", "d" }));
    dialog.SpinButton1DownClick();
    dialog.SpinButton1DownClick();
    EXPECT_EQ(entries(dialog), (QStringList { "a", "d", "b", "c" }));
    dialog.SpinButton1DownClick();
    EXPECT_EQ(entries(dialog), (QStringList { "a", "d", "b", "c" }));

    // Erase removes the selected b and c. Nothing is selected afterwards, which turns EraseBtn off
    // again.
    dialog.EraseBtnClick();
    EXPECT_EQ(entries(dialog), (QStringList { "a", "d" }));
    EXPECT_FALSE(dialog.EraseBtn->isEnabled());
    // FileNames returns the bytes given to AddFile, in the list's present order.
    EXPECT_EQ(dialog.FileNames(), (QList<QByteArray> { "a", "d" }));
}

// The first click disables all six number controls and their labels; the second click brings them
// back, with IncNum checked as a sample.
TEST(MultiRename, PrefixOnlyTurnsTheNumberFieldsOff)
{
    TMultiRename dialog;
    dialog.PrefixCheck->click();
    for (QWidget *w : std::initializer_list<QWidget *> { dialog.StartNum, dialog.FigWidth,
             dialog.IncNum, dialog.StartLabel, dialog.FigLabel, dialog.IncLabel })
        EXPECT_FALSE(w->isEnabled());
    dialog.PrefixCheck->click();
    EXPECT_TRUE(dialog.IncNum->isEnabled());
}

// The prefix is the name before its digits and extension. Twenty nines exceed both fields, so the
// width and the start number take their maxima, 8 and 20000. A name with no digits gives width 1
// and start 0.
TEST(MultiRename, SetupFromTheDoubleClickedNameTakesTheFieldsMaximum)
{
    TMultiRename dialog;
    fill(dialog, { "photo.jpg", QStringLiteral("旅行99999999999999999999.jpg") });
    dialog.NameList->setCurrentRow(1);
    // The double click works on the current row, so setCurrentRow picks the name to set up from.
    dialog.NameListDblClick();
    EXPECT_EQ(dialog.Prefix->text(), QStringLiteral("旅行"));
    EXPECT_EQ(dialog.FigWidth->Value(), 8);
    EXPECT_EQ(dialog.StartNum->Value(), 20000);
    dialog.NameList->setCurrentRow(0);
    dialog.NameListDblClick();
    EXPECT_EQ(dialog.Prefix->text(), QStringLiteral("photo"));
    EXPECT_EQ(dialog.FigWidth->Value(), 1);
    EXPECT_EQ(dialog.StartNum->Value(), 0);
}

// The folder holds a 64x16 JPEG, a text file named bad.jpg, and no movie.avi at all.
// writePlainJpeg reports success as 0.
TEST(MultiRename, PreviewIsCentredAndSkipsWhatCannotBeShown)
{
    QTemporaryDir dir;
    ASSERT_EQ(writePlainJpeg(QFile::encodeName(dir.filePath("wide.jpg")).toStdString(),
                  rowsOf(test::gradientPicture(64, 16)), 90),
        0);
    QFile bad(dir.filePath("bad.jpg"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a picture");
    bad.close();
    TMultiRename dialog;
    // Folder ends with a slash because the entry names are appended to it.
    dialog.Folder = dir.path() + u'/';
    fill(dialog, { "wide.jpg", "bad.jpg", "movie.avi" });
    // Turns the preview on; it then follows each change of the current row.
    dialog.PreView->click();

    dialog.NameList->setCurrentRow(0);
    EXPECT_EQ(dialog.NameLabel->text(), "wide.jpg");
    ASSERT_FALSE(dialog.Image1->isHidden());
    const int vw = dialog.ViewBox->width();
    const int vh = dialog.ViewBox->height();
    // c is the scale in percent that fits the picture with 4 pixels spare on each axis; the
    // smaller of the two wins. Example: a 200x100 box gives min(306, 600) = 306, so the image is
    // 195x48 at (3, 27).
    const int c = std::min((vw * 100 - 400) / 64, (vh * 100 - 400) / 16);
    EXPECT_EQ(dialog.Image1->geometry(),
        QRect(
            1 + (vw - 64 * c / 100) / 2, 1 + (vh - 16 * c / 100) / 2, 64 * c / 100, 16 * c / 100));

    dialog.NameList->setCurrentRow(1);
    EXPECT_EQ(dialog.NameLabel->text(), "bad.jpg");
    // A picture that cannot be read hides the image but still shows its name.
    EXPECT_TRUE(dialog.Image1->isHidden());
    dialog.NameList->setCurrentRow(2);
    EXPECT_TRUE(dialog.Image1->isHidden());
    dialog.NameList->setCurrentRow(0);
    // Turning the preview off hides the image even while a readable picture is current.
    dialog.PreView->click(); // off
    EXPECT_TRUE(dialog.Image1->isHidden());
}

} // namespace
