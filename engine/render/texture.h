// A picture that world renderers and the UI draw with: its pixels stay in memory, and a
// revision tells the Renderer when to upload them to the render device again.
// Relies on engine/core/image.h; files are decoded by the web module's PNG/JPEG decoder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/image.h"
#include "engine/render/draw_list.h"

namespace engine {

class RenderDevice;

// How texture coordinates outside 0..1 are read: tiled (scrolling backgrounds) or held at the edge.
enum class TextureWrap { Repeat, Clamp };

// The device textures one Renderer made; a texture that goes away queues its id here for release.
struct DeviceTextureSet {
    RenderDevice* device = nullptr;
    std::vector<TextureId> released;
};

class Texture {
public:
    explicit Texture(Image image);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // An empty image gives none (and a logged error).
    static std::shared_ptr<Texture> FromImage(Image image);
    // A PNG or JPEG file; none (and a logged error naming the file) when it cannot be read.
    static std::shared_ptr<Texture> Load(const std::filesystem::path& file);
    // A width x height picture of one colour.
    static std::shared_ptr<Texture> Solid(int width, int height, const Color& color);

    int Width() const { return image.width; }
    int Height() const { return image.height; }
    const Image& GetImage() const { return image; }
    // Replaces the pixels; the device copy follows at the next upload. An empty image is ignored.
    void SetImage(Image replacement);
    std::uint64_t Revision() const { return revision; }
    // Some pixel is not fully opaque (such textures are drawn with the transparent geometry).
    bool HasTransparency() const;

    TextureWrap wrap = TextureWrap::Repeat;
    std::string name;

private:
    friend class Renderer;
    struct Upload {
        std::weak_ptr<DeviceTextureSet> owner;
        TextureId id = kNoTexture;
        std::uint64_t revision = 0;
    };

    Image image;
    std::uint64_t revision = 1;
    mutable std::uint64_t transparencyRevision = 0;  // when `transparent` was found
    mutable bool transparent = false;
    mutable Upload upload;  // which device copy exists; kept by the Renderer
};

}  // namespace engine
