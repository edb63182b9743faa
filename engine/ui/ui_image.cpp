/*
 * Paints a picture as one quad, or as a triangle fan for a partial radial fill. Paint first maps
 * the sprite's region to texture coordinates, then shrinks the rectangle to the picture's aspect,
 * then applies the fill, so the fill amount is a share of the fitted picture and not of the whole
 * element. Shapes are worked out in local coordinates and go through LocalToScreen last, which
 * carries the element's rotation and scale over to them.
 */
#include "engine/ui/ui_image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/ui_rect.h"

namespace engine {
namespace {

void AddLocalQuad(DrawList& list, const UiRect& rect, const Rect& r, const Color& color, TextureId texture,
                  const Rect& uv) {
    const glm::vec2 corners[4] = {rect.LocalToScreen({r.x, r.y}), rect.LocalToScreen({r.x + r.width, r.y}),
                                  rect.LocalToScreen({r.x + r.width, r.y + r.height}),
                                  rect.LocalToScreen({r.x, r.y + r.height})};
    list.AddQuad(corners, color, texture, uv);
}

// A point on the border of the square [-1, 1]² in the direction `degrees`.
glm::vec2 SquareBorder(float degrees) {
    const float a = glm::radians(degrees);
    const glm::vec2 d(std::cos(a), std::sin(a));
    // Dividing by the larger component pushes the unit vector out to the square's edge: 45 degrees
    // gives (1, 1), 30 degrees about (1, 0.58).
    return d / std::max(std::abs(d.x), std::abs(d.y));
}

void AddRadial(DrawList& list, const UiRect& rect, const Rect& r, const Color& color, TextureId texture,
               const Rect& uv, float amount, UiImage::FillOrigin origin, bool clockwise) {
    float start = -90.0f;
    switch (origin) {
        case UiImage::FillOrigin::Bottom: start = -90.0f; break;
        case UiImage::FillOrigin::Right: start = 0.0f; break;
        case UiImage::FillOrigin::Top: start = 90.0f; break;
        case UiImage::FillOrigin::Left: start = 180.0f; break;
    }
    const float sign = clockwise ? -1.0f : 1.0f;
    const float sweep = amount * 360.0f;
    // The fan runs along the border: start, every corner inside the sweep, end.
    std::vector<float> offsets{0.0f};
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        // Angle from the start to this corner in the sweep's direction. Adding 720 keeps the fmod
        // argument positive, as fmod keeps the sign. From Bottom (-90) clockwise, the corner at
        // 225 gives -315 + 720 = 405, so 45.
        const float off = std::fmod((corner - start) * sign + 720.0f, 360.0f);
        if (off > 0.0f && off < sweep) offsets.push_back(off);
    }
    // Corners were tested in a fixed order, but the fan needs them in the order the sweep meets
    // them.
    std::sort(offsets.begin(), offsets.end());
    offsets.push_back(sweep);

    auto vertex = [&](glm::vec2 q) {
        const glm::vec2 f = (q + 1.0f) * 0.5f;  // 0..1 across the rectangle
        DrawVertex v;
        v.position = rect.LocalToScreen({r.x + f.x * r.width, r.y + f.y * r.height});
        v.color = color;
        // Flips y, because local y grows upwards while texture rows run downwards.
        v.uv = {uv.x + f.x * uv.width, uv.y + (1.0f - f.y) * uv.height};
        return v;
    };
    std::vector<DrawVertex> vertices{vertex({0.0f, 0.0f})};
    std::vector<int> indices;
    for (float off : offsets) vertices.push_back(vertex(SquareBorder(start + sign * off)));
    // Vertex 0 is the centre, and each triangle joins it to two neighbouring border points.
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) {
        indices.insert(indices.end(), {0, i, i + 1});
    }
    list.AddTriangles(texture, std::move(vertices), std::move(indices));
}

}  // namespace

void UiImage::Paint(DrawList& list, const UiRect& rect, const UiPaintContext& context) const {
    const Color c = PaintColor(context.groupAlpha);
    if (c.a <= 0.0f) return;
    Rect r = rect.LocalRect();
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    TextureId texture = kNoTexture;
    glm::vec2 regionSize(0.0f);
    if (sprite && sprite->texture && sprite->texture->Width() > 0 && sprite->texture->Height() > 0) {
        const float w = static_cast<float>(sprite->texture->Width());
        const float h = static_cast<float>(sprite->texture->Height());
        // The region's y is flipped below: in a texture 100 high, a region at y 10 with height 20
        // starts at (100 - 10 - 20) / 100 = 0.7.
        const Rect& region = sprite->rect;  // texture pixels from the bottom-left corner
        // Texture coordinates run from the top row down.
        uv = {region.x / w, (h - region.y - region.height) / h, region.width / w, region.height / h};
        regionSize = {region.width, region.height};
        // Without a lookup the id stays kNoTexture and the quad is plain, yet the region size
        // still drives the aspect.
        if (context.textureId) texture = context.textureId(*sprite->texture);
    }
    if (preserveAspect && regionSize.x > 0.0f && regionSize.y > 0.0f && r.width > 0.0f && r.height > 0.0f) {
        // A 200 by 100 region has aspect 2; in a 100 by 100 rectangle the height becomes 50 and y
        // moves up 25 to centre it.
        const float aspect = regionSize.x / regionSize.y;
        if (r.width / r.height > aspect) {
            const float w = r.height * aspect;
            r.x += (r.width - w) * 0.5f;
            r.width = w;
        } else {
            const float h = r.width / aspect;
            r.y += (r.height - h) * 0.5f;
            r.height = h;
        }
    }
    // NaN counts as full, since clamp would let it through.
    const float amount = std::clamp(std::isnan(fillAmount) ? 1.0f : fillAmount, 0.0f, 1.0f);
    if (fillMethod != FillMethod::None && amount <= 0.0f) return;
    switch (fillMethod) {
        case FillMethod::None:
            break;
        case FillMethod::Horizontal:
            // Rectangle and texture coordinates are cut by the same share, so the picture is
            // cropped and not squeezed. Any origin but Right fills from the left.
            if (fillOrigin == FillOrigin::Right) {
                r.x += r.width * (1.0f - amount);
                uv.x += uv.width * (1.0f - amount);
            }
            r.width *= amount;
            uv.width *= amount;
            break;
        case FillMethod::Vertical:
            // Texture rows run top to bottom: the picture's bottom is at uv.y + uv.height.
            if (fillOrigin == FillOrigin::Top) {
                r.y += r.height * (1.0f - amount);
            } else {
                // Any origin but Top fills from the bottom: at 0.25 the texture start moves down
                // by 0.75 of its height, leaving the lowest quarter.
                uv.y += uv.height * (1.0f - amount);
            }
            r.height *= amount;
            uv.height *= amount;
            break;
        case FillMethod::Radial360:
            // A full circle covers the whole rectangle, so it falls through to the plain quad.
            if (amount < 1.0f) {
                AddRadial(list, rect, r, c, texture, uv, amount, fillOrigin, fillClockwise);
                return;
            }
            break;
    }
    AddLocalQuad(list, rect, r, c, texture, uv);
}

}  // namespace engine
