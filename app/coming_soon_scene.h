// The screen shown for a section whose own scenes are not in the build yet: its name, a
// "coming soon" note and a way back to "MainScene" (a button, and the back key). It keeps the
// orientation it was entered with. Relies on the UI toolkit and the app shell's components.
#pragma once

namespace engine {
class Engine;
}

namespace app {

struct HubSection;

// Objects: "Canvas/Title" (the section's label), "Canvas/Message", "Canvas/Back".
void BuildComingSoonScene(engine::Engine& engine, const HubSection& section);

}  // namespace app
