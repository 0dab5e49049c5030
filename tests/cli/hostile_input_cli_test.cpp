// korimo-cli against hostile and damaged input: absurd rectangles, restore data whose
// header lies, files that would exhaust memory, limits on the output file. Each case once
// crashed, reported a wrong success, or left something behind.
#include "tests/cli/cli_runner.h"
#include "tests/support/hostile_files.h"
#include "tests/support/test_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace korimo {
namespace {

using test::CliLimits;
using test::runCli;

class HostileCli : public ::testing::Test
{
protected:
    void SetUp() override
    {
        picture = test::noisePicture(40, 24, 5);
        input = dir.file("in.ppm");
        test::writePpm(input, picture);
    }
    // Files in the folder other than the input: outputs and anything left behind.
    std::vector<std::string> leftovers() const
    {
        std::vector<std::string> names;
        for (const auto &e : std::filesystem::directory_iterator(dir.path()))
            if (e.path().filename() != "in.ppm" && e.path().filename() != keep)
                names.push_back(e.path().filename().string());
        return names;
    }
    test::TempDir dir;
    Pixmap picture;
    std::string input;
    std::string keep; // a file a test made on purpose
};

// An inverted rectangle is empty, whatever its corners: trim keeps nothing (and writes
// nothing), masks and filters change nothing; a rectangle spanning every coordinate is
// cut to the picture.
TEST_F(HostileCli, ExtremeRectanglesOnEveryCommandThatTakesOne)
{
    const std::string max = "2147483647", min = "-2147483647";
    const std::vector<std::string> inverted = {
        max + "," + max + ",-2147483640,-2147483640",
        max + "," + min + "," + min + "," + max,
        min + "," + max + "," + max + "," + min,
        max + "," + max + "," + max + "," + max,
    };
    const std::string everything = min + "," + min + "," + max + "," + max;
    const std::vector<std::vector<std::string>> edits = {
        { "mask", "fl" },
        { "mask", "q0" },
        { "mask", "invert" },
        { "mask", "swap" },
        { "mask", "hflip" },
        { "mask", "vflip" },
        { "mask", "win" },
        { "mask", "hglass" },
        { "mask", "vglass", "--width", "32" },
        { "mask", "cp", "--code", "ab" },
        { "filter", "mosaic", "--size", "65535" },
        { "filter", "varmosaic" },
        { "filter", "noise", "--seed", "1" },
        { "filter", "emboss" },
        { "filter", "blur" },
        { "filter", "sharpen" },
        { "filter", "vwave" },
        { "filter", "hwave" },
    };
    const std::string out = dir.file("out.ppm");
    for (const std::string &rect : inverted) {
        SCOPED_TRACE(rect);
        const auto trim = runCli({ "transform", "trim", input, out, "--rect=" + rect });
        EXPECT_EQ(trim.status, 1) << trim.err;
        EXPECT_FALSE(std::filesystem::exists(out));
        for (std::vector<std::string> args : edits) {
            SCOPED_TRACE(args[1]);
            args.insert(args.begin() + 2, { input, out });
            args.push_back("--rect=" + rect);
            ASSERT_EQ(runCli(args).status, 0);
            EXPECT_EQ(test::readPpm(out).Pixels, picture.Pixels);
            std::filesystem::remove(out);
        }
        const auto protect
            = runCli({ "protect", input, dir.file("p.jpg"), "--key", "k", "--rect=" + rect });
        EXPECT_EQ(protect.status, 0) << protect.err;
        EXPECT_EQ(runCli({ "restore", dir.file("p.jpg"), out, "--key", "k" }).status, 4);
    }
    ASSERT_EQ(runCli({ "transform", "trim", input, out, "--rect=" + everything }).status, 0);
    EXPECT_EQ(test::readPpm(out).Pixels, picture.Pixels);
    ASSERT_EQ(runCli({ "mask", "invert", input, out, "--rect=" + everything }).status, 0);
    EXPECT_EQ(test::readPpm(out).Pixels[0], uint8_t(~picture.Pixels[0]));
}

size_t find(const std::vector<uint8_t> &bytes, const std::vector<uint8_t> &what)
{
    const auto at = std::search(bytes.begin(), bytes.end(), what.begin(), what.end());
    return at == bytes.end() ? 0 : size_t(at - bytes.begin());
}

// The checksum covers only the payload: header words that lie, or a Huffman table that
// no longer matches the stored blocks, must not restore garbage as the original.
TEST_F(HostileCli, RestoreDataThatLiesIsDamagedNotRestored)
{
    const std::string masked = dir.file("masked.jpg");
    ASSERT_EQ(runCli({ "protect", input, masked, "--rect", "0,0,24,16", "--mask", "invert", "--key",
                         "k" })
                  .status,
        0);
    const auto good = test::readFile(masked);
    const size_t app9 = find(good, { 'H', 'B', 'X', 'X', 0 }) - 4;
    const size_t acTable = find(good, { 0xFF, 0xC4, 0x00, 0xB5, 0x10 });
    ASSERT_TRUE(app9 > 0 && acTable > 0);
    auto word = [&](size_t field, unsigned value) {
        auto v = good;
        v[app9 + field] = uint8_t(value >> 8);
        v[app9 + field + 1] = uint8_t(value);
        return v;
    };
    auto swappedSymbols = good; // two symbols of the luminance AC table exchanged
    std::swap(swappedSymbols[acTable + 21], swappedSymbols[acTable + 22]);
    const struct
    {
        const char *name;
        std::vector<uint8_t> bytes;
        int status;
    } cases[] = {
        { "as written", good, 0 },
        { "N 1", word(15, 1), 3 },
        { "R 257", word(13, 257), 3 },
        { "D 1", word(17, 1), 3 },
        { "N 0", word(15, 0), 4 },
        { "damaged table", swappedSymbols, 3 },
    };
    const std::string file = dir.file("case.jpg"), out = dir.file("out.ppm");
    keep = "masked.jpg";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        test::writeFile(file, c.bytes);
        const auto r = runCli({ "restore", file, out, "--key", "k" });
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(std::filesystem::exists(out), c.status == 0);
        const auto info = runCli({ "info", file, "--key", "k" });
        ASSERT_EQ(info.status, 0);
        if (c.status == 4)
            EXPECT_NE(info.out.find("\"restore\": null"), std::string::npos) << info.out;
        else
            EXPECT_NE(info.out.find(c.status ? "\"key_ok\": false" : "\"key_ok\": true"),
                std::string::npos)
                << info.out;
        std::filesystem::remove(out);
    }
    // The damaged files still load: the picture without its restore data.
    EXPECT_EQ(runCli({ "decode", file, out }).status, 0);
}

