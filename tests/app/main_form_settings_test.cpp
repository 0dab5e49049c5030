// Start-up from the settings file and writing it back.
#include "main_form_fixture.h"

#include "platform/message_boxes.h"
#include "platform/profile_file.h"
#include "platform/screen_cursors.h"

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

using namespace korimo;
using korimo::testing::MainFormTest;

namespace {

// Lists the keys WriteSettings leaves in [COMMON], in the order ReadSectionKeys returns them. A
// key such as OLDKEY that is not listed has been dropped.
const QStringList kCommonKeys { "FOLDER", "THUMBNAIL", "TOOLBAR", "STATUSBAR", "LAYERBOUNDS",
    "ZOOMSIZE", "STARTUP", "THUMBSORT", "THUMBSIZE", "FOLDERWIDTH", "LASTOPENFILE", "THUMBALIGN",
    "THUMBWIDTH", "THUMBHEIGHT", "ZOOMWIDTH", "ZOOMHEIGHT", "ZOOMVISIBLE" };

} // namespace

TEST_F(MainFormTest, FirstStartShowsEveryPaneWithTheDefaults)
{
    // No settings file is written here, so every value comes from the defaults.
    TMainForm &form = start();
    EXPECT_EQ(form.windowTitle(), "JPEG Korimo v0.7.8");
    EXPECT_TRUE(form.FolderPanel->isVisible());
    EXPECT_TRUE(form.ThumbPanel->isVisible());
    EXPECT_TRUE(form.ToolBar1->isVisible());
    EXPECT_TRUE(form.StatusBar1->isVisible());
    EXPECT_TRUE(form.ZoomControl->isVisible());
    EXPECT_FALSE(form.PaintPanel->isVisible());
    // The thumbnail panel: left of the view, 240 wide.
    EXPECT_EQ(form.thumbAlign(), TMainForm::taLeft);
    EXPECT_EQ(form.Splitter2->orientation(), Qt::Horizontal);
    EXPECT_EQ(form.Splitter2->widget(0), form.ThumbPanel);
    EXPECT_EQ(form.ThumbPanel->width(), 240);
    EXPECT_EQ(form.FolderPanel->width(), 185);
    EXPECT_TRUE(form.LeftAlign->isChecked());
    EXPECT_EQ(form.PictSize->currentText(), "80");
    EXPECT_EQ(form.thumbSize(), 80);
    // The splitter's minimum follows the thumbnail size: 80 for the default.
    EXPECT_EQ(form.Splitter2MinSize(), 80);
    EXPECT_EQ(form.thumbSort(), 1);
    EXPECT_TRUE(form.SortByName1->isChecked());
    EXPECT_EQ(form.currentZoom(), 100);
    EXPECT_TRUE(form.ThumbsViewBtn->isChecked());
    EXPECT_TRUE(form.ThumbsBtn->isChecked());
    EXPECT_TRUE(form.FolderViewBtn->isChecked());
    EXPECT_FALSE(form.DispToolBar->isChecked());
    // The three painting cursors are registered during start-up.
    for (int cursor : { crBrush, crPenMask, crBandMask })
        EXPECT_TRUE(isScreenCursorRegistered(cursor)) << cursor;
}

TEST_F(MainFormTest, StartFolderGoesIntoTheCaption)
{
    // With no file opened, the STARTUP folder is shown in parentheses in the caption.
    writeIni("[COMMON]\nSTARTUP=\"/home/photos/\"\n");
    EXPECT_EQ(start(false).windowTitle(), "JPEG Korimo v0.7.8 (/home/photos/)");
}

TEST_F(MainFormTest, CommandLineFileIsOpenedAtStart)
{
    // A BMP is used for the command-line file, and BMPDISP=1 is written alongside it in [OPTIONS].
    writeIni("[COMMON]\nSTARTUP=\"/home/photos/\"\nLASTOPENFILE=\"/home/photos/last.jpg\"\n"
             "[OPTIONS]\nBMPDISP=1\n");
    const QString given = m_dir.filePath(QStringLiteral("given.bmp"));
    QImage picture(9, 7, QImage::Format_RGB888);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(given, "BMP"));
    // Only the first argument is opened; "/tmp/ignored.jpg" is not used.
    TMainForm &form = start(false, { given, "/tmp/ignored.jpg" });
    EXPECT_EQ(form.StartFile, given);
    // LastOpenFile keeps the stored name even though another file was opened.
    EXPECT_EQ(form.LastOpenFile, "/home/photos/last.jpg");
    EXPECT_EQ(form.windowTitle(), "JPEG Korimo v0.7.8 (" + given + ")"); // the opened file
    // The width 9 comes from the 9×7 BMP written above.
    EXPECT_EQ(form.JpegBox->GetImageWidth(), 9);
}

