/*
 * Gathers one camera's triangles and texts, then sorts them into a single WorldBatch. The Add
 * methods append to shared vertex and index arrays and record an Element that points at its own
 * index range or text. Emit sorts only the elements, copies their index ranges in that order and
 * joins neighbours with equal state into one draw. Because indices are made absolute when added,
 * the vertices never need reordering. After writing a batch the pass is emptied.
 */
#include "engine/render/world_pass.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"

namespace engine {

// Only the rotation goes into the matrix; SortDepth subtracts the camera position itself. The
// camera is held by reference and must outlive the pass.
WorldPass::WorldPass(const Camera& cam, TextureResolver resolver)
    : camera(cam),
      resolve(std::move(resolver)),
      worldToView(glm::mat3_cast(glm::inverse(cam.GetTransform().Rotation()))),
      cameraPosition(cam.GetTransform().Position()) {}

float WorldPass::SortDepth(const glm::vec3& world) const {
    const glm::vec3 view = worldToView * (world - cameraPosition);
    // In perspective the straight-line distance is used, so turning the camera on the spot does
    // not change the order. A point at view (3, 0, 4) has key 5 there, but 4 in an orthographic
    // view.
    return camera.orthographic ? view.z : glm::length(view);
}

void WorldPass::AddTriangles(int sortingOrder, const Texture* texture, std::span<const WorldVertex> added,
                             std::span<const int> addedIndices, const TriangleOptions& options) {
    if (added.empty()) return;
    // Callers number their vertices from 0; adding base moves them to their place in the shared
    // array. If 8 vertices are already there, index 2 becomes 10.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    glm::vec3 centre{0.0f};
    for (const WorldVertex& v : added) {
        vertices.push_back({v.position, glm::vec3(0.0f), v.color, v.uv});
        centre += v.position;
    }
    centre /= static_cast<float>(added.size());
    const auto first = static_cast<std::uint32_t>(indices.size());
    const int count = static_cast<int>(added.size());
    // The bound t + 2 drops an incomplete last triangle: with 7 indices, t takes 0 and 3 only.
    for (size_t t = 0; t + 2 < addedIndices.size(); t += 3) {
        const int i0 = addedIndices[t], i1 = addedIndices[t + 1], i2 = addedIndices[t + 2];
        // One bad index drops its whole triangle, so the remaining indices stay in threes.
        if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= count || i1 >= count || i2 >= count) continue;
        indices.insert(indices.end(), {base + static_cast<std::uint32_t>(i0), base + static_cast<std::uint32_t>(i1),
                                       base + static_cast<std::uint32_t>(i2)});
    }
    const auto indexCount = static_cast<std::uint32_t>(indices.size()) - first;
    // With no triangle left, no element is recorded, so Emit makes no draw for these vertices.
    if (indexCount == 0) return;
    WorldDrawState state;
    state.texture = texture && resolve ? resolve(*texture) : kNoTexture;
    state.clampTexture = texture && texture->wrap == TextureWrap::Clamp;
    state.cullBackFaces = options.cullBackFaces;
    // Set whatever the texture or colour, which sends the element to Emit's far-to-near list.
    state.transparent = true;
    // The element count at this moment becomes the sequence, which settles ties in favour of
    // adding order. The -1 marks an element without text.
    elements.push_back({sortingOrder, options.depth ? *options.depth : SortDepth(centre),
                        static_cast<std::uint32_t>(elements.size()), state, first, indexCount, -1});
    triangleCount += indexCount / 3;
}

void WorldPass::AddShaded(int sortingOrder, const Texture* texture, WorldDrawState state,
                          std::span<const WorldDrawVertex> added, std::span<const std::uint32_t> addedIndices,
                          float depth) {
    if (added.empty() || addedIndices.size() < 3) return;
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), added.begin(), added.end());
    const auto first = static_cast<std::uint32_t>(indices.size());
    // Rounds down to whole triangles: 8 indices give 6.
    const size_t whole = addedIndices.size() - addedIndices.size() % 3;
    for (size_t i = 0; i < whole; ++i) indices.push_back(base + addedIndices[i]);
    // The caller's state is kept apart from the texture id, which is always overwritten here.
    state.texture = texture && resolve ? resolve(*texture) : kNoTexture;
    elements.push_back({sortingOrder, depth, static_cast<std::uint32_t>(elements.size()), state, first,
                        static_cast<std::uint32_t>(whole), -1});
    triangleCount += whole / 3;
}

