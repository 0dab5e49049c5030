// Golden checksums of the encoder's output. The encoder is integer-only and bit-exact: any
// change of these figures is a change of the file format's bytes, so they are regenerated
// only on purpose, never to make a speed-up pass.
#include "tests/jpegio/jpeg_fixtures.h"
#include "tests/support/test_pictures.h"

#include <gtest/gtest.h>

namespace korimo {
namespace {

uint64_t fnv1a(const std::vector<uint8_t> &bytes)
{
    uint64_t h = 1469598103934665603ull;
    for (uint8_t b : bytes) {
        h ^= b;
        h *= 1099511628211ull;
    }
    return h;
}

TEST(EncoderGolden, OutputBytesAreStable)
{
    struct Golden
    {
        const char *picture;
        int quality;
        uint64_t hash;
        size_t size;
    };
    const Golden goldens[] = {
        {"noise", 1, 0x7464e104cde48faaull, 696},
        {"noise", 10, 0x44a83f1a3d71e417ull, 795},
        {"noise", 50, 0x22bc32a453f50c7eull, 1901},
        {"noise", 75, 0x83a8814a70279133ull, 3062},
        {"noise", 90, 0xca82a8bf3a506047ull, 4972},
        {"noise", 100, 0xe32a3800df5f3193ull, 11002},
        {"gradient", 1, 0x326dfd94acc52417ull, 873},
        {"gradient", 10, 0xc85589c57de8b4b8ull, 921},
        {"gradient", 50, 0x47a6ce7c70b3a7e6ull, 1317},
        {"gradient", 75, 0x6561f7c6f1a34018ull, 1551},
        {"gradient", 90, 0xdd4120c5e18743d3ull, 2123},
        {"gradient", 100, 0x4d3a7336d392151eull, 9416},
    };
    const Pixmap noise = test::noisePicture(61, 37, 9);
    const Pixmap gradient = test::gradientPicture(100, 75);
    for (const Golden &g : goldens) {
        const Pixmap &p = std::string(g.picture) == "noise" ? noise : gradient;
        const auto bytes = test::encodePicture(p, g.quality);
        EXPECT_EQ(bytes.size(), g.size) << g.picture << " q" << g.quality;
        EXPECT_EQ(fnv1a(bytes), g.hash) << g.picture << " q" << g.quality;
    }
}

} // namespace
} // namespace korimo
