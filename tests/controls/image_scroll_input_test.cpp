// The wheel, the keys and the click events of the image view.
#include "controls/image_scroll.h"
#include "tests/controls/view_fixture.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalSpy>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace korimo {
namespace {

// Builds a wheel event with only a vertical angle delta and no pixel delta, and sends it straight
// to the viewport. A delta of -120 is one notch down.
void wheel(TImageScroll &view, int delta, Qt::KeyboardModifiers mods)
{
    const QPointF at(10, 10);
    QWheelEvent event(at, view.viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta),
        Qt::NoButton, mods, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view.viewport(), &event);
}

TEST(ImageScrollInput, WheelScrollsPicturePixelsVerticallyOrSideways)
{
    struct Case
    {
        int32_t pictureHeight, zoom;
        Qt::KeyboardModifiers mods;
        QPoint expected; // picture position after one notch down from (300, 300)
    };
    // One notch moves 120 picture pixels: 300 becomes 420, vertically or, with Control, sideways.
    // At zoom 200 the step stays 120 picture pixels. A 100-pixel-high picture cannot scroll
    // vertically, so its vertical position is held at 0 and the wheel scrolls sideways instead.
    const Case cases[] = {
        { 800, 100, Qt::NoModifier, { 300, 420 } }, { 800, 100, Qt::ControlModifier, { 420, 300 } },
        { 800, 200, Qt::NoModifier, { 300, 420 } }, // picture pixels, not screen pixels
        { 100, 100, Qt::NoModifier, { 420, 0 } }, // nothing to scroll vertically
    };
    for (const Case &c : cases) {
        auto view = test::makeView(400, 300, 1000, c.pictureHeight);
        view->SetZoomSize(c.zoom);
        view->SetHPosition(300);
        view->SetVPosition(300);
        wheel(*view, -120, c.mods);
        EXPECT_EQ(QPoint(view->GetHorzPosition(), view->GetVertPosition()), c.expected)
            << c.pictureHeight << " zoom " << c.zoom;
    }
}

// The view shares a window with a line edit, so Tab has somewhere to move the focus.
TEST(ImageScrollInput, KeysGoToTheOwnerAndTabStillMovesTheFocus)
{
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    auto *view = new TImageScroll;
    auto *edit = new QLineEdit;
    layout->addWidget(view);
    layout->addWidget(edit);
    window.resize(500, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // A 2000 x 2000 picture could scroll in both directions, so positions staying 0 show the keys
    // scroll nothing.
    view->SetImage(test::noisePicture(2000, 2000, 1));
    view->setFocus();
    ASSERT_TRUE(view->hasFocus());

    int keys = 0;
    QObject::connect(view, &TImageScroll::OnKeyDown, [&](TImageScroll *, QKeyEvent *) { ++keys; });
    QSignalSpy chars(view, &TImageScroll::OnKeyPress);
    QTest::keyClick(view, Qt::Key_Right);
    QTest::keyClick(view, Qt::Key_PageDown);
    QTest::keyClick(view, Qt::Key_Space);
    // OnKeyDown fires for all three keys. OnKeyPress fires only for the space, the one key that
    // produces a character.
    EXPECT_EQ(keys, 3);
    ASSERT_EQ(chars.count(), 1);
    EXPECT_EQ(chars.first().at(1).value<QChar>(), QChar(' '));
    EXPECT_EQ(view->GetHorzPosition(), 0); // the view scrolls nothing itself
    EXPECT_EQ(view->GetVertPosition(), 0);
    EXPECT_TRUE(view->hasFocus());

    QTest::keyClick(view, Qt::Key_Tab);
    EXPECT_TRUE(edit->hasFocus());
}

TEST(ImageScrollInput, ClickAndDoubleClick)
{
    auto view = test::makeShownView(300, 200, 400, 300);
    ASSERT_TRUE(view);
    view->SetAutoBand(true);
    QSignalSpy clicks(view.get(), &TImageScroll::OnClick);
    QSignalSpy doubles(view.get(), &TImageScroll::OnDblClick);
    // mouseClick presses and releases, which makes one OnClick.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(clicks.count(), 1);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(doubles.count(), 1);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(clicks.count(), 1); // the release after a double click is no click
    // Clicking gives the view the keyboard focus.
    EXPECT_TRUE(view->hasFocus());
}

} // namespace
} // namespace korimo
