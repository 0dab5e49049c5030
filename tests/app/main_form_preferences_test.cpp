// The Preferences dialog in the main window: "設定(&S)..." opens it, OK hands every option
// to the parts that use it at once, Cancel takes the changes back, and its sections of the
// settings file are written only in a run where OK was pressed.
#include "main_form_fixture.h"

#include "archive/core/archive_file.h"
#include "browser/folder_tree.h"
#include "browser/jpeg_grid.h"
#include "controls/radio_group.h"
#include "controls/value_edit.h"
#include "controls/value_spin.h"
#include "jpegio/plain_jpeg.h"
#include "platform/file_dialogs.h"
#include "platform/message_boxes.h"
#include "platform/profile_file.h"
#include "slideshow/slide_show.h"
#include "tests/support/archive_fixtures.h"
#include "tests/support/test_pictures.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTimer>
#include <QToolTip>

#include <functional>

using namespace korimo;
using korimo::testing::MainFormTest;

namespace {

// Every key of the three sections away from its default.
const QByteArray kEveryKey = "[SLIDESHOW]\nSTYLE=1\nBACKGROUND=4210752\nSHOWFILE=1\nLOOP=1\n"
                             "FITNESS=2\nMANUALSTEP=1\nTIME=1500\nDISPSEQ=3\nPLAYBGM=0\n"
                             "[OPTIONS]\nLASTOPENED=0\nLASTDISPLAY=1\nINITFOLDER=\"/nowhere\"\n"
                             "SINGLCLICK=1\nKEEPZOOM=1\nBMPDISP=1\nMEDIAPLAY=1\nSAVECONFIRM=1\n"
                             "VARMOSAIC=1\nMOSAICSIZE=20\nTHUMBHINT=0\n"
                             "[ZIPLZH]\nPROGRESS=1\nOVERWRITE=0\nZIPDISPLAY=0\n"
                             "ZIPPASSWD=\"\"a b\",c\"\nZIPFILES=\".cbz\"\n";

class PreferencesTest : public MainFormTest
{
protected:
    // ActiveFilter is global, and OK on the bitmap option changes it. TearDown puts back the value
    // captured when the fixture was built, so later tests start with the same filter.
    void TearDown() override { ActiveFilter = m_savedFilter; }

    QString file(const char *name) const { return m_dir.filePath(name); }
    void writePicture(const char *name) const
    {
        // The ASSERT in this helper returns only from the helper; the calling test continues.
        ASSERT_EQ(writePlainJpeg(QFile::encodeName(file(name)).toStdString(),
                      rowsOf(test::gradientPicture(24, 16)), 90),
            0);
    }
    void writeBitmap(const char *name) const
    {
        // The bitmap is 9 pixels wide, which is how later checks tell it was opened.
        QImage bitmap(9, 7, QImage::Format_RGB888);
        bitmap.fill(Qt::darkCyan);
        ASSERT_TRUE(bitmap.save(file(name), "BMP"));
    }
    QStringList gridFiles() const
    {
        QStringList names;
        // The names are collected in the grid's own order, so comparisons also check sorting.
        for (int i = 0; i < m_form->ImageGrid1->GetFileCount(); ++i)
            names << m_form->ImageGrid1->GetFileName(i);
        return names;
    }

