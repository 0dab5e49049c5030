// korimo-cli filter and transform, run as a separate program on PPM files.
#include "tests/cli/cli_runner.h"
#include "tests/support/test_pictures.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace korimo {
namespace {

using test::readPpm;
using test::TempDir;
using test::writePpm;
using Pixel = std::array<uint8_t, 3>;

// Only the exit status is returned; the output streams are dropped.
int cli(const std::vector<std::string> &args)
{
    return test::runCli(args).status;
}

// A missing file reads as an empty string, which the refusal test relies on to show nothing was
// written.
std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Assumes 3 bytes per pixel and does no bounds check on x or y.
Pixel pixelAt(const Pixmap &p, int32_t x, int32_t y)
{
    const uint8_t *q = p.row(y) + size_t(x) * 3;
    return { q[0], q[1], q[2] };
}

// A 20-wide rectangle with size 8 has cells starting at x 0, 8 and 16, the last only 4 wide; each
// checked pixel in row 5 must be the truncated mean of its cell's pixel at (x0, 0) and the one at
// (x0 + 4, 4).
TEST(FilterCli, MosaicCellsOfEightOnTwentyByTwentyAreEightEightAndFour)
{
    TempDir dir;
    const Pixmap original = test::noisePicture(32, 32, 21);
    writePpm(dir.file("in.ppm"), original);
    ASSERT_EQ(cli({ "filter", "mosaic", dir.file("in.ppm"), dir.file("out.ppm"), "--rect",
                  "0,0,20,20", "--size", "8" }),
        0);
    const Pixmap out = readPpm(dir.file("out.ppm"));
    for (int32_t x = 0; x < 20; ++x) {
        const int32_t x0 = x / 8 * 8;
        // For x 16 to 19 the second sample is at x 20, just outside the rectangle but inside the
        // 32-wide picture.
        const Pixel p = pixelAt(original, x0, 0), q = pixelAt(original, x0 + 4, 4);
        EXPECT_EQ(pixelAt(out, x, 5),
            (Pixel { uint8_t((p[0] + q[0]) / 2), uint8_t((p[1] + q[1]) / 2),
                uint8_t((p[2] + q[2]) / 2) }))
            << x;
    }
    // Column 20 lies outside the rectangle and must be untouched.
    EXPECT_EQ(pixelAt(out, 20, 5), pixelAt(original, 20, 5));
}

TEST(FilterCli, FlatGreyEmbossAndSharpenAndTheFirstWaveRow)
{
    TempDir dir;
    const Pixmap flat = test::flatPicture(9, 7, 100, 100, 100);
    const Pixmap noise = test::noisePicture(40, 30, 2);
    writePpm(dir.file("flat.ppm"), flat);
    writePpm(dir.file("noise.ppm"), noise);
    ASSERT_EQ(cli({ "filter", "emboss", dir.file("flat.ppm"), dir.file("emboss.ppm") }), 0);
    ASSERT_EQ(cli({ "filter", "sharpen", dir.file("flat.ppm"), dir.file("sharpen.ppm") }), 0);
    ASSERT_EQ(cli({ "filter", "hwave", dir.file("noise.ppm"), dir.file("hwave.ppm"), "--rect",
                  "0,4,40,30" }),
        0);

    const Pixmap emboss = readPpm(dir.file("emboss.ppm"));
    // On flat grey 100 the interior of the emboss output is 128.
    EXPECT_EQ(pixelAt(emboss, 4, 3), (Pixel { 128, 128, 128 }));
    // At the left edge the emboss output is 228, that is 100 + 128.
    EXPECT_EQ(pixelAt(emboss, 0, 3), (Pixel { 228, 228, 228 }));
    const Pixmap sharpen = readPpm(dir.file("sharpen.ppm"));
    // Sharpen leaves a flat interior unchanged but doubles the top row to 200.
    EXPECT_EQ(pixelAt(sharpen, 4, 3), (Pixel { 100, 100, 100 }));
    EXPECT_EQ(pixelAt(sharpen, 4, 0), (Pixel { 200, 200, 200 }));
    const Pixmap wave = readPpm(dir.file("hwave.ppm"));
    // The first row of the wave rectangle, row 4, is unchanged, yet the picture as a whole must
    // differ.
    for (int32_t x = 0; x < 40; ++x)
        EXPECT_EQ(pixelAt(wave, x, 4), pixelAt(noise, x, 4)) << x;
    EXPECT_NE(wave.Pixels, noise.Pixels);
}

TEST(FilterCli, EveryFilterRunsAndNoiseRepeatsWithTheSameSeed)
{
    TempDir dir;
    const std::string in = dir.file("in.ppm");
    writePpm(in, test::gradientPicture(33, 21));
    const std::string original = readFile(in);
    // Each of these filters must actually change the 33x21 gradient when run with default options.
    for (const char *op : { "varmosaic", "blur", "vwave", "noise" }) {
        SCOPED_TRACE(op);
        ASSERT_EQ(cli({ "filter", op, in, dir.file("out.ppm") }), 0);
        EXPECT_NE(readFile(dir.file("out.ppm")), original);
    }
    ASSERT_EQ(cli({ "filter", "noise", in, dir.file("a.ppm"), "--seed", "77" }), 0);
    // "--seed=77" must parse the same as "--seed 77", giving identical output, while seed 78 must
    // give a different one.
    ASSERT_EQ(cli({ "filter", "noise", in, dir.file("b.ppm"), "--seed=77" }), 0);
    ASSERT_EQ(cli({ "filter", "noise", in, dir.file("c.ppm"), "--seed", "78" }), 0);
    EXPECT_EQ(readFile(dir.file("a.ppm")), readFile(dir.file("b.ppm")));
    EXPECT_NE(readFile(dir.file("a.ppm")), readFile(dir.file("c.ppm")));
}

TEST(TransformCli, TurnsThreeByTwoAndFourRightTurnsGiveTheInputBack)
{
    TempDir dir;
    const Pixmap original = test::noisePicture(3, 2, 9);
    writePpm(dir.file("in.ppm"), original);
    ASSERT_EQ(cli({ "transform", "rotr", dir.file("in.ppm"), dir.file("r.ppm") }), 0);
    ASSERT_EQ(cli({ "transform", "rotl", dir.file("in.ppm"), dir.file("l.ppm") }), 0);
    const Pixmap right = readPpm(dir.file("r.ppm")), left = readPpm(dir.file("l.ppm"));
    EXPECT_EQ(right.Width, 2);
    EXPECT_EQ(right.Height, 3);
    // A right turn moves the top-left pixel of the 3x2 input to the top-right (1,0) of the 2x3
    // result; a left turn moves it to the bottom-left (0,2).
    EXPECT_EQ(pixelAt(right, 1, 0), pixelAt(original, 0, 0));
    EXPECT_EQ(pixelAt(left, 0, 2), pixelAt(original, 0, 0));

    const std::string odd = dir.file("odd.ppm");
    writePpm(odd, test::noisePicture(17, 9, 3));
    std::string from = odd;
    // Four right turns of a 17x9 picture, each fed the previous output, must reproduce the input
    // file byte for byte, header included.
    for (int i = 0; i < 4; ++i) {
        const std::string to = dir.file("turn" + std::to_string(i) + ".ppm");
        ASSERT_EQ(cli({ "transform", "rotr", from, to }), 0);
        from = to;
    }
    EXPECT_EQ(readFile(from), readFile(odd));
}

TEST(TransformCli, MirrorFlipAndTrim)
{
    TempDir dir;
    const Pixmap original = test::noisePicture(100, 80, 6);
    const std::string in = dir.file("in.ppm");
    writePpm(in, original);
    ASSERT_EQ(cli({ "transform", "mirror", in, dir.file("m.ppm") }), 0);
    ASSERT_EQ(cli({ "transform", "flip", in, dir.file("f.ppm") }), 0);
    ASSERT_EQ(cli({ "transform", "trim", in, dir.file("t.ppm"), "--rect", "10,10,50,40" }), 0);
    // With width 100, mirror puts x 0 at x 99; with height 80, flip puts row 79 at row 0.
    EXPECT_EQ(pixelAt(readPpm(dir.file("m.ppm")), 99, 5), pixelAt(original, 0, 5));
    EXPECT_EQ(pixelAt(readPpm(dir.file("f.ppm")), 3, 0), pixelAt(original, 3, 79));
    const Pixmap trimmed = readPpm(dir.file("t.ppm"));
    // Trim's rectangle is exclusive on the right and bottom: 10,10,50,40 gives 40x30, and its last
    // pixel (39,29) is original (49,39).
    EXPECT_EQ(trimmed.Width, 40);
    EXPECT_EQ(trimmed.Height, 30);
    EXPECT_EQ(pixelAt(trimmed, 0, 0), pixelAt(original, 10, 10));
    EXPECT_EQ(pixelAt(trimmed, 39, 29), pixelAt(original, 49, 39));
}

TEST(FilterAndTransformCli, RefusalsWriteNothing)
{
    TempDir dir;
    const std::string in = dir.file("in.ppm"), out = dir.file("out.ppm");
    writePpm(in, test::noisePicture(20, 20, 1));
    // Status 2 covers unknown ops, options an op does not take, size 0, a short rectangle, trim
    // without one and rotr with one; status 1 covers a trim to widths 7 or 5, and a missing input.
    const struct
    {
        std::vector<std::string> args;
        int status;
    } cases[] = {
        { { "filter", "smear", in, out }, 2 },
        { { "filter", "emboss", in, out, "--size", "4" }, 2 },
        { { "filter", "mosaic", in, out, "--seed", "4" }, 2 },
        { { "filter", "mosaic", in, out, "--size", "0" }, 2 },
        { { "filter", "blur", in, out, "--rect", "1,2" }, 2 },
        { { "transform", "turn", in, out }, 2 },
        { { "transform", "trim", in, out }, 2 },
        { { "transform", "rotr", in, out, "--rect", "0,0,9,9" }, 2 },
        { { "transform", "trim", in, out, "--rect", "0,0,7,20" }, 1 },
        { { "transform", "trim", in, out, "--rect", "15,0,30,20" }, 1 }, // 5 wide inside
        { { "transform", "flip", dir.file("missing.ppm"), out }, 1 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1] + " " + c.args.back());
        EXPECT_EQ(cli(c.args), c.status);
        // No case may create the output, which is never written by any earlier case either.
        EXPECT_TRUE(readFile(out).empty());
    }
}

} // namespace
} // namespace korimo
