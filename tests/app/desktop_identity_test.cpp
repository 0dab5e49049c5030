// What the desktop sees of the program: its icon, the desktop entry it belongs to, and
// the theme's icons on the commands every program has.
#include "main_form_fixture.h"

#include "app/application_setup.h"
#include "app/tool_icons.h"

#include <QAction>
#include <QGuiApplication>
#include <QToolButton>

using namespace korimo;
using korimo::testing::MainFormTest;

TEST(DesktopIdentity, ProgramIconIsBuiltInAtEveryThemeSize)
{
    const QIcon icon = programIcon();
    for (int side : { 16, 22, 24, 32, 48, 64, 128, 256 }) {
        const QPixmap pixmap = icon.pixmap(QSize(side, side));
        EXPECT_EQ(pixmap.size(), QSize(side, side)) << side;
        // The drawing's frame is opaque where the transparent margin ends.
        EXPECT_EQ(pixmap.toImage().pixelColor(side / 2, side / 2).alpha(), 255) << side;
    }
}

TEST(DesktopIdentity, WindowsBelongToTheInstalledDesktopEntry)
{
    setApplicationIdentity();
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral(KORIMO_APP_ID));
}

TEST_F(MainFormTest, SaveButtonsShowTheChosenSaveKindsIcon)
{
    TMainForm &form = start(false);
    applyStandardIcons(form);
    for (QAction *action : { form.M_Open, form.A_Save, form.A_SaveAs, form.M_Exit })
        EXPECT_FALSE(action->icon().isNull()) << action->objectName().toStdString();
    EXPECT_FALSE(form.M_SaveAs->icon().isNull()); // the menu item follows its action
    // Choosing a save kind from the drop-down hands its picture to both save buttons.
    form.A_SaveAs->trigger();
    EXPECT_FALSE(form.FileSaveBtn->icon().isNull());
    EXPECT_FALSE(form.SaveBtn2->icon().isNull());
}
