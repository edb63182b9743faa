// The automation driver: a subsystem that plays a parsed script against the running engine,
// one step after another at the end of each frame, injecting input through Engine::QueueInput
// so it reaches the game exactly as a user's would. It stops at the first failed expectation
// (exit code 1) and asks the engine to quit when the script is done (exit code 0).
// What it needs from the UI and the renderer comes in as probes, so it depends on neither.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <iosfwd>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/subsystem.h"
#include "engine/driver/script.h"

namespace engine {

class Object;

// Where a click on an object presses, or why a press there would not reach it.
struct ClickAim {
    std::optional<glm::vec2> point;  // screen pixels
    std::string problem;             // when there is no point: "covered by \"AdBanner\"", ...
};

struct DriverProbes {
    // Brings the object into view if it can (scrolling) and says where a press reaches it.
    std::function<ClickAim(Object&)> aimClick;
    // The object's centre on the screen, whatever covers it; none if it has no screen area.
    std::function<std::optional<glm::vec2>(Object&)> centreOf;
    // The text the object shows; none if it shows no text.
    std::function<std::optional<std::string>(const Object&)> textOf;
    // Writes the next rendered frame to the file and then calls back with the outcome (at
    // once with false when nothing is rendered).
    std::function<void(const std::filesystem::path&, std::function<void(bool)>)> screenshot;
};

class AutomationDriver : public Subsystem {
public:
    // `script` must have parsed without errors. Reports go to `out` (dumps) and the log.
    AutomationDriver(Script script, DriverProbes probes, std::ostream& out);

    bool Finished() const { return finished; }
    // 0 once every step passed, 1 after a failure; only meaningful when Finished().
    int ExitCode() const { return exitCode; }
    const std::string& Failure() const { return failure; }
    // Line of the step running now (or the failed one); 0 once finished successfully.
    int CurrentLine() const;

    void OnFrameEnd(Engine& engine) override;

private:
    // True once the step is complete; `tick` counts the frame ends it has seen so far.
    bool RunStep(Engine& engine, const ScriptStep& step);
    void Fail(Engine& engine, const ScriptStep& step, const std::string& found);
    void Pointer(Engine& engine, glm::vec2 at, int phase);
    // Press at `from`, move there in `frames` steps, release at `to`; true once released.
    bool DragAlong(Engine& engine, glm::vec2 from, glm::vec2 to, int frames);
    // Where a press on the step's target lands (the step fails when it cannot).
    std::optional<glm::vec2> AimAt(Engine& engine, const ScriptStep& step, const std::string& path);
    void DumpTree(const Engine& engine) const;
    void DumpSettings(const Engine& engine) const;
    void DumpTrace(const Engine& engine) const;
    std::string CheckSetting(const Engine& engine, const ScriptStep& step) const;

    Script script;
    DriverProbes probes;
    std::ostream& out;
    size_t index = 0;
    int tick = 0;
    double stepStartRealTime = 0.0;
    glm::vec2 pressPoint{0.0f};
    glm::vec2 releasePoint{0.0f};
    bool useTouch = false;
    std::shared_ptr<std::optional<bool>> screenshotDone;  // outcome of the pending screenshot
    bool finished = false;
    int exitCode = 0;
    std::string failure;
};

}  // namespace engine
