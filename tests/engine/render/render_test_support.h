// Helpers for the world rendering tests: a render device that records what it is given,
// and small readers over a DrawList.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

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

// A world point in screen pixels of the 540 x 960 screen, through a batch's projection.
inline glm::vec2 ToScreen(const glm::mat4& viewProjection, const glm::vec3& world) {
    const glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
    return {(clip.x / clip.w * 0.5f + 0.5f) * 540.0f, (clip.y / clip.w * 0.5f + 0.5f) * 960.0f};
}

// The world batches of a list.
inline std::vector<const engine::WorldBatch*> WorldBatches(const engine::DrawList& list) {
    std::vector<const engine::WorldBatch*> out;
    for (const auto& item : list.Items()) {
        if (const auto* w = std::get_if<engine::WorldBatch>(&item)) out.push_back(w);
    }
    return out;
}

// Every triangle of every batch, in drawing order; world triangles in screen pixels, with
// texture coordinates as the texture is read (offset and scale applied, rows from the top).
inline std::vector<Triangle> Triangles(const engine::DrawList& list) {
    std::vector<Triangle> out;
    for (const auto& item : list.Items()) {
        if (const auto* w = std::get_if<engine::WorldBatch>(&item)) {
            for (const engine::WorldDraw& d : w->draws) {
                for (std::uint32_t i = d.firstIndex; d.text < 0 && i + 2 < d.firstIndex + d.indexCount; i += 3) {
                    Triangle t{d.state.texture, {}};
                    for (int k = 0; k < 3; ++k) {
                        const engine::WorldDrawVertex& v = w->vertices[w->indices[i + static_cast<std::uint32_t>(k)]];
                        const glm::vec2 uv = v.uv * d.state.uvScale + d.state.uvOffset;
                        t.v[k] = {ToScreen(w->viewProjection, v.position), v.color, {uv.x, 1.0f - uv.y}};
                    }
                    out.push_back(t);
                }
            }
        }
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