void WorldPass::AddText(int sortingOrder, float depth, DrawText text) {
    WorldDrawState state;
    state.transparent = true;
    // The index range is empty, and the last field is the text's position in texts, read before
    // the push below.
    elements.push_back({sortingOrder, depth, static_cast<std::uint32_t>(elements.size()), state, 0, 0,
                        static_cast<int>(texts.size())});
    texts.push_back(std::move(text));
}

void WorldPass::Emit(DrawList& list) {
    if (elements.empty()) return;
    // Opaque elements by sorting order (so that of two at the same depth the higher order
    // shows), then in groups of one state (fewer draw calls), near first (less overdraw);
    // transparent ones painter-style, since they do not write depth.
    std::vector<WorldDrawState> states;
    std::vector<std::pair<size_t, const Element*>> opaque;
    std::vector<const Element*> transparent;
    for (const Element& e : elements) {
        if (e.state.transparent) {
            transparent.push_back(&e);
            continue;
        }
        // Numbers each distinct state by first appearance, so opaque elements can be grouped by
        // comparing integers. The scan is linear in the number of distinct states.
        auto found = std::find(states.begin(), states.end(), e.state);
        if (found == states.end()) found = states.insert(states.end(), e.state);
        opaque.emplace_back(static_cast<size_t>(found - states.begin()), &e);
    }
    // The sequence as last key makes the order fully determined, since std::sort alone does not
    // keep equal elements in place.
    std::sort(opaque.begin(), opaque.end(), [](const auto& a, const auto& b) {
        if (a.second->order != b.second->order) return a.second->order < b.second->order;
        if (a.first != b.first) return a.first < b.first;
        if (a.second->depth != b.second->depth) return a.second->depth < b.second->depth;
        return a.second->sequence < b.second->sequence;
    });
    std::sort(transparent.begin(), transparent.end(), [](const Element* a, const Element* b) {
        if (a->order != b->order) return a->order < b->order;
        if (a->depth != b->depth) return a->depth > b->depth;
        return a->sequence < b->sequence;
    });

    WorldBatch batch;
    batch.viewProjection = camera.ViewProjection();
    batch.indices.reserve(indices.size());
    auto append = [&](const Element& e) {
        if (e.text >= 0) {
            // Texts are renumbered in drawing order. Each text belongs to exactly one element, so
            // it is moved out only once.
            batch.draws.push_back({e.state, 0, 0, static_cast<int>(batch.texts.size())});
            batch.texts.push_back(std::move(texts[static_cast<size_t>(e.text)]));
            return;
        }
        const auto first = static_cast<std::uint32_t>(batch.indices.size());
        batch.indices.insert(batch.indices.end(), indices.begin() + e.firstIndex,
                             indices.begin() + e.firstIndex + e.indexCount);
        // Joins only with the draw just before it, whose indices end where these begin. Two
        // neighbouring sprites of one state, 6 indices each, become one draw of 12. A text between
        // them keeps them apart, which preserves the blending order.
        if (!batch.draws.empty() && batch.draws.back().text < 0 && batch.draws.back().state == e.state) {
            batch.draws.back().indexCount += e.indexCount;
        } else {
            batch.draws.push_back({e.state, first, e.indexCount, -1});
        }
    };
    // Opaque elements go first so that their depth is in place when the transparent ones are
    // tested against it.
    for (const auto& [state, e] : opaque) append(*e);
    for (const Element* e : transparent) append(*e);
    batch.vertices = std::move(vertices);
    list.AddWorld(std::move(batch));

    vertices.clear();
    indices.clear();
    elements.clear();
    texts.clear();
    triangleCount = 0;
}

}  // namespace engine
