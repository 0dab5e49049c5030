// The spin buttons: auto-repeat timing, layout, focus, keys and enabling.
#include "controls/spin_btn.h"
#include "controls/timer_speed_button.h"
#include "tests/controls/manual_timer.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace korimo {
namespace {

// Installs a hand-driven clock in a button and returns it (the button owns it).
test::ManualTimer *manualClock(TTimerSpeedButton *button)
{
    // The raw pointer is taken before the move and stays usable only as long as the button that
    // now owns the timer.
    auto timer = std::make_unique<test::ManualTimer>();
    test::ManualTimer *clock = timer.get();
    button->SetRepeatTimer(std::move(timer));
    return clock;
}

void sendMove(QWidget *w, QPoint at)
{
    // Reports a move with the left button held and none changed, which is the state during a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::NoButton,
        Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &move);
}

TEST(SpinBtn, HeldButtonRepeatsAfter400ThenEvery100AndClicksOnRelease)
{
    TSpinBtn spin;
    test::ManualTimer *clock = manualClock(spin.UpButton());
    std::vector<int> clicks;
    QObject::connect(&spin, &TSpinBtn::OnUpClick, [&] { clicks.push_back(clock->now()); });
    const QPoint centre = spin.UpButton()->rect().center();
    QTest::mousePress(spin.UpButton(), Qt::LeftButton, {}, centre);
    // The expected times assume a first period of 400 ms and later ones of 100 ms. Advancing to
    // 950 fires at 400 and then every 100 up to 900, and the release at 950 adds one last click
    // stamped with the clock's current time.
    clock->advanceTo(950);
    QTest::mouseRelease(spin.UpButton(), Qt::LeftButton, {}, centre);
    EXPECT_EQ(clicks, (std::vector<int> { 400, 500, 600, 700, 800, 900, 950 }));
    EXPECT_FALSE(clock->isActive());
}

TEST(SpinBtn, RepeatPausesWhileThePointerIsOffTheButton)
{
    TSpinBtn spin;
    test::ManualTimer *clock = manualClock(spin.DownButton());
    QSignalSpy downs(&spin, &TSpinBtn::OnDownClick);
    QTest::mousePress(spin.DownButton(), Qt::LeftButton, {}, QPoint(5, 5));
    clock->advanceTo(450);
    // At 450 the pointer leaves the button while it is still held. Had the repeat continued,
    // advancing to 800 would have fired at 500, 600, 700 and 800.
    sendMove(spin.DownButton(), QPoint(200, 200));
    clock->advanceTo(800);
    QTest::mouseRelease(spin.DownButton(), Qt::LeftButton, {}, QPoint(200, 200));
    EXPECT_EQ(downs.count(), 1); // only the one at 400 ms; no click on a release elsewhere
}

TEST(SpinBtn, ButtonsShareOneRowAndKeepAMinimumWidth)
{
    TSpinBtn spin;
    // By default the size is 20 x 25 in two rows: the up button covers rows 0 to 11 and the down
    // button starts at 11, so the two overlap by one pixel.
    EXPECT_EQ(spin.size(), QSize(20, 25));
    EXPECT_EQ(spin.UpButton()->geometry(), QRect(0, 0, 20, 12));
    EXPECT_EQ(spin.DownButton()->geometry(), QRect(0, 11, 20, 14));
    spin.show(); // a hidden widget hears of its new size only when shown
    // A request for 10 pixels of width still gives 15, the kept minimum. The 40 pixels of height
    // split into an up button of 20 and a down button from 19 to the bottom, again overlapping by
    // one.
    spin.resize(10, 40);
    EXPECT_EQ(spin.UpButton()->geometry(), QRect(0, 0, 15, 20));
    EXPECT_EQ(spin.DownButton()->geometry(), QRect(0, 19, 15, 21));
}

TEST(SpinBtn, KeysClickAndFocusTheirButton)
{
    QWidget window;
    auto *spin = new TSpinBtn(&window);
    spin->setFocusPolicy(Qt::StrongFocus);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    spin->setFocus();
    ASSERT_TRUE(spin->hasFocus());
    // On gaining focus, the up button carries the focus rectangle first.
    EXPECT_TRUE(spin->UpButton()->TimeBtnState() & tbFocusRect);

    QSignalSpy ups(spin, &TSpinBtn::OnUpClick);
    QSignalSpy downs(spin, &TSpinBtn::OnDownClick);
    // Key_Down clicks and focuses the down button (1 down), Space clicks the button now focused (2
    // downs), and Key_Up clicks the up button (1 up).
    QTest::keyClick(spin, Qt::Key_Down);
    EXPECT_EQ(spin->FocusBtn(), spin->DownButton());
    EXPECT_TRUE(spin->DownButton()->TimeBtnState() & tbFocusRect);
    EXPECT_FALSE(spin->UpButton()->TimeBtnState() & tbFocusRect);
    QTest::keyClick(spin, Qt::Key_Space);
    QTest::keyClick(spin, Qt::Key_Up);
    EXPECT_EQ(downs.count(), 2);
    EXPECT_EQ(ups.count(), 1);

    // Losing focus takes the focus rectangle off the buttons.
    spin->clearFocus();
    EXPECT_FALSE(spin->UpButton()->TimeBtnState() & tbFocusRect);
}

TEST(SpinBtn, PressGivesTheFocusToTheFocusControl)
{
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    auto *edit = new QLineEdit;
    auto *other = new QLineEdit;
    auto *spin = new TSpinBtn;
    layout->addWidget(edit);
    layout->addWidget(other);
    layout->addWidget(spin);
    spin->SetFocusControl(edit);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Focus starts on the other edit, so when it ends on edit after the press, it was moved there
    // by SetFocusControl's target.
    other->setFocus();
    QTest::mousePress(spin->DownButton(), Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseRelease(spin->DownButton(), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_TRUE(edit->hasFocus());
}

TEST(SpinBtn, EnablingTheControlEnablesBothButtons)
{
    TSpinBtn spin;
    spin.SetUpEnabled(false);
    EXPECT_FALSE(spin.UpButton()->isEnabled());
    EXPECT_TRUE(spin.DownButton()->isEnabled());
    spin.setEnabled(false);
    EXPECT_FALSE(spin.DownButton()->isEnabled());
    // Re-enabling the whole control enables both buttons again, including the up button that was
    // switched off on its own.
    spin.setEnabled(true);
    EXPECT_TRUE(spin.UpEnabled());
    EXPECT_TRUE(spin.DownEnabled());
}

TEST(SpinBtn, GlyphsReplaceTheArrowsAndNoneBringsThemBack)
{
    TSpinBtn spin;
    QPixmap strip(16, 8); // two 8 x 8 images: normal and disabled
    strip.fill(Qt::red);
    // With two glyphs, the 16-pixel strip is read as two 8 x 8 images, so the button shows an 8 x
    // 8 icon in place of its arrow.
    spin.SetUpNumGlyphs(2);
    spin.SetUpGlyph(strip);
    EXPECT_EQ(spin.UpButton()->arrowType(), Qt::NoArrow);
    EXPECT_EQ(spin.UpButton()->iconSize(), QSize(8, 8));
    // A null pixmap restores the up arrow and resets the glyph count to one.
    spin.SetUpGlyph(QPixmap());
    EXPECT_EQ(spin.UpButton()->arrowType(), Qt::UpArrow);
    EXPECT_EQ(spin.UpNumGlyphs(), 1);
}

} // namespace
} // namespace korimo
