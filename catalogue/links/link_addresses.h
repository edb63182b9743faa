// Where the store links, the makers' pages and the social-links panel lead: the deployment
// configuration's keys for them, store page addresses built from a package identifier, and
// the panel's thirteen links in panel order. The configuration is read through a lookup the
// caller supplies (the app passes its deployment configuration), so this module needs no app
// code. Relies on platform/url_opener for the address check.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace catalogue {

// Keys of the deployment configuration.
inline constexpr const char* kStoreWebAddressKey = "links.store.webAddress";
inline constexpr const char* kThisAppPackageKey = "links.store.thisApp";
inline constexpr const char* kKevariPackageKey = "links.store.kevari";
inline constexpr const char* kRuloPackageKey = "links.store.rulo";
inline constexpr const char* kBallGamePackageKey = "links.store.ballGame";

inline constexpr int kSocialLinkCount = 13;

// One button of the social-links panel.
struct SocialLink {
    const char* operation;  // the SocialLinks operation and the button's name "Button_<operation>"
    const char* label;      // the button's text
    const char* configKey;  // an address, or a package identifier when `storePage`
    bool storePage;
};

// The panel's links in panel order: four social pages, the web site, a document on it, four
// video channels, this app's store page (for rating) and two other apps' store pages.
const std::array<SocialLink, kSocialLinkCount>& SocialLinkTable();

// The store's web address for the app `packageId`: `storeWebAddress` with "id=<packageId>" as
// a query. "" (and a logged error naming the bad part) when the store address is not a web
// address or the identifier is not a package name (dot-separated names of letters, digits and
// underscores, each starting with a letter).
std::string StorePageAddress(std::string_view storeWebAddress, std::string_view packageId);

// A configuration value by key; "" when the key is absent.
using ConfigLookup = std::function<std::string(const std::string& key)>;

struct LinkAddresses {
    std::string kevariStorePage;    // the bird game's separate app
    std::string ruloStorePage;      // the obstacle-dodging game's separate app
    std::string ballGameStorePage;  // the ball game's separate app
    std::array<std::string, kSocialLinkCount> socialPanel;  // in SocialLinkTable() order

    // Reads every address; a missing key is logged as a warning naming it and leaves that
    // address empty (its button then only logs that nothing is configured).
    static LinkAddresses FromConfig(const ConfigLookup& lookup);
};

}  // namespace catalogue
