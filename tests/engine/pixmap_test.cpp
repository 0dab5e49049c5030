// Picture buffers: sizes the program accepts, and the red/blue exchange of file formats.
#include "engine/pixmap.h"

#include <gtest/gtest.h>

namespace korimo {
namespace {

TEST(Pixmap, SupportedSizes)
{
    EXPECT_TRUE(isSupportedPictureSize(1, 1));
    EXPECT_TRUE(isSupportedPictureSize(65535, 8192));
    EXPECT_FALSE(isSupportedPictureSize(0, 10));
    EXPECT_FALSE(isSupportedPictureSize(65536, 1));
    EXPECT_FALSE(isSupportedPictureSize(65535, 65535)); // too many pixels
    Pixmap p;
    EXPECT_FALSE(allocatePixmap(p, -3, 4));
    EXPECT_TRUE(p.isNull());
}

TEST(Pixmap, SwapRedBlueAtEveryLengthAndInPlace)
{
    for (size_t count = 0; count <= 23; ++count) {
        std::vector<uint8_t> src(count * 3 + 1, 0xEE); // one byte of slack past the end
        for (size_t i = 0; i < count * 3; ++i)
            src[i] = uint8_t(i + 1);
        std::vector<uint8_t> dst(count * 3 + 1, 0xEE);
        swapRedBlue(src.data(), dst.data(), count);
        for (size_t i = 0; i < count; ++i) {
            ASSERT_EQ(dst[i * 3], src[i * 3 + 2]) << count;
            ASSERT_EQ(dst[i * 3 + 1], src[i * 3 + 1]) << count;
            ASSERT_EQ(dst[i * 3 + 2], src[i * 3]) << count;
        }
        EXPECT_EQ(dst.back(), 0xEE) << "wrote past " << count << " pixels";
        swapRedBlue(src.data(), src.data(), count);
        src.pop_back();
        dst.pop_back();
        EXPECT_EQ(src, dst) << count;
    }
}

} // namespace
} // namespace korimo
