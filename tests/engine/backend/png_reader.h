// Reads a PNG written by a backend back into RGBA pixels for the backend tests.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <glm/glm.hpp>

#include "engine/web/image_decode.h"

namespace backendtest {

inline engine::Image ReadPng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return engine::web::DecodeImage(bytes).image;
}

// The pixel at x, y counted from the picture's top-left corner, as 0-255 values.
inline glm::ivec4 PixelAt(const engine::Image& image, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
    return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
}

inline bool Near(const glm::ivec4& a, const glm::ivec4& b, int tolerance = 3) {
    const glm::ivec4 d = glm::abs(a - b);
    return d.x <= tolerance && d.y <= tolerance && d.z <= tolerance && d.w <= tolerance;
}

}  // namespace backendtest
