// A ball in play: it starts a little to one side of where it appears, scores on entering the
// live target and is lost in the drain. Each ball handles its loss once, and nothing once the
// run is over. Relies on GameManager (found through the "GameController" tag) and SoundManager.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class SpriteRenderer;
}

namespace ball {

class GameManager;

class BallController : public engine::Component {
public:
    // Sideways shift at start, world units.
    static constexpr float kStartShift = 0.2f;

    engine::Handle<GameManager> gameManager;
    engine::Handle<engine::SpriteRenderer> spriteRenderer;

    // Bursts the ball and removes it; once.
    void Exploring();
    bool IsGone() const { return lost || burst; }

    void OnTriggerEnter(const engine::Collision2D& contact) override;
    void OnCollisionEnter(const engine::Collision2D& contact) override;

protected:
    void OnFirstFrame() override;

private:
    bool lost = false;   // its drain contact was handled
    bool burst = false;  // Exploring ran
};

}  // namespace ball
