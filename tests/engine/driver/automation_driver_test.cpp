// The automation driver against a small scene built here: input timing, expectations and
// their failure messages, dumps. The UI probes are replaced by a table of object centres.
#include <sstream>

#include <gtest/gtest.h>

#include "engine/driver/automation_driver.h"
#include "engine/store/settings_store.h"
#include "tests/support/engine_harness.h"

namespace {

using engine::Engine;

// Notes the frame and place of every mouse and touch edge, and the back key.
class InputRecorder : public engine::Component {
public:
    // One change of input. `at` stays (0, 0) for the back key, which has no place on the screen.
    struct Edge {
        long long frame;
        std::string what;
        glm::vec2 at;
    };
    std::vector<Edge> edges;

protected:
    void OnFrame() override {
        const engine::InputState& in = GetEngine().input;
        const long long frame = GetEngine().time.FrameCount();
        // The Down and Up queries and the touch phases tell of changes, not of a held state. A
        // button held over frames 2 to 5 therefore leaves two edges, and the time between them can
        // be read from their frames.
        if (in.GetMouseButtonDown(0)) edges.push_back({frame, "mouse down", in.MousePosition()});
        if (in.GetMouseButtonUp(0)) edges.push_back({frame, "mouse up", in.MousePosition()});
        for (const engine::Touch& t : in.Touches()) {
            if (t.phase == engine::TouchPhase::Began) edges.push_back({frame, "touch began", t.position});
            if (t.phase == engine::TouchPhase::Moved) edges.push_back({frame, "touch moved", t.position});
            if (t.phase == engine::TouchPhase::Ended) edges.push_back({frame, "touch ended", t.position});
        }
        if (in.GetKeyDown(engine::Key::Back)) edges.push_back({frame, "back down", {}});
    }
};

// Play is reachable at (100, 200), Covered lies under the banner at (40, 20), the rest has no area.
engine::ClickAim AimTable(const engine::Object& o) {
    if (o.name == "Play") return {glm::vec2{100, 200}, ""};
    if (o.name == "Covered") return {std::nullopt, "covered by \"AdBanner\""};
    // Neither a point nor a reason: the driver then words the failure itself. For Title a click
    // fails with "the object has no area on the screen".
    return {};
}
// Covered has a centre here although AimTable refuses it. This difference lets a drag end on a
// covered object while a press on the same object fails.
std::optional<glm::vec2> CentreTable(const engine::Object& o) {
    if (o.name == "Play") return glm::vec2{100, 200};
    if (o.name == "Covered") return glm::vec2{40, 20};
    return std::nullopt;
}

// Boots scene First and plays scripts against it through a driver that is a subsystem of the
// engine. Settings and `withScreenshots` have to be set before Play, which builds the probes and
// runs the frames in one go.
class AutomationDriverTest : public ::testing::Test {
protected:
    AutomationDriverTest() {
        Engine& e = harness.Engine();
        // Second is registered but not entered. `load` accepts registered names alone, so the load
        // test needs this one to exist before its script runs.
        e.scenes.Register("Second", [](Engine& en) { en.CreateObject("second"); });
        harness.Boot("First", [](Engine& en) {
            engine::Object* canvas = en.CreateObject("Canvas");
            en.CreateObject("Play", canvas);
            en.CreateObject("Title", canvas);
            en.CreateObject("Hidden", canvas)->SetActive(false);
            en.CreateObject("Covered", canvas);
            en.CreateObject("input")->AddComponent<InputRecorder>();
        });
    }

    // Plays `source` to its end (or a frame cap) and returns the driver.
    engine::AutomationDriver& Play(const std::string& source, int maxFrames = 600) {
        auto script = engine::ParseScript(source);
        // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and do
        // not compile in a function that returns a reference.
        EXPECT_TRUE(script.Ok()) << (script.errors.empty() ? "" : script.errors.front());
        engine::DriverProbes probes;
        probes.aimClick = AimTable;
        probes.centreOf = CentreTable;
        probes.textOf = [](const engine::Object& o) -> std::optional<std::string> {
            if (o.name == "Title") return std::string("Argëtim Shqip");
            return std::nullopt;
        };
        // With `withScreenshots` false the probe stays an empty std::function, which the driver
        // takes as a run where nothing is rendered.
        if (withScreenshots) {
            probes.screenshot = [this](const std::filesystem::path& file, std::function<void(bool)> done) {
                shots.push_back(file.string());
                // The answer comes within the call itself, with no frame in between. A name ending
                // in .png counts as written, any other as failed.
                done(file.extension() == ".png");
            };
        }
        auto& driver = harness.Engine().AddSubsystem<engine::AutomationDriver>(std::move(script), probes, out);
        // The driver asks the engine to quit once the script has ended or failed, and that stops
        // Run early. `maxFrames` is just the cap for a script that hangs.
        harness.Run(maxFrames);
        return driver;
    }
    // The recorder belongs to scene First, so call this after scripts that stay in that scene: the
    // pointer is dereferenced unchecked.
    InputRecorder& Recorder() { return *harness.Engine().FindComponent<InputRecorder>(); }
    std::string Edges() {
        std::ostringstream s;
        // One edge reads "2 mouse down 100,200; " with the space after the last semicolon too, and
        // the expected strings below have to end the same way.
        for (const auto& e : Recorder().edges) s << e.frame << " " << e.what << " " << e.at.x << "," << e.at.y << "; ";
        return s.str();
    }

