// The byte order textures and the offscreen target are kept in. Blue-first where OpenGL ES
// offers it (EXT_texture_format_BGRA8888): Mesa's software rasteriser has its fast 8-bit
// paths (rectangles filled and blended a row at a time, glyphs copied texel for texel) only
// for that order, and they make a flat UI frame several times cheaper. Elsewhere red-first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <epoxy/gl.h>

namespace engine {

struct PixelLayout {
    GLint internalFormat = GL_RGBA8;
    GLenum format = GL_RGBA;

    // The layout for the current context (`es`: an OpenGL ES one).
    static PixelLayout ForCurrentContext(bool es);
    bool BlueFirst() const { return format != GL_RGBA; }
    // `count` RGBA pixels as this layout stores them (red and blue swapped when blue comes first).
    const std::uint8_t* Arrange(const std::uint8_t* rgba, size_t count, std::vector<std::uint8_t>& scratch) const;
    // Uploads a whole level-0 image of this layout to the bound 2D texture.
    void TexImage(int width, int height, const std::uint8_t* pixels) const;
};

}  // namespace engine
