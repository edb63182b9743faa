// The rendering subsystem: each frame it draws every active world camera (by depth; the
// first clears to its background colour) with the world renderers it sees, then the
// registered painters by layer, into one DrawList for the backend's RenderDevice. Without a
// device (plain headless runs) it does nothing. It also uploads textures, and saves
// requested screenshots once the frame is drawn.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/subsystem.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_device.h"
#include "engine/render/texture.h"

namespace engine {

class Camera;

class Renderer : public Subsystem {
public:
    // Uses the engine's backend device (none for plain headless runs).
    explicit Renderer(Engine& engine);
    // An explicit device (tests, tools); none is allowed.
    Renderer(Engine& engine, RenderDevice* device);
    ~Renderer() override;

    RenderDevice* Device() const { return textures->device; }

    // Painters stay registered until removed; a painter must remove itself before it goes away.
    void AddPainter(Painter* painter);
    void RemovePainter(Painter* painter);

    // The device's id for `texture`, uploading it (again, after SetImage) as needed; none
    // without a device. Painters use it to draw textures.
    TextureId TextureIdFor(const Texture& texture);
    static std::shared_ptr<Texture> CreateTexture(Image image) { return Texture::FromImage(std::move(image)); }
    static std::shared_ptr<Texture> LoadTexture(const std::filesystem::path& file) { return Texture::Load(file); }

    // Writes the next drawn frame to `file` as a PNG, then calls `done` with the outcome.
    // Without a device it fails at once (logged).
    void RequestScreenshot(const std::filesystem::path& file, std::function<void(bool)> done = {});

    // Active, enabled cameras in drawing order (depth, then creation).
    static std::vector<Camera*> ActiveCameras(const Engine& engine);
    // Appends the world as `camera` sees it, in screen pixels (works without a device).
    void DrawWorld(const Engine& engine, const Camera& camera, DrawList& list);
    // The whole list the last frame drew (world, then painters).
    const DrawList& LastFrame() const { return frame; }

    void OnRender(Engine& engine) override;

private:
    struct Screenshot {
        std::filesystem::path file;
        std::function<void(bool)> done;
    };
    void ReleaseDeadTextures();

    Engine& engine;
    std::shared_ptr<DeviceTextureSet> textures;
    std::vector<Painter*> painters;
    std::vector<Screenshot> screenshots;
    DrawList frame;
};

}  // namespace engine
