#include "catalogue/links/social_links.h"

#include "catalogue/links/open_outside.h"
#include "engine/core/engine.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"

namespace catalogue {
namespace {

constexpr engine::Color kPanelColor{0.10f, 0.11f, 0.16f, 0.92f};
constexpr engine::Color kButtonColor{0.80f, 0.07f, 0.10f, 1.0f};  // the flag's red
constexpr engine::Color kLabelColor{1.0f, 1.0f, 1.0f, 1.0f};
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
        engine::Object* button = engine.CreateObject(std::string("Button_") + link.operation, panel);
        button->AddComponent<engine::UiRect>()->SetSize(kCell);
        button->AddComponent<engine::UiImage>()->color = kButtonColor;
        const Operation operation = kOperations[i];
        button->AddComponent<engine::UiButton>()->onClick.AddListener([target, operation] {
            if (SocialLinks* links = target.Get()) (links->*operation)();
        });
        engine::Object* label = engine.CreateObject("Label", button);
        label->AddComponent<engine::UiRect>()->Stretch().SetSize({-16.0f, -8.0f});
        auto* text = label->AddComponent<engine::UiText>();
        text->text = link.label;
        text->fontSize = 36.0f;
        text->color = kLabelColor;
        text->bold = true;
    }
    return panel;
}

}  // namespace catalogue