TEST_F(MainFormTest, UnknownSortOrderIsKeptAndShownAsByName)
{
    // 7 matches no sort item. It is kept and written back unchanged, while the by-name item is
    // shown checked. Choosing SortBySmall replaces it with 4.
    writeIni("[COMMON]\nTHUMBSORT=7\n");
    TMainForm &form = start(false);
    EXPECT_EQ(form.thumbSort(), 7);
    EXPECT_TRUE(form.SortByName1->isChecked());
    form.WriteSettings();
    EXPECT_EQ(ProfileFile(iniPath()).ReadInteger("COMMON", "THUMBSORT", 0), 7);

    form.SortBySmall->trigger();
    EXPECT_EQ(form.thumbSort(), 4);
    EXPECT_FALSE(form.SortByName1->isChecked());
}

TEST_F(MainFormTest, ThumbnailSizeTextIsAppliedWithinLimits)
{
    // Each row gives the stored text, the size applied, the combo text shown and that text's index
    // among the items.
    struct Case
    {
        const char *stored;
        int size;
        const char *text;
        int index; // where the size stands among the items
    } cases[] = { { "100", 100, "100", 4 }, { "20", 32, "32", 0 }, { "999", 256, "256", 6 },
        { "64", 64, "64", 1 }, { "abc", 80, "80", 2 }, { "", 80, "80", 2 } };
    for (const Case &c : cases) {
        writeIni("[COMMON]\nTHUMBSIZE=\"" + QByteArray(c.stored) + "\"\n");
        TMainForm &form = start(false);
        EXPECT_EQ(form.thumbSize(), c.size) << c.stored;
        EXPECT_EQ(form.Splitter2MinSize(), c.size) << c.stored;
        EXPECT_EQ(form.PictSize->currentText(), c.text) << c.stored;
        EXPECT_EQ(form.PictSize->findText(c.text), c.index) << c.stored;
        // Applying the stored size at start leaves PictSizeArmed false.
        EXPECT_FALSE(form.PictSizeArmed);
    }
}

TEST_F(MainFormTest, WritingTwiceGivesTheSameSectionWithoutOldKeys)
{
    // FOLDERWIDTH is stored in hex; 0x50 reads back as 80 after the write. OLDKEY is not in
    // kCommonKeys and must be gone.
    writeIni("[OPTIONS]\nKEEPZOOM=1\n[COMMON]\nOLDKEY=5\nFOLDER=0\nFOLDERWIDTH=0x50\n");
    TMainForm &form = start(false);
    form.WriteSettings();
    const QByteArray first = readFile(iniPath());
    // A second write must give byte-identical content.
    form.WriteSettings();
    EXPECT_EQ(readFile(iniPath()), first);

    const ProfileFile ini(iniPath());
    EXPECT_EQ(ini.ReadSectionKeys("COMMON"), kCommonKeys);
    EXPECT_FALSE(ini.ReadBool("COMMON", "FOLDER", true));
    EXPECT_EQ(ini.ReadInteger("COMMON", "FOLDERWIDTH", 0), 80);
    // Sections of the Preferences dialog stay as they are.
    EXPECT_TRUE(ini.ReadBool("OPTIONS", "KEEPZOOM", false));
}

TEST_F(MainFormTest, CodeListIsLoadedSortedAndSavedWithCrLf)
{
    // The list mixes CRLF and LF line ends and has a blank line. It loads as alpha, QUIVAR, ZULU,
    // sorted without regard to case, with the blank dropped and nothing selected.
    writeFile(codeListFilePath(base()), "ZULU\r\nalpha\r\n\r\nQUIVAR\n");
    TMainForm &form = start(false);
    QStringList items;
    for (int i = 0; i < form.CodeSelect->count(); ++i)
        items << form.CodeSelect->itemText(i);
    EXPECT_EQ(items, (QStringList { "alpha", "QUIVAR", "ZULU" }));
    EXPECT_TRUE(form.CodeSelect->currentText().isEmpty());

    // MIKE, added after loading, is written last without re-sorting, and every line, the last
    // included, ends in CRLF.
    form.CodeSelect->addItem("MIKE");
    form.WriteSettings();
    EXPECT_EQ(readFile(codeListFilePath(base())), "alpha\r\nQUIVAR\r\nZULU\r\nMIKE\r\n");
}

TEST_F(MainFormTest, MissingCodeListLeavesTheBoxEmpty)
{
    TMainForm &form = start(false);
    EXPECT_EQ(form.CodeSelect->count(), 0);
    form.WriteSettings();
    // Writing settings creates the list file even when none existed at start.
    EXPECT_TRUE(QFile::exists(codeListFilePath(base())));
}

TEST_F(MainFormTest, FailedWriteIsReported)
{
    TMainForm &form = start(false);
    // A file where the settings file should go: neither the file nor the list can be
    // written.
    ASSERT_TRUE(QDir().mkpath(iniPath()));
    std::vector<MessageRequest> shown;
    ScopedMessageAnswerer answer([&](const MessageRequest &r) {
        shown.push_back(r);
        return false;
    });
    form.WriteSettings();
    // Both writes fail, yet only one message, naming the settings file, is shown.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, iniPath() + QStringLiteral("\n設定ファイルに書込めませんでした"));
}
