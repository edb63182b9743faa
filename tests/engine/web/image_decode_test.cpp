// Decoding pictures held in memory: the two accepted formats, and bytes that are not, or no
// longer, a picture.
#include "engine/web/image_decode.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "tests/support/http_test_server.h"

namespace {

using engine::web::DecodeImage;

// Gives a view and not a copy, so the string must live as long as the span is used. A temporary
// passed within a single call lasts until that call's full statement ends.
std::span<const std::uint8_t> AsBytes(const std::string& file) {
    return {reinterpret_cast<const std::uint8_t*>(file.data()), file.size()};
}

std::string Png() { return testsupport::EncodePng(testsupport::PatternImage(40, 30)); }

// A PNG whose header claims a picture far larger than its few bytes could hold.
std::string PngClaiming(std::uint32_t width, std::uint32_t height) {
    std::string file = Png();
    // Width starts at byte 16 and height at byte 20, after the 8-byte signature and the chunk's
    // length and type. Both are stored high byte first: 10000 becomes 00 00 27 10. The chunk's
    // checksum is left as it was, and the size is still what gets reported.
    for (int i = 0; i < 4; ++i) {
        file[16 + i] = static_cast<char>(width >> (24 - 8 * i));
        file[20 + i] = static_cast<char>(height >> (24 - 8 * i));
    }
    return file;
}

TEST(WebDecodeImageTest, PngComesBackPixelForPixel) {
    const engine::Image pattern = testsupport::PatternImage(40, 30);
    const auto result = DecodeImage(AsBytes(testsupport::EncodePng(pattern)));
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.image.width, 40);
    EXPECT_EQ(result.image.height, 30);
    // PNG is lossless, so the bytes must match exactly.
    EXPECT_EQ(result.image.rgba, pattern.rgba);
}

TEST(WebDecodeImageTest, JpegDecodesToOpaqueRgba) {
    // 33 x 17 is no multiple of JPEG's 8-pixel blocks, so the padded edges must be cropped again.
    const auto result = DecodeImage(AsBytes(testsupport::EncodeJpeg(testsupport::PatternImage(33, 17))));
    EXPECT_EQ(result.error, "");
    ASSERT_EQ(result.image.width, 33);
    ASSERT_EQ(result.image.height, 17);
    ASSERT_EQ(result.image.rgba.size(), 33u * 17u * 4u);
    // JPEG has no alpha channel; the fourth byte of the first pixel is filled in by the decoder.
    EXPECT_EQ(result.image.rgba[3], 255);
}

struct BadPictureCase {
    std::string name;
    std::function<std::string()> file;
    // Only the beginning is compared, since a damaged picture's message goes on with the decoder's
    // own reason.
    std::string errorStart;
};

void PrintTo(const BadPictureCase& c, std::ostream* out) { *out << c.name; }

class WebDecodeBadImageTest : public ::testing::TestWithParam<BadPictureCase> {};

TEST_P(WebDecodeBadImageTest, FailsWithReasonAndNoImage) {
    // Held in a local because the span made from it does not keep it alive.
    const std::string file = GetParam().file();
    const auto result = DecodeImage(AsBytes(file));
    EXPECT_TRUE(result.error.starts_with(GetParam().errorStart)) << result.error;
    EXPECT_TRUE(result.image.Empty());
    EXPECT_TRUE(result.image.rgba.empty());
}

// The GIF and noise strings give their lengths because they contain zero bytes, at which a plain
// literal would be cut. The last case would need 10000 * 10000 * 4 bytes, 400 MB, and is refused
// by its claimed size.
INSTANTIATE_TEST_SUITE_P(
    Web, WebDecodeBadImageTest,
    ::testing::Values(
        BadPictureCase{"Empty", [] { return std::string(); }, "Not a PNG or JPEG picture"},
        BadPictureCase{"Text", [] { return std::string("<html>404</html>"); }, "Not a PNG or JPEG picture"},
        BadPictureCase{"Gif", [] { return std::string("GIF89a\x01\x00\x01\x00", 10); }, "Not a PNG or JPEG picture"},
        BadPictureCase{"TruncatedPng", [] { return Png().substr(0, Png().size() / 2); }, "Damaged picture ("},
        BadPictureCase{"PngSignatureOnly", [] { return Png().substr(0, 8); }, "Damaged picture ("},
        BadPictureCase{"JpegSignatureThenNoise", [] { return std::string("\xFF\xD8\xFF\x00\x13garbage", 12); },
                       "Damaged picture ("},
        BadPictureCase{"HugeClaimedSize", [] { return PngClaiming(10000, 10000); }, "Picture too large (10000 x 10000)"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
