// Helpers for the world rendering tests: a render device that records what it is given,
// and small readers over a DrawList.
#pragma once

#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/render_device.h"

namespace rendertest {

// Keeps the last frame's list; textures are numbered from 1 and remembered by size.
class RecordingDevice : public engine::RenderDevice {
public:
    engine::TextureId CreateTexture(const engine::Image& image) override {
        sizes.push_back({image.width, image.height});
        return static_cast<engine::TextureId>(sizes.size());
    }
    void UpdateTexture(engine::TextureId, const engine::Image&) override { ++updates; }
    void DestroyTexture(engine::TextureId id) override { destroyed.push_back(id); }
    glm::vec2 MeasureText(const std::string& text, float fontSize, bool) override {
        return {fontSize * 0.5f * static_cast<float>(text.size()), fontSize};
    }
    int Width() const override { return 540; }
    int Height() const override { return 960; }
    void BeginFrame(const engine::Color& c) override { clear = c; }
    void Draw(const engine::DrawList& list) override { last = list; }
    void EndFrame() override { ++frames; }
    bool SaveScreenshot(const std::filesystem::path&) override { return ++screenshots > 0; }

    std::vector<glm::ivec2> sizes;
    std::vector<engine::TextureId> destroyed;
    int updates = 0, frames = 0, screenshots = 0;
    engine::Color clear{0.0f};
    engine::DrawList last;
};

struct Triangle {
    engine::TextureId texture;
    engine::DrawVertex v[3];
};

// Every triangle of every batch, in drawing order.
inline std::vector<Triangle> Triangles(const engine::DrawList& list) {
    std::vector<Triangle> out;
    for (const auto& item : list.Items()) {
        if (const auto* b = std::get_if<engine::DrawBatch>(&item)) {
            for (size_t i = 0; i + 2 < b->indices.size(); i += 3) {
                out.push_back({b->texture, {b->vertices[static_cast<size_t>(b->indices[i])],
                                            b->vertices[static_cast<size_t>(b->indices[i + 1])],
                                            b->vertices[static_cast<size_t>(b->indices[i + 2])]}});
            }
        }
    }
    return out;
}

inline float Area(const Triangle& t) {
    const glm::vec2 a = t.v[1].position - t.v[0].position, b = t.v[2].position - t.v[0].position;
    return 0.5f * std::abs(a.x * b.y - a.y * b.x);
}

}  // namespace rendertest
