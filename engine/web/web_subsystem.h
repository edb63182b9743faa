// Puts the web client into the frame loop: owns a WebClient and polls it at the start of
// every frame, so downloads advance without any component polling them. Relies only on the
// engine's Subsystem interface.
#pragma once

#include "engine/core/subsystem.h"
#include "engine/web/web_client.h"

namespace engine::web {

class WebSubsystem final : public Subsystem {
public:
    WebClient& Client() { return client; }

    void OnFrameBegin(Engine& engine) override;

private:
    WebClient client;
};

}  // namespace engine::web
