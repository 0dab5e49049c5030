// The whole way of a masked picture through the edit panel, by mouse and keyboard: open,
// add a layer, paint its region, scramble it, save with a key; then korimo-cli and the
// window itself each put the original blocks back.
#include "edit_panel_fixture.h"

#include "platform/file_dialogs.h"
#include "tests/cli/cli_runner.h"

#include <QLineEdit>
#include <QTabWidget>

using namespace korimo;
using korimo::testing::EditPanelTest;

namespace {

// The 8x8 blocks a layer's region touches, as the block map marks them.
std::vector<QPoint> regionBlocks(const EditImage &doc, const Layer &layer)
{
    std::vector<QPoint> blocks;
    for (int by = 0; by < doc.BlockRows; ++by)
        for (int bx = 0; bx < doc.MaskRowBytes; ++bx) {
            bool any = false;
            for (int y = by * 8; y < std::min(by * 8 + 8, int(doc.Height)); ++y)
                any |= layer.RegionMask[size_t(y) * size_t(doc.MaskRowBytes) + size_t(bx)] != 0;
            if (any)
                blocks.push_back({ bx, by });
        }
    return blocks;
}

// The largest difference of any byte of an 8x8 block between two pictures.
template <class A, class B>
int blockDifference(const A &a, const B &b, int width,
    int height, QPoint block)
{
    int most = 0;
    for (int y = block.y() * 8; y < std::min(block.y() * 8 + 8, height); ++y)
        for (int x = block.x() * 8; x < std::min(block.x() * 8 + 8, width); ++x)
            for (int c = 0; c < 3; ++c) {
                const size_t i = (size_t(y) * size_t(width) + size_t(x)) * 3 + size_t(c);
                most = std::max(most, std::abs(int(a[i]) - int(b[i])));
            }
    return most;
}

// The stored blocks are coded like the picture itself: back within the loss of JPEG at
// the quality saved; scrambled blocks are far off.
constexpr int kJpegLoss = 24;

} // namespace

TEST_F(EditPanelTest, MaskedPictureSavedWithAKeyRestoresItsOriginalBlocks)
{
    TMainForm &form = openPicture(test::gradientPicture(kWidth, kHeight));
    const std::vector<uint8_t> original = layerPixels(0);

    click(form.AddLayerBtn);
    ASSERT_EQ(form.mouseMode(), TMainForm::EditMouseMode::RegionBrush);
    drag({ 20, 20 }, { 60, 36 });
    form.P_EditMode->trigger();
    selectBand({ 8, 8, 72, 48 });
    click(form.MaskButtons[mtFLMask]);
    const std::vector<QPoint> blocks = regionBlocks(*form.Document, *form.Document->Slots[0]);
    ASSERT_FALSE(blocks.empty());
    selectLayer(0);
    ASSERT_EQ(form.LayerList->currentItem()->text(), "基本画像レイヤ");

    form.PageControl2->setCurrentWidget(form.OptionSheet);
    form.ConfKey->setFocus();
    QTest::keyClicks(form.ConfKey, "secret");
    const QString saved = file("masked.jpg");
    {
        ScopedFileDialogAnswerer dialogs([&](const FileDialogRequest &) { return saved; });
        click(form.SaveBtn2);
    }
    EXPECT_TRUE(shown.empty());
    ASSERT_TRUE(QFileInfo::exists(saved));
    EXPECT_FALSE(form.IsModified());

    // korimo-cli gives the original blocks back with the key...
    const std::string out = QFile::encodeName(file("restored.ppm")).toStdString();
    const test::CliResult run = test::runCli(
        { "restore", QFile::encodeName(saved).toStdString(), out, "--key", "secret" });
    ASSERT_EQ(run.status, 0) << run.err;
    const Pixmap restored = test::readPpm(out);
    ASSERT_EQ(restored.Width, kWidth);
    for (const QPoint &block : blocks)
        EXPECT_LE(blockDifference(restored.Pixels, original, kWidth, kHeight, block), kJpegLoss)
            << block.x() << "," << block.y();

    // ...and so does the window, opening the file again with the key.
    form.LoadFile(saved);
    ASSERT_TRUE(form.HideAction->isEnabled());
    int scrambled = 0;
    for (const QPoint &block : blocks)
        scrambled = std::max(
            scrambled, blockDifference(layerPixels(0), original, kWidth, kHeight, block));
    EXPECT_GT(scrambled, 100);
    click(form.ShowHide);
    for (const QPoint &block : blocks)
        EXPECT_LE(blockDifference(layerPixels(0), original, kWidth, kHeight, block), kJpegLoss);
    expectDisplayInStep();
}
