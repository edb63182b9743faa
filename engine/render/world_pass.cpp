#include "engine/render/world_pass.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

constexpr float kCellEpsilon = 1e-4f;
// A triangle tiled over more cells than this is drawn unsplit (wrong, but bounded in cost).
constexpr int kMaxTileCells = 256;
constexpr float kMinPerspectiveNear = 1e-3f;
// Pixels beyond the screen's edges within which triangles are passed on uncut.
constexpr float kGuardBand = 1024.0f;

DrawVertex Lerp(const DrawVertex& a, const DrawVertex& b, float t) {
    return {a.position + (b.position - a.position) * t, a.color + (b.color - a.color) * t, a.uv + (b.uv - a.uv) * t};
}

template <class V>
V LerpView(const V& a, const V& b, float t) {
    return {a.position + (b.position - a.position) * t, a.color + (b.color - a.color) * t, a.uv + (b.uv - a.uv) * t};
}

// Sutherland-Hodgman against one plane: keeps the part where `distance` >= 0.
template <class V, class Distance, class Mix>
void ClipPolygon(std::vector<V>& polygon, std::vector<V>& scratch, Distance distance, Mix mix) {
    scratch.clear();
    const size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i) {
        const V& a = polygon[i];
        const V& b = polygon[(i + 1) % n];
        const float da = distance(a), db = distance(b);
        if (da >= 0.0f) scratch.push_back(a);
        if ((da >= 0.0f) != (db >= 0.0f)) scratch.push_back(mix(a, b, da / (da - db)));
    }
    polygon.swap(scratch);
}

float SignedArea(const DrawVertex (&v)[3]) {
    const glm::vec2 e1 = v[1].position - v[0].position, e2 = v[2].position - v[0].position;
    return e1.x * e2.y - e1.y * e2.x;
}

}  // namespace

WorldPass::WorldPass(const Camera& cam, TextureResolver resolver)
    : camera(cam),
      resolve(std::move(resolver)),
      worldToView(glm::mat3_cast(glm::inverse(cam.GetTransform().Rotation()))),
      cameraPosition(cam.GetTransform().Position()) {}

float WorldPass::SortDepth(const glm::vec3& world) const {
    const glm::vec3 view = worldToView * (world - cameraPosition);
    return camera.orthographic ? view.z : glm::length(view);
}

void WorldPass::AddTriangles(int sortingOrder, const Texture* texture, std::span<const WorldVertex> vertices,
                             std::span<const int> indices, const TriangleOptions& options) {
    const TextureId id = texture && resolve ? resolve(*texture) : kNoTexture;
    const bool tiled = texture && texture->wrap == TextureWrap::Repeat;
    const bool clamped = texture && texture->wrap == TextureWrap::Clamp;
    const float nearPlane = camera.orthographic ? camera.nearClipPlane
                                                : std::max(camera.nearClipPlane, kMinPerspectiveNear);
    const float farPlane = camera.farClipPlane;
    const float width = camera.PixelWidth(), height = camera.PixelHeight();

    viewScratch.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const WorldVertex& w = vertices[i];
        viewScratch[i] = {worldToView * (w.position - cameraPosition), w.color, w.uv};
    }

    std::vector<ViewVertex> polygon;
    polygon.reserve(8);
    const int count = static_cast<int>(vertices.size());
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const int i0 = indices[t], i1 = indices[t + 1], i2 = indices[t + 2];
        if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= count || i1 >= count || i2 >= count) continue;
        const ViewVertex& a = viewScratch[static_cast<size_t>(i0)];
        const ViewVertex& b = viewScratch[static_cast<size_t>(i1)];
        const ViewVertex& c = viewScratch[static_cast<size_t>(i2)];
        if (a.position.z < nearPlane && b.position.z < nearPlane && c.position.z < nearPlane) continue;
        if (a.position.z > farPlane && b.position.z > farPlane && c.position.z > farPlane) continue;

        polygon.assign({a, b, c});
        if (a.position.z < nearPlane || b.position.z < nearPlane || c.position.z < nearPlane) {
            ClipPolygon(polygon, clipScratch, [nearPlane](const ViewVertex& v) { return v.position.z - nearPlane; },
                        LerpView<ViewVertex>);
            if (polygon.size() < 3) continue;
        }

        for (size_t k = 1; k + 1 < polygon.size(); ++k) {
            const ViewVertex* corner[3] = {&polygon[0], &polygon[k], &polygon[k + 1]};
            DrawVertex projected[3];
            glm::vec3 centroid{0.0f};
            for (int j = 0; j < 3; ++j) {
                const glm::vec3 s = camera.ViewToScreen(corner[j]->position);
                glm::vec2 uv{corner[j]->uv.x, 1.0f - corner[j]->uv.y};  // device rows run top to bottom
                if (clamped) uv = glm::clamp(uv, glm::vec2(0.0f), glm::vec2(1.0f));
                projected[j] = {{s.x, s.y}, corner[j]->color, uv};
                centroid += corner[j]->position;
            }
            const auto outside = [&](auto test) { return test(projected[0]) && test(projected[1]) && test(projected[2]); };
            if (outside([](const DrawVertex& v) { return v.position.x < 0.0f; }) ||
                outside([width](const DrawVertex& v) { return v.position.x > width; }) ||
                outside([](const DrawVertex& v) { return v.position.y < 0.0f; }) ||
                outside([height](const DrawVertex& v) { return v.position.y > height; })) {
                continue;
            }
            if (options.cullBackFaces && SignedArea(projected) > 0.0f) continue;
            centroid /= 3.0f;
            const float depth = options.depth ? *options.depth
                                              : (camera.orthographic ? centroid.z : glm::length(centroid));
            const bool inBand = std::all_of(std::begin(projected), std::end(projected), [&](const DrawVertex& v) {
                return v.position.x >= -kGuardBand && v.position.x <= width + kGuardBand &&
                       v.position.y >= -kGuardBand && v.position.y <= height + kGuardBand;
            });
            if (inBand) {
                AddProjected(sortingOrder, depth, id, tiled, projected);
                continue;
            }
            // Devices rasterise in fixed point, so points far off the screen are cut away here.
            std::vector<DrawVertex> piece(std::begin(projected), std::end(projected)), scratch;
            const float g = kGuardBand;
            ClipPolygon(piece, scratch, [g](const DrawVertex& v) { return v.position.x + g; }, Lerp);
            ClipPolygon(piece, scratch, [g, width](const DrawVertex& v) { return width + g - v.position.x; }, Lerp);
            ClipPolygon(piece, scratch, [g](const DrawVertex& v) { return v.position.y + g; }, Lerp);
            ClipPolygon(piece, scratch, [g, height](const DrawVertex& v) { return height + g - v.position.y; }, Lerp);
            for (size_t q = 1; q + 1 < piece.size(); ++q) {
                const DrawVertex part[3] = {piece[0], piece[q], piece[q + 1]};
                AddProjected(sortingOrder, depth, id, tiled, part);
            }
        }
    }
}

