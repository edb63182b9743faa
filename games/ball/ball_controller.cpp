/*
 * Handles the ball's contacts: touching gold scores and replaces the target, while hitting
 * something tagged "Dead" loses the ball. OnFirstFrame() looks up the game manager, without which
 * both contact handlers do nothing. A loss goes through Exploring(), whose flag lets the burst and
 * the destruction happen only once.
 */
#include "games/ball/ball_controller.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "games/ball/game_manager.h"
#include "games/ball/template_lib/score_manager.h"
#include "games/ball/template_lib/sound_manager.h"

namespace ball {
namespace {
void PlaySound(Tavmo::Sound Tavmo::SoundManager::*sound) {
    // The member pointer is applied to the current instance, so without a sound manager the call
    // does nothing.
    if (Tavmo::SoundManager* sounds = Tavmo::SoundManager::Instance.Get()) sounds->PlaySound(sounds->*sound);
}
}  // namespace

void BallController::OnFirstFrame() {
    if (engine::Object* controller = GetEngine().FindWithTag("GameController")) {
        gameManager = controller->GetComponent<GameManager>();
    }
    if (!spriteRenderer) spriteRenderer = GetObject().GetComponent<engine::SpriteRenderer>();
    const float shift = GetEngine().random.Value() >= 0.5f ? kStartShift : -kStartShift;
    GetTransform().localPosition.x += shift;
}

void BallController::OnTriggerEnter(const engine::Collision2D& contact) {
    GameManager* game = gameManager.Get();
    engine::Object* target = contact.other.Get();
    if (!game || !target || IsGone() || contact.otherTag != "Gold") return;
    // A target the game refuses ends here, before any sound, score or replacement.
    if (!game->TakeTarget(*target)) return;
    PlaySound(&Tavmo::SoundManager::hitGold);
    if (Tavmo::ScoreManager* scores = Tavmo::ScoreManager::Instance.Get()) scores->AddScore(1);
    game->CheckAndUpdateValue();
    const auto* picture = target->GetComponent<engine::SpriteRenderer>();
    // Needs the target's position and colour, so it comes before Destroy().
    game->Burst(game->hitGold, target->transform.Position(), picture ? picture->color : engine::Color(1.0f));
    GetEngine().Destroy(target);
    game->CreateTarget();
}

void BallController::OnCollisionEnter(const engine::Collision2D& contact) {
    GameManager* game = gameManager.Get();
    if (!game || game->gameOver || IsGone() || contact.otherTag != "Dead") return;
    lost = true;
    PlaySound(&Tavmo::SoundManager::eploring);
    // Called before Exploring() destroys the ball, and with lost already set.
    game->CheckGameOver(*this);
    Exploring();
}

void BallController::Exploring() {
    if (burst) return;
    burst = true;
    const engine::SpriteRenderer* picture = spriteRenderer.Get();
    // Without a game manager the burst is skipped, but the ball is still destroyed.
    if (GameManager* game = gameManager.Get()) {
        game->Burst(game->die, GetTransform().Position(), picture ? picture->color : engine::Color(1.0f));
    }
    GetEngine().Destroy(&GetObject());
}

}  // namespace ball
