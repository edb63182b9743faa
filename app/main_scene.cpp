/*
 * Builds the start menu from the section table. The scene builder places the orientation and
 * advertising components, then the canvas with its background, header and scrolling list, and
 * fills that list with one heading and grid per category, followed by the link rows. Each button
 * carries its own scene changer component, and a click hands that component the section's start
 * scene. The builder and the path lookup compose object names from the same category key and
 * section name, so a change to the naming has to be made in both.
 */
#include "app/main_scene.h"

#include <algorithm>
#include <functional>

#include "app/deployment_config.h"
#include "app/hub_sections.h"
#include "app/lade_bilder.h"
#include "app/menu_widgets.h"
#include "app/orientation_starters.h"
#include "app/scene_changers.h"
#include "ads/ads_deployment.h"
#include "ads/banner_clearance.h"
#include "ads/monetizer.h"
#include "catalogue/links/share_and_store_buttons.h"
#include "catalogue/links/social_links.h"
#include "engine/core/engine.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/vertical_layout.h"

namespace app {
namespace {

// The order of the categories down the menu. A category missing here gets no heading and no
// buttons, even if the section table has rows for it.
constexpr SectionCategory kCategories[] = {SectionCategory::Catalogue, SectionCategory::Music, SectionCategory::Game};
constexpr int kColumns = 3;
constexpr glm::vec2 kCell{320.0f, 140.0f};
constexpr glm::vec2 kCellSpacing{24.0f, 20.0f};
constexpr float kHeaderHeight = 260.0f;
constexpr float kHeadingHeight = 64.0f;
constexpr float kHeadingInset = 16.0f;
constexpr engine::Color kHeadingBacking{0.07f, 0.08f, 0.12f, 0.82f};

// The part of the object names that stands for a category, kept apart from the displayed label so
// that rewording a label leaves button paths unchanged. Game maps to the plural "Games".
const char* CategoryKey(SectionCategory c) {
    switch (c) {
        case SectionCategory::Catalogue: return "Catalogue";
        case SectionCategory::Music: return "Music";
        case SectionCategory::Game: return "Games";
    }
    return "";
}

engine::Color CategoryColor(SectionCategory c) {
    switch (c) {
        case SectionCategory::Catalogue: return {0.12f, 0.38f, 0.70f, 1.0f};
        case SectionCategory::Music: return {0.50f, 0.22f, 0.62f, 1.0f};
        case SectionCategory::Game: return {0.13f, 0.52f, 0.30f, 1.0f};
    }
    return widgets::kWhite;
}

// Puts the section's changer on the button and returns the click action that uses it.
std::function<void()> ChangerFor(engine::Object& button, const HubSection& s) {
    // The click action outlives this call, so it captures its own copy of the name.
    const std::string scene = s.startScene;
    switch (s.changer) {
        case SceneChangerKind::HyrjaMeRekllam: {
            // The action holds a handle and tests it on each click, so a click does nothing once
            // the component is gone. The other cases follow the same pattern with their own
            // changer type.
            engine::Handle<HyrjaMeRekllam> c = button.AddComponent<HyrjaMeRekllam>();
            return [c, scene] { if (c) c->ChangeScene(scene); };
        }
        case SceneChangerKind::StartIlahi: {
            engine::Handle<StartIlahi> c = button.AddComponent<StartIlahi>();
            return [c, scene] { if (c) c->ChangeScene(scene); };
        }
        case SceneChangerKind::StartRadio: {
            engine::Handle<StartRadio> c = button.AddComponent<StartRadio>();
            return [c, scene] { if (c) c->ChangeScene(scene); };
        }
        case SceneChangerKind::StartLandscape: {
            engine::Handle<StartLandscape> c = button.AddComponent<StartLandscape>();
            return [c, scene] { if (c) c->ChangeScene(scene); };
        }
        case SceneChangerKind::RotationLandscape: {
            engine::Handle<RotationLandscape> c = button.AddComponent<RotationLandscape>();
            return [c, scene] { if (c) c->ChangeScene(scene); };
        }
    }
    return {};
}

// Adds a heading and a grid to the list, walking the section table twice: once to count the
// category's sections, since the grid's height depends on that, and once to create the buttons in
// table order.
void AddCategory(engine::Engine& e, engine::Object* content, SectionCategory category) {
    int count = 0;
    for (const HubSection& s : HubSections()) count += s.category == category ? 1 : 0;
    // Without sections there is no heading either, and the row formula below would give a negative
    // spacing for zero rows.
    if (count == 0) return;

    // A dark band behind the heading keeps it readable over any background picture, and over
    // the plain white one left when the picture fails.
    engine::UiRect& band = engine::AddPanel(e, std::string("Heading_") + CategoryKey(category), content, kHeadingBacking);
    band.SetSize({0.0f, kHeadingHeight});
    // The label stretches over the band and is then made 32 narrower, which leaves the inset of 16
    // on each side.
    engine::RectOf(engine::AddText(e, "Label", &band.GetObject(), CategoryLabel(category),
                                   {.fontSize = 48.0f, .color = widgets::kMutedText,
                                    .alignment = engine::TextAlign::MiddleLeft, .bold = true}))
        .Stretch()
        .SetSize({-2.0f * kHeadingInset, 0.0f});

    engine::UiRect& gridRect = engine::AddRect(e, std::string("Grid_") + CategoryKey(category), content);
    // Rounds up to whole rows: the 11 games need (11 + 2) / 3 = 4 rows, so their grid is 4 * 140 +
    // 3 * 20 = 620 high.
    const int rows = (count + kColumns - 1) / kColumns;
    // The list stacks children by their own height, so the grid is given its rows' height.
    gridRect.SetSize({0.0f, static_cast<float>(rows) * kCell.y + static_cast<float>(rows - 1) * kCellSpacing.y});
    auto* grid = gridRect.GetObject().AddComponent<engine::GridLayout>();
    grid->cellSize = kCell;
    grid->spacing = kCellSpacing;
    grid->constraint = engine::GridLayout::Constraint::FixedColumnCount;
    grid->constraintCount = kColumns;
    grid->childAlignment = engine::ChildAlignment::UpperCenter;

    for (const HubSection& s : HubSections()) {
        if (s.category != category) continue;
        // The button is created without a click action, because its changer has to be attached to
        // the button's object, which exists only after this call. The listener is added right
        // after.
        engine::UiRect& rect = widgets::AddButton(e, std::string("Button_") + s.name, &gridRect.GetObject(), s.label,
                                                  CategoryColor(category), {});
        auto* ui = rect.GetObject().GetComponent<engine::UiButton>();
        ui->onClick.AddListener(ChangerFor(rect.GetObject(), s));
    }
}

}  // namespace

// Must match the names given in AddCategory and BuildMainScene. The section "sudoku", for example,
// gives "Canvas/Menu/Content/Grid_Games/Button_sudoku".
std::string MenuButtonPath(const HubSection& section) {
    return std::string("Canvas/Menu/Content/Grid_") + CategoryKey(section.category) + "/Button_" + section.name;
}

void BuildMainScene(engine::Engine& e) {
    // Every scene reachable after a landscape one comes back upright here.
    e.CreateObject("Screen")->AddComponent<RotationPortrait>();
    // The first controller to start stays for the run; the copies of later visits go away.
    ads::AddAdsController(e);
    // The banner shows while the menu is up, on every visit.
    e.CreateObject("Monetizer")->AddComponent<ads::Monetizer>();

    // The canvas brings a camera and must come before the background, which looks for one to place
    // its picture and would otherwise create its own.
    engine::Object* canvas = engine::AddCanvasWithCamera(e, widgets::kBackground);
    AddRemoteBackground(e);

    engine::UiRect& header = engine::AddPanel(e, "Header", canvas, widgets::kFlagRed);
    // Anchored to the canvas's top edge with its pivot there too, so the header spans the full
    // width and hangs 260 down.
    header.SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1.0f}).SetSize({0.0f, kHeaderHeight});
    engine::RectOf(
        engine::AddText(e, "Title", &header.GetObject(), "Argëtim Shqip", {.fontSize = 110.0f, .bold = true}))
        .SetAnchors({0, 0.4f}, {1, 1})
        .SetSize({0, 0});
    engine::RectOf(engine::AddText(e, "Subtitle", &header.GetObject(), "Lajme, radio, TV, muzikë dhe lojëra",
                                   {.fontSize = 46.0f}))
        .SetAnchors({0, 0.08f}, {1, 0.4f})
        .SetSize({0, 0});

    engine::UiRect& menu = engine::AddRect(e, "Menu", canvas);
    // Stretched over the canvas, then 260 shorter and moved down by half of that. The top edge
    // thus drops to the header's lower edge while the bottom edge stays where it was.
    menu.Stretch().SetSize({0.0f, -kHeaderHeight}).SetPosition({0.0f, -kHeaderHeight / 2.0f});
    // The list ends above the banner drawn over the bottom of the menu.
    ads::KeepClearOfBanner(menu);
    engine::Object* content = &engine::AddScrollList(e, menu, 12.0f, {40, 40, 16, 40}).GetObject();

    for (SectionCategory category : kCategories) AddCategory(e, content, category);

    // The ways out of the app: share, the games' own apps, the makers' pages.
    const auto* config = e.GetSubsystem<DeploymentConfig>();
    // The lookup gives an empty address for every key when there is no deployment configuration,
    // so the rows below are built either way.
    const catalogue::LinkAddresses links = catalogue::LinkAddresses::FromConfig(
        [config](const std::string& key) { return config ? config->GetString(key) : std::string(); });
    catalogue::BuildShareAndStoreButtons(e, content, links);
    catalogue::BuildSocialLinksPanel(e, content, links);
}

}  // namespace app
