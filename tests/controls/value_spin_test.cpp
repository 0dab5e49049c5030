// The bounded 16-bit value spin: clamping on every path, OnChange, keys and layout.
#include "controls/spin_btn.h"
#include "controls/value_edit.h"
#include "controls/value_spin.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace korimo {
namespace {

TEST(ValueSpin, ValuesAreClampedToTheRangeWithoutWrapping)
{
    TValueSpin spin;
    spin.SetMinValue(10);
    spin.SetMaxValue(1000);
    EXPECT_EQ(spin.Value(), 10); // pulled inside the new range
    // 70000 and -70000 lie outside 16 bits, yet they end at the bounds rather than wrapping
    // around.
    const std::pair<int, int> cases[]
        = { { 5000, 1000 }, { 3, 10 }, { 70000, 1000 }, { -70000, 10 }, { 500, 500 } };
    for (const auto &[set, shown] : cases) {
        spin.SetValue(set);
        EXPECT_EQ(spin.Value(), shown) << set;
        // The edit shows the clamped value, not the one that was set.
        EXPECT_EQ(spin.Edit()->text(), QString::number(shown)) << set;
    }
}

TEST(ValueSpin, TypedValuesAreClampedAtOnce)
{
    TValueSpin spin;
    spin.SetMinValue(10);
    spin.SetMaxValue(1000);
    spin.Edit()->selectAll();
    // Typing 3 over the selected text would give 3, which is below the minimum, so the edit shows
    // 10 at once. Appending 05 then forms 1005, which is held to 1000.
    QTest::keyClicks(spin.Edit(), QStringLiteral("3"));
    EXPECT_EQ(spin.Edit()->text(), QStringLiteral("10"));
    QTest::keyClicks(spin.Edit(), QStringLiteral("05"));
    EXPECT_EQ(spin.Value(), 1000); // 1005
}

TEST(ValueSpin, ChangeIsReportedOnEverySet)
{
    TValueSpin spin;
    QSignalSpy changes(&spin, &TValueSpin::OnChange);
    spin.SetValue(50);
    // Setting the same value again still reports a change.
    spin.SetValue(50);
    EXPECT_EQ(changes.count(), 2);
    QTest::keyClicks(spin.Edit(), QStringLiteral("1")); // 501 > 100: back to 100
    EXPECT_EQ(changes.count(), 3);
    EXPECT_EQ(spin.Value(), 100);
}

TEST(ValueSpin, ArrowsAndButtonsStepByOne)
{
    TValueSpin spin;
    spin.SetMaxValue(2);
    // Starting from 0 with a maximum of 2, the up key gives 1, the first click gives 2 and the
    // second is held at 2. Going down, the key gives 1 and the two clicks end held at 0.
    QTest::keyClick(spin.Edit(), Qt::Key_Up);
    EXPECT_EQ(spin.Value(), 1);
    emit spin.UpDown()->OnUpClick(spin.UpDown());
    emit spin.UpDown()->OnUpClick(spin.UpDown());
    EXPECT_EQ(spin.Value(), 2);
    QTest::keyClick(spin.Edit(), Qt::Key_Down);
    emit spin.UpDown()->OnDownClick(spin.UpDown());
    emit spin.UpDown()->OnDownClick(spin.UpDown());
    EXPECT_EQ(spin.Value(), 0);
}

TEST(ValueSpin, UpDownSitsAtTheRightAndTheEditFillsTheRest)
{
    TValueSpin spin;
    // The default width is a 40-pixel edit, the 16-pixel up-down and 2 pixels between them.
    EXPECT_EQ(spin.width(), 40 + 16 + 2);
    spin.show(); // a hidden widget hears of its new size only when shown
    spin.resize(100, 24);
    // After resizing to 100 x 24, the up-down takes the last 16 columns from 84 and the edit the
    // first 82, leaving the same 2-pixel gap.
    EXPECT_EQ(spin.UpDown()->geometry(), QRect(84, 0, 16, 24));
    EXPECT_EQ(spin.Edit()->geometry(), QRect(0, 0, 82, 24));
}

TEST(ValueSpin, FocusGoesToTheEdit)
{
    QWidget window;
    auto *spin = new TValueSpin(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Focus set on the spin is passed on to its edit.
    spin->setFocus();
    EXPECT_TRUE(spin->Edit()->hasFocus());
}

} // namespace
} // namespace korimo
