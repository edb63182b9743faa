#include "music/music_art.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/image.h"
#include "engine/render/texture.h"

namespace music::art {
namespace {

constexpr int kIconSize = 128;
constexpr float kPi = 3.14159265f;

// Coverage 0..1 of the point (x, y) in a unit square, y up.
using Shape = std::function<float(float x, float y)>;

// Rasterises a shape with 2 x 2 samples per pixel, so edges are smooth.
std::shared_ptr<engine::Sprite> Draw(const Shape& shape, engine::Color color = {1, 1, 1, 1}, int size = kIconSize,
                                     glm::vec2 pivot = glm::vec2(0.5f), float pixelsPerUnit = kIconSize) {
    engine::Image image;
    image.width = image.height = size;
    image.rgba.resize(static_cast<size_t>(size) * size * 4);
    for (int row = 0; row < size; ++row) {
        for (int col = 0; col < size; ++col) {
            float cover = 0.0f;
            for (int sy = 0; sy < 2; ++sy) {
                for (int sx = 0; sx < 2; ++sx) {
                    const float x = (static_cast<float>(col) + (static_cast<float>(sx) + 0.5f) / 2.0f) / static_cast<float>(size);
                    const float y = 1.0f - (static_cast<float>(row) + (static_cast<float>(sy) + 0.5f) / 2.0f) / static_cast<float>(size);
                    cover += std::clamp(shape(x, y), 0.0f, 1.0f);
                }
            }
            cover /= 4.0f;
            std::uint8_t* px = &image.rgba[(static_cast<size_t>(row) * size + col) * 4];
            px[0] = static_cast<std::uint8_t>(color.r * 255.0f);
            px[1] = static_cast<std::uint8_t>(color.g * 255.0f);
            px[2] = static_cast<std::uint8_t>(color.b * 255.0f);
            px[3] = static_cast<std::uint8_t>(cover * color.a * 255.0f);
        }
    }
    auto texture = engine::Texture::FromImage(std::move(image));
    texture->wrap = engine::TextureWrap::Clamp;
    return engine::Sprite::Create(texture, {0, 0, static_cast<float>(size), static_cast<float>(size)}, pivot, pixelsPerUnit);
}

float Box(float x, float y, float x0, float y0, float x1, float y1) {
    return (x >= x0 && x <= x1 && y >= y0 && y <= y1) ? 1.0f : 0.0f;
}

float Disc(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) <= r ? 1.0f : 0.0f; }

float Ring(float x, float y, float cx, float cy, float r, float width) {
    const float d = std::hypot(x - cx, y - cy);
    return std::fabs(d - r) <= width / 2.0f ? 1.0f : 0.0f;
}

// Inside the triangle a, b, c (any winding).
float Triangle(float x, float y, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    auto side = [&](glm::vec2 p, glm::vec2 q) { return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x); };
    const float d1 = side(a, b), d2 = side(b, c), d3 = side(c, a);
    const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    return (neg && pos) ? 0.0f : 1.0f;
}

// A thick segment from a to b.
float Line(float x, float y, glm::vec2 a, glm::vec2 b, float width) {
    const glm::vec2 p(x, y), ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + t * ab)) <= width / 2.0f ? 1.0f : 0.0f;
}

float Angle(float x, float y, float cx, float cy) { return std::atan2(y - cy, x - cx); }

float Speaker(float x, float y) {
    return std::max(Box(x, y, 0.12f, 0.38f, 0.30f, 0.62f), Triangle(x, y, {0.26f, 0.50f}, {0.50f, 0.20f}, {0.50f, 0.80f}) *
                                                              (x >= 0.26f ? 1.0f : 0.0f));
}

// A wave arc of the speaker icon, to the right of the cone.
float Wave(float x, float y, float r) {
    const float a = Angle(x, y, 0.45f, 0.5f);
    return (std::fabs(a) < 0.8f) ? Ring(x, y, 0.45f, 0.5f, r, 0.06f) : 0.0f;
}

float LoopArrows(float x, float y) {
    const float a = Angle(x, y, 0.5f, 0.5f);
    // A ring with two gaps, each closed by an arrow head.
    const bool gap = std::fabs(a - 0.3f) < 0.35f || std::fabs(a + kPi - 0.3f) < 0.35f;
    float shape = gap ? 0.0f : Ring(x, y, 0.5f, 0.5f, 0.3f, 0.09f);
    shape = std::max(shape, Triangle(x, y, {0.68f, 0.74f}, {0.92f, 0.74f}, {0.80f, 0.56f}));
    shape = std::max(shape, Triangle(x, y, {0.32f, 0.26f}, {0.08f, 0.26f}, {0.20f, 0.44f}));
    return shape;
}

float ShuffleArrows(float x, float y) {
    float shape = std::max(Line(x, y, {0.12f, 0.28f}, {0.70f, 0.72f}, 0.08f), Line(x, y, {0.12f, 0.72f}, {0.70f, 0.28f}, 0.08f));
    shape = std::max(shape, Triangle(x, y, {0.68f, 0.84f}, {0.68f, 0.60f}, {0.90f, 0.72f}));
    shape = std::max(shape, Triangle(x, y, {0.68f, 0.40f}, {0.68f, 0.16f}, {0.90f, 0.28f}));
    return shape;
}

// Off faces are the same shapes, dimmed.
constexpr engine::Color kDim{1.0f, 1.0f, 1.0f, 0.35f};

}  // namespace

