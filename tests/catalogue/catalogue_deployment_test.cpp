// Reading the catalogue's and the ads' keys from the deployment configuration: the shipped
// file is complete, and a partial or malformed one is reported and falls back to defaults.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "ads/ads_deployment.h"
#include "app/deployment_config.h"
#include "catalogue/catalogue_deployment.h"
#include "engine/core/log.h"

namespace {

TEST(CatalogueDeploymentTest, ShippedFileHasEveryAddressAndAdKey) {
    // The result is null when the variable is not set, and building a path from null is undefined,
    // hence the fatal check.
    const char* source = std::getenv("HUB_SOURCE_DIR");
    ASSERT_NE(source, nullptr) << "HUB_SOURCE_DIR names the source tree (CTest sets it)";
    // Created before the file is loaded, so that messages from loading and from both readers are
    // counted.
    engine::LogCapture log;
    const auto config = app::DeploymentConfig::Load(std::filesystem::path(source) / "config" / "deployment.json");
    const auto d = catalogue::ReadCatalogueDeployment(config);
    const auto a = ads::ReadAdsDeployment(config);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    // Address i belongs to table entry i. The size is checked first because the loop indexes both
    // lists together.
    ASSERT_EQ(d.addresses.size(), 115u);
    const auto entries = catalogue::CatalogueEntries();
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(catalogue::FieldName(entries[i]));
        const std::string& url = d.addresses[i];
        EXPECT_TRUE(url.starts_with("http://") || url.starts_with("https://"));
        // Three kinds of link have an address form that can be recognised; for the others the
        // scheme check above has to do.
        switch (entries[i].link) {
            case catalogue::LinkKind::AudioStream: EXPECT_TRUE(url.ends_with("/;stream.mp3")); break;
            case catalogue::LinkKind::HlsPlaylist: EXPECT_TRUE(url.ends_with(".m3u8")); break;
            case catalogue::LinkKind::SearchResults: EXPECT_NE(url.find("?q="), std::string::npos); break;
            default: break;
        }
    }
    EXPECT_FALSE(a.Android_Admob_Banner_ID.empty());
    EXPECT_TRUE(a.showInterstitial);
}

TEST(CatalogueDeploymentTest, PartialFileNamesTheMissingKeyAndKeepsTheRest) {
    engine::LogCapture log;
    // Two faults are mixed on purpose: the number 7 and the text "yes" have the wrong type and
    // give warnings, while keys left out give errors.
    const auto config = app::DeploymentConfig::Parse(
        R"({"catalogue": {"pageToOpenTelegrafi": "https://t.test/", "pageToOpenBing": 7},
            "ads": {"showBanner": "yes", "showInterstitial": true}})",
        "partial.json");
    const auto d = catalogue::ReadCatalogueDeployment(config);
    const auto a = ads::ReadAdsDeployment(config);
    // FindEntry points into the table, so subtracting the start of the table gives the entry's
    // index, which is also the index of its address.
    EXPECT_EQ(d.addresses[static_cast<size_t>(catalogue::FindEntry("Telegrafi") - catalogue::CatalogueEntries().data())],
              "https://t.test/");
    EXPECT_EQ(d.addresses[static_cast<size_t>(catalogue::FindEntry("") - catalogue::CatalogueEntries().data())], "");
    EXPECT_TRUE(log.Contains("'catalogue.pageToOpenBotaSot'", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("'catalogue.pageToOpenBing'", engine::LogLevel::Warning));
    EXPECT_TRUE(log.Contains("'ads.showBanner'", engine::LogLevel::Warning));
    EXPECT_TRUE(log.Contains("'ads.Android_Admob_Banner_ID'", engine::LogLevel::Error));
    EXPECT_FALSE(a.showBanner);
    EXPECT_TRUE(a.showInterstitial);
}

TEST(CatalogueDeploymentTest, MalformedFileIsOneErrorAndAllDefaults) {
    engine::LogCapture log;
    const auto config = app::DeploymentConfig::Parse(R"({"catalogue": {"pageToOpenTelegrafi": )", "broken.json");
    const auto d = catalogue::ReadCatalogueDeployment(config);
    const auto a = ads::ReadAdsDeployment(config);
    // One error in all: the parse failure is reported once and not repeated for each key that then
    // cannot be read, unlike the partial file above.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("broken.json", engine::LogLevel::Error));
    // The list keeps its full length even without a usable file, so indexing by entry stays valid
    // and finds empty addresses.
    EXPECT_EQ(d.addresses.size(), 115u);
    for (const std::string& url : d.addresses) EXPECT_EQ(url, "");
    EXPECT_FALSE(a.showBanner);
    EXPECT_FALSE(a.showInterstitial);
}

}  // namespace
