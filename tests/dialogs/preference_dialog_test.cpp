// The Preferences dialog: its pages, enabling rules and list handlers, the values it
// holds and the settings it writes only once confirmed.
#include "controls/bevel_label.h"
#include "controls/radio_group.h"
#include "controls/spin_btn.h"
#include "controls/timer_speed_button.h"
#include "controls/value_edit.h"
#include "controls/value_spin.h"
#include "dialogs/preference_dialog.h"
#include "platform/colour_dialog.h"
#include "platform/file_dialogs.h"
#include "platform/message_boxes.h"
#include "platform/profile_file.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace korimo;

namespace {

// Builds the dialog with a music list path inside a temporary folder. m_dir is declared first so
// that it exists before the dialog's initializer calls filePath.
class PreferenceDialogTest : public ::testing::Test
{
protected:
    // Reads a list widget's texts in order for comparison with a QStringList.
    QStringList items(const QListWidget *list) const
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }

    QTemporaryDir m_dir;
    TPreference dialog { m_dir.filePath("korimo.BGM") };
};

// Checks the state of a dialog fresh from construction, before any SetValues call.
TEST_F(PreferenceDialogTest, PagesCaptionsAndFirstStates)
{
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("設定..."));
    ASSERT_EQ(dialog.PageControl1->count(), 3);
    EXPECT_EQ(dialog.PageControl1->tabText(0), QStringLiteral("全般"));
    EXPECT_EQ(dialog.PageControl1->tabText(1), QStringLiteral("ｽﾗｲﾄﾞｼｮｳ"));
    EXPECT_EQ(dialog.PageControl1->tabText(2), QStringLiteral("ZIP/LZH"));
    EXPECT_EQ(dialog.PageControl1->currentIndex(), 0);
    EXPECT_GE(dialog.width(), 320);
    EXPECT_GE(dialog.height(), 427);
    // Confirmed stays false until the OK button is used.
    EXPECT_FALSE(dialog.Confirmed);

    EXPECT_TRUE(dialog.LastOpen->isChecked());
    // LastOpen starts checked, so the start-folder box, its browse button and its label are all
    // off.
    EXPECT_FALSE(dialog.InitFolder->isEnabled());
    EXPECT_FALSE(dialog.BrowseBtn->isEnabled());
    EXPECT_FALSE(dialog.FolderLabel->isEnabled());
    // The mosaic spin starts at its minimum of 8 within the range 8 to 32.
    EXPECT_EQ(dialog.MosaicSize->Value(), 8);
    EXPECT_EQ(dialog.MosaicSize->Min(), 8);
    EXPECT_EQ(dialog.MosaicSize->Max(), 32);
    // Streaming the object name makes a failure say which box is wrong.
    for (QCheckBox *box :
        { dialog.LastDisplay, dialog.SaveConfirm, dialog.ZoomKeep, dialog.Open1Click,
            dialog.BmpDisp, dialog.MediaPlay, dialog.FixedMosaic, dialog.ThumbsHint, dialog.Endless,
            dialog.ShowFile, dialog.ManualStep, dialog.Progress })
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    for (QCheckBox *box : { dialog.BGMCheck, dialog.Overwrite, dialog.ZipDisplay })
        EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_EQ(dialog.ShowStyle->ItemIndex(), 0);
    // ItemIndex -1 means that no size option is chosen yet.
    EXPECT_EQ(dialog.SizeControl->ItemIndex(), -1);
    EXPECT_EQ(dialog.DispSeq->count(), 6);
    EXPECT_EQ(dialog.DispSeq->itemText(5), QStringLiteral("大きい順"));
    // With the password list empty there is nothing to delete.
    EXPECT_FALSE(dialog.DeletePasBtn->isEnabled());
    EXPECT_EQ(dialog.DeletePasBtn->toolTip(), QStringLiteral("選択したパスワードを削除"));
    EXPECT_EQ(dialog.AddFileBtn->toolTip(), QStringLiteral("ファイルを追加"));
    EXPECT_EQ(dialog.RemoveBtn->toolTip(), QStringLiteral("選択したファイルをリストから削除"));
    EXPECT_EQ(dialog.AllClearBtn->toolTip(), QStringLiteral("リストから全てを削除"));
}

