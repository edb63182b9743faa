// The hub executable: parses the command line, builds the hub runtime, boots the start scene
// and runs the frame loop until the window closes, the frame budget is spent or the
// automation script ends. Exit codes: 0 success, 1 a failed expectation or screenshot,
// 2 a bad option or script. Relies on CLI11 and app/hub_runtime.h.
#include <cstdint>
#include <iostream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/hub_runtime.h"
#include "engine/core/log.h"
#include "engine/driver/script.h"

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
// A plain headless run with nothing to do runs this long, so it still shows start-up works.
constexpr int kDefaultHeadlessFrames = 120;

// A frame to save, counted from 1 like the loop counter in main.
struct Screenshot {
    long long frame;
    std::string file;
};

// Splits at the first colon, so the file part may contain more of them: "12:a:b.png" gives frame
// 12 and file "a:b.png". When it returns false, out may already hold a frame number and should be
// dropped.
bool ParseScreenshot(const std::string& value, Screenshot& out) {
    const size_t colon = value.find(':');
    // Refuses a missing colon, an empty frame (":a.png") and an empty file ("12:").
    if (colon == std::string::npos || colon == 0 || colon + 1 == value.size()) return false;
    try {
        size_t used = 0;
        out.frame = std::stoll(value.substr(0, colon), &used);
        // std::stoll stops quietly at the first character that is no digit: for "12x:a.png" it
        // reads 2 characters while the colon is at 3, and the mismatch refuses the value.
        if (used != colon || out.frame < 1) return false;
    } catch (const std::exception&) {
        // std::stoll throws when there is no number at all or when it does not fit a long long.
        return false;
    }
    out.file = value.substr(colon + 1);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"The entertainment hub: start menu, link catalogue, music player and mini-games."};
    bool headless = false, window = false, offscreen = false, trace = false;
    std::string scene = app::kBootstrapScene, dataDir, configFile, scriptFile;
    // Negative means that no frame budget was given. The option's range starts at 1, so the
    // command line cannot produce this value.
    long long frames = -1;
    long long monkeyEvents = 0;
    double frameTime = 1.0 / 60.0;
    std::uint32_t seed = 0;
    std::vector<std::string> screenshotArgs;

    auto* headlessFlag = cli.add_flag("--headless", headless, "Run without a window (a fixed frame step)");
    auto* windowFlag = cli.add_flag("--window", window, "Run in a window (the default where a display is available)");
    auto* offscreenFlag = cli.add_flag("--offscreen", offscreen, "Run headless, rendering offscreen for screenshots");
    // The window flag clashes with both others, but --headless and --offscreen may be given
    // together; offscreen then wins, as it is tested first below.
    windowFlag->excludes(headlessFlag)->excludes(offscreenFlag);
    cli.add_option("--scene", scene, "Start scene (default: the bootstrap scene, which opens MainScene)");
    cli.add_option("--frames", frames, "Run this many frames, then exit")->check(CLI::Range(1LL, 1LL << 40));
    cli.add_option("--frame-time", frameTime, "Seconds per frame of a headless run (default 1/60)")
        ->check(CLI::Range(0.0001, 1.0 / 3.0));
    auto* seedOption = cli.add_option("--seed", seed, "Seed of the engine's random source");
    cli.add_option("--data-dir", dataDir, "Folder of the user's data (default: $HUB_DATA_DIR, else the user's data folder)");
    cli.add_option("--config", configFile, "Deployment configuration JSON (default: config/deployment.json)")
        ->check(CLI::ExistingFile);
    cli.add_option("--script", scriptFile, "Automation script to play (see README.md)")->check(CLI::ExistingFile);
    cli.add_option("--screenshot", screenshotArgs, "FRAME:FILE.png - save that frame (repeatable; needs --offscreen or a window)");
    cli.add_option("--monkey", monkeyEvents, "Send this many random input events, walking every section (after --script)")
        ->check(CLI::Range(1LL, 1LL << 40));
    cli.add_flag("--trace", trace, "Echo the trace (scene loads, orientation, ads, ...) to stdout");

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 also reports a request for help as a ParseError. Its exit() prints the text and
        // returns 0 for help, which is kept; its various error codes are all folded into
        // kExitUsage.
        const int code = cli.exit(e);
        return code == 0 ? 0 : kExitUsage;
    }

    // Screenshot arguments and the script are checked before the runtime is built, so a mistyped
    // option ends the run without starting the hub.
    std::vector<Screenshot> screenshots;
    for (const std::string& value : screenshotArgs) {
        Screenshot shot;
        if (!ParseScreenshot(value, shot)) {
            std::cerr << "--screenshot " << value << ": expected FRAME:FILE with a frame number of 1 or more\n";
            return kExitUsage;
        }
        screenshots.push_back(shot);
    }

    engine::Script script;
    if (!scriptFile.empty()) {
        script = engine::LoadScript(scriptFile);
        if (!script.Ok()) {
            for (const std::string& error : script.errors) std::cerr << scriptFile << ": " << error << "\n";
            return kExitUsage;
        }
    }

    app::RuntimeOptions options;
    if (offscreen) {
        options.backend = engine::BackendKind::Offscreen;
    } else if (window) {
        options.backend = engine::BackendKind::Window;
    } else if (headless) {
        options.backend = engine::BackendKind::Headless;
    } else {
        options.backend = engine::DisplayAvailable() ? engine::BackendKind::Window : engine::BackendKind::Headless;
    }
    // Tested on the chosen backend and not on the flags, so it also catches a run without flags on
    // a machine that has no display.
    if (!screenshots.empty() && options.backend == engine::BackendKind::Headless) {
        std::cerr << "--screenshot needs something rendered: add --offscreen (or run in a window)\n";
        return kExitUsage;
    }
    options.frameSeconds = frameTime;
    // The count tells an explicit --seed 0 from no seed at all; in the second case the runtime's
    // own default stays in force.
    if (seedOption->count() > 0) options.seed = seed;
    if (!dataDir.empty()) options.dataDir = dataDir;
    options.configFile = configFile;
    options.echoTrace = trace;

    app::HubRuntime hub(options);
    // Boot fails for a scene name the build does not have, so the message lists the names it does
    // have.
    if (!hub.Boot(scene)) {
        std::cerr << "--scene " << scene << ": no such scene; the build has:";
        for (int i = 0; i < hub.Engine().scenes.Count(); ++i) std::cerr << " " << hub.Engine().scenes.NameAt(i);
        std::cerr << "\n";
        return kExitUsage;
    }

    // The script is moved into the driver, so the local variable must not be read after this. A
    // null driver stands for a run without a script throughout the rest of main.
    engine::AutomationDriver* driver = scriptFile.empty() ? nullptr : &hub.AttachDriver(std::move(script), std::cout);
    engine::Monkey* monkey = nullptr;
    if (monkeyEvents > 0) {
        engine::MonkeyOptions monkeyOptions;
        monkeyOptions.events = monkeyEvents;
        // Unlike the engine's seed, this one is passed on even when --seed is absent, so the
        // monkey then gets 0.
        monkeyOptions.seed = seed;
        monkey = &hub.AttachMonkey(monkeyOptions, std::cout);
        // With a script, the random events wait until it has finished, so they do not mix with its
        // steps.
        if (driver) monkey->StartWhen([driver] { return driver->Finished(); });
    }
    // What actually started counts: a window asked for without a display falls back to headless.
    const bool windowless = std::string_view(hub.BackendName()) != "window";
    // Without a budget, such a run would have only a quit request to end it.
    if (frames < 0 && !driver && !monkey && windowless) {
        frames = kDefaultHeadlessFrames;
        engine::Log::Info("Running headless without --frames or --script: stopping after " +
                          std::to_string(kDefaultHeadlessFrames) + " frames");
    }

    int exitCode = 0;
    engine::Engine& engine = hub.Engine();
    long long frame = 1;
    // A monkey run goes on through quit requests (a game's Quit button) until its events are
    // spent, unless its script failed first.
    auto running = [&] {
        // Without a monkey the driver is not consulted here, so a script that has finished ends
        // the run through a quit request or the frame budget.
        if (!monkey) return !engine.QuitRequested();
        return !monkey->Finished() && !(driver && driver->Finished() && driver->ExitCode() != 0);
    };
    // The counter names the frame about to run. With a budget of 3, frames 1, 2 and 3 run and the
    // loop leaves it at 4, the first frame that did not run; the check after the loop depends on
    // that.
    for (; running() && (frames < 0 || frame <= frames); ++frame) {
        for (const Screenshot& shot : screenshots) {
            if (shot.frame != frame) continue;
            // The request has to come before RunFrame so that it applies to this frame. The
            // callback owns a copy of the file name and reports a failure through exitCode, which
            // is read once the loop is over.
            hub.Screenshot(shot.file, [&exitCode, file = shot.file](bool ok) {
                if (ok) {
                    engine::Log::Info("Screenshot written to " + file);
                } else {
                    exitCode = kExitFailed;
                }
            });
        }
        engine.RunFrame();
    }
    // Screenshots of earlier frames were requested in the loop. After a budget of 3 the counter is
    // 4, so one for frame 4 or later is reported as not written and fails the run.
    for (const Screenshot& shot : screenshots) {
        if (shot.frame < frame) continue;
        engine::Log::Error("No screenshot written to " + shot.file + ": the run ended before frame " + std::to_string(shot.frame));
        exitCode = kExitFailed;
    }

    // The script's result comes first: an unfinished script or its own nonzero code is returned
    // ahead of a monkey's result or a failed screenshot.
    if (driver) {
        if (!driver->Finished()) {
            engine::Log::Error("Script stopped at line " + std::to_string(driver->CurrentLine()) +
                               " before it finished (the run ended first)");
            return kExitFailed;
        }
        if (driver->ExitCode() != 0) return driver->ExitCode();
    }
    // Reached when there was no script or it succeeded. A monkey cut short by the frame budget
    // counts as a failure even if nothing else went wrong.
    if (monkey) {
        if (!monkey->Finished()) {
            engine::Log::Error("Monkey stopped after " + std::to_string(monkey->EventsSent()) + " events (the run ended first)");
            return kExitFailed;
        }
        if (monkey->ExitCode() != 0) return monkey->ExitCode();
    }
    return exitCode;
}
