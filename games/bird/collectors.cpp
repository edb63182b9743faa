// BGCollector and PipeCollector: the two recyclers share the "largest x" scan.
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/collider_2d.h"
#include "games/bird/bg_collector.h"
#include "games/bird/pipe_collector.h"

namespace bird {
namespace {
// Handles rather than raw pointers, because the lists are kept in members and scanned with a check
// for objects that are gone.
std::vector<engine::Handle<engine::Object>> Tagged(const engine::Engine& engine, const char* tag) {
    std::vector<engine::Handle<engine::Object>> found;
    for (engine::Object* o : engine.FindAllWithTag(tag)) found.emplace_back(o);
    return found;
}

// The first element seeds the maximum; only a strictly larger x replaces it.
float LargestX(const std::vector<engine::Handle<engine::Object>>& objects) {
    // The flag lets negative positions win: x values of -7 and -3 give -3, not 0. A list with no
    // live object gives 0.
    float largest = 0.0f;
    bool seeded = false;
    for (const auto& handle : objects) {
        const engine::Object* o = handle.Get();
        if (!o) continue;
        const float x = o->transform.Position().x;
        if (!seeded || x > largest) largest = x;
        seeded = true;
    }
    return largest;
}

// Keeps z, so a recycled object stays at its depth.
void MoveTo(engine::Object& object, float x, float y) {
    const glm::vec3 at = object.transform.Position();
    object.transform.SetPosition({x, y, at.z});
}
}  // namespace

void BGCollector::OnCreate() {
    backgrounds = Tagged(GetEngine(), "Background");
    grounds = Tagged(GetEngine(), "Ground");
    lastBGX = LargestX(backgrounds);
    lastGroundX = LargestX(grounds);
}

void BGCollector::OnTriggerEnter(const engine::Collision2D& target) {
    const bool background = target.otherTag == "Background";
    if (!background && target.otherTag != "Ground") return;
    engine::Object* tile = target.other.Get();
    const auto* box = tile ? tile->GetComponent<engine::BoxCollider2D>() : nullptr;
    if (!box) {
        engine::Log::Warning("A " + target.otherTag + " tile without a box collider cannot be recycled");
        return;
    }
    // A reference, so the addition below updates the member and the next tile of this kind lands
    // beyond this one.
    float& last = background ? lastBGX : lastGroundX;
    // Width in world units: a box 10 wide at world scale 2 is 20, so with the last tile at x 40
    // this one goes to 60. Equally wide tiles therefore meet edge to edge.
    const float width = box->size.x * tile->transform.LossyScale().x;
    last += width;
    MoveTo(*tile, last, tile->transform.Position().y);
}

void PipeCollector::OnCreate() {
    pipeHolders = Tagged(GetEngine(), "PipeHolder");
    for (auto& handle : pipeHolders) {
        engine::Object* pair = handle.Get();
        // Only the height changes here; the pairs keep the x the scene gave them, which is what
        // the scan below measures.
        MoveTo(*pair, pair->transform.Position().x, GetEngine().random.Range(pipeMin, pipeMax));
    }
    lastPipesX = LargestX(pipeHolders);
}

void PipeCollector::OnTriggerEnter(const engine::Collision2D& target) {
    if (target.otherTag != "PipeHolder") return;
    engine::Object* pair = target.other.Get();
    if (!pair) return;
    // Counts on from the right-most pair, not from the pair's old place: with the last at 10 and a
    // distance of 2.5, the next two go to 12.5 and 15.
    lastPipesX += distance;
    MoveTo(*pair, lastPipesX, GetEngine().random.Range(pipeMin, pipeMax));
}

}  // namespace bird