// Walks every child widget and checks each interactive one for a name, from accessibleName or else
// a button's text.
TEST_F(PreferenceDialogTest, EveryControlHasAnAccessibleName)
{
    int named = 0;
    for (QWidget *w : dialog.findChildren<QWidget *>()) {
        const bool control = qobject_cast<QAbstractButton *>(w) || qobject_cast<QComboBox *>(w)
            || qobject_cast<QLineEdit *>(w) || qobject_cast<QListWidget *>(w)
            || qobject_cast<TBevelLabel *>(w) || qobject_cast<TValueSpin *>(w)
            || qobject_cast<TSpinBtn *>(w) || qobject_cast<QTabWidget *>(w);
        // Skipped: Qt's own qt_ parts, timer speed buttons, the inner parts of combo boxes and
        // value spins, and tab bars.
        if (!control || w->objectName().startsWith("qt_") || qobject_cast<TTimerSpeedButton *>(w)
            || w->parentWidget()->inherits("QComboBox")
            || w->parentWidget()->inherits("korimo::TValueSpin") || w->inherits("QTabBar"))
            continue;
        const auto *button = qobject_cast<QAbstractButton *>(w);
        const QString name = !w->accessibleName().isEmpty() ? w->accessibleName()
            : button                                        ? button->text()
                                                            : QString();
        EXPECT_FALSE(name.isEmpty())
            << w->metaObject()->className() << " " << w->objectName().toStdString();
        ++named;
    }
    // The lower bound makes sure the filter above has not skipped nearly everything.
    EXPECT_GT(named, 35);
}

TEST_F(PreferenceDialogTest, ValuesGoIntoTheControlsAndComeBack)
{
    PreferenceSettings p;
    p.SlideShow
        = { 2, 0x00336699, true, true, 1, true, 1000, 0, false, { "/m/a.wav", "/m/b.mid" } };
    p.Options = { false, true, "/photos", true, true, true, true, true, true, 20, false };
    p.ZipLzh = { true, false, false, { "zeta", "Alpha", "beta" }, { ".cbz" } };
    // The values set ManualStep and clear PlayBGM, which the enabling checks below depend on.
    dialog.SetValues(p);

    // The interval box shows the milliseconds as seconds with one decimal.
    EXPECT_EQ(dialog.DispInterval->text(), "1.0"); // 1000 ms
    // Background is stored as 0x00BBGGRR, so 0x336699 is red 0x99, green 0x66, blue 0x33. The text
    // colour is each channel's inverse, 255 minus its value.
    EXPECT_EQ(dialog.BackColor->palette().color(QPalette::Window), QColor(0x99, 0x66, 0x33));
    EXPECT_EQ(dialog.BackColor->palette().color(QPalette::WindowText), QColor(0x66, 0x99, 0xCC));
    EXPECT_TRUE(dialog.InitFolder->isEnabled()); // LastOpen is off
    EXPECT_FALSE(dialog.DispInterval->isEnabled()); // stepped by hand
    EXPECT_FALSE(dialog.BGMList->isEnabled()); // music off
    EXPECT_EQ(items(dialog.PassList), (QStringList { "Alpha", "beta", "zeta" })); // sorted
    EXPECT_EQ(dialog.ZipTypeList, QStringList { ".cbz" });

    // Values() returns what was set, except that the passwords come back in the list's sorted
    // order.
    PreferenceSettings sorted = p;
    sorted.ZipLzh.Passwords = QStringList { "Alpha", "beta", "zeta" };
    EXPECT_EQ(dialog.Values(), sorted);

    p.SlideShow.Time = 100; // the default shows as a tenth of a second
    dialog.SetValues(p);
    EXPECT_EQ(dialog.DispInterval->text(), "0.1");
    dialog.DispInterval->setText("2.5");
    // The typed "2.5" seconds is read back as 2500 ms.
    EXPECT_EQ(dialog.Values().SlideShow.Time, 2500);
}

