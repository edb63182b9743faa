#include "games/puzzles/tic_tac_toe/tic_tac_toe_art.h"

#include "engine/render/image_painter.h"

namespace puzzles::tic_tac_toe::art {
namespace {

constexpr int kSize = 256;
// Transparent white keeps the marks' edges free of dark fringes when the picture is scaled.
constexpr engine::Color kClear{1.0f, 1.0f, 1.0f, 0.0f};
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kStroke = 38.0f;

}  // namespace

std::shared_ptr<engine::Sprite> Cross() {
    engine::ImagePainter p(kSize, kSize, kClear);
    p.Line({52, 52}, {204, 204}, kStroke, kWhite, 1.5f);
    p.Line({204, 52}, {52, 204}, kStroke, kWhite, 1.5f);
    return p.TakeSprite();
}

std::shared_ptr<engine::Sprite> Nought() {
    engine::ImagePainter p(kSize, kSize, kClear);
    p.Ring({128, 128}, 82.0f, kStroke, kWhite, 1.5f);
    return p.TakeSprite();
}

}  // namespace puzzles::tic_tac_toe::art
