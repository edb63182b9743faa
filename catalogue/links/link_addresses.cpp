/*
 * Turns configuration keys into the addresses that the link buttons open. FromConfig reads the
 * values through the caller's lookup, and package identifiers go on through StorePageAddress,
 * which checks both parts before joining them. Failure is shown by an empty string at each stage,
 * so one bad entry leaves its own link empty and the others intact.
 */
#include "catalogue/links/link_addresses.h"

#include "engine/core/log.h"
#include "platform/url_opener/url_opener.h"

namespace catalogue {
namespace {

// Walks the text once; segmentStart means that a letter must come next. So "a.b_1" passes, while
// "a..b", "a.", "1a" and "" fail, the last two dots and the empty text because a segment is still
// awaited. A single segment such as "app" is accepted.
bool IsPackageName(std::string_view id) {
    bool segmentStart = true;
    int segments = 0;
    for (char c : id) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (c == '.') {
            if (segmentStart) return false;
            segmentStart = true;
        } else if (segmentStart) {
            if (!letter) return false;
            segmentStart = false;
            ++segments;
        } else if (!letter && !digit && c != '_') {
            return false;
        }
    }
    return !segmentStart && segments >= 1;
}

// An empty std::function would throw when called, so it counts as a lookup that finds nothing.
std::string Read(const ConfigLookup& lookup, const std::string& key) {
    std::string value = lookup ? lookup(key) : std::string();
    if (value.empty()) engine::Log::Warning("Link address is not configured: " + key);
    return value;
}

}  // namespace

// The order is a contract: SocialLinks' operations pass fixed indices, and kOperations and
// socialPanel are matched to this table by position. Moving a row means changing those too.
const std::array<SocialLink, kSocialLinkCount>& SocialLinkTable() {
    static const std::array<SocialLink, kSocialLinkCount> table{{
        {"OpenSocialPage1", "Na ndiqni 1", "links.makers.socialPage1", false},
        {"OpenSocialPage2", "Na ndiqni 2", "links.makers.socialPage2", false},
        {"OpenSocialPage3", "Na ndiqni 3", "links.makers.socialPage3", false},
        {"OpenSocialPage4", "Na ndiqni 4", "links.makers.socialPage4", false},
        {"OpenWebSite", "Faqja jonë", "links.makers.webSite", false},
        {"OpenDocument", "Dokumenti", "links.makers.document", false},
        {"OpenVideoChannel1", "Kanali video 1", "links.makers.videoChannel1", false},
        {"OpenVideoChannel2", "Kanali video 2", "links.makers.videoChannel2", false},
        {"OpenVideoChannel3", "Kanali video 3", "links.makers.videoChannel3", false},
        {"OpenVideoChannel4", "Kanali video 4", "links.makers.videoChannel4", false},
        {"OpenRateApp", "Vlerëso aplikacionin", kThisAppPackageKey, true},
        {"OpenOtherApp1", "Aplikacioni ynë 1", "links.store.otherApp1", true},
        {"OpenOtherApp2", "Aplikacioni ynë 2", "links.store.otherApp2", true},
    }};
    return table;
}

std::string StorePageAddress(std::string_view storeWebAddress, std::string_view packageId) {
    const std::string store(storeWebAddress);
    // CheckAddress answers with a problem text, empty when it has none. The prefix test on top of
    // it is case-sensitive and admits only the two web schemes.
    if (std::string problem = platform::url_opener::CheckAddress(store);
        !problem.empty() || !(store.starts_with("http://") || store.starts_with("https://"))) {
        engine::Log::Error("Store web address is not valid: " + store);
        return {};
    }
    if (!IsPackageName(packageId)) {
        engine::Log::Error("Store package identifier is not valid: " + std::string(packageId));
        return {};
    }
    // A store address ending in "details" gets "?id=a.b"; one ending in "details?hl=sq" already
    // has a query and gets "&id=a.b".
    const char joiner = store.find('?') == std::string::npos ? '?' : '&';
    return store + joiner + "id=" + std::string(packageId);
}

LinkAddresses LinkAddresses::FromConfig(const ConfigLookup& lookup) {
    LinkAddresses links;
    const std::string store = Read(lookup, kStoreWebAddressKey);
    auto storePage = [&](const char* key) {
        const std::string package = Read(lookup, key);
        // Empty parts stop here, so a missing key gives only the warning from Read and not an
        // error from StorePageAddress as well. The package is read first, so its own absence is
        // reported even when the store address is missing.
        return store.empty() || package.empty() ? std::string() : StorePageAddress(store, package);
    };
    links.kevariStorePage = storePage(kKevariPackageKey);
    links.ruloStorePage = storePage(kRuloPackageKey);
    links.ballGameStorePage = storePage(kBallGamePackageKey);
    for (int i = 0; i < kSocialLinkCount; ++i) {
        const SocialLink& link = SocialLinkTable()[i];
        links.socialPanel[i] = link.storePage ? storePage(link.configKey) : Read(lookup, link.configKey);
    }
    return links;
}

}  // namespace catalogue
