// A decoded picture in memory: 8-bit RGBA, rows top to bottom. Textures are made from it.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

    bool Empty() const { return width <= 0 || height <= 0; }
};

}  // namespace engine
