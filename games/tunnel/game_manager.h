// The tunnel game's manager: the run's state, the generated zigzag tunnel (one mesh grown at
// the top and trimmed at the bottom), the ball's heading and climb, wall and drop collisions,
// the scrolling background, the stored statistics and the unlocked balls. One per scene,
// reached through its singleton. Relies on the engine's meshes, materials, camera, input,
// random source and settings store.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/render/color.h"
#include "games/tunnel/object_pool.h"
#include "games/tunnel/singleton_component.h"

namespace engine {
class Camera;
class Material;
class Mesh;
class Object;
struct Sprite;
}  // namespace engine

namespace tunnel {

class Drop;
class Player;

class GameManager : public SingletonComponent<GameManager> {
public:
    static constexpr const char* kTypeName = "GameManager";

    enum class GameState { Idle = 0, PlayerSelect = 1, Playing = 2, Over = 3 };
    enum class Direction { Left = 0, Right = 1 };

    // One selectable ball.
    struct PlayerInfo {
        engine::Template playerTemplate;  // builds the ball (an object with a Player)
        bool locked = false;
        float unlockAmount = 0.0f;  // currency needed to unlock
        std::shared_ptr<engine::Sprite> icon;
        engine::Color iconColor{1.0f};
    };

    static constexpr const char* kCurrentPlayerIndexKey = "TunnelGame_CurrentPlayerIndex";
    static constexpr const char* kHighScoreKey = "TunnelGame_HighScore";
    static constexpr const char* kAverageScoreKey = "TunnelGame_AverageScore";
    static constexpr const char* kTimesPlayedKey = "TunnelGame_TimesPlayed";
    static constexpr const char* kDropsCollectedKey = "TunnelGame_DropsCollected";
    static constexpr const char* kUnlockedPlayerInfosKey = "TunnelGame_UnlockedPlayerInfos";
    static constexpr float tunnelAngle = 45.0f;  // degrees

    // --- configuration, set by the scene --------------------------------------------------
    engine::Handle<engine::Camera> gameCamera;
    engine::Handle<engine::Object> startUI, playerSelectUI, gameUI, overUI;
    std::vector<PlayerInfo> playerInfos;
    float speed = 0.0f;            // along the diagonal, world units per second
    float scoreMultiplier = 0.0f;  // points per world unit climbed
    float dropChance = 0.0f;       // against a draw from [0.01, 1]
    float dropCollectAmount = 0.0f;
    float dropEdgePadding = 0.0f;  // world units between a drop and the walls
    engine::Template dropTemplate;  // builds a drop (an object with a Drop)
    std::shared_ptr<engine::Material> bkgMaterial;
    float bkgMoveSpeed = 0.0f;
    float bkgRepeatSize = 0.0f;  // texture repeats over the screen's height
    std::shared_ptr<engine::Material> tunnelMaterial;
    bool textureFillsTunnel = false;  // true: the mesh is the corridor; false: the two walls
    bool alignTextureWithTunnel = false;
    float unitSize = 0.0f;     // world units per tunnel unit
    float textureSize = 0.0f;  // world units per texture repeat
    float maxTunnelSizeInUnits = 0.0f, minTunnelSizeInUnits = 0.0f;
    float minTunnelLengthInUnits = 0.0f, maxTunnelLengthInUnits = 0.0f;

    // --- operations ---------------------------------------------------------------------
    void Play();
    // A new run: fresh tunnel, ball at the origin, the start screen.
    void Reset();
    void ShowPlayerSelectScreen();
    void ChangeGameState(GameState newGameState);
    // Stores the choice and replaces the ball; an index outside the records is logged and ignored.
    void SwapPlayer(int index);
    // Grows the tunnel by one section (its length from the range when `nextTunnelLength` is at
    // most the minimum) and perhaps puts a drop on it.
    void AddTunnel(float nextTunnelLength, bool canAddDrop);
    void RefreshMesh();
    // Drops the bottom row and the indices of its section (a frame does it once row 1 has
    // left the screen); the mesh follows at the next RefreshMesh.
    void TrimFirstRow();
    // Wall first (a hit ends the run and leaves the drops), then the drops the ball touches.
    void CheckCollisions();

