/*
 * Plays the script as a state machine that advances at frame ends. OnFrameEnd calls RunStep for
 * the step at `index`, and `tick` tells it how many earlier frame ends that step has used, so a
 * gesture queues its press on one tick and its release on a later one. Aimed points and the
 * screenshot outcome live in members because they must survive between ticks. A mismatch goes
 * through Fail, which sets `finished` and so ends the run whatever RunStep returns.
 */
#include "engine/driver/automation_driver.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <sstream>
#include <typeinfo>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/settings_store.h"

namespace engine {
namespace {

// Passed as a plain int, because the header declares Pointer without this file-local enum.
enum PointerPhase { kPress, kMove, kRelease };
// Frames a screenshot may take to be drawn and written.
constexpr int kScreenshotFrames = 5;

// The demangler returns a malloc'ed buffer, hence the std::free deleter; its text is copied into
// the result before the buffer goes. If demangling fails, the raw typeid name is used.
std::string TypeName(const Component& component) {
    const char* mangled = typeid(component).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? readable.get() : mangled;
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// Writes one line and recurses into the children, two spaces deeper per level. A child of a root
// could read "  Play [Button] (inactive) {Image, Sound off}", where "off" marks a disabled
// component.
void DumpObject(std::ostream& out, const Object& object, int depth) {
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << object.name;
    if (object.tag != "Untagged") out << " [" << object.tag << "]";
    if (!object.ActiveSelf()) out << " (inactive)";
    if (object.IsPersistent()) out << " (persistent)";
    bool first = true;
    for (const auto& c : object.Components()) {
        if (!c->IsAlive()) continue;
        out << (first ? " {" : ", ") << TypeName(*c) << (c->IsEnabled() ? "" : " off");
        first = false;
    }
    if (!first) out << "}";
    out << "\n";
    for (const Object* child : object.Children()) DumpObject(out, *child, depth + 1);
}

}  // namespace

AutomationDriver::AutomationDriver(Script parsed, DriverProbes givenProbes, std::ostream& output)
    : script(std::move(parsed)), probes(std::move(givenProbes)), out(output) {}

// A failed step keeps its `index`, because OnFrameEnd returns before advancing it, so this still
// gives the failing line.
int AutomationDriver::CurrentLine() const {
    if (index >= script.steps.size()) return 0;
    return script.steps[index].line;
}

void AutomationDriver::OnFrameEnd(Engine& engine) {
    if (finished) return;
    // Steps that take no frames run back to back; a step that needs frames resumes next time.
    while (index < script.steps.size()) {
        if (tick == 0) stepStartRealTime = engine.time.RealTime();
        const bool done = RunStep(engine, script.steps[index]);
        // Must come before `done` is looked at: after a failure RunStep may return true, and going
        // on would move `index` off the failed step.
        if (finished) return;
        if (!done) {
            ++tick;
            return;
        }
        ++index;
        // The next step starts in this same frame end and needs tick 0, where gestures send their
        // press and DragPath and Screenshot set up their state.
        tick = 0;
    }
    finished = true;
    exitCode = 0;
    Log::Info("Script passed: " + std::to_string(script.steps.size()) + " steps in " +
              std::to_string(engine.time.FrameCount()) + " frames");
    engine.RequestQuit();
}

// Records the failure and requests the quit but does not leave the step: the caller must return by
// itself, since a second call would overwrite `failure`.
void AutomationDriver::Fail(Engine& engine, const ScriptStep& step, const std::string& found) {
    failure = "line " + std::to_string(step.line) + ": " + step.source + ": " + found;
    Log::Error("Script failed at " + failure);
    finished = true;
    exitCode = 1;
    engine.RequestQuit();
}

void AutomationDriver::Pointer(Engine& engine, glm::vec2 at, int phase) {
    // One kind at a time: the UI treats the mouse and each finger as separate pointers, so
    // sending both would press a button twice.
    if (useTouch) {
        const TouchPhase touchPhase = phase == kPress ? TouchPhase::Began : phase == kMove ? TouchPhase::Moved : TouchPhase::Ended;
        engine.QueueInput(TouchEvent{0, touchPhase, at});
    } else if (phase == kMove) {
        engine.QueueInput(MouseMoveEvent{at});
    } else {
        engine.QueueInput(MouseButtonEvent{0, phase == kPress, at});
    }
}

// Called once per frame end with the same points. With frames = 4 it presses at tick 0, moves to
// 1/4, 2/4, 3/4 and 4/4 of the way at ticks 1 to 4, releases at tick 5 and returns true at tick 6.
// With frames = 0 the move branch is skipped, so nothing divides by zero, and the release comes at
// tick 1.
bool AutomationDriver::DragAlong(Engine& engine, glm::vec2 from, glm::vec2 to, int frames) {
    if (tick == 0) Pointer(engine, from, kPress);
    if (tick >= 1 && tick <= frames) {
        const float t = static_cast<float>(tick) / static_cast<float>(frames);
        Pointer(engine, from + (to - from) * t, kMove);
    }
    if (tick == frames + 1) Pointer(engine, to, kRelease);
    return tick > frames + 1;
}

// An empty result means Fail has already been called, so the caller just returns. Without an
// aimClick probe the default ClickAim has no point, and the step fails as having no area.
std::optional<glm::vec2> AutomationDriver::AimAt(Engine& engine, const ScriptStep& step, const std::string& path) {
    Object* object = engine.FindByPath(path);
    if (!object) {
        Fail(engine, step, "no object at this path in scene " + Quoted(engine.scenes.ActiveName()));
        return std::nullopt;
    }
    if (!object->ActiveInHierarchy()) {
        Fail(engine, step, "the object is inactive");
        return std::nullopt;
    }
    const ClickAim aim = probes.aimClick ? probes.aimClick(*object) : ClickAim{};
    if (!aim.point) Fail(engine, step, aim.problem.empty() ? "the object has no area on the screen" : aim.problem);
    return aim.point;
}

// Called again with a higher `tick` until it returns true, so a case must keep its one-time work
// under `tick == 0`.
bool AutomationDriver::RunStep(Engine& engine, const ScriptStep& step) {
    switch (step.kind) {
        case StepKind::Wait:
            // With frames = 3 this is false at ticks 0, 1 and 2 and true at tick 3; 0 completes at
            // once.
            return tick >= step.frames;
        case StepKind::WaitSeconds:
            // The slack keeps rounding from costing an extra frame: 0.9999999999 elapsed counts as
            // 1.0.
            return engine.time.RealTime() - stepStartRealTime + 1e-9 >= step.numbers[0];

        case StepKind::Click:
            // Aimed once, on the press tick. The release reuses the stored point, so it lands in
            // the same place even if the press moves or removes the object.
            if (tick == 0) {
                const std::optional<glm::vec2> point = AimAt(engine, step, step.target);
                if (!point) return false;
                pressPoint = *point;
            }
            [[fallthrough]];
        case StepKind::Tap:
            // Click falls through to here with `pressPoint` already aimed, so the numbers are read
            // for Tap alone.
            if (step.kind == StepKind::Tap) pressPoint = {step.numbers[0], step.numbers[1]};
            if (tick == 0) Pointer(engine, pressPoint, kPress);
            if (tick == 1) Pointer(engine, pressPoint, kRelease);
            // Finishing one tick after the release leaves a frame for the game to react before the
            // next step checks the result.
            return tick >= 2;

        case StepKind::Hold: {
            const glm::vec2 at{step.numbers[0], step.numbers[1]};
            if (tick == 0) Pointer(engine, at, kPress);
            if (tick == step.frames) Pointer(engine, at, kRelease);
            return tick > step.frames;
        }
        case StepKind::Drag:
            return DragAlong(engine, {step.numbers[0], step.numbers[1]}, {step.numbers[2], step.numbers[3]}, step.frames);
        case StepKind::DragPath:
            // Both ends are fixed at tick 0, so the path does not shift when the objects move
            // during the drag.
            if (tick == 0) {
                // The press must reach where the drag starts; where it ends may lie under what is dragged.
                const std::optional<glm::vec2> from = AimAt(engine, step, step.target);
                if (!from) return false;
                // Looked up after the start was aimed, because aiming may scroll the view and move
                // this object too.
                Object* end = engine.FindByPath(step.text);
                const std::optional<glm::vec2> to = end && end->ActiveInHierarchy() && probes.centreOf
                                                        ? probes.centreOf(*end)
                                                        : std::nullopt;
                if (!to) {
                    Fail(engine, step, Quoted(step.text) + (end ? " has no area on the screen" : " is not in scene " +
                                                                     Quoted(engine.scenes.ActiveName())));
                    return false;
                }
                pressPoint = *from;
                releasePoint = *to;
            }
            return DragAlong(engine, pressPoint, releasePoint, step.frames);
        case StepKind::Back:
        case StepKind::PressKey: {
            const Key key = step.kind == StepKind::Back ? Key::Back : step.key;
            if (tick == 0) engine.QueueInput(KeyEvent{key, true});
            if (tick == 1) engine.QueueInput(KeyEvent{key, false});
            return tick >= 2;
        }
        case StepKind::Load:
            if (tick == 0) {
                if (!engine.scenes.Contains(step.target)) {
                    Fail(engine, step, "no scene of this name is in the build");
                    return false;
                }
                engine.scenes.Load(step.target);
                // Gives up the frame after asking for the load, so the next step runs at the next
                // frame end at the earliest.
                return false;
            }
            return true;

        case StepKind::ExpectScene:
            if (engine.scenes.ActiveName() != step.target)
                Fail(engine, step, "the active scene is " + Quoted(engine.scenes.ActiveName()));
            return true;
        case StepKind::ExpectText: {
            const Object* object = engine.FindByPath(step.target);
            if (!object) {
                Fail(engine, step, "no object at this path in scene " + Quoted(engine.scenes.ActiveName()));
                return true;
            }
            std::optional<std::string> text = probes.textOf ? probes.textOf(*object) : std::nullopt;
            if (!text) {
                Fail(engine, step, "the object shows no text");
            } else if (*text != step.text) {
                Fail(engine, step, "the text is " + Quoted(*text));
            }
            return true;
        }
        case StepKind::ExpectActive: {
            const Object* object = engine.FindByPath(step.target);
            // A missing object counts as inactive, so expecting "inactive" passes for a path that
            // does not exist.
            const bool active = object && object->ActiveInHierarchy();
            if (active != step.active) {
                Fail(engine, step, active ? "the object is active"
                                          : (object ? "the object is inactive"
                                                    : "no object at this path in scene " + Quoted(engine.scenes.ActiveName())));
            }
            return true;
        }
        case StepKind::ExpectSetting:
            if (std::string problem = CheckSetting(engine, step); !problem.empty()) Fail(engine, step, problem);
            return true;
        case StepKind::ExpectTrace:
            if (!engine.trace.Contains(step.text))
                Fail(engine, step, "no trace line contains it (" + std::to_string(engine.trace.Entries().size()) +
                                       " lines; dump-trace lists them)");
            return true;
        case StepKind::ExpectTraceOrder: {
            // `from` moves past each match, so the fragments must be found at increasing
            // positions. With entries A, B, A and fragments B, A, the first is found at 1 and the
            // search resumes at 2, where A matches. Fragments B, B would fail.
            int from = 0;
            for (size_t i = 0; i < step.fragments.size(); ++i) {
                const int at = engine.trace.Find(step.fragments[i], from);
                if (at < 0) {
                    // Searched again from the start, to tell a fragment in the wrong order from
                    // one that is absent.
                    const bool anywhere = engine.trace.Contains(step.fragments[i]);
                    Fail(engine, step,
                         Quoted(step.fragments[i]) +
                             (anywhere ? " appears only before " + (i ? Quoted(step.fragments[i - 1]) : std::string("it"))
                                       : " is not in the trace"));
                    return true;
                }
                from = at + 1;
            }
            return true;
        }
        case StepKind::Screenshot:
            if (tick == 0) {
                if (!probes.screenshot) {
                    Fail(engine, step, "nothing is rendered in this run (use --offscreen or a window)");
                    return false;
                }
                // Shared with the callback, so an answer that comes after the step has failed, or
                // after the driver is gone, still writes to live memory. The empty optional means
                // no answer yet, as opposed to false for a failed write.
                auto done = std::make_shared<std::optional<bool>>();
                screenshotDone = done;
                probes.screenshot(step.target, [done](bool ok) { *done = ok; });
            }
            // Checked on tick 0 too, since the probe may answer before it returns. Without an
            // answer, ticks 0 to 4 wait and tick 5 fails.
            if (!screenshotDone->has_value()) {
                if (tick < kScreenshotFrames) return false;
                Fail(engine, step, "no frame was drawn to take the screenshot from");
            } else if (!**screenshotDone) {
                Fail(engine, step, "the screenshot could not be written");
            } else {
                Log::Info("Screenshot written to " + step.target);
            }
            return true;
        case StepKind::DumpTree:
            DumpTree(engine);
            return true;
        case StepKind::DumpSettings:
            DumpSettings(engine);
            return true;
        case StepKind::DumpTrace:
            DumpTrace(engine);
            return true;
        case StepKind::Pointer:
            useTouch = step.touch;
            return true;
    }
    return true;
}

// Returns an empty string on a match, otherwise the text for Fail. Integers and strings are
// compared as text, floats by value.
std::string AutomationDriver::CheckSetting(const Engine& engine, const ScriptStep& step) const {
    const SettingsStore& store = engine.Settings();
    if (!store.HasKey(step.target)) return "the key is absent";
    // Reads fall back to the default for another type, so two different defaults reveal the type.
    const int i = store.GetInt(step.target, 0);
    // A stored 7 reads as 7 both times, so it is an integer. A stored string reads as 0 and then
    // 1, so the next type is tried. An expected "07" does not match 7, because the text is
    // compared.
    if (i == store.GetInt(step.target, 1)) {
        return step.text == std::to_string(i) ? "" : "the stored integer is " + std::to_string(i);
    }
    const float f = store.GetFloat(step.target, 0.0f);
    if (f == store.GetFloat(step.target, 1.0f)) {
        char* end = nullptr;
        const float wanted = std::strtof(step.text.c_str(), &end);
        // The whole text must parse: "1.5x" leaves `end` on the x. Empty text needs its own test,
        // because `end` then already points at the terminator and it would pass as 0.
        const bool number = end && *end == '\0' && !step.text.empty();
        // The tolerance grows with the expected value but does not drop below 0.0001: 200 allows a
        // difference of 0.02, while 0.5 allows 0.0001.
        if (number && std::fabs(wanted - f) <= 1e-4f * std::max(1.0f, std::fabs(wanted))) return "";
        std::ostringstream shown;
        shown << f;
        return "the stored float is " + shown.str();
    }
    const std::string s = store.GetString(step.target);
    return s == step.text ? "" : "the stored string is " + Quoted(s);
}

void AutomationDriver::DumpTree(const Engine& engine) const {
    out << "--- objects of scene " << engine.scenes.ActiveName() << " (frame " << engine.time.FrameCount() << ")\n";
    for (const Object* root : engine.RootObjects()) DumpObject(out, *root, 0);
    out.flush();
}

void AutomationDriver::DumpSettings(const Engine& engine) const {
    const SettingsStore& store = engine.Settings();
    out << "--- settings (" << (store.File().empty() ? std::string("in memory") : store.File().string()) << ")\n";
    for (const std::string& key : store.Keys()) {
        out << key << " = ";
        // The same two-default test as in CheckSetting, in the same order; keep the two in step if
        // the store gains a type.
        if (store.GetInt(key, 0) == store.GetInt(key, 1)) {
            out << store.GetInt(key) << " (int)\n";
        } else if (store.GetFloat(key, 0.0f) == store.GetFloat(key, 1.0f)) {
            out << store.GetFloat(key) << " (float)\n";
        } else {
            out << Quoted(store.GetString(key)) << " (string)\n";
        }
    }
    out.flush();
}

void AutomationDriver::DumpTrace(const Engine& engine) const {
    out << "--- trace (" << engine.trace.Entries().size() << " lines";
    // Tells the reader that the list below does not start at the beginning of the run.
    if (engine.trace.Dropped() > 0) out << ", " << engine.trace.Dropped() << " older ones dropped";
    out << ")\n";
    for (const TraceEntry& entry : engine.trace.Entries()) out << entry.Line() << "\n";
    out.flush();
}

}  // namespace engine
