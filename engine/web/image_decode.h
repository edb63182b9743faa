// Decodes a PNG or JPEG file held in memory into an engine::Image (RGBA8, rows top to bottom).
// Picture downloads use it, and so can anything else that gets encoded pictures as bytes.
// Relies on stb_image; bad input yields an error text, never a crash.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/core/image.h"

namespace engine::web {

// Pictures with more pixels than this are refused before any memory is taken for them
// (8192 x 4096; the hub's largest picture is 4096 x 2304).
inline constexpr long long kMaxDecodedPixels = 8192LL * 4096LL;

struct ImageDecodeResult {
    Image image;        // empty when decoding failed
    std::string error;  // "" on success
};

// Only PNG and JPEG are accepted, told apart by their signatures; anything else is
// "Not a PNG or JPEG picture". A file with a valid signature that cannot be decoded is
// "Damaged picture (<decoder's reason>)".
ImageDecodeResult DecodeImage(std::span<const std::uint8_t> bytes);

}  // namespace engine::web