    // --- stored settings, read and written on every access ------------------------------
    int CurrentPlayerIndex() const;
    void SetCurrentPlayerIndex(int value);
    int HighScore() const;
    void SetHighScore(int value);
    int AverageScore() const;
    void SetAverageScore(int value);
    int TimesPlayed() const;
    void SetTimesPlayed(int value);
    float DropsCollected() const;
    void SetDropsCollected(float value);
    std::string UnlockedPlayerInfos() const;
    void SetUnlockedPlayerInfos(const std::string& value);

    // --- derived values -----------------------------------------------------------------
    float OffScreenVertDistance() const;
    // The world height at which the run reaches the stored best (average) score.
    float HighScoreYPos() const;
    float AverageScoreYPos() const;
    float MaxTunnelSizeInPixels() const { return maxTunnelSizeInUnits * unitSize; }
    float MinTunnelSizeInPixels() const { return minTunnelSizeInUnits * unitSize; }
    float MaxTunnelLengthInPixels() const { return maxTunnelLengthInUnits * unitSize; }
    float MinTunnelLengthInPixels() const { return minTunnelLengthInUnits * unitSize; }

    // --- run-time state, read by the screens and tests -----------------------------------
    std::vector<PlayerInfo>& PlayerInfos() { return playerInfos; }
    GameState State() const { return gameState; }
    Direction PlayerDirection() const { return playerDirection; }
    int CurrentScore() const { return currentScore; }
    Player* CurrentPlayer() const { return player.Get(); }
    engine::Object* TunnelObject() const { return tunnelObject.Get(); }
    const std::shared_ptr<engine::Mesh>& TunnelMesh() const { return tunnelMesh; }
    const std::vector<glm::vec3>& TunnelVertices() const { return tunnelVertices; }
    const std::vector<glm::vec2>& TunnelUVs() const { return tunnelUVs; }
    const std::vector<glm::vec3>& TunnelNormals() const { return tunnelNormals; }
    const std::vector<int>& TunnelTriangles() const { return tunnelTriangles; }
    const std::vector<float>& TunnelSizes() const { return tunnelSizes; }
    std::vector<Drop*> Drops() const;
    ObjectPool* DropObjectPool() const { return dropObjectPool.get(); }
    // Triangle indices each section owns (6 for the corridor, 12 for the two walls).
    int IndicesPerSection() const { return textureFillsTunnel ? 6 : 12; }
    // True once the start succeeded (camera and records in order).
    bool Started() const { return started; }

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void CreatePlayer();
    void SetupBackground();
    void SetupMesh();
    void AddVertex(glm::vec2 point);
    void AddTriangle(int a, int b, int c);
    void PlaceDrop(glm::vec2 newLeft, glm::vec2 newRight, glm::vec2 previousLeft, glm::vec2 previousRight);
    void MoveCamera(bool forced);
    void RemoveDropsBelowScreen();
    bool CheckWallCollision(glm::vec2 w1, glm::vec2 w2) const;
    void OnBallCollision();
    void SetSavedUnlockedPlayerInfos();
    void Steer();
    glm::vec2 TunnelOffset() const;
    float HalfScreenHeight() const;

    bool started = false;
    GameState gameState = GameState::Idle;
    Direction playerDirection = Direction::Left;
    Direction tunnelDirection = Direction::Left;
    glm::vec2 leftDirection{0.0f}, rightDirection{0.0f};
    glm::vec2 uvStartPoint{0.0f};
    int currentScore = 0;

    engine::Handle<engine::Object> tunnelObject;
    std::shared_ptr<engine::Mesh> tunnelMesh;
    std::vector<glm::vec3> tunnelVertices;
    std::vector<glm::vec2> tunnelUVs;
    std::vector<glm::vec3> tunnelNormals;
    std::vector<int> tunnelTriangles;
    std::vector<float> tunnelSizes;
    engine::Handle<Player> player;
    engine::Handle<engine::Object> dropPoolObject;
    std::unique_ptr<ObjectPool> dropObjectPool;
    std::vector<engine::Handle<Drop>> drops;
};

}  // namespace tunnel
