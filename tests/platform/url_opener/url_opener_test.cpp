// Which addresses the opener accepts, that tests never launch anything, and that a launch
// passes the address as one argument to the handler without a shell in between.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "engine/core/backend.h"
#include "engine/core/engine.h"
#include "engine/core/trace.h"
#include "engine/store/settings_store.h"
#include "platform/url_opener/url_opener.h"
#include "tests/support/engine_harness.h"
#include "tests/support/temp_dir.h"

namespace {

using platform::url_opener::CheckAddress;
using platform::url_opener::OpenMode;
using platform::url_opener::UrlOpener;

TEST(UrlOpenerTest, AcceptsOnlyWebAndStoreAddresses) {
    struct Case {
        const char* address;
        bool accepted;
    };
    const Case cases[] = {
        {"https://example.com/page?a=1", true},
        {"http://example.org", true},
        {"HTTPS://example.com/", true},
        {"market://details?id=com.example.app", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://x#Intent;end", false},
        {"-n http://example.com", false},
        {"https://", false},
        {"https:///path", false},
        {"market:", false},
        {"https://example.com/a b", false},
        {"https://example.com/\nrm", false},
        {"", false},
        {"example.com", false},
    };
    for (const Case& c : cases) {
        // An empty result from CheckAddress means the address was accepted.
        EXPECT_EQ(CheckAddress(c.address).empty(), c.accepted) << c.address;
    }
}

TEST(UrlOpenerTest, RecordModeTracesWithoutLaunchingAndRefusesBadSchemes) {
    engine::Trace trace;
    // Has to exist before the opener is used, so that it captures the warning checked at the end.
    engine::LogCapture log;
    UrlOpener opener(trace, OpenMode::Record, "test");
    EXPECT_TRUE(opener.Open("https://example.com/a"));
    EXPECT_FALSE(opener.Open("ftp://example.com/b"));
    EXPECT_TRUE(opener.Open("market://details?id=x"));

    EXPECT_EQ(opener.Opened(), (std::vector<std::string>{"https://example.com/a", "market://details?id=x"}));
    // A refusal is traced too, so three calls leave three entries while Opened() holds two
    // addresses. ASSERT stops the test here, since the lines below index into the entries.
    ASSERT_EQ(trace.Entries().size(), 3u);
    EXPECT_EQ(trace.Entries()[0].Line(), "url: open https://example.com/a (recorded, not launched: test)");
    EXPECT_EQ(trace.Entries()[1].Line(), "url: refused ftp://example.com/b (unsupported scheme)");
    EXPECT_TRUE(log.Contains("ftp://example.com/b", engine::LogLevel::Warning));
}

TEST(UrlOpenerTest, HeadlessEngineNeverLaunches) {
    testsupport::EngineHarness harness;
    UrlOpener& opener = UrlOpener::Ensure(harness.Engine());
    // A second Ensure on the same engine must hand back the existing opener, not build another.
    EXPECT_EQ(&UrlOpener::Ensure(harness.Engine()), &opener);
    EXPECT_EQ(opener.Mode(), OpenMode::Record);
    opener.Open("https://example.com/");
    EXPECT_TRUE(harness.Engine().trace.Contains("url: open https://example.com/ (recorded, not launched: headless run)"));
}

// A backend that says it draws to a window, so the opener's choice of mode can be checked.
class WindowLikeBackend final : public engine::Backend {
public:
    const char* Name() const override { return "window"; }
    bool PollEvents(engine::InputState&) override { return true; }
    double FrameSeconds() override { return 1.0 / 60.0; }
};

// Sets an environment variable for the object's lifetime (unset when `value` is null).
class ScopedEnv {
public:
    // The old value is copied into a string before setenv runs, because the pointer from getenv
    // may not survive a change to the environment.
    ScopedEnv(const char* name, const char* value) : name(name) {
        if (const char* old = std::getenv(name)) previous = old;
        if (value) setenv(name, value, 1); else unsetenv(name);
    }
    // A variable that was not set before is removed again, not left behind as an empty string.
    ~ScopedEnv() {
        if (previous) setenv(name, previous->c_str(), 1); else unsetenv(name);
    }

private:
    // Borrowed, not copied: the caller's string must outlive this object, as the literals used
    // below do.
    const char* name;
    std::optional<std::string> previous;
};

TEST(UrlOpenerTest, AWindowRunLaunchesOnlyWithADisplayAndUnlessTurnedOff) {
    struct Case {
        const char* setting;  // HUB_URL_OPENER
        const char* display;  // DISPLAY
        OpenMode mode;
    };
    // With a display the default is to launch, and "record" overrides that. Without a display the
    // opener records even though nothing was set.
    const Case cases[] = {
        {nullptr, ":0", OpenMode::Launch},
        {"launch", ":0", OpenMode::Launch},
        {"record", ":0", OpenMode::Record},
        {nullptr, nullptr, OpenMode::Record},
    };
    for (const Case& c : cases) {
        ScopedEnv setting("HUB_URL_OPENER", c.setting);
        ScopedEnv display("DISPLAY", c.display);
        // Cleared in every row, so that a Wayland session on the machine running the tests cannot
        // influence the result and DISPLAY alone varies.
        ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
        // Built after the three guards, so it sees their values, and destroyed before they restore
        // the environment at the end of each round.
        engine::Engine e(engine::SettingsStore::OpenInMemory(), std::make_unique<WindowLikeBackend>());
        EXPECT_EQ(UrlOpener::Ensure(e).Mode(), c.mode) << (c.setting ? c.setting : "-") << " " << (c.display ? c.display : "-");
    }
}

// Puts a fake handler first on PATH for the test's lifetime; it writes its arguments, one per
// line, to a file, so the test sees exactly what it was started with.
class FakeHandler {
public:
    FakeHandler() : oldPath(std::getenv("PATH") ? std::getenv("PATH") : "") {
        const auto script = dir / "xdg-open";
        // The script writes to a .tmp file and then renames it, so args.txt appears only once
        // complete; WaitForArgs checks for nothing but its existence. The temporary stream closes
        // the script at the end of this statement, before anything can start it.
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << Output().string()
                              << ".tmp'\nmv '" << Output().string() << ".tmp' '" << Output().string() << "'\n";
        // A file made by ofstream has no execute permission, and without it the script could not
        // be started.
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        // The old PATH stays behind the fake folder because the script itself needs to find mv.
        setenv("PATH", (dir.Path().string() + ":" + oldPath).c_str(), 1);
    }
    ~FakeHandler() { setenv("PATH", oldPath.c_str(), 1); }
    std::filesystem::path Output() const { return dir / "args.txt"; }
    std::filesystem::path Path() const { return dir.Path(); }

    // The handler's arguments once it has run (up to 5 s), else "".
    std::string WaitForArgs() const {
        // 500 waits of 10 ms make the 5 s limit. After a timeout the file cannot be opened and the
        // text stays empty, so the caller's comparison fails instead of hanging.
        for (int i = 0; i < 500 && !std::filesystem::exists(Output()); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::ifstream in(Output());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    testsupport::TempDir dir;
    std::string oldPath;
};

TEST(UrlOpenerTest, LaunchPassesTheAddressAsOneArgumentWithoutAShell) {
    FakeHandler handler;
    engine::Trace trace;
    UrlOpener opener(trace, OpenMode::Launch);
    // Shell syntax that is legal in an address must reach the handler untouched.
    const std::string address = "https://example.com/?q=$(touch${IFS}pwned)&x=`id`;y='z'|w";
    // The address check refuses spaces, so the address uses ${IFS}, which a shell would expand to
    // the gap between touch and pwned.
    ASSERT_TRUE(opener.Open(address));
    // The script ends each argument with a newline, so an address split into several arguments
    // would show extra line breaks and not compare equal.
    EXPECT_EQ(handler.WaitForArgs(), address + "\n");
    EXPECT_FALSE(std::filesystem::exists(handler.Path() / "pwned"));
    EXPECT_EQ(trace.Entries().back().Line(), "url: open " + address);
}

TEST(UrlOpenerTest, MissingHandlerIsLoggedNotThrown) {
    testsupport::TempDir empty;
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // PATH names just one empty folder, so no xdg-open can be found, whatever the machine has
    // installed.
    setenv("PATH", empty.Path().c_str(), 1);
    engine::Trace trace;
    engine::LogCapture log;
    UrlOpener opener(trace, OpenMode::Launch);
    // The result is stored so that PATH can be put back straight after the call; it belongs to the
    // whole process and would otherwise affect later tests.
    const bool opened = opener.Open("https://example.com/");
    setenv("PATH", oldPath.c_str(), 1);
    EXPECT_FALSE(opened);
    EXPECT_TRUE(log.Contains("Could not start xdg-open", engine::LogLevel::Error));
}

}  // namespace
