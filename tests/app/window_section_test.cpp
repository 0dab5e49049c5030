// The main window's place and size in the settings file's own "WINDOW" section.
#include "main_form_fixture.h"

#include "app/window_section.h"
#include "platform/profile_file.h"

#include <QGuiApplication>
#include <QScreen>

using namespace korimo;
using korimo::testing::MainFormTest;

TEST(WindowSection, StoredRectangleIsFittedIntoTheScreen)
{
    const QRect screen(0, 0, 1600, 1000);
    struct Case
    {
        QRect saved;
        QRect fitted;
    } cases[] = {
        { QRect(100, 80, 934, 600), QRect(100, 80, 934, 600) }, // inside: unchanged
        { QRect(1200, 700, 934, 600), QRect(666, 400, 934, 600) }, // past the corner: moved in
        { QRect(-300, -50, 800, 600), QRect(0, 0, 800, 600) }, // off the left and top
        { QRect(50, 50, 3000, 2000), QRect(0, 0, 1600, 1000) }, // larger: shrunk to the screen
        { QRect(5000, 5000, 400, 300), QRect(1200, 700, 400, 300) }, // on a screen now gone
    };
    for (const Case &c : cases)
        EXPECT_EQ(fitWindowRect(c.saved, screen), c.fitted) << c.saved.x() << "," << c.saved.y();
    // Beside a second screen further right, the area counts from its own corner.
    EXPECT_EQ(fitWindowRect(QRect(1500, 100, 400, 300), QRect(1600, 0, 1280, 1024)),
        QRect(1600, 100, 400, 300));
}

TEST_F(MainFormTest, WindowSizeIsKeptApartFromTheLayoutSection)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize size(std::min(700, available.width()), std::min(500, available.height()));
    {
        TMainForm &form = start();
        form.resize(size);
        closeForm();
    }
    const ProfileFile ini(iniPath());
    EXPECT_EQ(ini.ReadSectionKeys("WINDOW"),
        (QStringList { "LEFT", "TOP", "WIDTH", "HEIGHT", "MAXIMIZED" }));
    EXPECT_EQ(ini.ReadInteger("WINDOW", "WIDTH", 0), size.width());
    EXPECT_EQ(ini.ReadInteger("WINDOW", "HEIGHT", 0), size.height());
    EXPECT_FALSE(ini.ReadBool("WINDOW", "MAXIMIZED", true));
    // "COMMON" holds its own keys and nothing of the window's.
    for (const QString &key : ini.ReadSectionKeys("COMMON"))
        EXPECT_FALSE(ini.ValueExists("WINDOW", key)) << key.toStdString();
    EXPECT_FALSE(ini.ValueExists("COMMON", "WIDTH"));

    TMainForm &again = start(false);
    EXPECT_EQ(again.size(), size);
}

TEST_F(MainFormTest, WindowSectionAppliesMaximisedAndFitsAnOversizedWindow)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    writeIni("[WINDOW]\nLEFT=-4000\nTOP=20\nWIDTH=99999\nHEIGHT=480\nMAXIMIZED=1\n");
    TMainForm &form = start(false);
    EXPECT_TRUE(form.windowState() & Qt::WindowMaximized);
    EXPECT_LE(form.width(), std::max(available.width(), form.minimumWidth()));

    // Without the section the window keeps its design size and nothing is maximised.
    writeIni("[COMMON]\nFOLDER=1\n");
    TMainForm &plain = start(false);
    EXPECT_FALSE(plain.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(plain.width(), 934);
}