TEST_F(PreferenceDialogTest, EnablingRulesFollowTheirCheckBoxes)
{
    // LastOpen starts checked, so this first click clears it and turns the folder controls on.
    dialog.LastOpen->click();
    EXPECT_TRUE(dialog.InitFolder->isEnabled());
    EXPECT_TRUE(dialog.BrowseBtn->isEnabled());
    EXPECT_TRUE(dialog.FolderLabel->isEnabled());
    dialog.LastOpen->click();
    EXPECT_FALSE(dialog.InitFolder->isEnabled());

    dialog.ManualStep->click();
    EXPECT_FALSE(dialog.DispInterval->isEnabled());
    EXPECT_FALSE(dialog.IntervalLabel->isEnabled());
    EXPECT_FALSE(dialog.SecondLabel->isEnabled());
    dialog.ManualStep->click();
    EXPECT_TRUE(dialog.DispInterval->isEnabled());

    // A default SlideShowSettings with one music file. Its music flag is on, so the list controls
    // are live.
    SlideShowSettings s;
    s.BGM = QStringList { "/m/a.wav" };
    PreferenceSettings p;
    p.SlideShow = s;
    dialog.SetValues(p);
    // Clearing all only needs a non-empty list; removing and moving also need a selection.
    EXPECT_TRUE(dialog.AllClearBtn->isEnabled());
    EXPECT_FALSE(dialog.RemoveBtn->isEnabled()); // nothing selected
    EXPECT_FALSE(dialog.SpinButton1->isEnabled());
    dialog.BGMList->item(0)->setSelected(true);
    EXPECT_TRUE(dialog.RemoveBtn->isEnabled());
    EXPECT_TRUE(dialog.SpinButton1->isEnabled());
    // Music starts on after SetValues, so this click turns it off and disables the list's buttons.
    dialog.BGMCheck->click(); // music off
    EXPECT_FALSE(dialog.BGMList->isEnabled());
    EXPECT_FALSE(dialog.AddFileBtn->isEnabled());
    EXPECT_FALSE(dialog.AllClearBtn->isEnabled());
}

TEST_F(PreferenceDialogTest, StartFolderIsChosenInAFolderBrowser)
{
    dialog.LastOpen->click();
    dialog.InitFolder->setText("/home");
    FileDialogRequest asked;
    // The answerer replaces the real file dialog while it lives: it records the request and
    // returns the chosen folder.
    ScopedFileDialogAnswerer answer([&](const FileDialogRequest &r) {
        asked = r;
        return QStringLiteral("/home/photos");
    });
    dialog.BrowseBtn->click();
    EXPECT_TRUE(asked.folder);
    EXPECT_EQ(asked.caption, QStringLiteral("開始フォルダーを指定して下さい"));
    // The browser opens at whatever is typed in InitFolder.
    EXPECT_EQ(asked.directory, "/home");
    EXPECT_EQ(dialog.InitFolder->text(), "/home/photos");
}