    testsupport::EngineHarness harness;
    std::ostringstream out;
    bool withScreenshots = true;
    std::vector<std::string> shots;
};

TEST_F(AutomationDriverTest, PassingScriptEndsTheRunWithZero) {
    auto& driver = Play("wait 2\nexpect-scene First\n");
    EXPECT_TRUE(driver.Finished());
    EXPECT_EQ(driver.ExitCode(), 0);
    EXPECT_TRUE(harness.Engine().QuitRequested());
    // expect-scene costs no frame of its own: it is checked at the end of frame 3, and the run
    // stops there.
    EXPECT_EQ(harness.Engine().time.FrameCount(), 3) << "wait 2 lets two frames run after the first";
}

TEST_F(AutomationDriverTest, ClickPressesInOneFrameAndReleasesInTheNext) {
    Play("click Canvas/Play\ntap 5 6\nback\n");
    // Steps are played at the end of a frame, so the first press is seen in frame 2. Click and tap
    // take two frames each, hence 2-3 and 4-5, and the back key follows in frame 6.
    EXPECT_EQ(Edges(), "2 mouse down 100,200; 3 mouse up 100,200; 4 mouse down 5,6; 5 mouse up 5,6; 6 back down 0,0; ");
}

TEST_F(AutomationDriverTest, ClickThatCannotReachItsTargetPressesNothing) {
    auto& driver = Play("click Canvas/Covered\ntap 5 6\n");
    EXPECT_EQ(driver.ExitCode(), 1);
    EXPECT_EQ(driver.Failure(), "line 1: click Canvas/Covered: covered by \"AdBanner\"");
    EXPECT_EQ(Edges(), "");
}

TEST_F(AutomationDriverTest, HoldAndDragSpanTheirFrames) {
    Play("hold 1 1 3\npointer touch\ndrag 0 0 30 60 3\n");
    // A hold of 3 is released three frames after its press, 2 + 3 = 5. `pointer touch` takes no
    // frame. The drag begins in frame 6, moves by a third of (30, 60) in each of the next three
    // frames and lifts in frame 10, where the last move left it.
    EXPECT_EQ(Edges(),
              "2 mouse down 1,1; 5 mouse up 1,1; "
              "6 touch began 0,0; 7 touch moved 10,20; 8 touch moved 20,40; 9 touch moved 30,60; 10 touch ended 30,60; ");
}

TEST_F(AutomationDriverTest, DragPathPressesOnOneObjectAndReleasesOnTheOther) {
    auto& driver = Play("pointer touch\ndrag-path Canvas/Play Canvas/Covered 3\n");
    EXPECT_EQ(driver.ExitCode(), 0) << driver.Failure();
    // From (100, 200) to (40, 20) in 3 moves is (-20, -60) a move. The start has to pass the aim
    // probe, while the end needs no more than a centre, so Covered will do.
    EXPECT_EQ(Edges(), "2 touch began 100,200; 3 touch moved 80,140; 4 touch moved 60,80; 5 touch moved 40,20; "
                       "6 touch ended 40,20; ");
}

TEST_F(AutomationDriverTest, ExpectActivePassesOnWhatIsOnScreenAndAbsentOnes) {
    // An object that does not exist counts as not active, so `no` passes for Gone as well as for
    // Hidden.
    auto& driver = Play("expect-active Canvas/Play yes\nexpect-active Canvas/Hidden no\nexpect-active Canvas/Gone no\n");
    EXPECT_EQ(driver.ExitCode(), 0) << driver.Failure();
}

TEST_F(AutomationDriverTest, LoadWaitsForTheSceneToChange) {
    // expect-scene comes straight after `load` with no wait between them, so it passes only if the
    // load step lasts until Second is the active scene.
    auto& driver = Play("load Second\nexpect-scene Second\nexpect-trace-order scene: load First | scene: load Second\n");
    EXPECT_EQ(driver.ExitCode(), 0) << driver.Failure();
}

TEST_F(AutomationDriverTest, FailuresNameTheLineAndWhatWasFound) {
    // The settings are stored once, before the loop, and outlast the scene reloads in it. 0.5 has
    // an exact float value, so it prints as "0.5" in the message.
    harness.Engine().Settings().SetInt("level", 3);
    harness.Engine().Settings().SetFloat("volume", 0.5f);
    harness.Engine().Settings().SetString("name", "Ana");
    struct Case {
        const char* step;
        const char* found;
    };
    const Case cases[] = {
        {"expect-scene MainScene", "the active scene is \"First\""},
        {"expect-text Canvas/Title Hello", "the text is \"Argëtim Shqip\""},
        {"expect-text Canvas/Play Hello", "the object shows no text"},
        {"expect-text Canvas/Nowhere Hello", "no object at this path in scene \"First\""},
        {"click Canvas/Title", "the object has no area on the screen"},
        {"click Canvas/Hidden", "the object is inactive"},
        {"click Canvas/Covered", "covered by \"AdBanner\""},
        {"drag-path Canvas/Covered Canvas/Play 3", "covered by \"AdBanner\""},
        {"drag-path Canvas/Play Canvas/Title 3", "\"Canvas/Title\" has no area on the screen"},
        {"drag-path Canvas/Play Canvas/Nowhere 3", "\"Canvas/Nowhere\" is not in scene \"First\""},
        {"expect-active Canvas/Hidden yes", "the object is inactive"},
        {"expect-active Canvas/Nowhere yes", "no object at this path in scene \"First\""},
        {"expect-active Canvas/Play no", "the object is active"},
        {"click Canvas/Nowhere", "no object at this path in scene \"First\""},
        {"load Nowhere", "no scene of this name is in the build"},
        {"expect-setting level 4", "the stored integer is 3"},
        {"expect-setting volume 0.7", "the stored float is 0.5"},
        {"expect-setting name Eva", "the stored string is \"Ana\""},
        {"expect-setting missing 1", "the key is absent"},
        {"expect-trace scene: load Second", "no trace line contains it"},
        {"expect-trace-order scene: load First | scene: load Nothing", "\"scene: load Nothing\" is not in the trace"},
        {"screenshot shot.bmp", "the screenshot could not be written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        // Each case starts from a fresh load of the same scene.
        harness.Engine().trace.Clear();
        harness.Engine().Boot("First");
        auto script = engine::ParseScript(std::string("wait 1\n") + c.step + "\nwait 1000\n");
        ASSERT_TRUE(script.Ok());
        engine::DriverProbes probes;
        probes.aimClick = AimTable;
        probes.centreOf = CentreTable;
        probes.textOf = [](const engine::Object& o) -> std::optional<std::string> {
            if (o.name == "Title") return std::string("Argëtim Shqip");
            return std::nullopt;
        };
        // Every shot fails here, whatever its extension, so the message in the screenshot case
        // comes from `done(false)` and not from the .bmp name.
        probes.screenshot = [](const std::filesystem::path&, std::function<void(bool)> done) { done(false); };
        // This driver is a local object and not a subsystem, so the loop has to call OnFrameEnd
        // itself after each frame. That gives every case a fresh driver on the one engine.
        engine::AutomationDriver driver(std::move(script), probes, out);
        for (int frame = 0; frame < 10 && !driver.Finished(); ++frame) {
            harness.Engine().RunFrame();
            driver.OnFrameEnd(harness.Engine());
        }
        ASSERT_TRUE(driver.Finished());
        EXPECT_EQ(driver.ExitCode(), 1);
        const std::string expected = std::string("line 2: ") + c.step + ": " + c.found;
        // Just the beginning is compared, which leaves the driver free to add more detail after
        // the reason.
        EXPECT_EQ(driver.Failure().substr(0, expected.size()), expected);
    }
}

TEST_F(AutomationDriverTest, PassingExpectationsOfEveryKind) {
    harness.Engine().Settings().SetInt("level", 3);
    harness.Engine().Settings().SetFloat("volume", 0.25f);
    // A key with a space has to be quoted in the script, while the value runs unquoted to the end
    // of the line.
    harness.Engine().Settings().SetString("High Score", "a b");
    auto& driver = Play(
        "expect-text Canvas/Title Argëtim Shqip\n"
        "expect-setting level 3\n"
        "expect-setting volume 0.25\n"
        "expect-setting \"High Score\" a b\n"
        "screenshot out/menu.png\n"
        "expect-trace scene: load First\n");
    EXPECT_EQ(driver.ExitCode(), 0) << driver.Failure();
    EXPECT_EQ(shots, std::vector<std::string>{"out/menu.png"});
}

TEST_F(AutomationDriverTest, ScreenshotWithoutRendererFails) {
    // Has to come before Play, which reads the flag while it fills the probes.
    withScreenshots = false;
    auto& driver = Play("screenshot a.png\n");
    EXPECT_EQ(driver.ExitCode(), 1);
    EXPECT_NE(driver.Failure().find("nothing is rendered"), std::string::npos);
}

TEST_F(AutomationDriverTest, DumpsListObjectsSettingsAndTrace) {
    harness.Engine().Settings().SetInt("best", 7);
    Play("dump-tree\ndump-settings\ndump-trace\n");
    const std::string text = out.str();
    // Children are indented by two spaces, in the order they were created, and an inactive object
    // is marked after its name.
    EXPECT_NE(text.find("Canvas\n  Play\n  Title\n  Hidden (inactive)\n"), std::string::npos) << text;
    // The type name includes its namespace, so moving InputRecorder out of the anonymous namespace
    // changes this text.
    EXPECT_NE(text.find("input {(anonymous namespace)::InputRecorder}"), std::string::npos) << text;
    EXPECT_NE(text.find("best = 7 (int)"), std::string::npos) << text;
    EXPECT_NE(text.find("scene: load First"), std::string::npos) << text;
}

}  // namespace