// A file-size limit once killed the program with SIGXFSZ half-way through a save and left
// its temporary file; a read-only target was silently replaced. Both are write errors
// now: one line, exit 1, and the folder as it was.
TEST_F(HostileCli, OutputThatCannotBeWrittenFailsWithOneLine)
{
    const Pixmap big = test::noisePicture(200, 150, 9);
    const std::string bigInput = dir.file("big.ppm");
    test::writePpm(bigInput, big);
    // A JPEG is decoded into its PPM band by band: a write failing half-way through
    // must leave nothing either.
    test::TempDir sources; // outside the folder checked for leftovers
    const std::string bigJpeg = sources.file("big.jpg");
    ASSERT_EQ(runCli({ "encode", bigInput, bigJpeg, "--quality", "100" }).status, 0);
    keep = "big.ppm";
    const std::vector<std::vector<std::string>> writers = {
        { "encode", bigInput, dir.file("o.jpg") },
        { "decode", bigInput, dir.file("o.ppm") },
        { "decode", bigJpeg, dir.file("o.ppm") },
        { "decode", bigInput, dir.file("o.bmp") },
        { "mask", "invert", bigInput, dir.file("o.ppm") },
        { "protect", bigInput, dir.file("o.jpg"), "--rect", "0,0,99,99", "--key", "k" },
    };
    CliLimits small;
    small.fileSizeBytes = 16384;
    for (const auto &args : writers) {
        SCOPED_TRACE(args[0] + " " + args[2]);
        const auto r = runCli(args, small);
        EXPECT_EQ(r.signal, 0);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err.rfind("korimo-cli: cannot write " + args[args[0] == "mask" ? 3 : 2], 0), 0u)
            << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(leftovers(), std::vector<std::string>());
    }

    for (const auto &args : writers) {
        const std::string &out = args[args[0] == "mask" ? 3 : 2];
        SCOPED_TRACE(args[0] + " " + out);
        test::writeFile(out, { 'o', 'l', 'd' });
        std::filesystem::permissions(out,
            std::filesystem::perms::owner_read | std::filesystem::perms::group_read
                | std::filesystem::perms::others_read);
        const auto r = runCli(args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "korimo-cli: cannot write " + out + ": the file is read-only\n");
        EXPECT_EQ(test::readFile(out), (std::vector<uint8_t> { 'o', 'l', 'd' }));
        EXPECT_EQ(std::filesystem::status(out).permissions() & std::filesystem::perms::all,
            std::filesystem::perms(0444));
        std::filesystem::remove(out);
        EXPECT_EQ(leftovers(), std::vector<std::string>());
    }
}

// Files whose headers promise far more than their bytes hold: each fails at once, with
// little memory, in decode; info answers from the headers alone.
TEST_F(HostileCli, DecompressionBombsFailFastAndSmall)
{
    std::vector<uint8_t> bmp = { 'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 0x82,
        0x5A, 0, 0, 0x82, 0x5A, 0, 0, 1, 0, 24, 0 };
    bmp.resize(54, 0);
    const std::string ppm = "P6\n23170 23170\n255\n";
    const struct
    {
        const char *name;
        std::vector<uint8_t> bytes;
        const char *size;
    } bombs[] = {
        { "progressive.jpg", test::emptyScansJpeg(23170, true, 1000), "23170, \"height\": 23170" },
        { "baseline.jpg", test::emptyScansJpeg(23170, false, 1, 6000), "23170, \"height\": 23170" },
        { "scans.jpg", test::emptyScansJpeg(4096, true, 150), "4096, \"height\": 4096" },
        { "header.ppm", std::vector<uint8_t>(ppm.begin(), ppm.end()), "23170, \"height\": 23170" },
        { "header.bmp", bmp, "23170, \"height\": 23170" },
    };
    CliLimits limits;
    limits.addressSpaceBytes = 4ul << 30; // a safety net: far above what passing needs
    for (const auto &bomb : bombs) {
        SCOPED_TRACE(bomb.name);
        const std::string in = dir.file(bomb.name), out = dir.file("out.ppm");
        test::writeFile(in, bomb.bytes);
        keep = bomb.name;
        const auto decoded = runCli({ "decode", in, out }, limits);
        EXPECT_EQ(decoded.status, 1) << decoded.err;
        EXPECT_FALSE(std::filesystem::exists(out));
        const auto info = runCli({ "info", in }, limits);
        EXPECT_EQ(info.status, 0) << info.err;
        EXPECT_NE(info.out.find(std::string("\"width\": ") + bomb.size), std::string::npos)
            << info.out;
        for (const auto &run : { decoded, info }) {
            EXPECT_LT(run.cpuSeconds, 5.0);
            EXPECT_LT(run.maxRssKb, 600 * 1024);
        }
        std::filesystem::remove(in);
    }
}

} // namespace
} // namespace korimo
