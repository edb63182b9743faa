/*
 * Draws one frame per OnRender: the world through each enabled camera by rising depth, then the
 * painters by rising layer, all into one draw list that goes to the device at the end. Textures
 * are uploaded on the way, when a draw first asks for their id. Without a device OnRender does
 * nothing and screenshot requests fail at once.
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/world_pass.h"
#include "engine/render/world_renderer.h"

namespace engine {

Renderer::Renderer(Engine& e) : Renderer(e, e.GetBackend().GetRenderDevice()) {}

Renderer::Renderer(Engine& e, RenderDevice* device) : engine(e), textures(std::make_shared<DeviceTextureSet>()) {
    textures->device = device;
}

Renderer::~Renderer() {
    for (const Screenshot& s : screenshots) {
        // Requests still waiting are answered with false, so a caller that passed a callback hears
        // back.
        if (s.done) s.done(false);
    }
}

void Renderer::AddPainter(Painter* painter) {
    if (painter && std::find(painters.begin(), painters.end(), painter) == painters.end()) painters.push_back(painter);
}

// Painters are held as plain pointers, so one has to be removed before it is destroyed.
void Renderer::RemovePainter(Painter* painter) { std::erase(painters, painter); }

TextureId Renderer::TextureIdFor(const Texture& texture) {
    RenderDevice* device = textures->device;
    if (!device || texture.GetImage().Empty()) return kNoTexture;
    Texture::Upload& up = texture.upload;
    // The id is stored on the texture and counts only for the texture set that made it, so an id
    // from another renderer leads to a new upload here. A changed revision keeps the id and
    // replaces the pixels.
    if (up.owner.lock() != textures || up.id == kNoTexture) {
        up.owner = textures;
        up.id = device->CreateTexture(texture.GetImage());
        up.revision = texture.Revision();
    } else if (up.revision != texture.Revision()) {
        device->UpdateTexture(up.id, texture.GetImage());
        up.revision = texture.Revision();
    }
    return up.id;
}

void Renderer::RequestScreenshot(const std::filesystem::path& file, std::function<void(bool)> done) {
    if (!textures->device) {
        Log::Error("Cannot save a screenshot to " + file.string() + ": nothing is rendered in this run");
        if (done) done(false);
        return;
    }
    screenshots.push_back({file, std::move(done)});
}

std::vector<Camera*> Renderer::ActiveCameras(const Engine& engine) {
    std::vector<Camera*> cameras;
    for (Camera* c : engine.FindComponents<Camera>()) {
        if (c->IsEnabled()) cameras.push_back(c);
    }
    // Stable, so cameras of equal depth keep the order they were found in. The first one supplies
    // the clear colour.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

void Renderer::DrawWorld(const Engine& e, const Camera& camera, DrawList& list) {
    WorldPass pass(camera, [this](const Texture& t) { return TextureIdFor(t); });
    for (WorldRenderer* r : e.FindComponents<WorldRenderer>()) {
        if (r->IsEnabled()) r->Collect(pass);
    }
    pass.Emit(list);
}

void Renderer::ReleaseDeadTextures() {
    for (TextureId id : textures->released) textures->device->DestroyTexture(id);
    textures->released.clear();
}

void Renderer::OnRender(Engine& e) {
    RenderDevice* device = textures->device;
    if (!device) return;
    ReleaseDeadTextures();

    frame.Clear();
    const std::vector<Camera*> cameras = ActiveCameras(e);
    device->BeginFrame(cameras.empty() ? Color(0, 0, 0, 1) : cameras.front()->backgroundColor);
    for (const Camera* camera : cameras) DrawWorld(e, *camera, frame);

    // Sorting a copy keeps registration order for equal layers and lets Paint add or remove
    // painters; such a change takes effect with the next frame.
    std::vector<Painter*> ordered(painters);
    std::stable_sort(ordered.begin(), ordered.end(), [](Painter* a, Painter* b) { return a->Layer() < b->Layer(); });
    for (Painter* p : ordered) p->Paint(frame);

    device->Draw(frame);
    device->EndFrame();

    std::vector<Screenshot> due;
    // Swapped out first because a callback may request another screenshot, which then waits for
    // the next frame.
    due.swap(screenshots);
    for (Screenshot& s : due) {
        const bool saved = device->SaveScreenshot(s.file);
        if (s.done) s.done(saved);
    }
}

}  // namespace engine