    std::string m_savedFilter = ActiveFilter;
};

TEST_F(PreferencesTest, ClosingWithoutConfirmingWritesNoneOfItsSections)
{
    start(false);
    closeForm();
    ProfileFile fresh(iniPath());
    // Closing always writes COMMON but none of the dialog's sections, and no music list file.
    EXPECT_TRUE(fresh.SectionExists("COMMON"));
    for (const char *section : { "SLIDESHOW", "OPTIONS", "ZIPLZH" })
        EXPECT_FALSE(fresh.SectionExists(section)) << section;
    EXPECT_FALSE(QFile::exists(bgmListFilePath(base())));

    // Sections already there stay as they are, damaged values included, also when the
    // dialog was opened and cancelled.
    writeIni("[OPTIONS]\nMOSAICSIZE=0\nOLDKEY=1\n[SLIDESHOW]\nTIME=-5\n");
    writeFile(bgmListFilePath(base()), "/m/a.wav\n");
    TMainForm &form = start(false);
    // A stored MOSAICSIZE of 0 is shown as 8 in the dialog, while the file keeps the 0 below.
    EXPECT_EQ(form.Preference->MosaicSize->Value(), 8);
    // The last argument chooses OK (true) or Cancel (false).
    runSetup(
        form, [](TPreference &d) { d.BmpDisp->setChecked(true); }, false);
    closeForm();
    const ProfileFile kept(iniPath());
    // The section keeps its unknown key and its key order exactly as read.
    EXPECT_EQ(kept.ReadSectionKeys("OPTIONS"), (QStringList { "MOSAICSIZE", "OLDKEY" }));
    EXPECT_EQ(kept.ReadInteger("OPTIONS", "MOSAICSIZE", 16), 0);
    EXPECT_EQ(kept.ReadInteger("SLIDESHOW", "TIME", 100), -5);
    EXPECT_EQ(readFile(bgmListFilePath(base())), "/m/a.wav\n");
}

TEST_F(PreferencesTest, OkWithoutChangesWritesEveryKeyAsItWasRead)
{
    writeIni(kEveryKey);
    writeFile(bgmListFilePath(base()), "/m/a.wav\r\n/m/b c.mid\r\n");
    // Values read straight from the file are the reference, both for the dialog and for what the
    // closing run writes.
    const PreferenceSettings before
        = ReadPreferenceSettings(ProfileFile(iniPath()), bgmListFilePath(base()));
    TMainForm &form = start(false);
    EXPECT_EQ(form.Preference->Values(), before);
    runSetup(
        form, [](TPreference &) {}, true);
    EXPECT_TRUE(form.Preference->Confirmed);
    closeForm();

    const ProfileFile after(iniPath());
    EXPECT_EQ(ReadPreferenceSettings(after, bgmListFilePath(base())), before);
    // Each section is written with every key, in a fixed order.
    EXPECT_EQ(after.ReadSectionKeys("SLIDESHOW"),
        (QStringList { "STYLE", "BACKGROUND", "SHOWFILE", "LOOP", "FITNESS", "MANUALSTEP", "TIME",
            "DISPSEQ", "PLAYBGM" }));
    EXPECT_EQ(after.ReadSectionKeys("OPTIONS"),
        (QStringList { "LASTOPENED", "LASTDISPLAY", "INITFOLDER", "SINGLCLICK", "KEEPZOOM",
            "BMPDISP", "MEDIAPLAY", "SAVECONFIRM", "VARMOSAIC", "MOSAICSIZE", "THUMBHINT" }));
    EXPECT_EQ(after.ReadSectionKeys("ZIPLZH"),
        (QStringList { "PROGRESS", "OVERWRITE", "ZIPDISPLAY", "ZIPPASSWD", "ZIPFILES" }));
    // The list file keeps its CRLF line ends and the file name with a space.
    EXPECT_EQ(readFile(bgmListFilePath(base())), "/m/a.wav\r\n/m/b c.mid\r\n");
}

TEST_F(PreferencesTest, CancelLeavesTheOptionsAndShowsTheOldValuesNextTime)
{
    writePicture("a.jpg");
    writeBitmap("b.bmp");
    TMainForm &form = start(true, { file("a.jpg") });
    const PreferenceSettings before = form.Preference->Values();
    runSetup(
        form,
        [](TPreference &d) {
            d.BmpDisp->setChecked(true);
            d.ZoomKeep->setChecked(true);
            d.ManualStep->click();
            d.ZipPass->setText("new");
            d.SpeedButton2->click();
            d.LastOpen->click();
            d.InitFolder->setText("/tmp");
            d.PageControl1->setCurrentIndex(2);
        },
        false);
    // Every edit made before Cancel is taken back, including the password added with SpeedButton2
    // and the page switch.
    EXPECT_EQ(form.Preference->Values(), before);
    EXPECT_FALSE(form.Preference->Confirmed);
    // The bitmap b.bmp is still kept out of the grid.
    EXPECT_EQ(gridFiles(), QStringList { "a.jpg" });
    EXPECT_FALSE(form.JpegBox->KeepZoom());
    EXPECT_FALSE(form.SlideShow1->ShowManual);
    EXPECT_FALSE(TMainForm::openDialogFilter().contains("bmp"));

    // The next opening shows the values as they were.
    runSetup(
        form,
        [&](TPreference &d) {
            EXPECT_FALSE(d.BmpDisp->isChecked());
            EXPECT_TRUE(d.LastOpen->isChecked());
            // With the last-opened option still chosen, the start-folder box stays disabled.
            // Because manual step was not kept, the interval box stays enabled.
            EXPECT_FALSE(d.InitFolder->isEnabled());
            EXPECT_TRUE(d.DispInterval->isEnabled());
            EXPECT_EQ(d.PassList->count(), 0);
        },
        false);
}

TEST_F(PreferencesTest, EveryConsumerFollowsTheDialogAtOnceAfterOk)
{
    writePicture("a.jpg");
    writePicture("c.jpg");
    writeBitmap("b.bmp");
    TMainForm &form = start(true, { file("a.jpg") });
    // The bitmap is not listed before the option is switched on.
    EXPECT_EQ(gridFiles(), (QStringList { "a.jpg", "c.jpg" }));
    EXPECT_FALSE(TMainForm::openDialogFilter().contains("*.bmp"));

    runSetup(
        form,
        [](TPreference &d) {
            d.BmpDisp->click();
            d.Open1Click->click();
            d.ZoomKeep->click();
            d.SaveConfirm->click();
            d.FixedMosaic->click();
            d.MosaicSize->SetValue(12);
            d.PageControl1->setCurrentIndex(1);
            // Index 1 of ShowStyle maps to dsScreen, index 2 of SizeControl to stIfBig, and index
            // 4 of DispSeq to fsSmall, as the checks below show.
            d.ShowStyle->SetItemIndex(1);
            d.SizeControl->SetItemIndex(2);
            // 2.5 seconds becomes a ShowTime of 2500 milliseconds.
            d.DispInterval->setText("2.5");
            d.DispSeq->setCurrentIndex(4);
            d.Endless->click();
        },
        true);
    // The grid lists bitmaps, opening takes them, and the open dialog offers them.
    EXPECT_EQ(gridFiles(), (QStringList { "a.jpg", "b.bmp", "c.jpg" }));
    EXPECT_TRUE(TMainForm::openDialogFilter().contains("*.bmp;*.dib"));
    EXPECT_TRUE(TMainForm::openDialogFilter().startsWith(QStringLiteral("現在扱えるﾌｧｲﾙ(.jpg;")));
    EXPECT_TRUE(form.JpegBox->KeepZoom());
    EXPECT_EQ(form.SlideShow1->ShowStyle, dsScreen);
    EXPECT_EQ(form.SlideShow1->StrechType, stIfBig);
    EXPECT_EQ(form.SlideShow1->ShowTime, 2500);
    EXPECT_EQ(form.SlideShow1->SortType, fsSmall);
    EXPECT_TRUE(form.SlideShow1->Loop);

    // One click now opens a file; a changed picture is left without a question (the
    // test's answerer fails on any message box).
    form.Modified = true;
    // Cell 1 is b.bmp, second in the sorted list of three.
    QTest::mouseClick(
        form.ImageGrid1->viewport(), Qt::LeftButton, {}, form.ImageGrid1->CellRect(1).center());
    EXPECT_EQ(form.shownFileName(), file("b.bmp"));
    EXPECT_EQ(form.JpegBox->GetImageWidth(), 9);

    // Switched off again: bitmaps leave the grid, and a double click is needed.
    runSetup(
        form,
        [](TPreference &d) {
            d.BmpDisp->click();
            d.Open1Click->click();
        },
        true);
    EXPECT_EQ(gridFiles(), (QStringList { "a.jpg", "c.jpg" }));
    // Cell 1 is now c.jpg. A single click leaves b.bmp shown, and only the double click opens
    // c.jpg.
    QTest::mouseClick(
        form.ImageGrid1->viewport(), Qt::LeftButton, {}, form.ImageGrid1->CellRect(1).center());
    EXPECT_EQ(form.shownFileName(), file("b.bmp"));
    QTest::mouseDClick(
        form.ImageGrid1->viewport(), Qt::LeftButton, {}, form.ImageGrid1->CellRect(1).center());
    EXPECT_EQ(form.shownFileName(), file("c.jpg"));
}

TEST_F(PreferencesTest, ZipPageReachesTheArchiveAndTheTreeAndHintsFollowTheirBox)
{
    // The extraction folder of this test is its own.
    const QTemporaryDir temp;
    // TMPDIR is set for the whole test and unset at its end.
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    // Each archive stores one fresh p.jpg, which is deleted afterwards so the folder holds only
    // the archives.
    const auto zipOf = [this](const char *name) {
        const QString picture = file("p.jpg");
        writePicture("p.jpg");
        QFile f(picture);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        f.remove();
        const std::vector<uint8_t> zip = test::storedZip({ { "p.jpg", bytes.toStdString() } });
        writeFile(
            file(name), QByteArray(reinterpret_cast<const char *>(zip.data()), int(zip.size())));
    };
    zipOf("a.zip");
    zipOf("b.cbz");
    writeIni("[ZIPLZH]\nZIPFILES=\".cbz\"\n");
    TMainForm &form = start(false, { file("a.zip") });
    TFolderTree &tree = *form.FolderView1;
    const TArchiveFile &archive = tree.Archive();
    // Extraction finishes asynchronously, so the spy waits up to 10 seconds for the tree's signal.
    QSignalSpy extracted(&tree, &TFolderTree::OnExtracted);
    ASSERT_TRUE(extracted.wait(10000));
    // The window is shown and exposed so the tooltip checks later on have a real widget under the
    // cursor.
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_TRUE(tree.GetArchiveCheck());
    // The kinds the settings add count as ZIP archives, beside ".zip" itself.
    EXPECT_NE(tree.FindNodeList(file("b.cbz")), nullptr);
    // The extension list keeps the configured ".cbz" before the built-in ".zip".
    EXPECT_EQ(archive.ZipExtList, (std::vector<std::string> { ".cbz", ".zip" }));
    // These are the archive options as loaded at start, before the dialog changes them.
    EXPECT_FALSE(archive.ShowProgress);
    EXPECT_TRUE(archive.OverwriteFiles);

    runSetup(
        form,
        [](TPreference &d) {
            d.PageControl1->setCurrentIndex(2);
            d.Progress->click();
            d.Overwrite->click();
            d.ZipDisplay->click();
            d.ZipPass->setText(QStringLiteral("合言葉"));
            d.SpeedButton2->click();
            d.PageControl1->setCurrentIndex(0);
            d.ThumbsHint->click();
        },
        true);
    EXPECT_TRUE(archive.ShowProgress);
    EXPECT_FALSE(archive.OverwriteFiles);
    // Tried as UTF-8 and as the Shift-JIS bytes Japanese archivers encipher with.
    EXPECT_EQ(archive.Passwords, (std::vector<std::string> { "合言葉", test::toCp932("合言葉") }));
    // Archives leave the tree, and the archive shown gives way to its folder.
    EXPECT_FALSE(form.ArchDisp->isChecked());
    EXPECT_FALSE(tree.ArchEnabled());
    EXPECT_EQ(tree.FindNodeList(file("a.zip")), nullptr);
    EXPECT_EQ(tree.GetFilePath(), m_dir.path() + u'/');
    // The change is applied at once, so the grid follows the tree without waiting.
    tree.ApplyChangeNow();
    EXPECT_EQ(form.ImageGrid1->GetDirectory(), m_dir.path() + u'/');

    // The grid's hint is shown only while its box is checked.
    writePicture("c.jpg");
    // The grid is reloaded so c.jpg is listed and cell 0 holds a picture.
    form.ImageGrid1->ReLoadFiles();
    QWidget *cells = form.ImageGrid1->viewport();
    // The helper clears any open tooltip, moves the cursor over cell 0, sends a tooltip help event
    // there, and reports whether a tooltip appeared.
    const auto hintShown = [&] {
        QToolTip::hideText();
        const QPoint at = form.ImageGrid1->CellRect(0).center();
        QHelpEvent help(QEvent::ToolTip, at, cells->mapToGlobal(at));
        QCursor::setPos(cells->mapToGlobal(at));
        QApplication::sendEvent(cells, &help);
        return QToolTip::isVisible();
    };
    ASSERT_GE(form.ImageGrid1->GetFileCount(), 1);
    // After the earlier click the hint box is unchecked, so no hint appears.
    EXPECT_FALSE(hintShown());
    runSetup(
        form, [](TPreference &d) { d.ThumbsHint->click(); }, true);
    EXPECT_TRUE(hintShown());
    QToolTip::hideText();
    // The form is destroyed while TMPDIR still names the temporary folder, before that folder is
    // removed at the end of the scope.
    m_form.reset();
    qunsetenv("TMPDIR");
}

TEST_F(PreferencesTest, OptionsSurviveARestart)
{
    writeBitmap("b.bmp");
    TMainForm &form = start(false);
    runSetup(
        form,
        [](TPreference &d) {
            d.BmpDisp->click();
            d.FixedMosaic->click();
            d.MosaicSize->SetValue(24);
            // A password containing a comma has to come back as a single entry.
            d.ZipPass->setText("secret, with comma");
            d.SpeedButton2->click();
            d.BGMCheck->click();
            d.ShowStyle->SetItemIndex(2);
        },
        true);
    closeForm();

    // Opening b.bmp at start works only if the bitmap option was read back.
    TMainForm &again = start(true, { file("b.bmp") });
    EXPECT_EQ(again.JpegBox->GetImageWidth(), 9); // bitmaps open
    EXPECT_TRUE(again.Preference->FixedMosaic->isChecked());
    EXPECT_EQ(again.Preference->MosaicSize->Value(), 24);
    EXPECT_EQ(again.Preference->Passwords(), QStringList { "secret, with comma" });
    EXPECT_FALSE(again.SlideShow1->BGMEnabled);
    EXPECT_EQ(again.SlideShow1->ShowStyle, dsWindowCenter);
    EXPECT_FALSE(again.Preference->Confirmed); // a new run writes them only after OK
}

TEST_F(PreferencesTest, NamedStartFolderIsShownWithoutTheLastFolder)
{
    QDir(m_dir.path()).mkdir("start");
    writePicture("a.jpg");
    // LASTOPENED=0 chooses the named start folder. LASTOPENFILE names another picture that must
    // not win.
    writeIni(("[COMMON]\nLASTOPENFILE=\"" + file("a.jpg")
        + "\"\n[OPTIONS]\nLASTOPENED=0\n"
          "INITFOLDER=\""
        + file("start") + "\"\n")
                 .toUtf8());
    TMainForm &form = start(false);
    EXPECT_EQ(form.StartFolder, file("start"));
    // The grid reports its directory with a trailing slash.
    EXPECT_EQ(form.ImageGrid1->GetDirectory(), file("start") + u'/');
}

} // namespace
