// korimo-cli's encode, decode, info, protect and restore, run as scripts run them.
#include "tests/cli/cli_runner.h"
#include "tests/support/test_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace korimo {
namespace {

using test::runCli;

class CodecCli : public ::testing::Test
{
protected:
    void SetUp() override
    {
        picture = test::gradientPicture(61, 45);
        input = dir.file("in.ppm");
        test::writePpm(input, picture);
    }
    bool exists(const std::string &name) const { return std::filesystem::exists(dir.file(name)); }
    test::TempDir dir;
    Pixmap picture;
    std::string input;
};

// Round trip through JPEG at quality 90 must stay within a PSNR of 35 dB of the gradient, and info
// must report the size and the comment for both the PPM input and the JPEG.
TEST_F(CodecCli, EncodeThenDecodeGivesThePictureBack)
{
    // The comment mixes non-ASCII text with embedded double quotes, so the JSON escaping in info's
    // output is exercised.
    ASSERT_EQ(
        runCli({ "encode", input, dir.file("a.jpg"), "--quality", "90", "--comment", "メモ \"1\"" })
            .status,
        0);
    ASSERT_EQ(runCli({ "decode", dir.file("a.jpg"), dir.file("a.ppm") }).status, 0);
    EXPECT_GE(test::psnr(test::readPpm(dir.file("a.ppm")), picture), 35.0);
    // info reads every kind of picture the commands read.
    const auto ppmInfo = runCli({ "info", input });
    ASSERT_EQ(ppmInfo.status, 0) << ppmInfo.err;
    EXPECT_NE(ppmInfo.out.find("\"width\": 61, \"height\": 45"), std::string::npos);
    const auto info = runCli({ "info", dir.file("a.jpg") });
    ASSERT_EQ(info.status, 0);
    EXPECT_NE(info.out.find("\"width\": 61, \"height\": 45"), std::string::npos) << info.out;
    // The C++ escapes make this match the JSON text "comment": "メモ \"1\"", in which each inner
    // quote appears backslash-escaped.
    EXPECT_NE(info.out.find("\"comment\": \"メモ \\\"1\\\"\""), std::string::npos) << info.out;
    // A plain encode stores no code texts and no restore data, so info reports an empty list and
    // null.
    EXPECT_NE(info.out.find("\"code_texts\": []"), std::string::npos);
    EXPECT_NE(info.out.find("\"restore\": null"), std::string::npos);

    // A bitmap is lossless both ways.
    ASSERT_EQ(runCli({ "decode", dir.file("a.jpg"), dir.file("a.bmp") }).status, 0);
    // The bitmap just written is decoded again, and its pixels must equal those of a.ppm exactly;
    // the JPEG's loss happened before both.
    ASSERT_EQ(runCli({ "decode", dir.file("a.bmp"), dir.file("b.ppm") }).status, 0);
    // Compares raw pixel bytes, so any BMP write or read change fails here, not just a large one.
    EXPECT_EQ(test::readPpm(dir.file("b.ppm")).Pixels, test::readPpm(dir.file("a.ppm")).Pixels);
}

// A PPM is encoded straight from its file, row by row: the bytes are those of the same
// pixels saved through the edit document (a bitmap takes that road).
TEST_F(CodecCli, EncodeStreamsAPpmWithTheBytesOfTheDocument)
{
    // The bitmap holds the same pixels as in.ppm and serves as the reference that is encoded
    // through the non-streaming path.
    ASSERT_EQ(runCli({ "decode", input, dir.file("same.bmp") }).status, 0);
    auto bytes = test::readFile(input);
    const std::string header = "P6\n61 45\n255\n";
    // The header is checked first so the byte offsets used for splicing below are known.
    ASSERT_EQ(std::string(bytes.begin(), bytes.begin() + long(header.size())), header);
    // "P6\n# x\n" is 7 bytes and replaces the 3-byte "P6\n", so the copy is 4 bytes longer.
    std::vector<uint8_t> commented(bytes.size() + 4);
    const std::string comment = "P6\n# x\n";
    std::copy(comment.begin(), comment.end(), commented.begin());
    // Everything after the magic line is copied, leaving a comment line between the magic and the
    // dimensions.
    std::copy(bytes.begin() + 3, bytes.end(), commented.begin() + long(comment.size()));
    test::writeFile(dir.file("commented.ppm"), commented);
    // Qualities 1, 90 and 100 cover both ends of the scale and a typical value.
    for (const char *quality : { "1", "90", "100" }) {
        ASSERT_EQ(
            runCli({ "encode", dir.file("same.bmp"), dir.file("b.jpg"), "--quality", quality })
                .status,
            0);
        const auto expected = test::readFile(dir.file("b.jpg"));
        // Both the plain and the commented PPM must give exactly the bytes the bitmap gave at this
        // quality.
        for (const std::string &ppm : { input, dir.file("commented.ppm") }) {
            ASSERT_EQ(runCli({ "encode", ppm, dir.file("a.jpg"), "--quality", quality }).status, 0);
            EXPECT_EQ(test::readFile(dir.file("a.jpg")), expected) << ppm << " q" << quality;
        }
    }
    // Dropping 100 bytes leaves the pixel data short of 61*45*3, so a row-by-row encoder runs out
    // partway through.
    bytes.resize(bytes.size() - 100);
    test::writeFile(dir.file("short.ppm"), bytes);
    const auto r = runCli({ "encode", dir.file("short.ppm"), dir.file("s.jpg") });
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    // Even though rows were being encoded when the input ran out, no partial JPEG may be left
    // behind.
    EXPECT_FALSE(exists("s.jpg"));
}

// Usage errors exit with 2 and unreadable input with 1; either way stderr gets exactly one line
// and the named output file does not appear.
TEST_F(CodecCli, BadInputFailsWithOneLineAndNoOutput)
{
    // Three arbitrary bytes are not a decodable JPEG, giving the status-1 read failure of the
    // first case.
    test::writeFile(dir.file("bad.jpg"), { 1, 2, 3 });
    struct Case
    {
        std::vector<std::string> args;
        int status;
        // An empty name means the case has no output path to check.
        const char *output;
    };
    // A .png output counts as a usage error (2), as do protect without a key, without a rectangle,
    // or with a three-number rectangle.
    const Case cases[] = {
        { { "encode", dir.file("bad.jpg"), dir.file("o1.jpg") }, 1, "o1.jpg" },
        { { "encode", input, dir.file("o2.png") }, 2, "o2.png" },
        { { "encode", input, dir.file("o3.jpg"), "--quality", "x" }, 2, "o3.jpg" },
        { { "encode", input, dir.file("o4.jpg"), "--bogus" }, 2, "o4.jpg" },
        { { "decode", dir.file("missing.jpg"), dir.file("o5.ppm") }, 1, "o5.ppm" },
        { { "frobnicate" }, 2, "" },
        { { "protect", input, dir.file("o6.jpg"), "--rect", "0,0,8,8" }, 2, "o6.jpg" },
        { { "protect", input, dir.file("o7.jpg"), "--key", "k" }, 2, "o7.jpg" },
        { { "protect", input, dir.file("o8.jpg"), "--key", "k", "--rect", "1,2,3" }, 2, "o8.jpg" },
        // --width and --code as the mask command takes them: 2..32, glass masks; cp only.
        { { "protect", input, dir.file("o9.jpg"), "--key", "k", "--rect", "0,0,8,8", "--mask",
              "hglass", "--width", "1" },
            2, "o9.jpg" },
        { { "protect", input, dir.file("o9.jpg"), "--key", "k", "--rect", "0,0,8,8", "--mask",
              "vglass", "--width", "33" },
            2, "o9.jpg" },
        { { "protect", input, dir.file("o9.jpg"), "--key", "k", "--rect", "0,0,8,8", "--mask", "fl",
              "--width", "8" },
            2, "o9.jpg" },
        { { "protect", input, dir.file("o9.jpg"), "--key", "k", "--rect", "0,0,8,8", "--mask", "q0",
              "--code", "ab" },
            2, "o9.jpg" },
        { { "protect", input, dir.file("o9.jpg"), "--key", "k", "--rect", "0,0,8,8", "--mask",
              "cp" },
            2, "o9.jpg" },
    };
    for (const Case &c : cases) {
        const auto r = runCli(c.args);
        EXPECT_EQ(r.status, c.status) << c.args[0] << " " << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        // Tests the first character, so the empty name of the frobnicate case skips the check.
        if (*c.output) {
            EXPECT_FALSE(exists(c.output)) << c.output;
        }
    }
}

// Two rectangles are protected with the q0 mask; the second ends exactly at the picture's right
// and bottom edges (61, 45).
TEST_F(CodecCli, ProtectThenRestore)
{
    const std::string out = dir.file("p.jpg");
    ASSERT_EQ(runCli({ "protect", input, out, "--rect", "8,8,40,30", "--rect", "50,40,61,45",
                         "--mask", "q0", "--key", "かぎ" })
                  .status,
        0);
    // With the right key, info shows version 257 and a key that checks out but was not stored in
    // the file.
    const auto info = runCli({ "info", out, "--key", "かぎ" });
    EXPECT_NE(info.out.find("\"version\": 257"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("\"key_stored\": false, \"key_ok\": true"), std::string::npos);
    // Without --key, info cannot confirm the key, so key_ok is false.
    EXPECT_NE(runCli({ "info", out }).out.find("\"key_ok\": false"), std::string::npos);

    // A key one character off is refused with status 3 and writes nothing.
    const auto wrong = runCli({ "restore", out, dir.file("w.ppm"), "--key", "かき" });
    EXPECT_EQ(wrong.status, 3);
    EXPECT_FALSE(exists("w.ppm"));

    ASSERT_EQ(runCli({ "restore", out, dir.file("r.ppm"), "--key", "かぎ" }).status, 0);
    ASSERT_EQ(runCli({ "decode", out, dir.file("m.ppm") }).status, 0);
    const Pixmap back = test::readPpm(dir.file("r.ppm"));
    const Pixmap masked = test::readPpm(dir.file("m.ppm"));
    // Inside both rectangles the restored picture is within 24 of the original, which allows for
    // JPEG loss.
    EXPECT_LE(test::maxDifference(back, picture, 8, 8, 40, 30), 24);
    EXPECT_LE(test::maxDifference(back, picture, 50, 40, 61, 45), 24);
    // The masked decode differs by more than 24, so the mask really altered the first rectangle.
    EXPECT_GT(test::maxDifference(masked, picture, 8, 8, 40, 30), 24);
    // Outside the masked blocks the restored picture is the saved one.
    EXPECT_EQ(test::maxDifference(back, masked, 0, 32, 48, 40), 0);

    const auto plain = dir.file("plain.jpg");
    ASSERT_EQ(runCli({ "encode", input, plain }).status, 0);
    // A plain JPEG carries no restore data, which restore reports with status 4.
    EXPECT_EQ(runCli({ "restore", plain, dir.file("n.ppm") }).status, 4);
}

// protect reads a PPM only where the masks are and takes its other rows from the file as
// it encodes them; a bitmap of the same picture is loaded whole. Both must give the same
// bytes, whatever the mask and wherever the rectangles lie.
TEST_F(CodecCli, ProtectOfAPpmGivesTheBytesOfTheWholePicture)
{
    // The same noise is saved as PPM and as BMP, so both protect paths start from identical
    // pixels.
    const Pixmap noise = test::noisePicture(120, 250, 5);
    test::writePpm(dir.file("n.ppm"), noise);
    test::writeFile(dir.file("n.bmp"), test::bitmapFile(noise));
    // The sets are an interior rectangle, one touching the top edge plus one reaching the bottom
    // edge (row 250), and one crossing the left, right and bottom edges.
    const std::vector<std::vector<std::string>> rectSets = {
        { "--rect", "13,97,90,131" }, { "--rect", "3,0,30,9", "--rect", "50,181,119,250" },
        { "--rect", "-20,240,400,300" }, // past the picture's edges
    };
    for (const char *mask :
        { "fl", "q0", "invert", "swap", "hflip", "vflip", "win", "hglass", "vglass", "cp" }) {
        for (const auto &rects : rectSets) {
            // rects[1] is the first rectangle's coordinates, which labels the failing combination.
            SCOPED_TRACE(std::string(mask) + " " + rects[1]);
            std::vector<std::string> options = rects;
            options.insert(options.end(), { "--mask", mask, "--key", "k", "--quality", "80" });
            // cp is the only mask here that needs a code.
            if (std::string(mask) == "cp")
                options.insert(options.end(), { "--code", "abc" });
            std::vector<std::string> fromPpm = { "protect", dir.file("n.ppm"), dir.file("p.jpg") };
            std::vector<std::string> fromBmp = { "protect", dir.file("n.bmp"), dir.file("b.jpg") };
            fromPpm.insert(fromPpm.end(), options.begin(), options.end());
            fromBmp.insert(fromBmp.end(), options.begin(), options.end());
            ASSERT_EQ(runCli(fromPpm).status, 0);
            ASSERT_EQ(runCli(fromBmp).status, 0);
            // The two outputs must match byte for byte.
            EXPECT_EQ(test::readFile(dir.file("p.jpg")), test::readFile(dir.file("b.jpg")));
        }
    }
}

// With --store-key, info verifies the key without being given it, and restore succeeds with no
// --key at all.
TEST_F(CodecCli, StoredKeyRestoresWithoutKey)
{
    const std::string out = dir.file("s.jpg");
    ASSERT_EQ(runCli({ "protect", input, out, "--rect", "0,0,16,16", "--key", "abc", "--store-key",
                         "--quality", "95" })
                  .status,
        0);
    EXPECT_NE(runCli({ "info", out }).out.find("\"key_stored\": true, \"key_ok\": true"),
        std::string::npos);
    ASSERT_EQ(runCli({ "restore", out, dir.file("r.jpg") }).status, 0);
    EXPECT_TRUE(exists("r.jpg"));
}

} // namespace
} // namespace korimo
