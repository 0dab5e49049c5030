/*
 * Checks the about dialog in four parts: how a version string is split into version and build at
 * its last dot, how version-resource pairs fill only the strings still empty, what the built form
 * shows, and where a form of a given size is placed for each screen position. VersionText and
 * FormPosition are called directly, while the other tests go through a dialog object and its
 * Strings array.
 */
#include "controls/bevel_label.h"
#include "dialogs/about_dialog.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace korimo;

TEST(AboutDialog, VersionLineBreaksTheBuildOffTheLastDot)
{
    struct Case
    {
        const char *version;
        const char *text;
    };
    const Case cases[] = {
        { "0.7.8.120", "P\nVersion. 0.7.8 (Build 120)" },
        // The dot after "Version" is the last: its blank joins the one that follows it.
        { "120", "P\nVersion (Build  120)" },
        { "1.2", "P\nVersion. 1 (Build 2)" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(TAboutDialog::VersionText(QStringLiteral("P"), QString::fromLatin1(c.version)),
            QString::fromLatin1(c.text));
}

TEST(AboutDialog, ResourceFillsOnlyWhatIsNotSetAndBreaksComments)
{
    TAboutDialog about;
    about.Copyright() = QStringLiteral("set beforehand");
    about.GetFileVersion({ { "LegalCopyright", "from the resource" }, { "ProductName", "Korimo" },
        { "Comments", "one\\ntwo" } });
    EXPECT_EQ(about.Copyright(), QStringLiteral("set beforehand"));
    EXPECT_EQ(about.ProductName(), QStringLiteral("Korimo"));
    EXPECT_EQ(about.Comments(), QStringLiteral("one\ntwo"));
    // A key that is not given leaves its string empty.
    EXPECT_EQ(about.Strings[vsFileVersion], QString());

    TAboutDialog empty;
    empty.GetFileVersion({});
    for (const QString &s : empty.Strings)
        EXPECT_TRUE(s.isEmpty());
}

TEST(AboutDialog, FormShowsTheProgramsStrings)
{
    TAboutDialog about;
    about.Caption = QStringLiteral("Title");
    const std::unique_ptr<TAboutForm> form = about.CreateForm(nullptr);
    // The title is the caption followed by a fixed suffix.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Title の情報"));
    // With nothing set, the version line uses the program's own product name and version.
    EXPECT_EQ(form->Version->text(), QStringLiteral("JPEG Korimo\nVersion. 0.7.8 (Build 120)"));
    EXPECT_FALSE(form->Copyright->text().isEmpty());
    EXPECT_FALSE(form->Comments->text().contains(QStringLiteral("\\n")));
}

TEST(AboutDialog, PlacementFollowsPosition)
{
    const QRect screen(0, 0, 1000, 800);
    const QRect owner(100, 50, 400, 300);
    const QSize form(200, 100);
    struct Case
    {
        TScreenPosition position;
        QPoint at;
    };
    // With a 1000 x 800 screen, a 400 x 300 owner at (100, 50) and a 200 x 100 form, centring on
    // the screen gives ((1000 - 200) / 2, (800 - 100) / 2) = (400, 350), which the default also
    // uses. Centring on the owner gives (100 + 100, 50 + 100) = (200, 150). The right and bottom
    // placements stop 2 pixels short, at 1000 - 200 - 2 = 798 and 800 - 100 - 2 = 698.
    const Case cases[] = {
        { spDefault, { 400, 350 } },
        { spScreenCenter, { 400, 350 } },
        { spFormCenter, { 200, 150 } },
        { spTopLeft, { 0, 0 } },
        { spTopRight, { 798, 0 } },
        { spBottomLeft, { 0, 698 } },
        { spBottomRight, { 798, 698 } },
    };
    for (const Case &c : cases)
        EXPECT_EQ(TAboutDialog::FormPosition(c.position, form, screen, owner), c.at)
            << int(c.position);
}
