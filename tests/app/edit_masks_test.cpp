// The mask and filter buttons, undo, the CP code box and list, and the double click that
// selects a region: each driven through the panel's widgets and the view.
#include "edit_panel_fixture.h"

#include "controls/image_scroll.h"
#include "controls/value_spin.h"
#include "engine/cp_mask.h"
#include "engine/filters.h"
#include "engine/masks.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>

#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

using namespace korimo;
using korimo::testing::EditPanelTest;

namespace {

// Caps the process's address space a little above what it uses now, so that a large
// allocation fails the way a full memory does, and lifts the cap again.
class MemoryCap
{
public:
    explicit MemoryCap(size_t headroom)
    {
        getrlimit(RLIMIT_AS, &m_saved);
        std::ifstream statm("/proc/self/statm");
        size_t pages = 0;
        statm >> pages;
        rlimit cap = m_saved;
        cap.rlim_cur = pages * size_t(sysconf(_SC_PAGESIZE)) + headroom;
        setrlimit(RLIMIT_AS, &cap);
    }
    ~MemoryCap() { setrlimit(RLIMIT_AS, &m_saved); }
    MemoryCap(const MemoryCap &) = delete;
    MemoryCap &operator=(const MemoryCap &) = delete;

private:
    rlimit m_saved {};
};

} // namespace

TEST_F(EditPanelTest, EveryButtonIsOneUndoStepThatPutsThePictureBack)
{
    TMainForm &form = openPicture();
    const std::vector<uint8_t> before = layerPixels(0);
    form.CodeSelect->setEditText("QUIVAR");
    selectBand({ 8, 8, 72, 48 });
    ASSERT_TRUE(form.MaskAction->isEnabled());
    for (int tag = 0; tag < kMaskButtonCount; ++tag) {
        SCOPED_TRACE(form.MaskButtons[size_t(tag)]->toolTip().toStdString());
        ASSERT_TRUE(form.MaskButtons[size_t(tag)]->isEnabled());
        click(form.MaskButtons[size_t(tag)]);
        EXPECT_NE(layerPixels(0), before);
        EXPECT_EQ(form.Undo.size(), 1u);
        expectDisplayInStep();
        click(form.UndoBtn2);
        EXPECT_EQ(layerPixels(0), before);
        EXPECT_TRUE(form.Undo.isEmpty());
        expectDisplayInStep();
    }
}

TEST_F(EditPanelTest, ButtonsRunTheirOperationWithThePanelsSettings)
{
    TMainForm &form = openPicture();
    form.GlassSize->SetValue(5);
    form.Preference->FixedMosaic->setChecked(true);
    form.Preference->MosaicSize->SetValue(12);
    struct Case
    {
        int tag;
        std::function<void(EditImage &)> operation;
    };
    const Case cases[] = {
        { mtGlassColumns, [](EditImage &img) { ReverseColumnRuns(img, 5); } },
        { mtGlassRows, [](EditImage &img) { ReverseRowRuns(img, 5); } },
        { mtMosaic, [](EditImage &img) { Mosaic(img, 12); } },
        { mtCPMask, [](EditImage &img) { ApplyCPMask(img, "KORIMO"); } },
        { mtBlur,
            [](EditImage &img) {
                BlurPass(img);
                BlurPass(img);
            } },
    };
    form.CodeSelect->setEditText("korimo");
    selectBand({ 8, 8, 64, 40 });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        std::vector<uint8_t> expected = layerPixels(0);
        auto copy = EditImage::CreateEditImage(kWidth, kHeight, nullptr, expected.data());
        copy->WorkRect = { 8, 8, 72, 48 };
        copy->TakeSnapshot();
        c.operation(*copy);
        click(form.MaskButtons[size_t(c.tag)]);
        EXPECT_EQ(layerPixels(0), expected);
    }
    // Without the fixed size the mosaic's cells grow toward the middle.
    form.Preference->FixedMosaic->setChecked(false);
    std::vector<uint8_t> expected = layerPixels(0);
    auto copy = EditImage::CreateEditImage(kWidth, kHeight, nullptr, expected.data());
    copy->WorkRect = { 8, 8, 72, 48 };
    copy->TakeSnapshot();
    VariableMosaic(*copy);
    click(form.MaskButtons[mtMosaic]);
    EXPECT_EQ(layerPixels(0), expected);
}

