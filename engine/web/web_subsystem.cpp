/*
 * Passes the start of each frame on to the client's Poll().
 */
#include "engine/web/web_subsystem.h"

namespace engine::web {

void WebSubsystem::OnFrameBegin(Engine&) { client.Poll(); }

}  // namespace engine::web
