#include "app/interstitial.h"

#include "engine/core/engine.h"

namespace app {

void RequestInterstitial(engine::Engine& engine) {
    // Recorded whatever happens next, so the order of a changer's steps can be checked.
    engine.trace.Record("app", "interstitial requested");
    // No ad controller is part of the build yet: the advertisement step is skipped.
}

}  // namespace app