TEST_F(PreferenceDialogTest, MusicListIsEditedAddedToMovedAndCleared)
{
    FileDialogRequest asked;
    ScopedFileDialogAnswerer files([&](const FileDialogRequest &r) {
        asked = r;
        // A multiple-file answer comes back as the paths joined by newlines.
        return QStringLiteral("/m/a.wav\n/m/b.mid\n/m/c.cda");
    });
    dialog.AddFileBtn->click();
    EXPECT_TRUE(asked.multiple);
    EXPECT_TRUE(asked.filter.startsWith(QStringLiteral("全てのBGMファイル (*.wav *.mid *.cda)")));
    // A second add appends the same three paths again; duplicates are kept, so the list has 6
    // entries.
    dialog.AddFileBtn->click();
    EXPECT_EQ(dialog.BGMList->count(), 6);
    EXPECT_EQ(dialog.BGMList->item(5)->toolTip(), "/m/c.cda"); // the hint shows it whole

    // Rows 3 and 5 are the second a.wav and c.cda. Removing them leaves nothing selected, so
    // Remove turns off.
    dialog.BGMList->item(3)->setSelected(true);
    dialog.BGMList->item(5)->setSelected(true);
    dialog.RemoveBtn->click();
    EXPECT_EQ(
        items(dialog.BGMList), (QStringList { "/m/a.wav", "/m/b.mid", "/m/c.cda", "/m/b.mid" }));
    EXPECT_FALSE(dialog.RemoveBtn->isEnabled());

    dialog.BGMList->item(0)->setSelected(true);
    // Down moves the selected a.wav from row 0 to row 1. Up brings it back, and it stays selected.
    dialog.SpinButton1->DownButton()->click();
    EXPECT_EQ(
        items(dialog.BGMList), (QStringList { "/m/b.mid", "/m/a.wav", "/m/c.cda", "/m/b.mid" }));
    dialog.SpinButton1->UpButton()->click();
    EXPECT_EQ(dialog.BGMList->item(0)->text(), "/m/a.wav");
    EXPECT_TRUE(dialog.BGMList->item(0)->isSelected());

    std::vector<MessageRequest> questions;
    int answer = maNo;
    // Records each question and replies with answer as it is at that moment, so changing answer
    // between clicks changes the reply.
    ScopedMessageAnswerer messages([&](const MessageRequest &r) {
        questions.push_back(r);
        return answer;
    });
    dialog.AllClearBtn->click();
    EXPECT_EQ(dialog.BGMList->count(), 4); // No keeps the list
    answer = maYes;
    dialog.AllClearBtn->click();
    EXPECT_EQ(dialog.BGMList->count(), 0);
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0].kind, MessageKind::Confirmation);
    EXPECT_EQ(questions[0].text, QStringLiteral("登録ファイルを全て削除します\nよろしいですか？"));
    // An empty list leaves nothing to clear, so the button turns off.
    EXPECT_FALSE(dialog.AllClearBtn->isEnabled());
}

TEST_F(PreferenceDialogTest, PasswordsAreAddedSortedOnceAndDeleted)
{
    // Each add empties the edit box. The sorted list keeps a comma inside a single entry.
    for (const char *password : { "zeta", "Alpha", "with, comma", "beta" }) {
        dialog.ZipPass->setText(password);
        dialog.SpeedButton2->click();
        EXPECT_TRUE(dialog.ZipPass->text().isEmpty());
    }
    EXPECT_EQ(items(dialog.PassList), (QStringList { "Alpha", "beta", "with, comma", "zeta" }));
    EXPECT_EQ(dialog.PassList->currentItem()->text(), "beta"); // the one added last
    EXPECT_TRUE(dialog.DeletePasBtn->isEnabled());

    // zeta is already listed, so it is only made current. ALPHA is added because matching against
    // existing entries counts case; an empty box adds nothing. That gives 5 entries.
    dialog.ZipPass->setText("zeta"); // already there: it becomes current
    dialog.SpeedButton2->click();
    dialog.ZipPass->setText("ALPHA"); // another password: case counts
    dialog.SpeedButton2->click();
    dialog.SpeedButton2->click(); // nothing typed: nothing added
    EXPECT_EQ(dialog.PassList->count(), 5);
    EXPECT_EQ(dialog.PassList->currentItem()->text(), "ALPHA");

    // Deletes the current entry, ALPHA.
    dialog.DeletePasBtnClick();
    EXPECT_EQ(dialog.PassList->count(), 4);
    EXPECT_FALSE(dialog.DeletePasBtn->isEnabled()); // no entry is current now
    // Emitting aboutToShow runs the menu's update, which turns PopDelete off while no row is
    // current. Row 3 is zeta, which the trigger removes.
    emit dialog.PopupMenu1->aboutToShow();
    EXPECT_FALSE(dialog.PopDelete->isEnabled());
    dialog.PassList->setCurrentRow(3);
    EXPECT_TRUE(dialog.PopDelete->isEnabled());
    dialog.PopDelete->trigger();
    EXPECT_EQ(dialog.Passwords(), (QStringList { "Alpha", "beta", "with, comma" }));

    // A password kept from elsewhere takes the same way in.
    dialog.AddPassword("Gamma");
    dialog.AddPassword("beta");
    // Gamma sorts between beta and with, comma, so the order ignores case even though matching
    // does not.
    EXPECT_EQ(dialog.Passwords(), (QStringList { "Alpha", "beta", "Gamma", "with, comma" }));
    EXPECT_EQ(dialog.PassList->currentItem()->text(), "beta");
}

