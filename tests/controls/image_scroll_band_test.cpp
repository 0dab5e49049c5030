// The band: grid snapping, inverted drags, moving inside the picture, hover zones and the
// events of a drag.
#include "controls/image_scroll.h"
#include "tests/controls/view_fixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace korimo {
namespace {

using test::hover;
using test::moveHeld;
using test::press;
using test::release;

// A 400 x 300 view of a 1000 x 800 picture, with a grid of 8 and the automatic band on. At zoom
// 100 and position 0, client and picture coordinates coincide.
std::unique_ptr<TImageScroll> bandView(int32_t pictureWidth = 1000, int32_t pictureHeight = 800)
{
    auto view = test::makeView(400, 300, pictureWidth, pictureHeight);
    view->SetBound(8, 8);
    view->SetAutoBand(true);
    return view;
}

TEST(ImageScrollBand, NewBandSnapsToTheGridAndResizesByWholeSteps)
{
    auto view = bandView();
    QSignalSpy selected(view.get(), &TImageScroll::OnSelected);
    // Pressing at (13, 5) snaps down to (8, 0) and starts an empty band. Rect is left, top, right,
    // bottom. Hit 0x22 is the right bit 0x02 plus the bottom bit 0x20, the corner being dragged.
    press(*view, 13, 5);
    EXPECT_EQ(view->BandRect(), (Rect { 8, 0, 8, 0 }));
    EXPECT_EQ(view->BandHit(), 0x22);
    moveHeld(*view, 30, 30);
    // Moving to (30, 30): the width 22 loses 22 % 8 = 6, so right = 30 - 6 = 24. The height 30
    // also loses 6, so bottom = 24.
    EXPECT_EQ(view->BandRect(), (Rect { 8, 0, 24, 24 }));
    release(*view, 30, 30, Qt::ShiftModifier);

    EXPECT_FALSE(view->Tracking());
    EXPECT_EQ(view->GetSelRect(), (Rect { 8, 0, 24, 24 }));
    ASSERT_EQ(selected.count(), 1);
    // OnSelected carries the modifiers of the release as argument 1 and whether a non-empty
    // selection exists as argument 2.
    EXPECT_EQ(selected.first().at(1).value<Qt::KeyboardModifiers>(), Qt::ShiftModifier);
    EXPECT_TRUE(selected.first().at(2).toBool());
}

TEST(ImageScrollBand, DragToTheUpperLeftIsNormalisedOnRelease)
{
    auto view = bandView();
    press(*view, 40, 40);
    moveHeld(*view, 10, 20);
    // Remainders truncate toward zero: 10 - (-30 % 8) = 16, 20 - (-20 % 8) = 24.
    EXPECT_EQ(view->BandRect(), (Rect { 40, 40, 16, 24 }));
    release(*view, 10, 20);
    // On release, left/right and top/bottom are swapped so that left <= right and top <= bottom.
    EXPECT_EQ(view->BandRect(), (Rect { 16, 24, 40, 40 }));
    EXPECT_TRUE(view->BandVisible());
}

TEST(ImageScrollBand, ZeroWidthBandReportsNoSelection)
{
    auto view = bandView();
    QSignalSpy selected(view.get(), &TImageScroll::OnSelected);
    press(*view, 13, 5);
    moveHeld(*view, 14, 30); // 14 - (6 % 8) = 8: no width
    release(*view, 14, 30);
    ASSERT_EQ(selected.count(), 1);
    EXPECT_FALSE(selected.first().at(2).toBool());
    // With no width, the band is hidden and no selection is reported. BandRect still holds the
    // snapped corners.
    EXPECT_FALSE(view->BandVisible());
    EXPECT_EQ(view->BandRect(), (Rect { 8, 0, 8, 24 }));
    EXPECT_EQ(view->GetSelRect(), Rect());
}

// A 200 x 100 picture. Pressing inside the band (hit 0x80) moves it instead of resizing it.
TEST(ImageScrollBand, MovingStopsAtThePictureEdges)
{
    auto view = bandView(200, 100);
    view->SetBandRect({ 40, 40, 80, 80 });
    hover(*view, 60, 60);
    ASSERT_TRUE(view->MouseOverBand());
    EXPECT_EQ(view->viewport()->cursor().shape(), Qt::PointingHandCursor);
    press(*view, 60, 60);
    moveHeld(*view, 300, 70);
    // dx = 240 would carry the right edge to 320, so the band is stopped at 200 with its width of
    // 40 kept. dy = 10 gives 50..90 without snapping to the grid of 8.
    EXPECT_EQ(view->BandRect(), (Rect { 160, 50, 200, 90 }));
    moveHeld(*view, -50, 200);
    // Both moves are measured from the press point: x 40 - 110 is held at 0, and y 40 + 140 is
    // held so that bottom = 100.
    EXPECT_EQ(view->BandRect(), (Rect { 0, 60, 40, 100 }));
    release(*view, -50, 200);
    EXPECT_EQ(view->GetSelRect(), (Rect { 0, 60, 40, 100 }));
}

TEST(ImageScrollBand, HoverMarginFollowsTheZoomWithAFloorOfTwo)
{
    struct Case
    {
        int32_t zoom;
        Rect band;
        QPoint client;
        int32_t hit;
        Qt::CursorShape cursor;
    };
    // Zoom 25: the margin is 16 picture pixels, so picture x 216 (client 54) is inside and
    // 212 (client 53) is on the left edge; 184 (client 46) is just outside the margin.
    // Zoom 400: 4 * 100 / 400 = 1 is raised to 2, so picture x 22 (client 88) is inside.
    const Case cases[] = {
        { 25, { 200, 200, 600, 600 }, { 54, 100 }, 0x80, Qt::PointingHandCursor },
        { 25, { 200, 200, 600, 600 }, { 53, 100 }, 0x01, Qt::SizeHorCursor },
        { 25, { 200, 200, 600, 600 }, { 47, 100 }, 0x01, Qt::SizeHorCursor },
        { 25, { 200, 200, 600, 600 }, { 46, 100 }, 0x00, Qt::ArrowCursor },
        { 25, { 200, 200, 600, 600 }, { 150, 150 }, 0x22, Qt::SizeFDiagCursor },
        { 400, { 20, 20, 60, 60 }, { 88, 160 }, 0x80, Qt::PointingHandCursor },
        { 400, { 20, 20, 60, 60 }, { 87, 160 }, 0x01, Qt::SizeHorCursor },
        { 400, { 20, 20, 60, 60 }, { 160, 76 }, 0x10, Qt::SizeVerCursor },
        { 400, { 20, 20, 60, 60 }, { 239, 80 }, 0x12, Qt::SizeBDiagCursor },
        { 400, { 20, 20, 60, 60 }, { 80, 239 }, 0x21, Qt::SizeBDiagCursor },
        // A band thinner than two margins has no inside; both sides at once show no sizing.
        { 400, { 20, 20, 22, 60 }, { 84, 160 }, 0x03, Qt::ArrowCursor },
    };
    // Each case uses a fresh view at position 0, so picture x = client x * 100 / zoom. At zoom 25,
    // (150, 150) is picture (600, 600), the band's bottom-right corner.
    for (const Case &c : cases) {
        auto view = bandView();
        view->SetZoomSize(c.zoom);
        view->SetHPosition(0);
        view->SetVPosition(0);
        view->SetBandRect(c.band);
        hover(*view, c.client.x(), c.client.y());
        EXPECT_EQ(view->BandHit(), c.hit)
            << c.zoom << " at " << c.client.x() << "," << c.client.y();
        EXPECT_EQ(view->viewport()->cursor().shape(), c.cursor) << c.zoom << " at " << c.client.x();
    }
}

TEST(ImageScrollBand, EdgeDragKeepsTheOppositeEdgeAndTheGrid)
{
    auto view = bandView();
    view->SetBandRect({ 16, 16, 48, 48 });
    hover(*view, 16, 30);
    // The hit bits, as these cases expect them: 0x01 left, 0x02 right, 0x10 top, 0x20 bottom, 0x80
    // inside.
    ASSERT_EQ(view->BandHit(), 0x01);
    press(*view, 16, 30);
    moveHeld(*view, 5, 90); // left: 5 - ((5 - 48) % 8) = 8; top and bottom stay
    EXPECT_EQ(view->BandRect(), (Rect { 8, 16, 48, 48 }));
    release(*view, 5, 90);
}

TEST(ImageScrollBand, ShapeOrModeChangesClearTheBand)
{
    auto view = bandView();
    view->SetBandRect({ 8, 8, 40, 40 });
    // Changing the band's shape clears a visible band. Setting the same shape again keeps it.
    view->SetBandType(btEllipse);
    EXPECT_FALSE(view->BandVisible());
    view->SetBandRect({ 8, 8, 40, 40 });
    view->SetBandType(btEllipse); // no change: the band stays
    EXPECT_TRUE(view->BandVisible());
    view->SetAutoBand(false);
    EXPECT_FALSE(view->BandVisible());

    // Grid steps below 1 are raised to 1.
    view->SetBound(0, -3);
    EXPECT_EQ(view->XBound(), 1);
    EXPECT_EQ(view->YBound(), 1);
}

TEST(ImageScrollBand, WithoutAutoBandTheMouseEventsGoToTheOwner)
{
    auto view = test::makeView(400, 300, 1000, 800);
    QSignalSpy down(view.get(), &TImageScroll::OnMouseDown);
    QSignalSpy moved(view.get(), &TImageScroll::OnMouseMove);
    QSignalSpy up(view.get(), &TImageScroll::OnMouseUp);
    press(*view, 10, 10);
    moveHeld(*view, 20, 20);
    release(*view, 20, 20);
    // Without the automatic band, each press, held move and release reaches the owner once.
    EXPECT_EQ(down.count(), 1);
    EXPECT_EQ(moved.count(), 1);
    EXPECT_EQ(up.count(), 1);
    EXPECT_FALSE(view->BandVisible());

    view->SetAutoBand(true);
    press(*view, 10, 10);
    moveHeld(*view, 30, 30);
    release(*view, 30, 30); // ends a drag: the owner hears nothing
    EXPECT_EQ(down.count(), 1);
    EXPECT_EQ(moved.count(), 1);
    EXPECT_EQ(up.count(), 1);
}

TEST(ImageScrollBand, MoveWithoutTheButtonEndsTheDrag)
{
    auto view = bandView();
    QSignalSpy selected(view.get(), &TImageScroll::OnSelected);
    press(*view, 8, 8);
    moveHeld(*view, 40, 40);
    // A move with no button held while tracking ends the drag the way a release would. It also
    // reports the selection once.
    hover(*view, 50, 50); // the release happened outside the window
    EXPECT_FALSE(view->Tracking());
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(view->GetSelRect(), (Rect { 8, 8, 40, 40 }));
}

// OnSelectBand reports the current band on request. After ClearImage(true), the report says there
// is no selection.
TEST(ImageScrollBand, OwnerCanAskForAReport)
{
    auto view = bandView();
    QSignalSpy selected(view.get(), &TImageScroll::OnSelected);
    view->SetBandRect({ 8, 8, 40, 40 });
    view->OnSelectBand();
    view->ClearImage(true);
    view->OnSelectBand();
    ASSERT_EQ(selected.count(), 2);
    EXPECT_TRUE(selected.at(0).at(2).toBool());
    EXPECT_FALSE(selected.at(1).at(2).toBool());
}

} // namespace
} // namespace korimo
