// Finding the app's files and reading text files whole.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/app_files.h"
#include "engine/core/log.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Checks that text files are read whole or refused with a logged error, and that the assets folder
// is found through an environment variable or, without it, in the source tree. Write replaces the
// file's content byte for byte, and its temporary stream closes at the end of the statement, so
// the file is complete before it is read.
void Write(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

TEST(ReadTextFileTest, ReadsUtf8WholeAndRefusesWhatIsNotText) {
    struct Case {
        const char* name;
        std::string bytes;
        // Nullopt means refused; an empty file is valid and gives an empty string instead.
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"plain", "mirë se vini\nfjalë fjalë\n", "mirë se vini\nfjalë fjalë\n"},
        {"empty", "", ""},
        {"byte-order mark dropped", "\xEF\xBB\xBFçelës", "çelës"},
        {"four-byte characters", "nota \xF0\x9F\x8E\xB5", "nota \xF0\x9F\x8E\xB5"},
        {"nul bytes are text", std::string("a\0b", 3), std::string("a\0b", 3)},
        {"a Latin-1 byte", "qen\xEB", std::nullopt},
        {"a cut-off character", "ab\xC3", std::nullopt},
        {"an overlong form", "\xC0\xAF", std::nullopt},
        {"an overlong three-byte form", "\xE0\x80\xAF", std::nullopt},
        {"a surrogate", "\xED\xA0\x80", std::nullopt},
        {"past U+10FFFF", "\xF4\x90\x80\x80", std::nullopt},
        {"a stray continuation byte", "a\x80", std::nullopt},
    };
    testsupport::TempDir dir;
    for (const Case& c : cases) {
        const fs::path file = dir / "words.txt";
        Write(file, c.bytes);
        // A fresh capture for each case, so an error logged for one cannot count for another.
        engine::LogCapture log;
        EXPECT_EQ(engine::ReadTextFile(file), c.expected) << c.name;
        if (!c.expected) {
            EXPECT_TRUE(log.Contains(file.string(), engine::LogLevel::Error)) << c.name;
        } else {
            EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << c.name;
        }
    }
}

TEST(ReadTextFileTest, AMissingFileOrAFolderIsALoggedErrorNamingIt) {
    testsupport::TempDir dir;
    for (const fs::path& path : {dir / "no_such_file.txt", dir.Path()}) {
        engine::LogCapture log;
        EXPECT_EQ(engine::ReadTextFile(path), std::nullopt) << path;
        // The quotes make the match exact: the folder's path is also the beginning of the missing
        // file's path.
        EXPECT_TRUE(log.Contains("\"" + path.string() + "\"", engine::LogLevel::Error)) << path;
    }
}

TEST(AppFilesTest, TheAssetsFolderIsTheOverrideElseTheSourceTreesForABuildRunFromAnywhere) {
    const char* was = std::getenv("HUB_ASSETS_DIR");
    // Copied at once, because setenv below may invalidate the pointer from getenv.
    const std::optional<std::string> saved = was ? std::optional<std::string>(was) : std::nullopt;

    ::setenv("HUB_ASSETS_DIR", "/somewhere/else", 1);
    EXPECT_EQ(engine::AssetsFolder(), fs::path("/somewhere/else"));

    // This test runs from the build tree, where nothing is installed beside it.
    ::unsetenv("HUB_ASSETS_DIR");
    const fs::path assets = engine::AssetsFolder();
    EXPECT_TRUE(fs::is_regular_file(assets / "LocalSite" / "index.html")) << assets;
    EXPECT_TRUE(fs::is_regular_file(engine::InstalledPath("config/deployment.json")));
    // Both sit under the same root: going up two levels from root/config/deployment.json gives the
    // folder that holds the assets folder.
    EXPECT_EQ(engine::InstalledPath("config/deployment.json").parent_path().parent_path(), assets.parent_path());

    // The checks above are EXPECTs, so a failed one still reaches this restore. If the variable
    // was not set at the start, it is already unset here.
    if (saved) ::setenv("HUB_ASSETS_DIR", saved->c_str(), 1);
}

}  // namespace