TEST_F(PreferenceDialogTest, EnterInThePasswordBoxAddsItAndLeavesTheDialogOpen)
{
    // The window must be shown and exposed before key events can reach a focused child.
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.PageControl1->setCurrentIndex(2);
    dialog.ZipPass->setFocus();
    QTest::keyClicks(dialog.ZipPass, "pass word");
    // Return in the password box adds the text as typed, space and all, instead of accepting the
    // dialog.
    QTest::keyClick(dialog.ZipPass, Qt::Key_Return);
    EXPECT_EQ(dialog.Passwords(), QStringList { "pass word" });
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.Confirmed);
    // Elsewhere Enter is still the OK button.
    dialog.LastDisplay->setFocus();
    QTest::keyClick(dialog.LastDisplay, Qt::Key_Return);
    // From a check box, Return reaches the default OK button, which confirms the dialog and hides
    // it.
    EXPECT_TRUE(dialog.Confirmed);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(PreferenceDialogTest, BackgroundColourIsChosenInTheColourDialog)
{
    // The answerer records the colour offered and returns answer; an empty optional stands for
    // Cancel.
    std::optional<QColor> offered;
    std::optional<QColor> answer = QColor(0x10, 0x20, 0x30);
    ScopedColourDialogAnswerer colours([&](const QColor &initial) {
        offered = initial;
        return answer;
    });
    // A mouse click on the BackColor label opens the same chooser as BackColorClick.
    QTest::mouseClick(dialog.BackColor, Qt::LeftButton);
    // The default Background 0 is offered as black.
    EXPECT_EQ(offered, QColor(Qt::black));
    // The chosen red 0x10, green 0x20, blue 0x30 is stored with blue in the high byte as 0x302010.
    // The text colour is the inverse of each channel.
    EXPECT_EQ(dialog.Values().SlideShow.Background, 0x302010);
    EXPECT_EQ(dialog.BackColor->palette().color(QPalette::WindowText), QColor(0xEF, 0xDF, 0xCF));
    answer.reset(); // cancelled: the colour stays
    dialog.BackColorClick();
    EXPECT_EQ(dialog.Values().SlideShow.Background, 0x302010);
}

// Before confirmation, WriteSections reports success but writes nothing and creates no music list.
TEST_F(PreferenceDialogTest, SectionsAreWrittenOnlyOnceConfirmed)
{
    ProfileFile ini(m_dir.filePath("korimo.INI"));
    EXPECT_TRUE(dialog.WriteSections(ini));
    EXPECT_TRUE(ini.toBytes().isEmpty());
    EXPECT_FALSE(QFile::exists(dialog.BGMListFile()));

    dialog.BitBtn2->click(); // Cancel
    EXPECT_FALSE(dialog.Confirmed);
    dialog.BitBtn1->click(); // OK
    EXPECT_TRUE(dialog.Confirmed);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.WriteSections(ini));
    // After OK there are 9 slide show keys and 11 option keys. ZIPLZH lacks ZIPFILES because the
    // list of extra extensions is empty.
    EXPECT_EQ(ini.ReadSectionKeys("SLIDESHOW").size(), 9);
    EXPECT_EQ(ini.ReadSectionKeys("OPTIONS").size(), 11);
    EXPECT_EQ(ini.ReadSectionKeys("ZIPLZH"),
        (QStringList { "PROGRESS", "OVERWRITE", "ZIPDISPLAY", "ZIPPASSWD" }));
    EXPECT_TRUE(QFile::exists(dialog.BGMListFile()));
}

} // namespace
