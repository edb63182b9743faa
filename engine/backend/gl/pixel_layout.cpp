/*
 * Picks the pixel order that textures use in a context, and converts and uploads RGBA pixels to
 * suit it.
 */
#include "engine/backend/gl/pixel_layout.h"

#include <algorithm>
#include <cstring>

namespace engine {

PixelLayout PixelLayout::ForCurrentContext(bool es) {
    if (!es) return {};
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (name && std::strcmp(name, "GL_EXT_texture_format_BGRA8888") == 0) return {GL_BGRA_EXT, GL_BGRA_EXT};
    }
    return {};
}

// The result is either rgba itself or scratch's buffer, so it is valid while that one is left
// unchanged. When swapped, a pixel 1, 2, 3, 4 becomes 3, 2, 1, 4.
const std::uint8_t* PixelLayout::Arrange(const std::uint8_t* rgba, size_t count, std::vector<std::uint8_t>& scratch) const {
    if (!BlueFirst()) return rgba;
    scratch.assign(rgba, rgba + count * 4);
    for (size_t i = 0; i < scratch.size(); i += 4) std::swap(scratch[i], scratch[i + 2]);
    return scratch.data();
}

void PixelLayout::TexImage(int width, int height, const std::uint8_t* pixels) const {
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
}

}  // namespace engine
