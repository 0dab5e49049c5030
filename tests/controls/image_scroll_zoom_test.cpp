// Zoom rules, the kept centre, the zoom limit and the scroll ranges of the image view.
#include "controls/image_scroll.h"
#include "controls/thumbnail.h"
#include "tests/controls/view_fixture.h"

#include <QScrollBar>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace korimo {
namespace {

using test::makeView;

TEST(ImageScrollZoom, SetterIgnoresLargeRequestsAndRepeatsButRecentresAt100)
{
    struct Case
    {
        int32_t start, request, expected;
        bool fires;
    };
    // Requests above 3200 are ignored whatever the limit is, and requests below 10 are raised to
    // 10. A repeated zoom is ignored, except 100.
    const Case cases[] = {
        { 100, 3300, 100, false }, // above 3200 whatever the limit says
        { 100, 3200, 3200, true },
        { 100, 5, 10, true },
        { 200, 200, 200, false }, // a repeat
        { 100, 100, 100, true }, // ...except 100, which re-centres
        { 100, 20000, 100, false },
    };
    for (const Case &c : cases) {
        auto view = makeView(400, 300, 1000, 800);
        // The limit is raised so that only the setter's own bounds decide each case.
        view->SetZoomLimit(10000);
        view->SetZoomValue(c.start);
        // The spy is created after SetZoomValue, so only the signal from SetZoomSize is counted.
        QSignalSpy zoomed(view.get(), &TImageScroll::OnZoomChange);
        view->SetZoomSize(c.request);
        EXPECT_EQ(view->Zoom(), c.expected) << c.start << " -> " << c.request;
        EXPECT_EQ(zoomed.count(), c.fires ? 1 : 0) << c.start << " -> " << c.request;
        if (c.fires) {
            // Argument 1 of OnZoomChange is the zoom actually set.
            EXPECT_EQ(zoomed.first().at(1).toInt(), c.expected);
        }
    }
}

TEST(ImageScrollZoom, ValueIsClampedToTheLimit)
{
    auto view = makeView(400, 300, 1000, 800);
    view->SetZoomValue(2500);
    // SetZoomValue holds the value at the limit, which is 1000 until changed.
    EXPECT_EQ(view->Zoom(), 1000); // default limit
    view->SetZoomLimit(10000);
    view->SetZoomValue(2500);
    EXPECT_EQ(view->Zoom(), 2500);
}

TEST(ImageScrollZoom, ZoomingKeepsTheCentreOfTheView)
{
    auto view = makeView(400, 300, 1000, 800);
    view->SetHPosition(300);
    view->SetVPosition(200);
    ASSERT_EQ(view->GetHorzPosition(), 300);
    // Positions and display sizes are in picture pixels, so position + half the display size is
    // the picture point at the centre.
    const int32_t cx = view->GetHorzPosition() + view->GetDispWidth() / 2;
    const int32_t cy = view->GetVertPosition() + view->GetDispHeight() / 2;

    view->SetZoomSize(200);
    EXPECT_EQ(view->GetHorzPosition() + view->GetDispWidth() / 2, cx);
    EXPECT_EQ(view->GetVertPosition() + view->GetDispHeight() / 2, cy);
    // At zoom 200 the view shows half as many picture pixels as the client has screen pixels.
    EXPECT_EQ(view->GetDispWidth(), view->ClientSize().width() / 2);

    // Near the edge the scroll range stops the view before the centre could be kept.
    view->SetZoomSize(100);
    view->SetHPosition(0);
    view->SetZoomSize(400);
    // At the left edge the scroll range holds the position at 0 instead of keeping the centre.
    EXPECT_GE(view->GetHorzPosition(), 0);
}

TEST(ImageScrollZoom, LimitIsClampedAndPassedToTheAttachedNavigatorOnly)
{
    TImageScroll view;
    view.SetZoomLimit(500);
    // The limit is held between 1000 and 10000.
    EXPECT_EQ(view.ZoomLimit(), 1000);
    view.SetZoomLimit(20000);
    EXPECT_EQ(view.ZoomLimit(), 10000);

    TThumbNail navigator;
    view.SetThumbNail(&navigator);
    // The navigator gets the limit only from calls to SetZoomLimit made after it is attached.
    EXPECT_EQ(navigator.ZoomLimit(), 1000); // attaching does not copy the limit
    view.SetZoomLimit(4000);
    EXPECT_EQ(navigator.ZoomLimit(), 4000);
}

TEST(ImageScrollZoom, KeepZoomReappliesTheZoomToANewPicture)
{
    auto view = makeView(400, 300, 1000, 800);
    view->SetZoomSize(300);
    view->SetKeepZoom(true);
    view->SetImage(test::gradientPicture(200, 100));
    // KeepZoom applies 300 to the new picture and starts it at position 0.
    EXPECT_EQ(view->Zoom(), 300);
    EXPECT_EQ(view->GetHorzPosition(), 0);
    EXPECT_EQ(view->GetDispWidth(), view->ClientSize().width() / 3);

    view->SetKeepZoom(false);
    view->SetImage(test::gradientPicture(200, 100));
    // Without KeepZoom, a new picture returns to zoom 100.
    EXPECT_EQ(view->Zoom(), 100);
}

TEST(ImageScrollZoom, ScrollRangesLeaveRoomForTheOtherBar)
{
    auto view = makeView(400, 300, 1000, 800);
    const QSize client = view->ClientSize();
    // With both bars shown, the client is the widget minus each bar's size hint.
    EXPECT_EQ(client,
        QSize(400 - view->verticalScrollBar()->sizeHint().width(),
            300 - view->horizontalScrollBar()->sizeHint().height()));
    // The scroll maximum is the scaled picture size plus 10, minus the client size. The single
    // step is 10 screen pixels per 100 % of zoom, so at zoom 200 the maximum uses 2000 and the
    // step is 20.
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 1000 + 10 - client.width());
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 800 + 10 - client.height());
    EXPECT_EQ(view->horizontalScrollBar()->singleStep(), 10);

    view->SetZoomSize(200);
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 2000 + 10 - client.width());
    EXPECT_EQ(view->horizontalScrollBar()->singleStep(), 20);

    // A picture smaller than the view needs no bars and no room.
    auto small = makeView(400, 300, 100, 80);
    EXPECT_EQ(small->ClientSize(), QSize(400, 300));
    EXPECT_EQ(small->horizontalScrollBar()->maximum(), 0);
    // A picture smaller than the view shows no bars, and the view rect covers the whole picture.
    EXPECT_EQ(small->GetViewRect(), (Rect { 0, 0, 100, 80 }));
}

