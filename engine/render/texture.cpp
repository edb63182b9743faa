/*
 * Creates textures from images, files or a single colour and keeps their pixels in memory. Load
 * decodes a file and passes the result through FromImage, which checks it. Each accepted SetImage
 * raises the revision, and both the cached transparency answer and the device copy are judged
 * stale against that number.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "engine/web/image_decode.h"

namespace engine {

Texture::Texture(Image picture) : image(std::move(picture)) {}

Texture::~Texture() {
    // The device texture is released by its Renderer at the next frame, if that still exists.
    if (auto owner = upload.owner.lock(); owner && upload.id != kNoTexture) owner->released.push_back(upload.id);
}

std::shared_ptr<Texture> Texture::FromImage(Image picture) {
    // Four bytes per pixel are required, so a 2 x 2 image needs at least 16; widening to size_t
    // first keeps the product from overflowing int.
    if (picture.Empty() || picture.rgba.size() < static_cast<size_t>(picture.width) * picture.height * 4) {
        Log::Error("Cannot make a texture from an empty or short image");
        return nullptr;
    }
    return std::make_shared<Texture>(std::move(picture));
}

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Cannot load texture " + file.string() + ": the file cannot be read");
        return nullptr;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    web::ImageDecodeResult decoded = web::DecodeImage(bytes);
    if (!decoded.error.empty()) {
        Log::Error("Cannot load texture " + file.string() + ": " + decoded.error);
        return nullptr;
    }
    auto texture = FromImage(std::move(decoded.image));
    if (texture) texture->name = file.filename().string();
    return texture;
}

std::shared_ptr<Texture> Texture::Solid(int width, int height, const Color& color) {
    Image picture;
    // Sizes below 1 become 1, so the picture has at least one pixel.
    picture.width = width > 0 ? width : 1;
    picture.height = height > 0 ? height : 1;
    picture.rgba.resize(static_cast<size_t>(picture.width) * picture.height * 4);
    // Clamps, then rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128, and 1.7 becomes 255.
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    for (size_t i = 0; i < picture.rgba.size(); i += 4) {
        picture.rgba[i] = byte(color.r);
        picture.rgba[i + 1] = byte(color.g);
        picture.rgba[i + 2] = byte(color.b);
        picture.rgba[i + 3] = byte(color.a);
    }
    return std::make_shared<Texture>(std::move(picture));
}

bool Texture::HasTransparency() const {
    // The scan runs once per revision. The revision starts at 1 and the cached one at 0, so the
    // first call always scans.
    if (transparencyRevision != revision) {
        transparent = false;
        // Index 3 is the first pixel's alpha byte, and each step of 4 reaches the next one.
        for (size_t i = 3; i < image.rgba.size(); i += 4) {
            if (image.rgba[i] != 255) {
                transparent = true;
                break;
            }
        }
        transparencyRevision = revision;
    }
    return transparent;
}

void Texture::SetImage(Image replacement) {
    if (replacement.Empty() || replacement.rgba.size() < static_cast<size_t>(replacement.width) * replacement.height * 4) {
        Log::Error("Ignored an empty or short image for texture " + name);
        return;
    }
    image = std::move(replacement);
    ++revision;
}

}  // namespace engine
