/*
 * Feeds the engine random gestures, one frame's input per frame end. OnFrameEnd first plays out
 * what is queued in `pending`; once that is empty it advances the walk to the next section,
 * finishes, or lets NextEvent roll a new gesture and queue its frames. The walk is a state machine
 * in NextSectionStep: LeavingByBack until the home scene is active, then Entering until the
 * section's scene is, with direct loads when input does not get there. `visited` and `stuck`
 * collect the outcome for Finish and ExitCode.
 */
#include "engine/driver/monkey.h"

#include <algorithm>
#include <cctype>
#include <ostream>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace engine {

namespace {

enum PointerPhase { kPress, kMove, kRelease };

// The mix of events, in percent; the rest are game keys (space, return, arrows).
constexpr int kButtonTaps = 35;
constexpr int kRandomTaps = 20;
constexpr int kDrags = 10;
constexpr int kHolds = 10;
constexpr int kBackKeys = 8;
constexpr int kPointerSwitches = 2;

// The shares above add up to 85, which leaves 15 percent for these. Changing a share changes what
// a given seed produces.
constexpr Key kGameKeys[] = {Key::Space, Key::Return, Key::Left, Key::Right, Key::Up, Key::Down};

// Frames the walk allows for leaving a scene by the back key, and for a section's button to
// become pressable (an interstitial shown on the way in is closed by the back key).
constexpr int kBackTries = 8;
// Attempts fall on counted walk frames 1, 21, 41 and so on to 141; the walk gives up at 161.
constexpr int kFramesPerBack = 20;
constexpr int kEnterFrames = 120;

double Megabytes(std::size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

}  // namespace

Monkey::Monkey(MonkeyOptions monkeyOptions, MonkeyProbes monkeyProbes, std::ostream& output)
    : options(monkeyOptions), probes(std::move(monkeyProbes)), out(output), random(monkeyOptions.seed) {}

// Without sections there is nothing to reach and no walk to get stuck in, so the result is 0.
int Monkey::ExitCode() const {
    const bool allVisited = std::all_of(probes.sectionScenes.begin(), probes.sectionScenes.end(),
                                        [this](const std::string& scene) { return visited.contains(scene); });
    return allVisited && stuck.empty() ? 0 : 1;
}

void Monkey::Note(Engine& engine, std::string text) {
    // Recorded before the move below, which leaves `text` unspecified.
    engine.trace.Record("monkey", text);
    if (keepEventLog) eventLog.push_back(std::move(text));
}

// Picks whole pixels, so the integers in the event log are the exact point used. On a screen 0 or
// 1 pixels wide the max keeps the range valid.
glm::vec2 Monkey::RandomPoint(const Engine& engine) {
    std::uniform_real_distribution<float> x(0.0f, static_cast<float>(std::max(1, engine.screen.Width() - 1)));
    std::uniform_real_distribution<float> y(0.0f, static_cast<float>(std::max(1, engine.screen.Height() - 1)));
    // Braces evaluate left to right, so x is always drawn before y and a seed keeps its sequence.
    return {std::round(x(random)), std::round(y(random))};
}

// `useTouch` is read when the input is sent. NextEvent flips it with no gesture pending, so a
// press and its release use the same kind of pointer.
void Monkey::Pointer(Engine& engine, glm::vec2 at, int phase) {
    if (useTouch) {
        const TouchPhase touch = phase == kPress ? TouchPhase::Began : phase == kMove ? TouchPhase::Moved : TouchPhase::Ended;
        engine.QueueInput(TouchEvent{0, touch, at});
    } else if (phase == kMove) {
        engine.QueueInput(MouseMoveEvent{at});
    } else {
        engine.QueueInput(MouseButtonEvent{0, phase == kPress, at});
    }
}

// The point is captured by value, because the lambdas run at later frame ends, after this has
// returned.
void Monkey::Tap(glm::vec2 at) {
    pending.push_back([this, at](Engine& e) { Pointer(e, at, kPress); });
    pending.push_back([this, at](Engine& e) { Pointer(e, at, kRelease); });
}

// Compares a roll of 0 to 99 with a growing bound: 0-34 button, 35-54 tap, 55-64 drag, 65-74 hold,
// 75-82 back, 83-84 pointer switch, 85-99 key. It just fills `pending`; the first input goes out
// at the next frame end.
void Monkey::NextEvent(Engine& engine) {
    ++eventsSent;
    ++eventsInSection;
    ++eventsInScene;
    const int roll = static_cast<int>(random() % 100);
    int bound = kButtonTaps;
    if (roll < bound) {
        std::vector<Object*> targets = probes.pressTargets ? probes.pressTargets(engine) : std::vector<Object*>{};
        if (!targets.empty()) {
            Object* target = targets[random() % targets.size()];
            // Called without a check, so aimClick must be set whenever pressTargets is.
            const ClickAim aim = probes.aimClick(*target);
            if (aim.point) {
                Note(engine, "button " + target->Path());
                Tap(*aim.point);
                return;
            }
        }
        // Nothing pressable: a tap at a random point instead.
    }
    // A button roll that found no target is below 35 and so also below this bound of 55, which is
    // how it ends up here.
    if (roll < (bound += kRandomTaps)) {
        const glm::vec2 at = RandomPoint(engine);
        Note(engine, "tap " + std::to_string(int(at.x)) + " " + std::to_string(int(at.y)));
        Tap(at);
    } else if (roll < (bound += kDrags)) {
        const glm::vec2 from = RandomPoint(engine), to = RandomPoint(engine);
        // Gives 2 to 13 moves. With 4, they land at 1/4, 2/4, 3/4 and the full distance, and the
        // drag takes 6 frame ends with its press and release.
        const int steps = 2 + static_cast<int>(random() % 12);
        Note(engine, "drag " + std::to_string(int(from.x)) + " " + std::to_string(int(from.y)) + " " +
                         std::to_string(int(to.x)) + " " + std::to_string(int(to.y)) + " " + std::to_string(steps));
        pending.push_back([this, from](Engine& e) { Pointer(e, from, kPress); });
        for (int i = 1; i <= steps; ++i) {
            const glm::vec2 at = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
            pending.push_back([this, at](Engine& e) { Pointer(e, at, kMove); });
        }
        pending.push_back([this, to](Engine& e) { Pointer(e, to, kRelease); });
    } else if (roll < (bound += kHolds)) {
        const glm::vec2 at = RandomPoint(engine);
        const int length = 5 + static_cast<int>(random() % 60);
        Note(engine, "hold " + std::to_string(int(at.x)) + " " + std::to_string(int(at.y)) + " " + std::to_string(length));
        pending.push_back([this, at](Engine& e) { Pointer(e, at, kPress); });
        // Empty entries use up a frame each and so keep the pointer down, here for 5 to 64 frames.
        for (int i = 0; i < length; ++i) pending.push_back([](Engine&) {});
        pending.push_back([this, at](Engine& e) { Pointer(e, at, kRelease); });
    } else if (roll < (bound += kBackKeys)) {
        Note(engine, "back");
        pending.push_back([](Engine& e) { e.QueueInput(KeyEvent{Key::Back, true}); });
        pending.push_back([](Engine& e) { e.QueueInput(KeyEvent{Key::Back, false}); });
    } else if (roll < (bound += kPointerSwitches)) {
        useTouch = !useTouch;
        Note(engine, useTouch ? "pointer touch" : "pointer mouse");
    } else {
        const Key key = kGameKeys[random() % std::size(kGameKeys)];
        const int length = 1 + static_cast<int>(random() % 20);
        Note(engine, "key " + std::to_string(static_cast<int>(key)) + " " + std::to_string(length));
        pending.push_back([key](Engine& e) { e.QueueInput(KeyEvent{key, true}); });
        // Starts at 1 so that the release comes `length` frames after the press; a length of 1
        // adds no empty entry.
        for (int i = 1; i < length; ++i) pending.push_back([](Engine&) {});
        pending.push_back([key](Engine& e) { e.QueueInput(KeyEvent{key, false}); });
    }
}

// Matches the words anywhere in the lowercased name, so "BtnBackToMenu" qualifies. The first
// matching target wins, whichever word it matches.
Object* Monkey::FindWayOut(Engine& engine) {
    if (!probes.pressTargets) return nullptr;
    for (Object* target : probes.pressTargets(engine)) {
        std::string name = target->name;
        // The unsigned char parameter matters, since tolower is undefined for most negative
        // values.
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        for (const char* word : {"home", "menu", "back"}) {
            if (name.find(word) != std::string::npos) return target;
        }
    }
    return nullptr;
}

// Going back to the menu and into the next section, one frame at a time.
void Monkey::NextSectionStep(Engine& engine) {
    const std::string& scene = engine.scenes.ActiveName();
    // Counts calls rather than frames: OnFrameEnd does not come here while a gesture plays or a
    // load is pending.
    ++walkFrames;
    if (walk == Walk::LeavingByBack) {
        if (scene == probes.homeScene) {
            walk = Walk::Entering;
            walkFrames = 0;
            return;
        }
        if (walkFrames % kFramesPerBack == 1) {
            if (backPresses == kBackTries) {
                // Neither its back key nor its own way out got the user out.
                if (stuck.insert(scene).second) {
                    Log::Error("monkey: scene \"" + scene + "\" could not be left by the back key or its own way out");
                }
                engine.scenes.Load(probes.homeScene);
                // The walk stays in LeavingByBack; the check at the top moves it on once the home
                // scene is active.
                backPresses = 0;
                return;
            }
            ++backPresses;
            // Every other try presses a way out the scene offers instead (home, menu, back).
            Object* exit = backPresses % 2 == 0 ? FindWayOut(engine) : nullptr;
            // Tries 2, 4, 6 and 8 look for a button; if there is none, or it cannot be reached,
            // the back key is pressed after all.
            const ClickAim aim = exit ? probes.aimClick(*exit) : ClickAim{};
            if (aim.point) {
                Note(engine, "way out " + exit->Path());
                Tap(*aim.point);
            } else {
                engine.QueueInput(KeyEvent{Key::Back, true});
                pending.push_back([](Engine& e) { e.QueueInput(KeyEvent{Key::Back, false}); });
            }
        }
        return;
    }
    // Entering: press the section's menu button once it can be pressed.
    const std::string& target = probes.sectionScenes[nextSection];
    // Both endings move on to the following section. Whether the scene counts as visited is
    // decided in OnFrameEnd, when it becomes active.
    if (scene == target || walkFrames > kEnterFrames) {
        if (scene != target) {
            Log::Warning("monkey: the menu button for \"" + target + "\" could not be pressed; loading it");
            engine.scenes.Load(target);
        }
        // The size is not zero here, because OnFrameEnd starts a walk only when there are
        // sections.
        nextSection = (nextSection + 1) % probes.sectionScenes.size();
        walk = Walk::None;
        eventsInSection = 0;
        return;
    }
    // Attempts fall on counted frames 1, 11 and so on to 111, twelve in all, leaving time for the
    // scene to change in between.
    if (scene != probes.homeScene || walkFrames % 10 != 1) return;
    const std::string button = probes.sectionButton ? probes.sectionButton(nextSection) : "";
    Object* object = button.empty() ? nullptr : engine.FindByPath(button);
    if (!object) object = button.empty() ? nullptr : engine.Find(button);
    const ClickAim aim = object ? probes.aimClick(*object) : ClickAim{};
    if (aim.point) {
        Note(engine, "enter " + target);
        Pointer(engine, *aim.point, kPress);
        pending.push_back([this, at = *aim.point](Engine& e) { Pointer(e, at, kRelease); });
    } else {
        // Something covers the menu (an ad): the back key closes it.
        pending.push_back([](Engine& e) { e.QueueInput(KeyEvent{Key::Back, true}); });
        pending.push_back([](Engine& e) { e.QueueInput(KeyEvent{Key::Back, false}); });
    }
}

void Monkey::Report(Engine& engine, const char* when) {
    out << "monkey " << when << ": " << eventsSent << " events, " << frames << " frames, scene \""
        << engine.scenes.ActiveName() << "\", resident " << Megabytes(probes.residentBytes ? probes.residentBytes() : 0)
        << " MB" << std::endl;
}

void Monkey::Finish(Engine& engine) {
    finished = true;
    std::vector<std::string> never;
    for (const std::string& scene : probes.sectionScenes) {
        // The section list may name a scene twice; the second test keeps it from being reported
        // twice.
        if (!visited.contains(scene) && std::find(never.begin(), never.end(), scene) == never.end()) never.push_back(scene);
    }
    const std::size_t resident = probes.residentBytes ? probes.residentBytes() : 0;
    std::string neverText, stuckText;
    for (const std::string& scene : never) neverText += (neverText.empty() ? "" : ", ") + scene;
    for (const std::string& scene : stuck) stuckText += (stuckText.empty() ? "" : ", ") + scene;
    out << "monkey: " << eventsSent << " events, " << frames << " frames, " << visited.size() << " scenes visited"
        << " (never reached: " << (neverText.empty() ? "none" : neverText) << "), stuck: "
        << (stuckText.empty() ? "none" : stuckText) << ", " << sceneLoads << " scene loads, log lines "
        << Log::LineCount(LogLevel::Info) << " info / " << Log::LineCount(LogLevel::Warning) << " warning / "
        << Log::LineCount(LogLevel::Error) << " error, resident peak " << Megabytes(peakResident) << " MB, final "
        << Megabytes(resident) << " MB" << std::endl;
    engine.RequestQuit();
}

void Monkey::OnFrameEnd(Engine& engine) {
    if (finished) return;
    // Asked at each frame end, so the monkey would pause if this turned false again. Frames spent
    // waiting are not counted.
    if (startWhen && !startWhen()) return;
    ++frames;
    const std::string& scene = engine.scenes.ActiveName();
    // Done before pending input is sent, so a scene that appears in the middle of a gesture is
    // still recorded.
    if (scene != lastScene) {
        if (!lastScene.empty()) ++sceneLoads;
        lastScene = scene;
        eventsInScene = 0;
        if (visited.insert(scene).second) visitedOrder.push_back(scene);
    }
    if (probes.residentBytes && frames % 64 == 0) peakResident = std::max(peakResident, probes.residentBytes());

    if (pendingAt < pending.size()) {
        // An entry must not add to `pending`: growing the vector could destroy the function that
        // is running.
        pending[pendingAt++](engine);
        return;
    }
    pending.clear();
    pendingAt = 0;
    if (engine.scenes.HasPendingLoad()) return;

    if (walk != Walk::None) {
        NextSectionStep(engine);
        return;
    }
    // Reached with no gesture or walk under way, so the run does not end between a press and its
    // release.
    if (eventsSent >= options.events) {
        Finish(engine);
        return;
    }
    // With 1000 events, 100 sent gives 1 and reports 10 %. With 3 events, the first already gives
    // 3, so the report jumps to 30 %.
    const int tenth = static_cast<int>(eventsSent * 10 / std::max(1LL, options.events));
    if (tenth > reportedTenth) {
        reportedTenth = tenth;
        Report(engine, (std::to_string(tenth * 10) + " %").c_str());
    }
    // With the defaults of 1000 events and 300 per section, walks start after 300, 600 and 900
    // events, so they open three sections. More sections need more events.
    if (!probes.sectionScenes.empty() &&
        (eventsInSection >= options.eventsPerSection || eventsInScene >= options.sceneGuardEvents)) {
        walk = scene == probes.homeScene ? Walk::Entering : Walk::LeavingByBack;
        walkFrames = 0;
        backPresses = 0;
        Note(engine, "walk to " + probes.sectionScenes[nextSection]);
        return;
    }
    NextEvent(engine);
}

}  // namespace engine