TEST(ImageScrollZoom, PointsMapBetweenClientAndPicture)
{
    auto view = makeView(400, 300, 1000, 800);
    view->SetZoomSize(200);
    view->SetHPosition(100); // 200 screen pixels
    view->SetVPosition(50);
    EXPECT_EQ(view->ScaledBy(0, 0), QPoint(100, 50));
    // ScaledBy maps client to picture as (client + scroll) * 100 / zoom, held inside the picture.
    // For example, (3 + 200) / 2 = 101 and (5 + 100) / 2 = 52.
    EXPECT_EQ(view->ScaledBy(3, 5), QPoint(101, 52));
    EXPECT_EQ(view->ScaledBy(-1000, 5000), QPoint(0, 800)); // clamped to the picture
    // ScreenAt maps the other way: 101 * 2 - 200 = 2 and 52 * 2 - 100 = 4.
    EXPECT_EQ(view->ScreenAt(101, 52), QPoint(2, 4));
    // 5000 is held at the width 1000, so 2000 - 200 = 1800; -3 is held at 0, so 0 - 100 = -100.
    EXPECT_EQ(view->ScreenAt(5000, -3), QPoint(2000 - 200, -100));
    EXPECT_EQ(view->GetViewRect(),
        (Rect {
            100, 50, 100 + view->ClientSize().width() / 2, 50 + view->ClientSize().height() / 2 }));

    const QSize client = view->ClientSize();
    // The ScrollTest bits, as these cases expect them: 1 left of the client, 2 right of it, 4
    // above, 8 below. The far edges themselves count as inside.
    EXPECT_EQ(view->ScrollTest(-1, client.height() + 1), 1 | 8);
    EXPECT_EQ(view->ScrollTest(client.width() + 1, -1), 2 | 4);
    EXPECT_EQ(view->ScrollTest(client.width(), client.height()), 0);
    // ScrollIn scrolls by the distance outside the client: 200 - 20 = 180 horizontally and 100 +
    // 30 = 130 vertically.
    view->ScrollIn(-20, client.height() + 30);
    EXPECT_EQ(view->horizontalScrollBar()->value(), 180);
    EXPECT_EQ(view->verticalScrollBar()->value(), 130);
}

} // namespace
} // namespace korimo
