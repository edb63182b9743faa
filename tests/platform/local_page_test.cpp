// Local pages resolve inside the app's files; every way out of that folder is refused.
#include <filesystem>
#include <fstream>
#include <variant>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "platform/browser/local_page.h"
#include "platform/browser/recording_browser.h"
#include "tests/support/engine_harness.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using platform::browser::LocalPageRefused;
using platform::browser::ResolveLocalPage;

// <tmp>/assets/LocalSite/index.html, a secret beside the assets, and symlinks in and out.
class LocalPageTest : public ::testing::Test {
protected:
    // LocalSite has to exist before the writes below, because an ofstream creates a file but not
    // its parent folder.
    void SetUp() override {
        fs::create_directories(root / "LocalSite");
        std::ofstream(root / "LocalSite" / "index.html") << "<p>ours</p>";
        std::ofstream(dir / "secret.txt") << "not the app's";
        // This link's own path lies under root while its target does not, so checking only how the
        // path is spelled would let it through. The next link points back inside and must still
        // resolve.
        fs::create_symlink(dir / "secret.txt", root / "LocalSite" / "out.html");
        fs::create_symlink(root / "LocalSite" / "index.html", root / "LocalSite" / "in.html");
    }
    testsupport::TempDir dir;
    // Initialised from dir, so it must stay declared after it. Being one level below dir,
    // "/../secret.txt" taken from root lands exactly on the secret.
    fs::path root = dir / "assets";
};

TEST_F(LocalPageTest, PagesInsideResolve) {
    for (const char* path : {"/LocalSite/index.html", "LocalSite/index.html", "/LocalSite/./index.html",
                             "/LocalSite/in.html"}) {
        SCOPED_TRACE(path);
        auto resolved = ResolveLocalPage(root, path);
        ASSERT_TRUE(std::holds_alternative<fs::path>(resolved));
        // Both sides are canonical because in.html must come back as its target, and the temp
        // folder's own path may contain links.
        EXPECT_EQ(std::get<fs::path>(resolved), fs::canonical(root / "LocalSite" / "index.html"));
    }
}

TEST_F(LocalPageTest, WaysOutAreRefused) {
    // Joining an absolute path to root with operator/ would drop root altogether, so the full path
    // of a file that exists covers that case.
    const std::string absoluteSecret = (dir / "secret.txt").string();
    // The last three stay inside the folder: an empty path, a missing file and a directory are
    // refused as well.
    for (const std::string& path :
         {std::string("/../secret.txt"), std::string("LocalSite/../../secret.txt"), std::string("/LocalSite/out.html"),
          std::string("file:///etc/passwd"), std::string("//etc/passwd"), std::string("~/secret.txt"),
          std::string("..\\secret.txt"), absoluteSecret, std::string(""), std::string("/LocalSite/missing.html"),
          std::string("/LocalSite")}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(std::holds_alternative<LocalPageRefused>(ResolveLocalPage(root, path)));
    }
}

TEST_F(LocalPageTest, BrowserLogsTheRefusalAndOpensNothing) {
    testsupport::EngineHarness harness;
    auto& e = harness.Engine();
    auto& browser = e.AddSubsystem<platform::browser::RecordingBrowser>(e, root);
    browser.OpenLocalFile("/../secret.txt", {});
    EXPECT_TRUE(browser.Requests().empty());
    EXPECT_FALSE(browser.IsOpen());
    EXPECT_TRUE(harness.Log().Contains("Local page \"/../secret.txt\" refused", engine::LogLevel::Error));
    EXPECT_TRUE(e.trace.Contains("browser: open local refused path=/../secret.txt"));
}

}  // namespace
