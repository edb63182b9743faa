// Index: start and ball; background and tunnel set-up; growing the tunnel and its drops; the
// frame; collisions and the end of a run; stored settings and the unlocked list.
#include "games/tunnel/game_manager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/store/settings_store.h"
#include "games/tunnel/player.h"
#include "games/tunnel/utilities.h"

namespace tunnel {
namespace {

// Runs an endless zigzag tunnel in which the ball moves only sideways and the tunnel object slides
// down past it. The tunnel is kept as rows of four vertices (outer left, left wall, right wall,
// outer right), each pair of neighbouring rows forming one section. Steer drops rows that left the
// screen and lets AddTunnel append new ones, after which RefreshMesh copies the lists into the
// mesh. CheckCollisions reads the same rows, and a wall hit stores the statistics and ends the
// run. OnFirstFrame must succeed before anything else acts, and Reset prepares each new run.
constexpr float kRadiansPerDegree = 0.017453292f;
// How deep the band above a wall reaches, so a ball that moved far in one frame still hits.
constexpr float kWallBandDepth = 100.0f;

// Turns counterclockwise around the origin for positive degrees: (1, 0) by 90 gives (0, 1).
glm::vec2 Rotate(glm::vec2 p, float degrees) {
    const float a = degrees * kRadiansPerDegree;
    const float c = std::cos(a), s = std::sin(a);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

glm::vec2 Xy(const glm::vec3& v) { return {v.x, v.y}; }

// Rounds to the nearest integer, halves to the even neighbour, held inside int's range.
int RoundHalfEven(float value) {
    // With the default rounding mode 2.5 gives 2 and 3.5 gives 4. Double is needed because int's
    // maximum has no exact float, so a float bound would itself lie outside int.
    const double rounded = std::nearbyint(static_cast<double>(value));
    // NaN passes through clamp unchanged, and converting it to int is undefined.
    if (std::isnan(rounded)) return 0;
    return static_cast<int>(std::clamp(rounded, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

}  // namespace

// --- start and ball ---------------------------------------------------------------------------

void GameManager::OnFirstFrame() {
    // An early return here leaves started false, which keeps the frame, Reset and state changes
    // switched off.
    const engine::Camera* camera = gameCamera.Get();
    if (!camera || !camera->orthographic) {
        engine::Log::Error("GameCamera must be an orthographic camera!");
        return;
    }
    if (playerInfos.empty()) {
        engine::Log::Error("There are no player infos!");
        return;
    }
    // Must come before the unlocked list is read or written: the first list is built from these
    // flags and relies on record 0 being open.
    if (playerInfos.front().locked) {
        engine::Log::Warning("The first player info cannot be locked!");
        playerInfos.front().locked = false;
    }
    SetSavedUnlockedPlayerInfos();

    tunnelVertices.clear();
    tunnelUVs.clear();
    tunnelNormals.clear();
    tunnelTriangles.clear();
    tunnelSizes.clear();
    engine::Engine& e = GetEngine();
    engine::Object* holder = e.CreateObject("drop_pool");
    dropPoolObject = holder;
    dropObjectPool = std::make_unique<ObjectPool>(e, dropTemplate, 5, holder);
    drops.clear();
    // Unit vectors up-left and up-right. Tunnel and ball share them, so the ball travels parallel
    // to the walls.
    leftDirection = {-0.70710677f, 0.70710677f};
    rightDirection = {0.70710677f, 0.70710677f};

    // Has to be set before Reset, which returns at once while it is false. The ball is created
    // first because Reset centres it and snaps the camera to it.
    started = true;
    CreatePlayer();
    SetupBackground();
    Reset();
}

void GameManager::CreatePlayer() {
    // A bad stored index is replaced only for this call; the stored value stays as it is.
    int index = CurrentPlayerIndex();
    if (index < 0 || index >= static_cast<int>(playerInfos.size())) {
        engine::Log::Warning("Stored ball " + std::to_string(index) + " is not one of the " +
                             std::to_string(playerInfos.size()) + " ball records; using the first");
        index = 0;
    }
    glm::vec3 position{0.0f};
    if (Player* old = player.Get()) {
        // The new ball takes over the old one's place, so swapping does not move it.
        position = old->GetTransform().Position();
        GetEngine().Destroy(&old->GetObject());
    }
    player.Reset();
    engine::Object* ball = GetEngine().Instantiate(playerInfos[static_cast<size_t>(index)].playerTemplate);
    if (!ball) return;
    player = ball->GetComponent<Player>();
    if (!player) {
        // Nothing could replace it later: without a Player the object is unreachable.
        engine::Log::Error("Ball " + std::to_string(index) + " has no Player component; the run has no ball");
        GetEngine().Destroy(ball);
        return;
    }
    ball->transform.SetPosition(position);
}

// --- background and tunnel set-up -------------------------------------------------------------

void GameManager::SetupBackground() {
    // Dereferenced without a test because OnFirstFrame has already checked the camera. A child of
    // the camera, the background follows it and needs no rebuilding in Reset.
    const engine::Camera& camera = *gameCamera;
    const float w = Utilities::WorldWidth(camera), h = Utilities::WorldHeight(camera), r = bkgRepeatSize;
    engine::Object* background = GetEngine().CreateObject("backgound_mesh", &camera.GetObject());
    background->transform.localPosition = {0.0f, 0.0f, 20.0f};
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->vertices = {{-w / 2, h / 2, 0}, {w / 2, h / 2, 0}, {-w / 2, -h / 2, 0}, {w / 2, -h / 2, 0}};
    // Scaling the horizontal repeats by w / h keeps the tiles square: a 6 × 10 view with r = 5
    // gets 3 tiles across and 5 up, each 2 × 2.
    mesh->uv = {{0, r}, {w / h * r, r}, {0, 0}, {w / h * r, 0}};
    mesh->normals.assign(4, {0, 0, -1});
    mesh->triangles = {0, 1, 2, 1, 3, 2};
    mesh->RecalculateBounds();
    auto* renderer = background->AddComponent<engine::MeshRenderer>();
    renderer->mesh = std::move(mesh);
    renderer->material = bkgMaterial;
}

void GameManager::SetupMesh() {
    const engine::Camera* camera = gameCamera.Get();
    if (!camera) return;
    const float u = unitSize;
    const float h = maxTunnelSizeInUnits * u * 0.5f;
    const float d = OffScreenVertDistance();
    // The two walls at the origin, half the greatest width to either side of the ball's start.
    // Moving both back against leftDirection gives a first section that already runs up-left
    // through the start.
    const glm::vec2 p1 = rightDirection * h, p2 = -rightDirection * h;
    const glm::vec2 a = p1 - leftDirection * d, c = p2 - leftDirection * d;
    // Must be set before the first AddVertex, which uses it for the texture coordinates.
    uvStartPoint = alignTextureWithTunnel ? p1 : glm::vec2(0.0f);

    for (glm::vec2 v : {glm::vec2(-d, c.y), c, a, glm::vec2(0.0f)}) AddVertex(v);
    for (glm::vec2 v : {glm::vec2(-d, p2.y), p2, p1, glm::vec2(a.x + d, p1.y)}) AddVertex(v);
    if (textureFillsTunnel) {
        AddTriangle(6, 2, 5);
        AddTriangle(5, 2, 1);
    } else {
        // The empty first triangle keeps the first section at 12 indices: row 0's fourth
        // vertex is only a place holder.
        AddTriangle(0, 0, 0);
        AddTriangle(4, 5, 0);
        AddTriangle(5, 1, 0);
        AddTriangle(6, 7, 2);
    }
    // The last entry is the width of the section about to be laid, the one before it that of the
    // section before. The 0 stands for a row cut square across, where neither wall is ahead of the
    // other.
    tunnelSizes = {0.0f, maxTunnelSizeInUnits * u};
    // At least a screen's width, rounded up to whole units: a view 5.4 wide with unit 1 asks for
    // 6. No drop is allowed, since the tunnel object that would carry it does not exist yet.
    AddTunnel(std::ceil(Utilities::WorldWidth(*camera) / u) * u, false);

    engine::Object* mesh = GetEngine().CreateObject("mesh");
    tunnelObject = mesh;
    tunnelMesh = std::make_shared<engine::Mesh>();
    RefreshMesh();
    auto* renderer = mesh->AddComponent<engine::MeshRenderer>();
    renderer->mesh = tunnelMesh;
    renderer->material = tunnelMaterial;
}

// Keeps vertices, normals and texture coordinates the same length; adding to one list alone would
// break the mesh and the trimming. Points are in the tunnel's own space, so the texture slides
// along with it.
void GameManager::AddVertex(glm::vec2 point) {
    tunnelVertices.emplace_back(point, 0.0f);
    tunnelNormals.emplace_back(0.0f, 0.0f, -1.0f);
    tunnelUVs.push_back(Rotate((uvStartPoint + point) / textureSize, tunnelAngle));
}

void GameManager::AddTriangle(int a, int b, int c) { tunnelTriangles.insert(tunnelTriangles.end(), {a, b, c}); }

// Changes to the lists stay invisible until this runs.
void GameManager::RefreshMesh() {
    if (!tunnelMesh) return;
    engine::Mesh& m = *tunnelMesh;
    m.Clear();
    m.vertices = tunnelVertices;
    m.uv = tunnelUVs;
    m.normals = tunnelNormals;
    m.triangles = tunnelTriangles;
    m.RecalculateBounds();
}

// --- growing the tunnel -----------------------------------------------------------------------

void GameManager::AddTunnel(float nextTunnelLength, bool canAddDrop) {
    // Needs two full rows and two widths to continue from, as SetupMesh leaves them.
    if (tunnelVertices.size() < 8 || tunnelSizes.size() < 2) return;
    engine::Random& random = GetEngine().random;
    const float u = unitSize;
    const bool left = tunnelDirection == Direction::Left;
    const glm::vec2 d = left ? leftDirection : rightDirection;
    size_t c = tunnelVertices.size();
    // From the end, a row's walls are the third and second last vertices; the last is the outer
    // right one.
    const glm::vec2 leftWall = Xy(tunnelVertices[c - 3]), rightWall = Xy(tunnelVertices[c - 2]);
    // p is the wall on the outside of the coming turn and q the one on the inside.
    const glm::vec2 p = left ? leftWall : rightWall, q = left ? rightWall : leftWall;
    const float sPrev = tunnelSizes[tunnelSizes.size() - 2];
    const float sNew =
        u * static_cast<float>(random.Range(static_cast<int>(minTunnelSizeInUnits),
                                            static_cast<int>(maxTunnelSizeInUnits + 1.0f)));
    float len = nextTunnelLength;
    // A length of 0, or any up to the minimum, means drawing one at random.
    if (len <= u * minTunnelLengthInUnits) {
        len = u * static_cast<float>(random.Range(static_cast<int>(minTunnelLengthInUnits),
                                                  static_cast<int>(maxTunnelLengthInUnits + 1.0f)));
    }
    // The outer wall runs on by the next section's width to leave room for the turn, and the inner
    // one makes up the lead the previous turn gave its opposite. Example: with sPrev 3, sNew 2 and
    // len 5, p advances by 7 and q by 8.
    const glm::vec2 pNew = p + d * (sNew + len), qNew = q + d * (sPrev + len);
    const glm::vec2 newLeft = left ? pNew : qNew, newRight = left ? qNew : pNew;
    const float far = OffScreenVertDistance();
    AddVertex({newLeft.x - far, newLeft.y});
    AddVertex(newLeft);
    AddVertex(newRight);
    AddVertex({newLeft.x + far, newRight.y});

    // The total after adding, so n - 8 to n - 5 are the old row and n - 4 to n - 1 the new one.
    // Growing from 8 vertices, n is 12 and the old left wall is vertex 5.
    const int n = static_cast<int>(c + 4);
    if (textureFillsTunnel) {
        AddTriangle(n - 7, n - 3, n - 2);
        AddTriangle(n - 7, n - 2, n - 6);
    } else {
        AddTriangle(n - 8, n - 3, n - 7);
        AddTriangle(n - 8, n - 4, n - 3);
        AddTriangle(n - 6, n - 2, n - 1);
        AddTriangle(n - 6, n - 1, n - 5);
    }
    // The draw starts at 0.01, so a dropChance of 0 never yields a drop, while 1 yields one for
    // each section.
    if (canAddDrop && random.Range(0.01f, 1.0f) <= dropChance) {
        c = tunnelVertices.size();
        PlaceDrop(newLeft, newRight, Xy(tunnelVertices[c - 7]), Xy(tunnelVertices[c - 6]));
    }
    // Turned only after the row is complete, so the next call lays the section the other way with
    // sNew as its width.
    tunnelDirection = left ? Direction::Right : Direction::Left;
    tunnelSizes.push_back(sNew);
}

void GameManager::PlaceDrop(glm::vec2 newLeft, glm::vec2 newRight, glm::vec2 previousLeft, glm::vec2 previousRight) {
    const glm::vec2 offset = TunnelOffset();
    newLeft += offset;
    newRight += offset;
    previousLeft += offset;
    previousRight += offset;
    // Turned so that the section runs straight up.
    const float a = newLeft.x < previousLeft.x ? -tunnelAngle : tunnelAngle;
    // With the section upright, its walls have constant x and a free spot becomes a plain pair of
    // ranges. A section heading up-left is turned clockwise, one heading up-right
    // counterclockwise.
    const glm::vec2 l = Rotate(newLeft, a), r = Rotate(newRight, a), lp = Rotate(previousLeft, a),
                    rp = Rotate(previousRight, a);
    engine::Object* o = dropObjectPool ? dropObjectPool->GetObject() : nullptr;
    Drop* drop = o ? o->GetComponent<Drop>() : nullptr;
    if (!drop) return;
    const float s = drop->CollisionSize(), pad = dropEdgePadding;
    engine::Random& random = GetEngine().random;
    const float x = random.Range(l.x + s / 2 + pad, r.x - s / 2 - pad);
    // The range lies between the lower end of the far row and the higher end of the near row,
    // where both walls exist. The ends are sorted below because a short section can swap them.
    const float y0 = std::min(l.y, r.y), y1 = std::max(lp.y, rp.y);
    const float y = random.Range(std::min(y0, y1), std::max(y0, y1));
    // Turned back by the opposite angle into world space.
    const glm::vec2 at = Rotate({x, y}, -a);
    // The parent comes first, then the world position, so the drop lands where computed and
    // afterwards moves down with the tunnel.
    o->SetParent(tunnelObject.Get());
    o->transform.SetPosition({at.x, at.y, 0.0f});
    o->SetActive(true);
    drops.emplace_back(drop);
}

// --- the frame --------------------------------------------------------------------------------

void GameManager::OnFrame() {
    if (!started) return;
    // After a crash the camera still glides to the ball although everything else stands still.
    if (gameState == GameState::Over) MoveCamera(false);
    if (gameState != GameState::Playing) return;
    Steer();
    MoveCamera(false);
    CheckCollisions();
    RemoveDropsBelowScreen();
    // The tunnel's way down is the distance covered: at y -12.4 with a multiplier of 2 the score
    // is 25.
    if (const engine::Object* t = tunnelObject.Get()) currentScore = RoundHalfEven(-t->transform.localPosition.y * scoreMultiplier);
}

void GameManager::Steer() {
    engine::Engine& e = GetEngine();
    if (Utilities::MouseDown(e.input, 0)) {
        playerDirection = playerDirection == Direction::Left ? Direction::Right : Direction::Left;
    }
    const glm::vec2 dir = playerDirection == Direction::Right ? rightDirection : leftDirection;
    const float dt = e.time.DeltaTime();
    const glm::vec2 step = dir * speed * dt;
    if (bkgMaterial) bkgMaterial->mainTextureOffset += dir * bkgMoveSpeed * dt;
    if (Player* ball = player.Get()) {
        glm::vec3& at = ball->GetTransform().localPosition;
        // Only the sideways part moves the ball; the upward part is taken from the tunnel below.
        // With speed 10 and a frame of 0.02 seconds, each changes by about 0.141.
        at.x += step.x;
        at.z = 0.0f;
    }
    engine::Object* t = tunnelObject.Get();
    if (!t) return;
    t->transform.localPosition = {0.0f, t->transform.localPosition.y - step.y, 0.0f};
    const float ty = t->transform.localPosition.y, bottom = -HalfScreenHeight();
    // Vertices 5 and 6 are the second row's walls; once both are at or under the lower edge, the
    // first section is out of view. Requiring 12 vertices leaves the two rows AddTunnel needs.
    if (tunnelVertices.size() >= 12 && tunnelVertices[5].y + ty <= bottom && tunnelVertices[6].y + ty <= bottom) {
        TrimFirstRow();
    }
    const size_t c = tunnelVertices.size();
    // As soon as either wall of the last row reaches the upper edge or falls below it, the tunnel
    // is extended, before a gap can show.
    if (c >= 8 && (tunnelVertices[c - 2].y + ty <= -bottom || tunnelVertices[c - 3].y + ty <= -bottom)) {
        AddTunnel(0.0f, true);
        RefreshMesh();
    }
}

// Vertices and the first section's indices must go together. The mesh keeps the old row until the
// next RefreshMesh, below the screen. tunnelSizes can stay, as it is read only from its end.
void GameManager::TrimFirstRow() {
    tunnelVertices.erase(tunnelVertices.begin(), tunnelVertices.begin() + 4);
    tunnelUVs.erase(tunnelUVs.begin(), tunnelUVs.begin() + 4);
    tunnelNormals.erase(tunnelNormals.begin(), tunnelNormals.begin() + 4);
    tunnelTriangles.erase(tunnelTriangles.begin(), tunnelTriangles.begin() + IndicesPerSection());
    // A section uses only its own two rows, so the smallest index left is 4 and becomes 0.
    for (int& index : tunnelTriangles) index -= 4;
}

void GameManager::MoveCamera(bool forced) {
    engine::Camera* camera = gameCamera.Get();
    const Player* ball = player.Get();
    if (!camera || !ball) return;
    glm::vec3& at = camera->GetTransform().localPosition;
    const float target = ball->GetTransform().Position().x;
    // Closes a tenth of the gap per call: from 0 towards 10 it goes to 1, then to 1.9. Forced, it
    // jumps there at once.
    at.x = forced ? target : at.x + (target - at.x) / 10.0f;
}

void GameManager::RemoveDropsBelowScreen() {
    const float bottom = -HalfScreenHeight();
    // Handles whose drop no longer exists are removed in the same pass.
    std::erase_if(drops, [bottom](const engine::Handle<Drop>& handle) {
        Drop* drop = handle.Get();
        if (!drop) return true;
        if (drop->GetTransform().Position().y >= bottom) return false;
        drop->GetObject().SetActive(false);
        return true;
    });
}

// --- collisions and the end of a run ------------------------------------------------------------

void GameManager::CheckCollisions() {
    const Player* ball = player.Get();
    if (!ball) return;
    const size_t count = tunnelVertices.size();
    // k is the last vertex of a row, so k - 4 is the last of the row before, and each step tests
    // one section.
    for (size_t k = 7; k < count; k += 4) {
        // Only the upper wall of each section is tested: the left one when it heads up-right, the
        // right one when it heads up-left. The ball always climbs, so it is the one it can run
        // into.
        const bool headsUpRight = tunnelVertices[k - 1].x > tunnelVertices[k - 5].x;
        const bool hit = headsUpRight ? CheckWallCollision(Xy(tunnelVertices[k - 2]), Xy(tunnelVertices[k - 6]))
                                      : CheckWallCollision(Xy(tunnelVertices[k - 1]), Xy(tunnelVertices[k - 5]));
        if (hit) {
            OnBallCollision();
            // A crash ends the check before the drops, so none is collected in that frame.
            return;
        }
    }
    const glm::vec2 at = Xy(ball->GetTransform().Position());
    const float reach = ball->CollisionSize();
    for (size_t i = 0; i < drops.size();) {
        Drop* drop = drops[i].Get();
        // Both sizes act as radii here: sizes 0.5 and 0.3 collect at a distance of up to 0.8.
        if (drop && glm::distance(at, Xy(drop->GetTransform().Position())) <= reach + drop->CollisionSize()) {
            // Stored at once, so the total lasts beyond the run.
            SetDropsCollected(DropsCollected() + dropCollectAmount);
            drop->GetObject().SetActive(false);
            drops.erase(drops.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (!drop) {
            // After erasing, i already points at the next drop and must not advance.
            drops.erase(drops.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

bool GameManager::CheckWallCollision(glm::vec2 w1, glm::vec2 w2) const {
    const glm::vec2 offset = TunnelOffset();
    w1 += offset;
    w2 += offset;
    // Turned so that the wall runs left to right with the wall's side above it.
    const float a = w1.x > w2.x ? -tunnelAngle : tunnelAngle;
    // w1 is the section's far end and w2 its near end. Turned level, both have the same y, so
    // either gives the wall's height; which one is the left end depends on the heading.
    const glm::vec2 r1 = Rotate(w1, a), r2 = Rotate(w2, a);
    const float leftEnd = w1.x > w2.x ? r2.x : r1.x, rightEnd = w1.x > w2.x ? r1.x : r2.x;
    const float wallHeight = w1.x > w2.x ? r2.y : r1.y;
    const Player* ball = player.Get();
    // The ball is not tested for null here; CheckCollisions returns earlier when there is none.
    const glm::vec2 b = Rotate(Xy(ball->GetTransform().Position()), a);
    const float r = ball->CollisionSize();
    // The ball counts as a square of half side r. With the wall at 3 and r = 0.5, a ball at 2.4 is
    // clear and one at 2.6 hits.
    return b.x - r <= rightEnd && b.x + r >= leftEnd && b.y - r <= wallHeight + kWallBandDepth && b.y + r >= wallHeight;
}

void GameManager::OnBallCollision() {
    // Makes sure a run is counted only once.
    if (gameState != GameState::Playing) return;
    int before = TimesPlayed();
    if (before < 0) {
        // A damaged count would make the average divide by zero or less: start counting again.
        engine::Log::Warning("Stored runs of the tunnel game were " + std::to_string(before) + "; counting from 0");
        before = 0;
    }
    // At int's maximum the count stays put instead of overflowing.
    const int played = before == std::numeric_limits<int>::max() ? before : before + 1;
    SetTimesPlayed(played);
    if (HighScore() < currentScore) SetHighScore(currentScore);
    // Rebuilds the sum of all runs from the average, in 64 bits because the product can exceed
    // int. An average of 10 after three runs and a new score of 21 give 51 / 4, stored as 12.
    const std::int64_t sum = static_cast<std::int64_t>(currentScore) + static_cast<std::int64_t>(AverageScore()) * (played - 1);
    SetAverageScore(static_cast<int>(sum / played));
    ChangeGameState(GameState::Over);
}

// --- operations -------------------------------------------------------------------------------

void GameManager::Play() { ChangeGameState(GameState::Playing); }

void GameManager::ShowPlayerSelectScreen() { ChangeGameState(GameState::PlayerSelect); }

// The one place that switches panels, so at most one of the four is shown; a panel that is not set
// is skipped.
void GameManager::ChangeGameState(GameState newGameState) {
    if (!started) return;
    auto show = [](const engine::Handle<engine::Object>& panel, bool shown) {
        if (engine::Object* o = panel.Get()) o->SetActive(shown);
    };
    show(startUI, newGameState == GameState::Idle);
    show(playerSelectUI, newGameState == GameState::PlayerSelect);
    show(gameUI, newGameState == GameState::Playing);
    show(overUI, newGameState == GameState::Over);
    gameState = newGameState;
}

void GameManager::Reset() {
    if (!started) return;
    currentScore = 0;
    drops.clear();
    // Out of the tunnel object before it goes.
    if (dropObjectPool) dropObjectPool->ReturnAllObjectsToPool();
    if (engine::Object* old = tunnelObject.Get()) GetEngine().Destroy(old);
    tunnelObject.Reset();
    tunnelMesh.reset();
    tunnelVertices.clear();
    tunnelUVs.clear();
    tunnelNormals.clear();
    tunnelTriangles.clear();
    tunnelSizes.clear();
    // The ball goes back before the camera is forced to it, otherwise the run would open with the
    // camera off centre.
    if (Player* ball = player.Get()) ball->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    MoveCamera(true);
    playerDirection = Direction::Left;
    // Must be set before SetupMesh, whose first section runs up-left and whose AddTunnel call
    // continues from this direction.
    tunnelDirection = Direction::Left;
    ChangeGameState(GameState::Idle);
    SetupMesh();
}

void GameManager::SwapPlayer(int index) {
    if (index < 0 || index >= static_cast<int>(playerInfos.size())) {
        engine::Log::Error("Player index out of range.");
        return;
    }
    if (!started) return;
    // Stored first, because CreatePlayer reads the index back from the settings.
    SetCurrentPlayerIndex(index);
    CreatePlayer();
}

std::vector<Drop*> GameManager::Drops() const {
    std::vector<Drop*> live;
    for (const auto& handle : drops) {
        if (Drop* d = handle.Get()) live.push_back(d);
    }
    return live;
}

// Turns the tunnel's own coordinates into world ones; zero while no tunnel exists.
glm::vec2 GameManager::TunnelOffset() const {
    const engine::Object* t = tunnelObject.Get();
    return t ? Xy(t->transform.Position()) : glm::vec2(0.0f);
}

float GameManager::HalfScreenHeight() const {
    return gameCamera ? Utilities::WorldHeight(*gameCamera) / 2.0f : 0.0f;
}

// --- derived values ---------------------------------------------------------------------------

float GameManager::OffScreenVertDistance() const {
    const float w = gameCamera ? Utilities::WorldWidth(*gameCamera) : 0.0f;
    // Twice the longest section plus the greatest width plus the view's width, to carry the outer
    // vertices past the screen's edge. Lengths up to 10, widths up to 4, unit 1 and a view 6 wide
    // give 40.
    return 2.0f * (maxTunnelLengthInUnits * unitSize + unitSize * maxTunnelSizeInUnits + w);
}

float GameManager::HighScoreYPos() const {
    const engine::Object* t = tunnelObject.Get();
    // The reverse of the score formula: the height that reaches the ball's y of 0 when that score
    // is equalled. For 50 points, multiplier 2 and the tunnel at -10 it is 15.
    return t ? t->transform.Position().y + static_cast<float>(HighScore()) / scoreMultiplier : 0.0f;
}

float GameManager::AverageScoreYPos() const {
    const engine::Object* t = tunnelObject.Get();
    return t ? t->transform.Position().y + static_cast<float>(AverageScore()) / scoreMultiplier : 0.0f;
}

// --- stored settings and the unlocked list ------------------------------------------------------

int GameManager::CurrentPlayerIndex() const { return GetEngine().Settings().GetInt(kCurrentPlayerIndexKey, 0); }
void GameManager::SetCurrentPlayerIndex(int value) { GetEngine().Settings().SetInt(kCurrentPlayerIndexKey, value); }
int GameManager::HighScore() const { return GetEngine().Settings().GetInt(kHighScoreKey, 0); }
void GameManager::SetHighScore(int value) { GetEngine().Settings().SetInt(kHighScoreKey, value); }
int GameManager::AverageScore() const { return GetEngine().Settings().GetInt(kAverageScoreKey, 0); }
void GameManager::SetAverageScore(int value) { GetEngine().Settings().SetInt(kAverageScoreKey, value); }
int GameManager::TimesPlayed() const { return GetEngine().Settings().GetInt(kTimesPlayedKey, 0); }
void GameManager::SetTimesPlayed(int value) { GetEngine().Settings().SetInt(kTimesPlayedKey, value); }
float GameManager::DropsCollected() const { return GetEngine().Settings().GetFloat(kDropsCollectedKey, 0.0f); }
void GameManager::SetDropsCollected(float value) { GetEngine().Settings().SetFloat(kDropsCollectedKey, value); }
std::string GameManager::UnlockedPlayerInfos() const { return GetEngine().Settings().GetString(kUnlockedPlayerInfosKey, ""); }
void GameManager::SetUnlockedPlayerInfos(const std::string& value) {
    GetEngine().Settings().SetString(kUnlockedPlayerInfosKey, value);
}

void GameManager::SetSavedUnlockedPlayerInfos() {
    const std::string saved = UnlockedPlayerInfos();
    // Nothing stored yet: the list is made from the records' own flags, so records 0 and 2 open
    // give "0;2".
    if (saved.empty()) {
        std::string list;
        for (size_t i = 0; i < playerInfos.size(); ++i) {
            if (playerInfos[i].locked) continue;
            // Record 0 is open by now and always written first, so a separator never leads the
            // list.
            if (i > 0) list += ";";
            list += std::to_string(i);
        }
        SetUnlockedPlayerInfos(list);
        return;
    }
    std::string_view rest = saved;
    while (true) {
        const size_t cut = rest.find(';');
        const std::string_view part = rest.substr(0, cut);
        int index = -1;
        // The whole part has to be a number: "2a" stops early and an empty part fails, and both
        // are skipped without losing the entries after them.
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), index);
        if (error != std::errc() || end != part.data() + part.size() || index < 0 ||
            index >= static_cast<int>(playerInfos.size())) {
            engine::Log::Warning("Skipping \"" + std::string(part) + "\" in the stored unlocked balls: not one of the " +
                                 std::to_string(playerInfos.size()) + " ball records");
        } else {
            // The list only opens records; one that is open by its own flag stays open even if the
            // list lacks it.
            playerInfos[static_cast<size_t>(index)].locked = false;
        }
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 1);
    }
}

}  // namespace tunnel
