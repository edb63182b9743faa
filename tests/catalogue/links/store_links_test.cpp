// Store page addresses, the addresses read from the deployment configuration, and the buttons
// that open them outside the app: the thirteen of the social-links panel clicked on screen,
// and the store-link targets. Headless runs only record what they open.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "catalogue/links/link_addresses.h"
#include "catalogue/links/share_and_store_buttons.h"
#include "catalogue/links/social_links.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "platform/url_opener/url_opener.h"
#include "tests/support/engine_harness.h"

namespace {

using namespace catalogue;

TEST(StorePageAddressTest, BuildsTheStoreAddressWithThePackageUnderId) {
    struct Case {
        const char* store;
        const char* package;
        const char* expected;  // "" when refused
    };
    // The id is joined with "?" or, when the address already has a query as in "?hl=sq", with "&".
    // Package names are refused when empty, when a part between dots is empty or starts with a
    // digit, or when they hold a character such as "&" that would add a parameter. A single part
    // like "app" is accepted; the market and file schemes are not.
    const Case cases[] = {
        {"https://store.example/apps/details", "com.example.kevari", "https://store.example/apps/details?id=com.example.kevari"},
        {"https://store.example/apps/details?hl=sq", "com.example.a_b2", "https://store.example/apps/details?hl=sq&id=com.example.a_b2"},
        {"https://store.example/apps", "app", "https://store.example/apps?id=app"},
        {"https://store.example/apps", "com.example.x&id=evil", ""},
        {"https://store.example/apps", "com..example", ""},
        {"https://store.example/apps", "com.1example", ""},
        {"https://store.example/apps", ".com.example", ""},
        {"https://store.example/apps", "", ""},
        {"market://details", "com.example.x", ""},
        {"file:///store", "com.example.x", ""},
    };
    engine::LogCapture log;
    for (const Case& c : cases) {
        EXPECT_EQ(StorePageAddress(c.store, c.package), c.expected) << c.store << " + " << c.package;
    }
    EXPECT_TRUE(log.Contains("Store package identifier is not valid: com..example", engine::LogLevel::Error));
}

// Turns nested objects into dotted keys: {"links": {"store": {"webAddress": "x"}}} becomes
// "links.store.webAddress" with the value x. Numbers, booleans and arrays are left out.
std::map<std::string, std::string> FlattenStrings(const nlohmann::json& node, const std::string& prefix = "") {
    std::map<std::string, std::string> out;
    for (auto it = node.begin(); it != node.end(); ++it) {
        const std::string key = prefix.empty() ? it.key() : prefix + "." + it.key();
        if (it->is_object()) out.merge(FlattenStrings(*it, key));
        if (it->is_string()) out[key] = it->get<std::string>();
    }
    return out;
}

TEST(LinkAddressesTest, ShippedConfigurationGivesEveryButtonAnOpenableAddress) {
    const char* source = std::getenv("HUB_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::ifstream file(std::filesystem::path(source) / "config" / "deployment.json");
    const auto values = FlattenStrings(nlohmann::json::parse(file));
    engine::LogCapture log;
    // A key that is not in the file yields an empty string, which FromConfig logs as not
    // configured. The log counts below therefore reveal a key missing from the shipped file.
    const LinkAddresses links = LinkAddresses::FromConfig([&](const std::string& key) {
        auto found = values.find(key);
        return found == values.end() ? std::string() : found->second;
    });
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0u);
    std::vector<std::string> all = {links.kevariStorePage, links.ruloStorePage, links.ballGameStorePage};
    all.insert(all.end(), links.socialPanel.begin(), links.socialPanel.end());
    for (const std::string& address : all) {
        // An empty result means the address is accepted, so a failure prints what CheckAddress
        // returned together with the address.
        EXPECT_EQ(platform::url_opener::CheckAddress(address), "") << address;
    }
    // Entry 10 of the panel is this app's own store page. It is built from two configured values
    // instead of being read as a complete address.
    EXPECT_EQ(links.socialPanel[10], StorePageAddress(values.at(kStoreWebAddressKey), values.at(kThisAppPackageKey)));
}

TEST(LinkAddressesTest, MissingKeysAreLoggedAndLeaveTheirAddressEmpty) {
    engine::LogCapture log;
    // Just one key has a value, which shows that the missing ones do not keep it from arriving at
    // its place, index 4.
    const LinkAddresses links = LinkAddresses::FromConfig([](const std::string& key) {
        return key == "links.makers.webSite" ? std::string("https://makers.example/") : std::string();
    });
    EXPECT_EQ(links.socialPanel[4], "https://makers.example/");
    EXPECT_EQ(links.kevariStorePage, "");
    EXPECT_TRUE(log.Has("Link address is not configured: links.store.webAddress", engine::LogLevel::Warning));
    EXPECT_TRUE(log.Has("Link address is not configured: links.makers.videoChannel4", engine::LogLevel::Warning));
}

// Every address is different, so a button wired to its neighbour's address is caught.
LinkAddresses NumberedAddresses() {
    LinkAddresses links;
    for (int i = 0; i < kSocialLinkCount; ++i) links.socialPanel[i] = "https://links.example/" + std::to_string(i);
    links.kevariStorePage = "https://store.example/apps?id=com.example.kevari";
    links.ruloStorePage = "https://store.example/apps?id=com.example.rulo";
    links.ballGameStorePage = "https://store.example/apps?id=com.example.ballgame";
    return links;
}

// The "url" lines of the trace, from `from` on.
std::vector<std::string> UrlLines(const engine::Trace& trace, size_t from = 0) {
    std::vector<std::string> lines;
    for (size_t i = from; i < trace.Entries().size(); ++i) {
        // Clicks and scene changes write to the same trace; the channel picks out the openings.
        if (trace.Entries()[i].channel == "url") lines.push_back(trace.Entries()[i].text);
    }
    return lines;
}

// The whole line is matched, including the remark that nothing was launched, so these tests also
// fail if a headless run starts a real browser.
std::string Recorded(const std::string& address) { return "open " + address + " (recorded, not launched: headless run)"; }

TEST(SocialLinksPanelTest, EachOfTheThirteenButtonsOpensItsAddressWhenClicked) {
    testsupport::EngineHarness harness;
    const LinkAddresses links = NumberedAddresses();
    harness.Boot("Menu", [&](engine::Engine& e) {
        engine::Object* canvas = e.CreateObject("Canvas");
        canvas->AddComponent<engine::UiRect>();
        canvas->AddComponent<engine::Canvas>();
        BuildSocialLinksPanel(e, canvas, links);
    });
    harness.Run(1);  // lays the panel out

    std::vector<std::string> expected;
    for (int i = 0; i < kSocialLinkCount; ++i) {
        // The object name of each button comes from the operation in the table, so renaming an
        // operation changes the path as well.
        const std::string path = std::string("Canvas/SocialLinks/Button_") + SocialLinkTable()[i].operation;
        engine::Object* button = harness.Engine().FindByPath(path);
        ASSERT_NE(button, nullptr) << path;
        // The click goes to the middle of the button on screen instead of calling its handler, so
        // a button that is covered, misplaced or not connected fails too.
        harness.Click(button->GetComponent<engine::UiRect>()->ScreenRect().Center());
        harness.Run(2);
        expected.push_back(Recorded(links.socialPanel[i]));
    }
    // Compared once after all clicks, which also catches an address opened twice or in the wrong
    // order.
    EXPECT_EQ(UrlLines(harness.Engine().trace), expected);
}

TEST(StoreLinksTest, ShareAndStoreButtonsOpenTheirPagesAndAnEmptyAddressOpensNothing) {
    testsupport::EngineHarness harness;
    LinkAddresses links = NumberedAddresses();
    links.ruloStorePage.clear();  // nothing configured
    harness.Boot("Menu", [&](engine::Engine& e) {
        engine::Object* canvas = e.CreateObject("Canvas");
        canvas->AddComponent<engine::UiRect>();
        canvas->AddComponent<engine::Canvas>();
        BuildShareAndStoreButtons(e, canvas, links);
    });
    harness.Run(1);
    // Start index for the searches at the end, so that the scene entries written by Boot itself
    // are not taken for a result of the clicks.
    const int afterBoot = static_cast<int>(harness.Engine().trace.Entries().size());
    for (const char* name : {"Button_Share", "Button_Kevari", "Button_Rulo", "Button_BallGame"}) {
        engine::Object* button = harness.Engine().FindByPath(std::string("Canvas/ShareAndStore/") + name);
        ASSERT_NE(button, nullptr) << name;
        harness.Click(button->GetComponent<engine::UiRect>()->ScreenRect().Center());
        harness.Run(2);
    }

    // Four clicks, two openings: Share writes its log line and opens no address, and Rulo has an
    // empty one. The remaining two appear in the order clicked.
    EXPECT_EQ(UrlLines(harness.Engine().trace),
              (std::vector<std::string>{Recorded(links.kevariStorePage), Recorded(links.ballGameStorePage)}));
    EXPECT_TRUE(harness.Log().Has("Share Button Pressed", engine::LogLevel::Info));
    EXPECT_TRUE(harness.Log().Has("No address configured for UrlOpen.OpenRulo, nothing opened", engine::LogLevel::Warning));
    // Nothing else happens on the way out: no scene change, no orientation change.
    EXPECT_LT(harness.Engine().trace.Find("scene: ", afterBoot), 0);
    EXPECT_LT(harness.Engine().trace.Find("screen: ", afterBoot), 0);
}

}  // namespace
