/*
 * Builds the panel of links and routes its presses. A button's closure calls its named SocialLinks
 * operation, which passes a fixed index to OpenLink, and that looks up the address and the log
 * name at the same index. The addresses are copied into the component at building time.
 */
#include "catalogue/links/social_links.h"

#include "catalogue/links/link_button.h"
#include "catalogue/links/open_outside.h"
#include "engine/core/engine.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"

namespace catalogue {
namespace {

constexpr engine::Color kPanelColor{0.10f, 0.11f, 0.16f, 0.92f};
// Thirteen buttons in three columns make five rows, the last with one button. They need 3 * 300 +
// 2 * 20 + 40 padding = 980 of 1000 in width and 5 * 112 + 4 * 16 + 40 = 664 of 680 in height.
constexpr glm::vec2 kCell{300.0f, 112.0f};
constexpr glm::vec2 kSpacing{20.0f, 16.0f};

using Operation = void (SocialLinks::*)();

// Same order as SocialLinkTable(); each button is bound to its own named operation.
constexpr Operation kOperations[kSocialLinkCount] = {
    &SocialLinks::OpenSocialPage1,   &SocialLinks::OpenSocialPage2,   &SocialLinks::OpenSocialPage3,
    &SocialLinks::OpenSocialPage4,   &SocialLinks::OpenWebSite,       &SocialLinks::OpenDocument,
    &SocialLinks::OpenVideoChannel1, &SocialLinks::OpenVideoChannel2, &SocialLinks::OpenVideoChannel3,
    &SocialLinks::OpenVideoChannel4, &SocialLinks::OpenRateApp,       &SocialLinks::OpenOtherApp1,
    &SocialLinks::OpenOtherApp2,
};

}  // namespace

void SocialLinks::OpenLink(int index) {
    // The index is public input to two fixed-size arrays, so it is checked before either is read.
    if (index < 0 || index >= kSocialLinkCount) return;
    OpenOutsideApp(GetEngine(), addresses[index], SocialLinkTable()[index].operation);
}

engine::Object* BuildSocialLinksPanel(engine::Engine& engine, engine::Object* parent, const LinkAddresses& links) {
    engine::Object* panel = engine.CreateObject("SocialLinks", parent);
    panel->AddComponent<engine::UiRect>()->SetSize({kSocialPanelWidth, kSocialPanelHeight});
    panel->AddComponent<engine::UiImage>()->color = kPanelColor;
    auto* grid = panel->AddComponent<engine::GridLayout>();
    grid->cellSize = kCell;
    grid->spacing = kSpacing;
    grid->padding = {20, 20, 20, 20};
    grid->constraint = engine::GridLayout::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->childAlignment = engine::ChildAlignment::UpperCenter;
    engine::Handle<SocialLinks> target = panel->AddComponent<SocialLinks>();
    target->addresses = links.socialPanel;

    for (int i = 0; i < kSocialLinkCount; ++i) {
        const SocialLink& link = SocialLinkTable()[i];
        const Operation operation = kOperations[i];
        // The operation is captured by value and the component through a handle, so the closure
        // does not depend on this function's locals and a press after the component is gone does
        // nothing.
        AddLinkButton(engine, panel, std::string("Button_") + link.operation, link.label, kCell, [target, operation] {
            if (SocialLinks* links = target.Get()) (links->*operation)();
        });
    }
    return panel;
}

}  // namespace catalogue
