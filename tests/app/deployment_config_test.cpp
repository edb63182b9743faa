// Reading the deployment configuration: typed values by dotted key, defaults, and log lines
// that name a bad key or a bad file.
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "app/deployment_config.h"
#include "engine/core/log.h"
#include "tests/support/temp_dir.h"

namespace {

using app::DeploymentConfig;

// Feeds text to Parse and files to Load, then reads the values back through the typed getters
// while an engine::LogCapture collects what was logged. An absent key gives the caller's default
// silently; a value of the wrong type gives it too, but with a warning naming the key and the
// source. A capture is opened before the calls it has to observe.
TEST(DeploymentConfigTest, ReadsTypedValuesAndFallsBack) {
    engine::LogCapture log;
    const auto config = DeploymentConfig::Parse(R"({
        // comments are allowed
        "ads": {"fill": 0.5, "retries": 2, "enabled": true, "units": ["a", "b"]},
        "app": {"backgroundPictureUrl": "https://example.org/bg.png"}
    })", "test.json");
    EXPECT_EQ(config.GetString("app.backgroundPictureUrl"), "https://example.org/bg.png");
    EXPECT_DOUBLE_EQ(config.GetNumber("ads.fill"), 0.5);
    EXPECT_DOUBLE_EQ(config.GetNumber("ads.retries"), 2.0);
    EXPECT_EQ(config.GetInt("ads.retries"), 2);
    EXPECT_TRUE(config.GetBool("ads.enabled"));
    EXPECT_EQ(config.GetStringList("ads.units"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(config.GetString("app.missing", "dflt"), "dflt");
    // The path runs on past a string value, which has nothing below it. That counts as an absent
    // key, not a wrong type, so 7 comes back with no warning.
    EXPECT_EQ(config.GetInt("app.backgroundPictureUrl.deeper", 7), 7);
    EXPECT_TRUE(log.Entries().empty()) << "absent keys are not an error";
}

TEST(DeploymentConfigTest, WrongTypeIsLoggedWithTheKeyAndGivesTheDefault) {
    const auto config = DeploymentConfig::Parse(R"({"ads": {"fill": "lots", "retries": 1.5, "units": ["a", 3]}})", "c.json");
    struct Case {
        // Held back as a callable so the read happens inside the capture opened for its own case.
        std::function<bool()> readsDefault;
        const char* message;
    };
    // Near misses are refused, not converted: 1.5 gives the default 3, neither 1 nor 2, and one
    // number among the strings rejects the whole list, "a" included.
    const Case cases[] = {
        {[&] { return config.GetNumber("ads.fill", 1.0) == 1.0; }, "'ads.fill' should be a number"},
        {[&] { return config.GetInt("ads.retries", 3) == 3; }, "'ads.retries' should be a whole number"},
        {[&] { return config.GetStringList("ads.units").empty(); }, "'ads.units' should be a list of strings"},
        {[&] { return config.GetBool("ads.fill", true); }, "'ads.fill' should be true or false"},
        {[&] { return config.GetString("ads.retries", "x") == "x"; }, "'ads.retries' should be a string"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so a line logged by an earlier one can't satisfy this
        // check.
        engine::LogCapture log;
        EXPECT_TRUE(c.readsDefault()) << c.message;
        EXPECT_TRUE(log.Contains(c.message, engine::LogLevel::Warning)) << c.message;
        EXPECT_TRUE(log.Contains("c.json")) << c.message;
    }
}

TEST(DeploymentConfigTest, BadFilesLeaveAnEmptyConfiguration) {
    testsupport::TempDir dir;
    struct Case {
        const char* content;  // null: no file at all
        const char* message;
    };
    const Case cases[] = {
        {nullptr, "couldn't be read"},
        {"{\"app\": ", "is not valid JSON"},
        {"[1, 2]", "is not a JSON object"},
    };
    for (const Case& c : cases) {
        const auto file = dir / "deployment.json";
        std::filesystem::remove(file);
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before Load reads it.
        if (c.content) std::ofstream(file) << c.content;
        engine::LogCapture log;
        const auto config = DeploymentConfig::Load(file);
        EXPECT_TRUE(log.Contains(c.message)) << c.message;
        EXPECT_EQ(config.GetString("app.backgroundPictureUrl", "none"), "none");
    }
}

TEST(DeploymentConfigTest, ShippedFileParsesCleanly) {
    engine::LogCapture log;
    const auto config = DeploymentConfig::Load(DeploymentConfig::DefaultFile());
    EXPECT_FALSE(config.Origin().empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
