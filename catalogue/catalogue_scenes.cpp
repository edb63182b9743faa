/*
 * Builds a catalogue screen for one section of the entry table: a header band, a back button and a
 * scrolling list of button rows. The scene's components are created and configured first, and
 * their handles then go into the row callbacks, which look the component up again at each click.
 * The registration functions at the end tie each section to its scene name, while the screen
 * component applies the orientation on its first frame and watches the back key on later ones.
 */
#include "catalogue/catalogue_scenes.h"

#include <functional>

#include "ads/banner_clearance.h"
#include "ads/monetizer.h"
#include "catalogue/browser_opener.h"
#include "catalogue/catalogue_deployment.h"
#include "catalogue/local_file_opener.h"
#include "engine/core/engine.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/vertical_layout.h"
#include "platform/browser/in_app_browser.h"

namespace catalogue {

namespace {

constexpr engine::Color kBackground{0.07f, 0.08f, 0.12f, 1.0f};
constexpr engine::Color kHeader{0.80f, 0.07f, 0.10f, 1.0f};
constexpr engine::Color kRow{0.16f, 0.18f, 0.25f, 1.0f};
constexpr engine::Color kExtraRow{0.22f, 0.16f, 0.30f, 1.0f};
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kHeaderHeight = 200.0f;
constexpr float kRowHeight = 130.0f;
constexpr engine::TextStyle kLabel{.fontSize = 48.0f, .color = kWhite, .bold = true};
constexpr glm::vec2 kLabelInset{40.0f, 10.0f};

// A button row of the list.
engine::UiRect& AddRow(engine::Engine& e, const std::string& name, engine::Object* parent, const std::string& label,
                       engine::Color color, std::function<void()> onClick) {
    // Entry rows, local players and the cache button are all made here, so height and label style
    // stay uniform and only the colour is left to the caller.
    return engine::AddButton(e, name, parent, label, color, std::move(onClick), kLabel, kLabelInset)
        .SetSize({0.0f, kRowHeight});
}

// An empty suffix would leave a bare "Button_", so a fixed word stands in for it. ButtonPath uses
// this function too, which keeps the path and the object built in the scene in step: suffix
// "Telegrafi" gives "Button_Telegrafi" in both.
std::string ButtonName(const CatalogueEntry& entry) {
    return std::string("Button_") + (*entry.suffix ? entry.suffix : "Bing");
}

// The extra buttons of the radio and services screens, bound to the scene's LocalFileOpener.
void AddLocalButtons(engine::Engine& e, engine::Object* content, Section section, engine::Handle<LocalFileOpener> local) {
    using Op = void (LocalFileOpener::*)();
    // A member function pointer lets the table name a handler without an object; the object is
    // supplied at click time.
    struct Extra {
        Section section;
        const char* name;
        const char* label;
        Op op;
    };
    // Matching rows are added in this order, below the section's catalogue entries.
    static const Extra kExtras[] = {
        {Section::Radio, "Button_HTML", "Radio Kosova2 (lojtës)", &LocalFileOpener::OnHTMLClicked},
        {Section::Radio, "Button_HTML2", "Radio Alba (lojtës 1)", &LocalFileOpener::OnHTMLClicked2},
        {Section::Radio, "Button_HTML3", "Radio Alba (lojtës 2)", &LocalFileOpener::OnHTMLClicked3},
        {Section::Radio, "Button_HTML4", "Radio Alba (lojtës 3)", &LocalFileOpener::OnHTMLClicked4},
        {Section::Services, "Button_LocalFile", "Faqja jonë", &LocalFileOpener::OnButtonClicked},
    };
    for (const Extra& extra : kExtras) {
        // News, TV and music search match no row of the table, so for them the whole call adds
        // nothing.
        if (extra.section != section) continue;
        // Handle and member pointer are captured by value, so the callback holds no reference to
        // this function's locals. When the handle yields null, the click does nothing.
        AddRow(e, extra.name, content, extra.label, kExtraRow, [local, op = extra.op] {
            if (LocalFileOpener* opener = local.Get()) (opener->*op)();
        });
    }
}

}  // namespace

const char* SceneName(Section section) {
    switch (section) {
        case Section::News: return "NewsScene";
        case Section::Radio: return "RadioScene";
        case Section::Tv: return "TvScene";
        case Section::MusicSearch: return "MusicSearchScene";
        case Section::Services: return "ServicesScene";
    }
    // Reached only by a value outside the enum, since every section returns above.
    return "";
}

const char* SectionTitle(Section section) {
    switch (section) {
        case Section::News: return "Lajme dhe revista";
        case Section::Radio: return "Radio";
        case Section::Tv: return "TV live";
        case Section::MusicSearch: return "Kërko muzikë";
        case Section::Services: return "Shërbime";
    }
    return "";
}

std::string ButtonPath(const CatalogueEntry& entry) { return "Canvas/List/Content/" + ButtonName(entry); }

void CatalogueScreen::OnFirstFrame() {
    // Other sections leave the orientation as they find it; nothing here switches it back to
    // portrait.
    if (landscape) GetEngine().screen.SetOrientation(engine::ScreenOrientation::LandscapeLeft);
}

void CatalogueScreen::OnFrame() {
    engine::Engine& e = GetEngine();
    // The subsystem may be absent, in which case the browser counts as closed and the back key
    // still works.
    const auto* browser = e.GetSubsystem<platform::browser::InAppBrowser>();
    // A browser or ad that closed on this back press has already taken the key.
    const bool browserOpen = browser && browser->IsOpen();
    if (e.input.GetKeyDown(engine::Key::Back) && !browserOpen) e.scenes.Load(kMainScene);
}

void BuildCatalogueScene(engine::Engine& e, Section section) {
    engine::Object* screen = e.CreateObject("Catalogue");
    // Set during building because OnFirstFrame reads it once; a later change would have no effect.
    screen->AddComponent<CatalogueScreen>()->landscape = section == Section::Tv;
    engine::Handle<BrowserOpener> opener = screen->AddComponent<BrowserOpener>();
    ApplyDeployment(e, *opener);
    engine::Handle<LocalFileOpener> local = screen->AddComponent<LocalFileOpener>();
    ApplyDeployment(e, *local);
    // The banner shows while a catalogue screen is up.
    screen->AddComponent<ads::Monetizer>();

    engine::Object* canvas = engine::AddCanvasWithCamera(e, kBackground);

    engine::AddPanel(e, "Header", canvas, kHeader)
        .SetAnchors({0, 1}, {1, 1})
        .SetPivot({0.5f, 1.0f})
        .SetSize({0.0f, kHeaderHeight});
    // Title and back button sit on the header band but hang from the canvas, as on the app
    // shell's own screens ("Canvas/Title", "Canvas/Back").
    engine::RectOf(engine::AddText(e, "Title", canvas, SectionTitle(section),
                                   {.fontSize = 80.0f, .color = kWhite, .bold = true}))
        .SetAnchors({0.3f, 1}, {1, 1})
        .SetPivot({0.5f, 1.0f})
        .SetSize({-40.0f, kHeaderHeight});

    // The back callback keeps its own copy of this pointer, so the engine must outlive the button.
    engine::Engine* engine = &e;
    engine::AddButton(e, "Back", canvas, "Kthehu", {0.0f, 0.0f, 0.0f, 0.3f},
                      [engine] { engine->scenes.Load(kMainScene); }, kLabel, kLabelInset)
        .SetAnchors({0, 1}, {0, 1})
        .SetPivot({0.0f, 1.0f})
        .SetSize({300.0f, kHeaderHeight - 50.0f})
        .SetPosition({25.0f, -25.0f});

    engine::UiRect& list = engine::AddRect(e, "List", canvas);
    // Stretched to the canvas, then made 200 units shorter and moved down by 100. With a centred
    // pivot, a canvas 1920 high gives a list of 1720 whose top edge lies 200 below the canvas top,
    // right under the header, and whose bottom edge stays at the canvas bottom.
    list.Stretch().SetSize({0.0f, -kHeaderHeight}).SetPosition({0.0f, -kHeaderHeight / 2.0f});
    // The list ends above the banner.
    ads::KeepClearOfBanner(list);
    // Rows hang from this object, not from the list itself. ButtonPath spells out the same
    // nesting, so a change here must be matched there.
    engine::Object* content = &engine::AddScrollList(e, list, 14.0f, {40, 40, 24, 40}).GetObject();

    // Rows follow the table's order. Each callback keeps a reference to its entry, so the table
    // behind the span must stay in place for as long as the buttons exist.
    for (const CatalogueEntry& entry : CatalogueEntries()) {
        if (entry.section != section) continue;
        AddRow(e, ButtonName(entry), content, ButtonLabel(entry), kRow, [opener, &entry] {
            if (BrowserOpener* o = opener.Get()) (o->*entry.handler)();
        });
    }
    AddLocalButtons(e, content, section, local);
    // The cache button calls the BrowserOpener, so it is added here and not through the table of
    // LocalFileOpener rows.
    if (section == Section::Services) {
        AddRow(e, "Button_ClearCache", content, "Pastro memorien e shfletuesit", kExtraRow, [opener] {
            if (BrowserOpener* o = opener.Get()) o->OnClearCacheClicked();
        });
    }
}

// Name and builder take the same section, so loading SceneName(section) brings up that section's
// screen; the four registrations below follow the same pattern.
void RegisterNewsScene(engine::SceneRegistry& scenes) {
    scenes.Register(SceneName(Section::News), [](engine::Engine& e) { BuildCatalogueScene(e, Section::News); });
}
void RegisterRadioScene(engine::SceneRegistry& scenes) {
    scenes.Register(SceneName(Section::Radio), [](engine::Engine& e) { BuildCatalogueScene(e, Section::Radio); });
}
void RegisterTvScene(engine::SceneRegistry& scenes) {
    scenes.Register(SceneName(Section::Tv), [](engine::Engine& e) { BuildCatalogueScene(e, Section::Tv); });
}
void RegisterMusicSearchScene(engine::SceneRegistry& scenes) {
    scenes.Register(SceneName(Section::MusicSearch), [](engine::Engine& e) { BuildCatalogueScene(e, Section::MusicSearch); });
}
void RegisterServicesScene(engine::SceneRegistry& scenes) {
    scenes.Register(SceneName(Section::Services), [](engine::Engine& e) { BuildCatalogueScene(e, Section::Services); });
}

}  // namespace catalogue
