// Random-input stress ("monkey"): a subsystem that feeds the running engine a seeded stream of
// user-like input — taps on the current scene's buttons, taps, drags and holds at random
// points, the back key and the game keys — through Engine::QueueInput, and walks the hub's
// sections in turn so every scene gets its share. It never fails a run by itself; it counts
// what happened and says which sections it never reached and which scenes it could not leave.
// The same seed gives the same events and the same walk. What it knows of the app (buttons,
// sections) comes in as probes, so it depends on neither the UI nor the app.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/subsystem.h"
#include "engine/driver/automation_driver.h"

namespace engine {

class Object;

struct MonkeyProbes {
    // Objects a user could press now (active, interactable buttons), in a stable order.
    std::function<std::vector<Object*>(Engine&)> pressTargets;
    // Where a press reaches the object, or why it would not (as for script clicks).
    std::function<ClickAim(Object&)> aimClick;
    // The menu, and each section's start scene in menu order.
    std::string homeScene;
    std::vector<std::string> sectionScenes;
    // The menu button that opens section `index` (an object path or name); "" loads the scene.
    std::function<std::string(std::size_t index)> sectionButton;
    // Resident memory of the process in bytes (0 where it cannot be read).
    std::function<std::size_t()> residentBytes;
};

struct MonkeyOptions {
    long long events = 1000;
    std::uint32_t seed = 1;
    // Events spent in one section before the walk moves on.
    int eventsPerSection = 300;
    // Events a scene may eat without the scene changing before the walk takes the user out.
    int sceneGuardEvents = 2000;
};
// A scene counts as stuck when neither the back key nor a button named as a way out (home,
// menu, back) takes the user out of it; the walk then loads the menu itself.

class Monkey : public Subsystem {
public:
    Monkey(MonkeyOptions options, MonkeyProbes probes, std::ostream& out);

    // Waits until `ready` holds before the first event (a script playing first).
    void StartWhen(std::function<bool()> ready) { startWhen = std::move(ready); }

    bool Finished() const { return finished; }
    // 0 when every section was visited and no scene was stuck.
    int ExitCode() const;
    long long EventsSent() const { return eventsSent; }
    const std::vector<std::string>& VisitedScenes() const { return visitedOrder; }
    // Every event as a short text ("tap 12 340", "button Canvas/Play", "back"), for replays.
    const std::vector<std::string>& EventLog() const { return eventLog; }
    void KeepEventLog(bool keep) { keepEventLog = keep; }

    void OnFrameEnd(Engine& engine) override;

private:
    // A gesture spans frames: each entry is one frame's input, sent at that frame's end.
    using FrameInput = std::function<void(Engine&)>;

    void NextEvent(Engine& engine);
    void NextSectionStep(Engine& engine);
    // A button of the current scene named as a way out (home, menu, back), if any.
    Object* FindWayOut(Engine& engine);
    void Pointer(Engine& engine, glm::vec2 at, int phase);
    void Tap(glm::vec2 at);
    void Note(Engine& engine, std::string text);
    void Report(Engine& engine, const char* when);
    void Finish(Engine& engine);
    glm::vec2 RandomPoint(const Engine& engine);

    MonkeyOptions options;
    MonkeyProbes probes;
    std::ostream& out;
    std::function<bool()> startWhen;
    std::mt19937 random;
    std::vector<FrameInput> pending;  // the current gesture's remaining frames
    std::size_t pendingAt = 0;

    long long eventsSent = 0;
    long long frames = 0;
    long long sceneLoads = 0;
    int eventsInSection = 0;
    int eventsInScene = 0;
    std::size_t nextSection = 0;
    // The walk into a section: back to the menu (the back key or the scene's own way out),
    // then the section's menu button.
    enum class Walk { None, LeavingByBack, Entering };
    Walk walk = Walk::None;
    int walkFrames = 0;
    int backPresses = 0;
    bool useTouch = false;
    int reportedTenth = 0;

    std::string lastScene;
    std::set<std::string> visited;
    std::vector<std::string> visitedOrder;
    std::set<std::string> stuck;
    std::vector<std::string> eventLog;
    bool keepEventLog = false;
    std::size_t peakResident = 0;
    bool finished = false;
};

}  // namespace engine
