// The catalogue: 115 entries, each with its handler suffix, title, profile, kind of link and
// the section of the catalogue screens that lists it, plus the BrowserOpener field and
// handler it belongs to. This one table drives the handlers, the catalogue scenes, the
// deployment keys and the tests. Profiles say what opening an entry does besides the browser.
// Relies on browser_opener.h and the browser's display options.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "catalogue/browser_opener.h"
#include "platform/browser/browser_display_options.h"

namespace catalogue {

enum class Profile { A, B, C, D, E, F };
enum class LinkKind { WebPage, AudioStream, StreamServer, HlsPlaylist, SearchResults, VideoPage };
// The catalogue screens: news and magazines, radio, TV, music search, services.
enum class Section { News, Radio, Tv, MusicSearch, Services };

struct CatalogueEntry {
    const char* suffix;  // "" for the Bing entry
    const char* title;   // the browser's page title
    Profile profile;
    LinkKind link;
    Section section;
    std::string BrowserOpener::*field;
    void (BrowserOpener::*handler)();
};

struct ProfileSteps {
    bool interstitial;
    bool displayURLAsPageTitle;
    bool hidesTopBar;
    bool pinchAndZoomEnabled;
    bool shouldStickToLandscape;
    bool landscapeLeft;  // the screen turns landscape-left after the browser was asked to open
};

std::span<const CatalogueEntry> CatalogueEntries();
const ProfileSteps& StepsOf(Profile profile);
// None when no entry has this suffix.
const CatalogueEntry* FindEntry(std::string_view suffix);

// "pageToOpenTelegrafi", "pageToOpenBing".
std::string FieldName(const CatalogueEntry& entry);
// "OnButtonClickedTelegrafi", "OnButtonClicked".
std::string HandlerName(const CatalogueEntry& entry);
// The title, the profile's flags, nothing else set.
platform::browser::BrowserDisplayOptions DisplayOptionsFor(const CatalogueEntry& entry);
// What the entry's button shows: its title, or its suffix in words when the title is empty;
// when another entry of its section would show the same, followed by the kind of link it
// opens ("Radio Marimanga (server)").
std::string ButtonLabel(const CatalogueEntry& entry);
// The kind of link in the catalogue's language: "faqe", "transmetim", "server", ...
const char* LinkKindWord(LinkKind kind);
const char* ToString(Section section);

}  // namespace catalogue