TEST_F(EditPanelTest, UndoOfAMaskOnAPartialRegionRestoresOnlyTheRegionsPart)
{
    TMainForm &form = openPicture();
    addLayerWithRegion({ 16, 16, 16, 16 });
    const std::vector<uint8_t> before = layerPixels(1);
    selectBand({ 8, 8, 64, 48 });
    click(form.MaskButtons[mtFLMask]);
    ASSERT_EQ(form.Undo.size(), 1u);
    click(form.UndoBtn2);
    EXPECT_EQ(form.Document->WorkRect, Rect({ 16, 16, 32, 32 }));
    EXPECT_EQ(layerPixels(1), before);
    expectDisplayInStep();
}

TEST_F(EditPanelTest, UndoOfAGlassMaskRestoresRunsReachingPastTheRegion)
{
    TMainForm &form = openPicture();
    // A region one block high: every column run of 8 starting in it reaches 8 rows down,
    // the second block row of the band lies outside the region's bounds.
    addLayerWithRegion({ 8, 8, 32, 8 });
    const std::vector<uint8_t> before = layerPixels(1);
    selectBand({ 8, 8, 48, 16 });
    for (const int tag : { mtGlassColumns, mtGlassRows }) {
        SCOPED_TRACE(tag);
        form.GlassSize->SetValue(16);
        click(form.MaskButtons[size_t(tag)]);
        EXPECT_NE(layerPixels(1), before);
        expectDisplayInStep(); // the single layer view shows the runs outside the region too
        click(form.UndoBtn2);
        EXPECT_EQ(layerPixels(1), before);
        expectDisplayInStep();
    }
}

TEST_F(EditPanelTest, MaskButtonsWaitForABandAndUndoWaitsOutRegionMode)
{
    TMainForm &form = openPicture();
    EXPECT_FALSE(form.MaskAction->isEnabled());
    EXPECT_FALSE(form.MaskButtons[mtFLMask]->isEnabled());
    selectBand({ 8, 8, 32, 32 });
    EXPECT_TRUE(form.MaskButtons[mtFLMask]->isEnabled());
    EXPECT_TRUE(form.CopyImage->isEnabled());
    click(form.MaskButtons[mtInvert]);
    EXPECT_TRUE(form.UndoAction->isEnabled());

    // The brush takes the mouse: no band, no masks.
    QTest::mouseClick(form.PenBtn, Qt::LeftButton);
    EXPECT_FALSE(form.MaskAction->isEnabled());
    EXPECT_FALSE(form.CopyImage->isEnabled());
    QTest::mouseClick(form.PenBtn, Qt::LeftButton);

    click(form.AddLayerBtn);
    EXPECT_FALSE(form.UndoAction->isEnabled());
    EXPECT_FALSE(form.UndoBtn2->isEnabled());
    form.P_EditMode->trigger();
    EXPECT_TRUE(form.UndoAction->isEnabled());
}

