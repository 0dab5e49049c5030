// The paste mode of the main window: a picture from the clipboard floats over the current
// layer, follows the mouse, turns and flips, and becomes part of the layer as one undo step
// when the user clicks outside it; Esc and every command that needs the layer take it
// back and leave the layer exactly as it was.
#include "edit_panel_fixture.h"

#include "app/clipboard_picture.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMimeData>

#include <functional>

using namespace korimo;
using korimo::testing::EditPanelTest;

namespace {

QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Puts bytes on the clipboard as another program offers them: one file format only.
void offerOnClipboard(const char *format, const QByteArray &bytes)
{
    auto *data = new QMimeData;
    data->setData(QString::fromLatin1(format), bytes);
    QGuiApplication::clipboard()->setMimeData(data);
}

// The layer as a placement must leave it: the object written at (x, y), cut to the
// picture, everything else as before.
std::vector<uint8_t> withObject(
    std::vector<uint8_t> layer, int width, int height, const Pixmap &object, int x, int y)
{
    for (int oy = 0; oy < object.Height; ++oy)
        for (int ox = 0; ox < object.Width; ++ox) {
            const int px = x + ox;
            const int py = y + oy;
            if (px < 0 || py < 0 || px >= width || py >= height)
                continue;
            const uint8_t *from = object.row(oy) + size_t(ox) * 3;
            std::copy(from, from + 3, layer.begin() + (ptrdiff_t(py) * width + px) * 3);
        }
    return layer;
}

Pixmap turnedClockwise(const Pixmap &p)
{
    Pixmap t;
    allocatePixmap(t, p.Height, p.Width);
    for (int y = 0; y < t.Height; ++y)
        for (int x = 0; x < t.Width; ++x) {
            const uint8_t *from = p.row(p.Height - 1 - x) + size_t(y) * 3;
            std::copy(from, from + 3, t.row(y) + size_t(x) * 3);
        }
    return t;
}

Pixmap mirrored(const Pixmap &p)
{
    Pixmap m = p;
    for (int y = 0; y < p.Height; ++y)
        for (int x = 0; x < p.Width; ++x)
            std::copy(p.row(y) + size_t(p.Width - 1 - x) * 3,
                p.row(y) + size_t(p.Width - 1 - x) * 3 + 3, m.row(y) + size_t(x) * 3);
    return m;
}

class PasteTest : public EditPanelTest
{
protected:
    // Ctrl+V in the view with the picture on the clipboard as another program puts it.
    void paste(const Pixmap &picture)
    {
        offerOnClipboard("image/png", pngBytes(pictureImage(picture)));
        ASSERT_TRUE(m_form->PasteImage->isEnabled());
        QTest::keyClick(m_form->JpegBox, Qt::Key_V, Qt::ControlModifier);
        ASSERT_TRUE(m_form->PastedObject);
    }

    // The current layer shows the object at (x, y) over before, and the band marks it.
    void expectPlaced(const std::vector<uint8_t> &before, const Pixmap &object, int x, int y)
    {
        const EditImage &doc = *m_form->Document;
        const uint8_t *now = doc.currentPixels();
        EXPECT_TRUE(std::vector<uint8_t>(now, now + doc.PixelBytes)
            == withObject(before, doc.Width, doc.Height, object, x, y))
            << "object at " << x << ", " << y;
        const Rect placed
            = Rect { x, y, x + object.Width, y + object.Height }.intersected(doc.pictureRect());
        EXPECT_EQ(m_form->PasteRect, placed);
        EXPECT_EQ(m_form->JpegBox->GetSelRect(), placed);
        expectDisplayInStep();
    }

    // A move without a button held. (QTest's own moves carry the buttons its earlier
    // presses left down, also those of other tests.)
    void hover(QPoint to)
    {
        QMouseEvent move(QEvent::MouseMove, to, view()->mapToGlobal(to), Qt::NoButton, Qt::NoButton,
            Qt::NoModifier);
        QApplication::sendEvent(view(), &move);
    }

