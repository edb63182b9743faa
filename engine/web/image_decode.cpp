#include "engine/web/image_decode.h"

#include <stb_image.h>

#include <algorithm>
#include <array>
#include <climits>

namespace engine::web {
namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::array<std::uint8_t, 3> kJpegSignature = {0xFF, 0xD8, 0xFF};

template <std::size_t N>
bool StartsWith(std::span<const std::uint8_t> bytes, const std::array<std::uint8_t, N>& signature) {
    return bytes.size() >= N && std::equal(signature.begin(), signature.end(), bytes.begin());
}

ImageDecodeResult Failure(std::string reason) { return {Image{}, std::move(reason)}; }

std::string DecoderReason() {
    const char* reason = stbi_failure_reason();
    return reason != nullptr ? reason : "unknown";
}

}  // namespace

ImageDecodeResult DecodeImage(std::span<const std::uint8_t> bytes) {
    // stb_image reads many more formats (and guesses some from loose headers); we accept only
    // the two the hub ships and serves, so other bytes can never be mistaken for a picture.
    if (!StartsWith(bytes, kPngSignature) && !StartsWith(bytes, kJpegSignature)) {
        return Failure("Not a PNG or JPEG picture");
    }
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return Failure("Picture file too large");
    const int length = static_cast<int>(bytes.size());

    int width = 0;
    int height = 0;
    int channels = 0;
    if (stbi_info_from_memory(bytes.data(), length, &width, &height, &channels) == 0) {
        return Failure("Damaged picture (" + DecoderReason() + ")");
    }
    // Checked before decoding: a few header bytes must not make us allocate gigabytes.
    if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > kMaxDecodedPixels) {
        return Failure("Picture too large (" + std::to_string(width) + " x " + std::to_string(height) + ")");
    }

    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4);
    if (pixels == nullptr) return Failure("Damaged picture (" + DecoderReason() + ")");

    ImageDecodeResult result;
    result.image.width = width;
    result.image.height = height;
    result.image.rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return result;
}

}  // namespace engine::web
