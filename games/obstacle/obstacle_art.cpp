#include "games/obstacle/obstacle_art.h"

namespace obstacle::art {

std::shared_ptr<engine::Sprite> Disc() { return engine::Sprite::Create(nullptr, 100.0f); }
std::shared_ptr<engine::Sprite> Bar() { return engine::Sprite::Create(nullptr, 100.0f); }
std::shared_ptr<engine::Sprite> Diamond() { return engine::Sprite::Create(nullptr, 100.0f); }
std::shared_ptr<engine::Texture> Spark() { return nullptr; }

}  // namespace obstacle::art