std::shared_ptr<engine::Sprite> IconSprite(Icon icon) {
    switch (icon) {
        case Icon::Play:
            return Draw([](float x, float y) { return Triangle(x, y, {0.28f, 0.18f}, {0.28f, 0.82f}, {0.82f, 0.5f}); });
        case Icon::Pause:
            return Draw([](float x, float y) {
                return std::max(Box(x, y, 0.24f, 0.18f, 0.42f, 0.82f), Box(x, y, 0.58f, 0.18f, 0.76f, 0.82f));
            });
        case Icon::Loading:
            return Draw([](float x, float y) {
                // Three quarters of a ring: turning, it reads as "busy".
                return (x < 0.5f && y < 0.5f) ? 0.0f : Ring(x, y, 0.5f, 0.5f, 0.3f, 0.1f);
            });
        case Icon::Stop:
            return Draw([](float x, float y) { return Box(x, y, 0.24f, 0.24f, 0.76f, 0.76f); });
        case Icon::Next:
            return Draw([](float x, float y) {
                return std::max(Triangle(x, y, {0.2f, 0.2f}, {0.2f, 0.8f}, {0.66f, 0.5f}), Box(x, y, 0.66f, 0.2f, 0.8f, 0.8f));
            });
        case Icon::Previous:
            return Draw([](float x, float y) {
                return std::max(Triangle(x, y, {0.8f, 0.2f}, {0.8f, 0.8f}, {0.34f, 0.5f}), Box(x, y, 0.2f, 0.2f, 0.34f, 0.8f));
            });
        case Icon::LoopOff: return Draw(LoopArrows, kDim);
        case Icon::LoopOn: return Draw(LoopArrows);
        case Icon::ShuffleOff: return Draw(ShuffleArrows, kDim);
        case Icon::ShuffleOn: return Draw(ShuffleArrows);
    }
    return nullptr;
}

std::array<std::shared_ptr<engine::Sprite>, 4> SpeakerIcons() {
    return {
        Draw([](float x, float y) { return std::max({Speaker(x, y), Wave(x, y, 0.16f), Wave(x, y, 0.28f), Wave(x, y, 0.40f)}); }),
        Draw([](float x, float y) { return std::max({Speaker(x, y), Wave(x, y, 0.16f), Wave(x, y, 0.28f)}); }),
        Draw([](float x, float y) { return std::max(Speaker(x, y), Wave(x, y, 0.16f)); }),
        Draw([](float x, float y) {
            return std::max({Speaker(x, y), Line(x, y, {0.62f, 0.36f}, {0.88f, 0.64f}, 0.07f),
                             Line(x, y, {0.62f, 0.64f}, {0.88f, 0.36f}, 0.07f)});
        }),
    };
}

std::shared_ptr<engine::Sprite> ClipPicture(engine::Color color) {
    const engine::Color light{std::min(1.0f, color.r + 0.35f), std::min(1.0f, color.g + 0.35f), std::min(1.0f, color.b + 0.35f), 1.0f};
    engine::Image image;
    constexpr int kSize = 256;
    image.width = image.height = kSize;
    image.rgba.resize(kSize * kSize * 4);
    for (int row = 0; row < kSize; ++row) {
        for (int col = 0; col < kSize; ++col) {
            const float x = (static_cast<float>(col) + 0.5f) / kSize, y = 1.0f - (static_cast<float>(row) + 0.5f) / kSize;
            const float d = std::hypot(x - 0.5f, y - 0.5f);
            // A disc shaded from the centre, with a note (head and stem) in the light colour.
            const bool note = Disc(x, y, 0.44f, 0.36f, 0.09f) > 0 || Box(x, y, 0.50f, 0.36f, 0.545f, 0.72f) > 0 ||
                              Line(x, y, {0.52f, 0.72f}, {0.66f, 0.62f}, 0.05f) > 0;
            const float shade = 1.0f - 0.5f * d;
            const engine::Color c = note ? light : engine::Color{color.r * shade, color.g * shade, color.b * shade, 1.0f};
            std::uint8_t* px = &image.rgba[(static_cast<size_t>(row) * kSize + col) * 4];
            px[0] = static_cast<std::uint8_t>(c.r * 255.0f);
            px[1] = static_cast<std::uint8_t>(c.g * 255.0f);
            px[2] = static_cast<std::uint8_t>(c.b * 255.0f);
            px[3] = d <= 0.48f ? 255 : 0;
        }
    }
    auto texture = engine::Texture::FromImage(std::move(image));
    texture->wrap = engine::TextureWrap::Clamp;
    return engine::Sprite::Create(texture);
}

std::shared_ptr<engine::Sprite> Loudspeaker() {
    return Draw(
        [](float x, float y) {
            const float d = std::hypot(x - 0.5f, y - 0.5f);
            if (d > 0.49f) return 0.0f;
            // Rim, cone rings and the dust cap, in steps of grey through the alpha.
            if (d > 0.44f) return 1.0f;
            if (d < 0.12f) return 0.95f;
            return std::fmod(d, 0.08f) < 0.02f ? 0.85f : 0.55f;
        },
        {1, 1, 1, 1}, 256, glm::vec2(0.5f), 256.0f);
}

std::shared_ptr<engine::Sprite> Bar() {
    auto texture = engine::Texture::Solid(4, 4, {1, 1, 1, 1});
    return engine::Sprite::Create(texture, {0, 0, 4, 4}, glm::vec2(0.5f, 0.0f), 4.0f);
}

}  // namespace music::art