void WorldPass::AddProjected(int sortingOrder, float depth, TextureId texture, bool tiled, const DrawVertex (&v)[3]) {
    auto push = [&](const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) {
        entries.push_back({sortingOrder, depth, static_cast<std::uint32_t>(entries.size()),
                           static_cast<std::uint32_t>(triangles.size()), false});
        triangles.push_back({{a, b, c}, texture});
    };
    if (!tiled) {
        push(v[0], v[1], v[2]);
        return;
    }
    glm::vec2 lo = v[0].uv, hi = v[0].uv;
    for (const DrawVertex& x : v) {
        lo = glm::min(lo, x.uv);
        hi = glm::max(hi, x.uv);
    }
    // A triangle that touches a cell's edge belongs to that cell alone.
    const int u0 = static_cast<int>(std::floor(lo.x + kCellEpsilon));
    const int v0 = static_cast<int>(std::floor(lo.y + kCellEpsilon));
    const int u1 = std::max(u0, static_cast<int>(std::ceil(hi.x - kCellEpsilon)) - 1);
    const int v1 = std::max(v0, static_cast<int>(std::ceil(hi.y - kCellEpsilon)) - 1);
    const long long cells = static_cast<long long>(u1 - u0 + 1) * (v1 - v0 + 1);
    if (cells == 1 || cells > kMaxTileCells) {
        const glm::vec2 shift{static_cast<float>(u0), static_cast<float>(v0)};
        DrawVertex a = v[0], b = v[1], c = v[2];
        a.uv -= shift, b.uv -= shift, c.uv -= shift;
        push(a, b, c);
        return;
    }
    // Device textures only cover 0..1, so a tiled triangle is cut into one piece per cell.
    std::vector<DrawVertex> polygon, scratch;
    for (int cu = u0; cu <= u1; ++cu) {
        for (int cv = v0; cv <= v1; ++cv) {
            polygon.assign({v[0], v[1], v[2]});
            const float fu = static_cast<float>(cu), fv = static_cast<float>(cv);
            ClipPolygon(polygon, scratch, [fu](const DrawVertex& x) { return x.uv.x - fu; }, Lerp);
            ClipPolygon(polygon, scratch, [fu](const DrawVertex& x) { return fu + 1.0f - x.uv.x; }, Lerp);
            ClipPolygon(polygon, scratch, [fv](const DrawVertex& x) { return x.uv.y - fv; }, Lerp);
            ClipPolygon(polygon, scratch, [fv](const DrawVertex& x) { return fv + 1.0f - x.uv.y; }, Lerp);
            if (polygon.size() < 3) continue;
            for (DrawVertex& x : polygon) x.uv -= glm::vec2(fu, fv);
            for (size_t k = 1; k + 1 < polygon.size(); ++k) push(polygon[0], polygon[k], polygon[k + 1]);
        }
    }
}

void WorldPass::AddText(int sortingOrder, float depth, DrawText text) {
    entries.push_back({sortingOrder, depth, static_cast<std::uint32_t>(entries.size()),
                       static_cast<std::uint32_t>(texts.size()), true});
    texts.push_back(std::move(text));
}

void WorldPass::Emit(DrawList& list) {
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;  // painter's algorithm: far first
        return a.sequence < b.sequence;
    });
    TextureId batchTexture = kNoTexture;
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
    auto flush = [&] {
        if (!vertices.empty()) list.AddTriangles(batchTexture, std::move(vertices), std::move(indices));
        vertices.clear();
        indices.clear();
    };
    for (const Entry& e : entries) {
        if (e.text) {
            flush();
            list.AddText(texts[e.index]);
            continue;
        }
        const Triangle& t = triangles[e.index];
        if (t.texture != batchTexture) {
            flush();
            batchTexture = t.texture;
        }
        const int base = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), std::begin(t.v), std::end(t.v));
        indices.insert(indices.end(), {base, base + 1, base + 2});
    }
    flush();
    entries.clear();
    triangles.clear();
    texts.clear();
}

}  // namespace engine
