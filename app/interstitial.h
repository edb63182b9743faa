// The one place where the app shell asks for an interstitial advertisement. Scene changers
// call it after requesting their scene load; without an ad controller it does nothing more
// than note the request in the trace. Relies on the engine's trace.
#pragma once

namespace engine {
class Engine;
}

namespace app {

// Asks the ad controller, if one exists, to show an interstitial. Never throws.
void RequestInterstitial(engine::Engine& engine);

}  // namespace app
