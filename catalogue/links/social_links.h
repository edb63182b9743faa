// The social-links panel: thirteen buttons, each opening one fixed address outside the app
// (the makers' four social pages, web site and a document on it, four video channels, this
// app's store page for rating, two other apps' store pages). SocialLinks holds the addresses
// and one operation per button; BuildSocialLinksPanel makes the panel as UI objects so any
// menu can place it. Relies on the engine's UI toolkit and catalogue/links/open_outside.h.
#pragma once

#include <array>
#include <string>

#include "catalogue/links/link_addresses.h"
#include "engine/core/component.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace catalogue {

class SocialLinks : public engine::Component {
public:
    // In SocialLinkTable() order.
    std::array<std::string, kSocialLinkCount> addresses;

    void OpenSocialPage1() { OpenLink(0); }
    void OpenSocialPage2() { OpenLink(1); }
    void OpenSocialPage3() { OpenLink(2); }
    void OpenSocialPage4() { OpenLink(3); }
    void OpenWebSite() { OpenLink(4); }
    void OpenDocument() { OpenLink(5); }
    void OpenVideoChannel1() { OpenLink(6); }
    void OpenVideoChannel2() { OpenLink(7); }
    void OpenVideoChannel3() { OpenLink(8); }
    void OpenVideoChannel4() { OpenLink(9); }
    void OpenRateApp() { OpenLink(10); }
    void OpenOtherApp1() { OpenLink(11); }
    void OpenOtherApp2() { OpenLink(12); }

    // The operation of link `index` (0 .. 12); out of range does nothing.
    void OpenLink(int index);
};

// Reference pixels of the panel BuildSocialLinksPanel makes (three columns, five rows).
inline constexpr float kSocialPanelWidth = 1000.0f;
inline constexpr float kSocialPanelHeight = 680.0f;

// Makes "SocialLinks" under `parent` (a UI object): a SocialLinks holding `links.socialPanel`,
// a grid of thirteen buttons "Button_<operation>" with a "Label" text each, in table order.
// Its rectangle is centred in the parent and kSocialPanelWidth x kSocialPanelHeight; the
// caller may move it.
engine::Object* BuildSocialLinksPanel(engine::Engine& engine, engine::Object* parent, const LinkAddresses& links);

}  // namespace catalogue
