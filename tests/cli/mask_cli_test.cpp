// korimo-cli mask, run as a separate program on PPM files.
#include "tests/cli/cli_runner.h"
#include "tests/support/test_pictures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using korimo::test::noisePicture;
using korimo::test::TempDir;
using korimo::test::writePpm;

// Both sizes are odd and neither is a multiple of 8.
constexpr int kW = 45, kH = 37; // partial blocks, glass runs and Win groups at the edges

// A missing file reads as an empty string, which the usage test relies on.
std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Only the exit status is kept.
int cli(const std::vector<std::string> &args)
{
    return korimo::test::runCli(args).status;
}

// Each mask applied its period times must return the input bytes exactly, and the first
// application must change them; swap takes three runs, every other mask two.
TEST(MaskCli, EveryMaskAppliedItsPeriodGivesTheInputBack)
{
    struct Case
    {
        std::vector<std::string> args; // op and options
        int period;
    };
    const Case cases[] = {
        { { "fl" }, 2 }, { { "q0" }, 2 }, { { "invert" }, 2 }, { { "swap" }, 3 },
        { { "hflip" }, 2 }, { { "vflip" }, 2 }, { { "win" }, 2 }, { { "hglass" }, 2 },
        { { "vglass" }, 2 }, { { "hglass", "--width", "5" }, 2 }, { { "vglass", "--width=3" }, 2 },
        { { "cp", "--code", "korimo" }, 2 },
        { { "cp", "--code", "アイウ" }, 2 }, // UTF-8 here, Shift-JIS in the mask
    };
    TempDir dir;
    const std::string input = dir.file("in.ppm");
    writePpm(input, noisePicture(kW, kH, 12345));
    const std::string original = readFile(input);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args.back() : ""));
        std::string from = input;
        // Each output becomes the next run's input, chaining out0, out1 and so on.
        for (int i = 0; i < c.period; ++i) {
            const std::string to = dir.file("out" + std::to_string(i) + ".ppm");
            std::vector<std::string> args = { "mask", c.args[0], from, to };
            // Options after the op name go after the two file paths.
            args.insert(args.end(), c.args.begin() + 1, c.args.end());
            ASSERT_EQ(cli(args), 0);
            if (i == 0) {
                EXPECT_NE(readFile(to), original);
            }
            from = to;
        }
        EXPECT_EQ(readFile(from), original);
    }
}

// Inverting 2,3,10,9 must complement exactly the bytes of pixels with 2 <= x < 10 and 3 <= y < 9,
// and leave all others unchanged.
TEST(MaskCli, RectangleLimitsTheMask)
{
    TempDir dir;
    const std::string input = dir.file("in.ppm"), output = dir.file("out.ppm");
    writePpm(input, noisePicture(kW, kH, 12345));
    ASSERT_EQ(cli({ "mask", "invert", input, output, "--rect", "2,3,10,9" }), 0);
    const std::string before = readFile(input), after = readFile(output);
    ASSERT_EQ(after.size(), before.size());
    // The header length is the file size minus the 45*37*3 = 4995 pixel bytes, so the header
    // itself is not parsed.
    const size_t header = before.size() - size_t(kW) * kH * 3;
    for (size_t i = header; i < after.size(); ++i) {
        // Converts a byte offset into pixel coordinates, 3 bytes per pixel and kW pixels per row.
        const int pixel = int(i - header) / 3;
        const int x = pixel % kW, y = pixel / kW;
        const bool inside = x >= 2 && x < 10 && y >= 3 && y < 9;
        ASSERT_EQ(uint8_t(after[i]), inside ? uint8_t(~before[i]) : uint8_t(before[i]))
            << x << "," << y;
    }
}

TEST(MaskCli, UsageErrorsWriteNothing)
{
    TempDir dir;
    const std::string input = dir.file("in.ppm"), output = dir.file("out.ppm");
    writePpm(input, noisePicture(kW, kH, 12345));
    // Refused with 2: an op that is not a mask, cp without a code, with an empty code or with a
    // 17- or 18-byte code, a code or width on masks that take none, glass widths 1 and 33, a
    // three-number rectangle, and a missing output path.
    const std::vector<std::vector<std::string>> cases = {
        { "mask", "blur", input, output },
        { "mask", "cp", input, output }, // no code
        { "mask", "cp", input, output, "--code", "" },
        { "mask", "cp", input, output, "--code", "ABCDEFGHIJKLMNOPQ" }, // 17 bytes
        { "mask", "cp", input, output, "--code", "アイウエオカキクケ" }, // 18 bytes
        { "mask", "fl", input, output, "--code", "KEY" },
        { "mask", "win", input, output, "--width", "4" },
        { "mask", "hglass", input, output, "--width", "1" },
        { "mask", "vglass", input, output, "--width", "33" },
        { "mask", "fl", input, output, "--rect", "1,2,3" },
        { "mask", "fl", input },
    };
    for (const auto &args : cases) {
        SCOPED_TRACE(args[1] + " " + args.back());
        EXPECT_EQ(cli(args), 2);
        EXPECT_TRUE(readFile(output).empty());
    }
    // A missing input is a runtime failure (1), not a usage error, and still writes nothing.
    EXPECT_EQ(cli({ "mask", "fl", dir.file("missing.ppm"), output }), 1);
    EXPECT_TRUE(readFile(output).empty());
}

} // namespace