TEST_F(EditPanelTest, CPCodeIsRecordedInCapitalsAsTheFirstItem)
{
    TMainForm &form = openPicture();
    form.CodeSelect->addItems({ "ALPHA", "OMEGA" });
    form.CodeSelect->lineEdit()->setText("quivar");
    QTest::keyClick(form.CodeSelect->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(form.CodeSelect->itemText(0), "QUIVAR");
    EXPECT_EQ(form.CodeSelect->currentText(), "QUIVAR");
    EXPECT_EQ(form.CodeSelect->count(), 3);
    // A code already there is not added again, whatever its case.
    form.RecordCode("omega");
    EXPECT_EQ(form.CodeSelect->count(), 3);
    EXPECT_EQ(form.CodeSelect->currentText(), "OMEGA");

    // The CP button records the code before masking, and the same code puts it back.
    const std::vector<uint8_t> before = layerPixels(0);
    selectBand({ 8, 8, 48, 40 });
    form.CodeSelect->lineEdit()->setText("korimo");
    click(form.MaskButtons[mtCPMask]);
    EXPECT_EQ(form.CodeSelect->itemText(0), "KORIMO");
    EXPECT_NE(layerPixels(0), before);
    click(form.MaskButtons[mtCPMask]);
    EXPECT_EQ(layerPixels(0), before);
}

TEST_F(EditPanelTest, CodeListSelectsAppliesAndCopiesTheCodes)
{
    TMainForm &form = openPicture();
    form.CodeList->addItems({ "FIRST", "SECOND" });
    form.CodeList->show();
    QCoreApplication::processEvents();
    const QRect second = form.CodeList->visualItemRect(form.CodeList->item(1));
    QTest::mouseClick(form.CodeList->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(form.CodeSelect->currentText(), "SECOND");

    // A double click masks the band with that code.
    const std::vector<uint8_t> before = layerPixels(0);
    selectBand({ 8, 8, 48, 40 });
    QTest::mouseDClick(form.CodeList->viewport(), Qt::LeftButton, {}, second.center());
    std::vector<uint8_t> expected = before;
    auto copy = EditImage::CreateEditImage(kWidth, kHeight, nullptr, expected.data());
    copy->WorkRect = { 8, 8, 56, 48 };
    copy->TakeSnapshot();
    ApplyCPMask(*copy, "SECOND");
    EXPECT_EQ(layerPixels(0), expected);

    // With the brush on there is no band to mask: the outline is not one.
    click(form.UndoBtn2);
    QTest::mouseClick(form.PenBtn, Qt::LeftButton);
    QTest::mouseMove(view(), QPoint(40, 30));
    QTest::mouseDClick(form.CodeList->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(layerPixels(0), before);

    form.Copy2->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "FIRST\r\nSECOND\r\n");
}

TEST_F(EditPanelTest, DoubleClickSelectsTheRegion)
{
    TMainForm &form = openPicture();
    // As a double click arrives: press, release, press, double click, release; the hand
    // may move a little before letting go.
    auto doubleClick = [this](QPoint at) {
        QTest::mouseClick(view(), Qt::LeftButton, {}, at);
        QTest::mousePress(view(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view(), Qt::LeftButton, {}, at);
        moveHeld(at + QPoint(3, 2));
        QTest::mouseRelease(view(), Qt::LeftButton, {}, at + QPoint(3, 2));
    };
    // On the base, outside the band: the whole picture.
    selectBand({ 8, 8, 16, 16 });
    doubleClick({ 60, 50 });
    EXPECT_EQ(form.JpegBox->GetSelRect(), Rect({ 0, 0, kWidth, kHeight }));
    EXPECT_TRUE(form.MaskAction->isEnabled());

    // On a layer, inside the band: the band shrinks to the region within it.
    addLayerWithRegion({ 24, 16, 16, 8 });
    selectBand({ 8, 8, 64, 40 });
    QTest::mouseMove(view(), QPoint(30, 30)); // over the band's inside
    doubleClick({ 30, 30 });
    EXPECT_EQ(form.JpegBox->GetSelRect(), Rect({ 24, 16, 40, 24 }));
    // Elsewhere: the bounds of the whole region.
    doubleClick({ 80, 60 });
    EXPECT_EQ(form.JpegBox->GetSelRect(), Rect({ 24, 16, 40, 24 }));
}

TEST_F(EditPanelTest, ShortMemoryRefusesALayerAloudAndKeepsAMaskWithoutUndo)
{
    TMainForm &form = openPicture(1600, 1200); // 5.5 MB a layer
    {
        MemoryCap cap(2 << 20);
        click(form.AddLayerBtn);
    }
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "メモリが足りないためレイヤーを作成できません");
    EXPECT_EQ(form.LayerList->count(), 1);
    EXPECT_EQ(form.Document->layerCount(), 0);

    form.JpegBox->SetBandRect({ 0, 0, 1600, 1200 });
    form.JpegBox->OnSelectBand();
    const std::vector<uint8_t> before = layerPixels(0);
    {
        MemoryCap cap(2 << 20);
        click(form.MaskButtons[mtInvert]);
    }
    EXPECT_NE(layerPixels(0), before);
    EXPECT_TRUE(form.Undo.isEmpty());
    // The change cannot be undone, but it is not forgotten when the picture is left.
    EXPECT_TRUE(form.IsModified());
    expectDisplayInStep();
}
