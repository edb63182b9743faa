/*
 * Keeps a sliding window of corners, road pieces and blocks in parallel deques, adding at the back
 * and removing at the front. Each time the ball sets off, PlayerCall places the switch, drops the
 * oldest point, raises the corner built one call earlier and builds a hidden one beyond it. Pieces
 * two segments behind sink, and their completion callbacks return them to the pools. Types stay
 * one per point, type i colouring the segment that leaves point i, so points and types must be
 * pushed and popped together.
 */
#include "games/colour_road/road_control.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "games/colour_road/arrow_control.h"
#include "games/colour_road/color_block_control.h"
#include "games/colour_road/effects/effect_control.h"
#include "games/colour_road/main_obj_control.h"
#include "games/colour_road/main_state.h"
#include "games/colour_road/pool.h"

namespace colour_road {
namespace {

ColorBlockControl* Blocks() {
    MainObjControl* registry = MainObjControl::Instant();
    return registry ? registry->colorBlockCrt.Get() : nullptr;
}

ArrowControl* Arrows() {
    MainObjControl* registry = MainObjControl::Instant();
    return registry ? registry->arrowCrt.Get() : nullptr;
}

glm::vec3 AtHeight(const engine::Object& o, float y) {
    const glm::vec3 p = o.transform.Position();
    return {p.x, y, p.z};
}

}  // namespace

void RoadControl::OnCreate() {
    CreateFirstRoad();
    RandTurn();
}

bool RoadControl::RandomType() { return GetEngine().random.Value() > 0.5f; }

void RoadControl::CreateFirstRoad() {
    // Two points and two types form the first segment; its far corner gets a dead end once
    // AddNewPoint knows where the road leaves it.
    listPointActive.push_back({0.0f, 0.0f, 0.0f});
    listPointActive.push_back({0.0f, 0.0f, 14.0f});
    listType.push_back(RandomType());
    listType.push_back(RandomType());
    CreatePath(listPointActive[0], listPointActive[1], listType[0], true);
    for (int i = 0; i < firstRoads; ++i) AddNewPoint(true);
}

// From forward, 0.7 goes on forward, 0.5 turns left and 0.2 turns right. From left, 0.7 turns
// forward and 0.5 keeps left.
RoadControl::turn RoadControl::NextTurn(turn current, float v) {
    switch (current) {
        case turn::left: return v > 0.5f ? turn::forward : turn::left;
        case turn::right: return v > 0.5f ? turn::forward : turn::right;
        case turn::forward: break;
    }
    return v > 0.66f ? turn::forward : (v > 0.33f ? turn::left : turn::right);
}

void RoadControl::RandTurn() { Turn = NextTurn(Turn, GetEngine().random.Value()); }

// The result differs from the true exit in each case. For (0,0,0), (0,0,14), (-s,0,14) the road
// leaves left, so the dead end runs forward. Exact comparisons work because a segment leaves its
// other coordinate unchanged.
glm::vec3 RoadControl::DeadEndDirection(glm::vec3 p1, glm::vec3 p2, glm::vec3 p3) {
    if (p1.z != p3.z && p1.x != p3.x && p1.x != p2.x) {
        return p1.x > p2.x ? glm::vec3(-1, 0, 0) : glm::vec3(1, 0, 0);  // sideways in, forward out: straight on
    }
    if (p1.z != p3.z && p1.x == p3.x) return {-1.0f, 0.0f, 0.0f};  // forward, forward: always left
    return {0.0f, 0.0f, 1.0f};
}

// Needs two points already held, so that the push makes the three the corner calculation reads.
// Turn was drawn by an earlier call; the one for the next segment is drawn at the end.
void RoadControl::AddNewPoint(bool isUp) {
    const float s = GameDefine::roadRandSize(GetEngine().random);
    glm::vec3 offset{0.0f};
    switch (Turn) {
        case turn::left: offset = {-s, 0.0f, 0.0f}; break;
        case turn::forward: offset = {0.0f, 0.0f, s}; break;
        case turn::right: offset = {s, 0.0f, 0.0f}; break;
    }
    listPointActive.push_back(listPointActive.back() + offset);
    listType.push_back(RandomType());
    const size_t c = listPointActive.size();
    const glm::vec3 p1 = listPointActive[c - 3], p2 = listPointActive[c - 2], p3 = listPointActive[c - 1];
    // Has to run before the new pieces are pushed, while the back entries are still those of the
    // previous call. The first PlayerCall finds two pieces, both already up with firstRoads at 1,
    // and raises nothing.
    if (listRoadActive.size() > 2) RaiseNewestCorner();
    // The type just pushed waits for the next segment. With three points, type 1 colours the path
    // from the second to the third, and the dead end gets its opposite.
    const bool type = listType[c - 2];
    CreatePath(p2, p3, type, isUp);
    CreateRoadBounus(p1, p2, p3, !type, isUp);
    RandTurn();
}

void RoadControl::RaiseNewestCorner() {
    const auto raise = [this](const engine::Handle<engine::Object>& piece, float y, float seconds) {
        if (engine::Object* o = piece.Get()) StartSequence(EffectControl::Move(*o, AtHeight(*o, y), seconds));
    };
    if (!listRoadActive.empty()) raise(listRoadActive.back(), 0.0f, kRaiseRoadSeconds);
    if (!listBonusActive.empty()) raise(listBonusActive.back(), 0.0f, kRaiseRoadSeconds);
    // The block handle is tested before it is followed, as the block may have gone.
    if (!listBlock.empty() && listBlock.back()) {
        raise(&listBlock.back()->GetObject(), ColorBlockControl::kRaisedY, kRaiseBlockSeconds);
    }
    if (!listBlockBonus.empty() && listBlockBonus.back()) {
        raise(&listBlockBonus.back()->GetObject(), ColorBlockControl::kRaisedY, kRaiseBlockSeconds);
    }
    if (ArrowControl* arrows = Arrows()) arrows->MoveUpArrow();
}

void RoadControl::CreatePath(glm::vec3 startPoint, glm::vec3 endPoint, bool isType1, bool isUp) {
    engine::Object* piece = GetRoad();
    if (!piece) return;
    listRoadActive.emplace_back(piece);
    const bool sideways = startPoint.x != endPoint.x;
    glm::vec3 d{0.0f, 0.0f, 1.0f};
    float length = 0.0f;
    if (sideways) {
        d = startPoint.x < endPoint.x ? glm::vec3(1, 0, 0) : glm::vec3(-1, 0, 0);
        length = std::fabs(endPoint.x - startPoint.x) - GameDefine::roadDistance;
        piece->transform.localScale = {length, GameDefine::roadTall, GameDefine::roadWidth};
    } else {
        length = endPoint.z - startPoint.z - GameDefine::roadDistance;
        piece->transform.localScale = {GameDefine::roadWidth, GameDefine::roadTall, length};
    }
    // The piece starts roadDistance plus half a road width past the start corner and ends half a
    // width beyond the end corner, so it covers that corner and leaves a gap at its start.
    const glm::vec3 centre = startPoint + d * (GameDefine::roadDistance + length / 2 + GameDefine::roadWidth / 2);
    piece->transform.SetPosition({centre.x, isUp ? centre.y : kHiddenRoadY, centre.z});
    ColorBlockControl* blocks = Blocks();
    if (!blocks) return;
    listBlock.emplace_back(blocks->GetBlock(startPoint + d * GameDefine::blockDistance, isType1, sideways, isUp));
}

void RoadControl::CreateRoadBounus(glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, bool isType1, bool isUp) {
    engine::Object* piece = GetRoad();
    if (!piece) return;
    piece->name = "roadX";
    listBonusActive.emplace_back(piece);
    const float s = GameDefine::roadRandSize(GetEngine().random);
    const glm::vec3 d = DeadEndDirection(p1, p2, p3);
    const bool sideways = d.x != 0.0f;
    // Unlike a true segment, the random length is used whole, since no further corner has to be
    // met.
    piece->transform.localScale = sideways ? glm::vec3(s, GameDefine::roadTall, GameDefine::roadWidth)
                                           : glm::vec3(GameDefine::roadWidth, GameDefine::roadTall, s);
    const glm::vec3 centre = p2 + d * (GameDefine::roadDistance + s / 2 + GameDefine::roadWidth / 2);
    piece->transform.SetPosition({centre.x, isUp ? centre.y : kHiddenRoadY, centre.z});
    ColorBlockControl* blocks = Blocks();
    if (!blocks) return;
    listBlockBonus.emplace_back(blocks->GetBlock(p2 + d * GameDefine::blockDistance, isType1, sideways, isUp));
}

void RoadControl::PlayerCall() {
    const size_t c = listPointActive.size();
    if (c < 3) {
        engine::Log::Warning("RoadControl: fewer than three corners held; the road does not advance");
        return;
    }
    // Done before RemovePoint, which would leave two of the usual three points. The middle one is
    // the corner the ball is heading for.
    if (ArrowControl* arrows = Arrows()) {
        arrows->SetNewArrow(listPointActive[c - 3], listPointActive[c - 2], listPointActive[c - 1]);
    }
    RemovePoint();
    AddNewPoint(false);
}

void RoadControl::RemovePoint() {
    listPointActive.pop_front();
    listType.pop_front();
    // Dropped without sinking: the ball's colour sequence holds its own handle and returns this
    // block to its pool after the burst.
    if (!listBlock.empty()) listBlock.pop_front();
    // The first two calls count to 1 and 2 and sink nothing. From the third on the count reaches
    // 3, drops back to 2, and one road piece and one dead end sink per call, so the segment just
    // left stays up.
    if (countDisable < 3) ++countDisable;
    if (countDisable <= 2) return;
    countDisable = 2;
    const auto sinkRoad = [this](std::deque<engine::Handle<engine::Object>>& list) {
        if (list.empty()) return;
        engine::Handle<engine::Object> piece = list.front();
        list.pop_front();
        if (engine::Object* o = piece.Get()) Move(piece, AtHeight(*o, kHiddenRoadY), kSinkSeconds);
    };
    sinkRoad(listRoadActive);
    sinkRoad(listBonusActive);
    if (!listBlockBonus.empty()) {
        engine::Handle<BlockUnit> block = listBlockBonus.front();
        listBlockBonus.pop_front();
        if (BlockUnit* b = block.Get()) MoveBlock(block, AtHeight(b->GetObject(), kHiddenRoadY), kSinkSeconds);
    }
}

// A pooled piece still has its old scale and position; both callers set them anew.
engine::Object* RoadControl::GetRoad() {
    if (engine::Object* pooled = TakeFromPool<engine::Object>(listRoadDisable, PoolEnd::Newest)) return pooled;
    return MakeFromTemplate<engine::Object>(GetEngine(), roadTemplate, "RoadControl");
}

void RoadControl::Move(engine::Handle<engine::Object> obj, glm::vec3 to, float duration) {
    engine::Object* piece = obj.Get();
    if (!piece) return;
    // Handles instead of pointers, because the road or the piece may be gone when the move ends.
    // The piece joins the pool on arrival, so it cannot be reused while sinking.
    engine::Handle<RoadControl> self(this);
    StartSequence(EffectControl::Move(*piece, to, duration, [self, obj] {
        if (RoadControl* road = self.Get(); road && obj) road->listRoadDisable.push_back(obj);
    }));
}

void RoadControl::MoveBlock(engine::Handle<BlockUnit> unit, glm::vec3 to, float duration) {
    BlockUnit* block = unit.Get();
    if (!block) return;
    StartSequence(EffectControl::Move(block->GetObject(), to, duration, [unit] {
        // The block control is looked up on arrival, not when the sinking starts.
        ColorBlockControl* blocks = Blocks();
        if (BlockUnit* b = unit.Get(); b && blocks) blocks->SetBlock(*b);
    }));
}

// With firstRoads at 1 the last entry belongs to the hidden corner beyond, so the one before it is
// the corner ahead. The fallback is that corner's own point.
glm::vec3 RoadControl::GetEndPos() const {
    if (listBlockBonus.size() < 2 || !listBlockBonus[listBlockBonus.size() - 2]) return listPointActive.front();
    return listBlockBonus[listBlockBonus.size() - 2]->GetTransform().Position();
}

// The front block is the one past the corner ahead, because PlayerCall has already dropped the
// block of the segment being rolled.
std::shared_ptr<engine::Material> RoadControl::GetEndMat() const {
    if (listBlock.empty() || !listBlock.front()) return nullptr;
    return listBlock.front()->mat;
}

}  // namespace colour_road