    void expectNoPaste()
    {
        EXPECT_FALSE(m_form->PastedObject);
        EXPECT_EQ(m_form->mouseMode(), TMainForm::EditMouseMode::Selection);
        EXPECT_TRUE(m_form->JpegBox->AutoBand());
        EXPECT_FALSE(m_form->JpegBox->BandVisible());
        EXPECT_NE(m_form->ActivePopup, m_form->PopupEditObject);
        EXPECT_FALSE(m_form->P_Cancel->isEnabled());
    }
};

TEST_F(PasteTest, DraggedPictureBecomesOneUndoStepWhenTheUserClicksOutsideIt)
{
    TMainForm &form = openPicture();
    const std::vector<uint8_t> before = layerPixels(0);
    const Pixmap object = test::noisePicture(20, 10, 5);

    paste(object);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(form.mouseMode(), TMainForm::EditMouseMode::Paste);
    EXPECT_EQ(form.ActivePopup, form.PopupEditObject);
    EXPECT_FALSE(form.MaskAction->isEnabled());
    EXPECT_FALSE(form.CopyImage->isEnabled());
    form.ImageToolsClick();
    EXPECT_FALSE(form.ARotRight->isEnabled());
    EXPECT_FALSE(form.M_Gamma->isEnabled());
    expectPlaced(before, object, 0, 0);
    // Hiding the edit panel ends its tools, not the paste.
    form.M_VMask->trigger();
    ASSERT_FALSE(form.PaintPanel->isVisible());
    EXPECT_EQ(form.mouseMode(), TMainForm::EditMouseMode::Paste);
    EXPECT_TRUE(form.PastedObject);

    // The hand shows over the object only.
    hover({ 5, 5 });
    EXPECT_EQ(view()->cursor().shape(), Qt::PointingHandCursor);
    hover({ 50, 40 });
    EXPECT_EQ(view()->cursor().shape(), Qt::ArrowCursor);

    drag({ 5, 5 }, { 45, 35 });
    expectPlaced(before, object, 40, 30);
    EXPECT_TRUE(form.Undo.isEmpty());
    EXPECT_FALSE(form.IsModified());

    QTest::mouseClick(view(), Qt::LeftButton, {}, { 10, 50 });
    expectNoPaste();
    EXPECT_EQ(form.Undo.size(), 1u);
    EXPECT_TRUE(form.UndoAction->isEnabled());
    EXPECT_TRUE(form.IsModified());
    EXPECT_TRUE(layerPixels(0) == withObject(before, kWidth, kHeight, object, 40, 30));
    form.ImageToolsClick();
    EXPECT_TRUE(form.ARotRight->isEnabled());

    form.M_Undo->trigger();
    EXPECT_TRUE(layerPixels(0) == before);
    expectDisplayInStep();
    EXPECT_TRUE(shown.empty());
}

TEST_F(PasteTest, DraggingOffTheEdgeAndBackRestoresWhatItCovered)
{
    TMainForm &form = openPicture();
    const std::vector<uint8_t> before = layerPixels(0);
    const Pixmap object = test::noisePicture(20, 10, 6);
    paste(object);

    drag({ 2, 2 }, { 88, 58 }); // hangs over the right and bottom edges
    expectPlaced(before, object, 86, 56);
    drag({ 90, 60 }, { 34, 24 });
    expectPlaced(before, object, 30, 20);

    // Pushed off as far as the mouse goes, one column and row stay to grab it by.
    drag({ 30, 20 }, { kWidth + 40, kHeight + 40 });
    expectPlaced(before, object, kWidth - 1, kHeight - 1);
    drag({ kWidth - 1, kHeight - 1 }, { 19, 9 });
    expectPlaced(before, object, 19, 9);
    drag({ 38, 18 }, { 0, 0 }); // and off the top-left corner
    expectPlaced(before, object, -19, -9);
    EXPECT_FALSE(form.IsModified());
}

TEST_F(PasteTest, PictureLargerThanThePictureIsCutToItAndCommitsBesideIt)
{
    TMainForm &form = openPicture();
    const std::vector<uint8_t> before = layerPixels(0);
    const Pixmap object = test::noisePicture(kWidth + 24, kHeight + 16, 7);
    paste(object);
    expectPlaced(before, object, 0, 0);
    EXPECT_EQ(form.PasteRect, (Rect { 0, 0, kWidth, kHeight }));

    // The whole picture is covered: a click beside it, outside the object, commits.
    ASSERT_GT(view()->width(), kWidth + 10);
    QTest::mouseClick(view(), Qt::LeftButton, {}, { kWidth + 10, 10 });
    expectNoPaste();
    EXPECT_TRUE(layerPixels(0) == withObject(before, kWidth, kHeight, object, 0, 0));
    form.M_Undo->trigger();
    EXPECT_TRUE(layerPixels(0) == before);
}

TEST_F(PasteTest, PictureArrivesAtTheCornerTheViewShows)
{
    TMainForm &form = openPicture();
    const std::vector<uint8_t> before = layerPixels(0);
    form.JpegBox->SetZoomSize(1000);
    form.JpegBox->SetHPosition(80);
    form.JpegBox->SetVPosition(64);
    const QPoint corner = form.JpegBox->ScaledBy(0, 0);
    ASSERT_NE(corner, QPoint(0, 0));
    const Pixmap object = test::noisePicture(6, 4, 8);
    paste(object);
    expectPlaced(before, object, corner.x(), corner.y());
}

// Enter in the view and the pop-up's item make a picture final that leaves no place to
// click beside it.
TEST_F(PasteTest, EnterAndThePopupCommitToo)
{
    for (const bool byKey : { true, false }) {
        SCOPED_TRACE(byKey ? "Enter" : "pop-up");
        TMainForm &form = openPicture();
        const std::vector<uint8_t> before = layerPixels(0);
        const Pixmap object = test::noisePicture(kWidth * 2, kHeight * 2, 9);
        paste(object);
        if (byKey)
            QTest::keyClick(form.JpegBox, Qt::Key_Return);
        else
            form.P_Commit->trigger();
        expectNoPaste();
        EXPECT_EQ(form.Undo.size(), 1u);
        EXPECT_TRUE(layerPixels(0) == withObject(before, kWidth, kHeight, object, 0, 0));
    }
}

// Esc, and every command that works on the layer, takes the pending picture back first;
// the layer is then exactly as before the paste, and earlier undo steps stay.
TEST_F(PasteTest, EscAndCommandsThatNeedTheLayerTakeThePasteBack)
{
    struct Case
    {
        const char *name;
        std::function<void(TMainForm &)> act;
        bool swapsLayers = false;
    };
    const Case cases[] = {
        { "Esc in the view", [](TMainForm &f) { QTest::keyClick(f.JpegBox, Qt::Key_Escape); } },
        { "Esc with the focus in the layer list",
            [](TMainForm &f) {
                f.LayerList->setFocus();
                QTest::keyClick(f.LayerList, Qt::Key_Escape);
            } },
        { "Esc from the grid", [](TMainForm &f) { f.JpegBoxKeyPress(QChar(27), true); } },
        { "pop-up cancel", [](TMainForm &f) { f.P_Cancel->trigger(); } },
        { "undo", [](TMainForm &f) { f.M_Undo->trigger(); } },
        { "brush", [](TMainForm &f) { f.PenBtnClick(); } },
        { "add a layer", [](TMainForm &f) { f.AddLayerBtnClick(); } },
        { "select the base", [](TMainForm &f) { f.LayerList->setCurrentRow(0); } },
        { "move the layer down", [](TMainForm &f) { f.LayerDownBtnClick(); }, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TMainForm &form = openPicture();
        // An earlier step on the base, then two layers with regions, the first selected.
        selectBand({ 8, 8, 24, 24 });
        form.MaskBtnClick(form.MaskButtons[mtFLMask]);
        ASSERT_EQ(form.Undo.size(), 1u);
        addLayerWithRegion({ 0, 0, 40, 40 });
        addLayerWithRegion({ 40, 16, 80, 48 });
        selectLayer(1);
        const std::vector<uint8_t> layers[] = { layerPixels(0), layerPixels(1), layerPixels(2) };

        paste(test::noisePicture(30, 20, 10));
        drag({ 3, 3 }, { 23, 13 });
        ASSERT_NE(layerPixels(1), layers[1]);
        c.act(form);
        EXPECT_FALSE(form.PastedObject);
        EXPECT_FALSE(form.P_Cancel->isEnabled());
        EXPECT_NE(form.mouseMode(), TMainForm::EditMouseMode::Paste);
        EXPECT_TRUE(layerPixels(0) == layers[0]);
        EXPECT_TRUE(layerPixels(1) == layers[c.swapsLayers ? 2 : 1]);
        EXPECT_TRUE(layerPixels(2) == layers[c.swapsLayers ? 1 : 2]);
        EXPECT_EQ(form.Undo.size(), 1u);
        expectDisplayInStep();
        EXPECT_TRUE(shown.empty());
    }
}

// The picture goes into the selected layer whole, also outside its region; the composite
// shows only the part inside the region.
TEST_F(PasteTest, PastingIntoASelectedLayerWritesOutsideItsRegion)
{
    TMainForm &form = openPicture();
    const std::vector<uint8_t> base = layerPixels(0);
    addLayerWithRegion({ 16, 16, 32, 32 });
    const std::vector<uint8_t> layer = layerPixels(1);
    const Pixmap object = test::noisePicture(40, 30, 11);
    paste(object);
    drag({ 1, 1 }, { 9, 9 });
    QTest::mouseClick(view(), Qt::LeftButton, {}, { 80, 60 });
    expectNoPaste();
    EXPECT_TRUE(layerPixels(1) == withObject(layer, kWidth, kHeight, object, 8, 8));
    EXPECT_TRUE(layerPixels(0) == base);

    selectLayer(0);
    const EditImage &doc = *form.Document;
    auto shownAt = [&](int x, int y) {
        return std::vector<uint8_t>(doc.displayRow(y) + x * 3, doc.displayRow(y) + x * 3 + 3);
    };
    auto pixelOf = [](const std::vector<uint8_t> &p, int x, int y) {
        const auto at = p.begin() + (ptrdiff_t(y) * kWidth + x) * 3;
        return std::vector<uint8_t>(at, at + 3);
    };
    const auto pasted = withObject(layer, kWidth, kHeight, object, 8, 8);
    EXPECT_EQ(shownAt(20, 20), pixelOf(pasted, 20, 20)); // inside the region
    EXPECT_EQ(shownAt(10, 10), pixelOf(base, 10, 10)); // outside it
    EXPECT_NE(pixelOf(pasted, 10, 10), pixelOf(base, 10, 10));
}

TEST_F(PasteTest, PopupTurnsAndFlipsThePendingPicture)
{
    TMainForm &form = openPicture();
    const std::vector<uint8_t> before = layerPixels(0);
    const Pixmap object = test::noisePicture(20, 10, 12);
    paste(object);
    drag({ 1, 1 }, { 31, 21 });

    form.P_RotR->trigger();
    const Pixmap turned = turnedClockwise(object);
    expectPlaced(before, turned, 30, 20);
    form.P_LRSwap->trigger();
    expectPlaced(before, mirrored(turned), 30, 20);
    form.P_RotL->trigger();
    form.P_UDSwap->trigger();
    // Turned, mirrored, turned back and flipped: the picture as it came.
    expectPlaced(before, object, 30, 20);
    form.P_Cancel->trigger();
    EXPECT_TRUE(layerPixels(0) == before);
    EXPECT_TRUE(shown.empty());
}

// A picture that cannot be taken says why and leaves the picture, its mode and its band
// exactly as they were.
TEST_F(PasteTest, PictureThatCannotBeTakenChangesNothing)
{
    QImage tooWide(70000, 1, QImage::Format_RGB32);
    tooWide.fill(Qt::white);
    struct Case
    {
        QByteArray png;
        QString message;
    };
    const Case cases[] = {
        { "not a png at all", QStringLiteral("クリップボードの画像を変換できませんでした") },
        { pngBytes(tooWide), QStringLiteral("メモリが足りないため貼付けできませんでした") },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        TMainForm &form = openPicture();
        selectBand({ 8, 8, 24, 24 });
        const Rect band = form.JpegBox->GetSelRect();
        const std::vector<uint8_t> before = layerPixels(0);
        shown.clear();
        offerOnClipboard("image/png", c.png);
        ASSERT_TRUE(form.PasteImage->isEnabled());
        form.M_Paste->trigger();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, c.message);
        EXPECT_FALSE(form.PastedObject);
        EXPECT_EQ(form.mouseMode(), TMainForm::EditMouseMode::Selection);
        EXPECT_TRUE(layerPixels(0) == before);
        EXPECT_EQ(form.JpegBox->GetSelRect(), band);
        EXPECT_TRUE(form.MaskAction->isEnabled());
        EXPECT_FALSE(form.IsModified());
    }
}

// The paste belongs to the picture it was made over: loading another one takes it back
// before that picture goes, and nothing of it reaches the new one.
TEST_F(PasteTest, LoadingAnotherPictureDropsThePasteWithoutTouchingTheNewOne)
{
    TMainForm &form = openPicture();
    paste(test::noisePicture(30, 20, 13));
    drag({ 2, 2 }, { 12, 12 });
    const QString other = file("other.jpg");
    const Pixmap picture = test::gradientPicture(kWidth, kHeight);
    writePicture(other, picture);
    form.LoadFile(other);
    expectNoPaste();
    ASSERT_TRUE(form.Document);
    // Within the loss of JPEG at quality 100; pasted noise would be far off.
    EXPECT_LE(test::maxDifference(form.BasePixels, picture, 0, 0, kWidth, kHeight), 24);
    EXPECT_TRUE(form.JpegBox->Surface().toPixmap().Pixels == form.BasePixels.Pixels);
}

} // namespace
