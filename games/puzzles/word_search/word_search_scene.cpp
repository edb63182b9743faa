// Index: the category table and word files; colours; templates; the scene.
#include "games/puzzles/word_search/word_search_scene.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/app_files.h"
#include "engine/core/engine.h"
#include "engine/render/image_painter.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/vertical_layout.h"
#include "games/puzzles/way_out.h"
#include "games/puzzles/word_search/draw_lines.h"

namespace puzzles::word_search {
namespace {

using engine::Color;
using engine::Engine;
using engine::Object;

// Builds the word search screen in code and wires its game component before play begins.
// Categories turns the fixed table into category records by reading each row's word file, while
// small template functions make parentless letter cells, category buttons, word entries and drawn
// lines. BuildScene adds the canvas children from back to front, so that the lines lie over the
// board and the end panel and category screen over both. Button callbacks hold handles and test
// them on each click, so a press after the target is gone does nothing.
struct CategoryRow {
    const char* name;
    const char* file;
    std::vector<wordPuzzle> levels;  // size, no own words, words drawn from the file
};

// Every level draws its words from the category's file.
const std::vector<CategoryRow>& Table() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const std::vector<CategoryRow> rows = {
        {"Animals", "animals.txt", {{8, {}, 5}, {10, {}, 7}, {12, {}, 9}, {15, {}, 12}}},
        {"Food", "food.txt", {{8, {}, 5}, {9, {}, 6}, {11, {}, 8}, {13, {}, 10}}},
        {"Nature", "nature.txt", {{8, {}, 5}, {10, {}, 7}, {12, {}, 9}, {14, {}, 11}}},
        {"Space", "space.txt", {{9, {}, 5}, {11, {}, 7}, {13, {}, 9}, {15, {}, 12}}},
        {"Sports", "sports.txt", {{8, {}, 5}, {10, {}, 7}, {12, {}, 9}, {15, {}, 12}}},
    };
    return rows;
}

// A file that cannot be read is logged (naming it) and gives no words.
std::string WordFileText(const std::string& file) {
    // An empty text still leaves the category in the list, only with no words to draw from.
    return engine::ReadTextFile(engine::AssetsFolder() / "word_search" / file).value_or("");
}

constexpr Color kBackground{0.16f, 0.20f, 0.30f, 1};
constexpr Color kPaper{0.97f, 0.95f, 0.89f, 1};
constexpr Color kInk{0.15f, 0.17f, 0.24f, 1};
constexpr Color kAccent{0.22f, 0.62f, 0.52f, 1};
constexpr Color kButton{0.90f, 0.48f, 0.22f, 1};
constexpr Color kWhite{1, 1, 1, 1};

// A green tick, painted once per scene for all its list entries.
std::shared_ptr<engine::Sprite> Tick() {
    engine::ImagePainter painter(64, 64);
    const engine::Color green{0.45f, 0.95f, 0.55f, 1};
    painter.Line({12, 34}, {26, 48}, 9, green);
    painter.Line({26, 48}, {52, 16}, 9, green);
    return painter.TakeSprite();
}

// --- templates ------------------------------------------------------------------------------

Object* LetterCell(Engine& e) {
    engine::UiRect& r = engine::AddRect(e, "Cell", nullptr);
    // The text has to stay child 0, where the game component looks for it. Stretched, it follows
    // whatever size the board's layout gives the cell.
    engine::RectOf(engine::AddText(e, "Letter", &r.GetObject(), "", {.fontSize = 56.0f, .color = kInk, .bold = true})).Stretch();
    return &r.GetObject();
}

Object* CategoryButton(Engine& e) {
    // Caption and click action stay empty because one template serves every category.
    engine::UiRect& r = engine::AddButton(e, "Category", nullptr, "", kAccent, {}, {.fontSize = 60.0f, .bold = true});
    r.SetSize({760, 140});
    return &r.GetObject();
}

Object* WordEntry(Engine& e, const std::shared_ptr<engine::Sprite>& tick) {
    engine::UiRect& r = engine::AddRect(e, "Word", nullptr);
    // Stretched, then made 70 narrower and moved right by 35: in a 330 wide entry the text covers
    // x 70 to 330, clear of the tick's 0 to 60.
    engine::RectOf(engine::AddText(e, "Text", &r.GetObject(), "",
                                   {.fontSize = 34.0f, .color = kWhite, .alignment = engine::TextAlign::MiddleLeft, .bold = true}))
        .Stretch()
        .SetSize({-70, 0})
        .SetPosition({35, 0});
    // Child order matters: the holder must come after the text as child 1, with the mark as its
    // child 0, or the found state would switch the wrong object.
    engine::UiRect& holder = engine::AddRect(e, "Tick", &r.GetObject());
    holder.SetAnchors({0, 0.5f}, {0, 0.5f}).SetSize({60, 60}).SetPosition({30, 0});
    engine::UiRect& mark = engine::AddRect(e, "Mark", &holder.GetObject()).Stretch();
    auto* image = mark.GetObject().AddComponent<engine::UiImage>();
    image->sprite = tick;
    image->raycastTarget = false;
    return &r.GetObject();
}

Object* Line(Engine& e) {
    engine::UiRect& r = engine::AddPanel(e, "Line", nullptr, {1, 0.8f, 0.2f, 0.45f});
    // Anchored to the top left corner like the floating word, so that positions in the overlay are
    // measured from the same corner.
    r.SetAnchors({0, 1}, {0, 1});
    r.GetObject().GetComponent<engine::UiImage>()->raycastTarget = false;
    return &r.GetObject();
}

}  // namespace

std::vector<category> Categories() {
    std::vector<category> out;
    // The files are read again on each call, and the levels are copied, so a caller may change its
    // records without touching the table.
    for (const CategoryRow& row : Table()) out.push_back({row.name, WordFileText(row.file), row.levels});
    return out;
}

void BuildScene(Engine& e) {
    e.screen.SetOrientation(engine::ScreenOrientation::Portrait);
    Object* canvas = engine::AddCanvasWithCamera(e, kBackground);

    // --- the level ---
    engine::UiText& levelLabel = engine::AddText(e, "LevelLabel", canvas, "", {.fontSize = 64.0f, .bold = true});
    engine::RectOf(levelLabel).SetSize({760, 110}).SetPosition({110, 875});

    // Spans y -240 to 760. The level label above starts at 820, and the word list below begins at
    // -270, so none of them overlap.
    engine::UiRect& board = engine::AddPanel(e, "Board", canvas, kPaper).SetSize({1000, 1000}).SetPosition({0, 260});
    board.GetObject().GetComponent<engine::UiImage>()->raycastTarget = false;
    auto* layout = board.GetObject().AddComponent<engine::GridLayout>();
    // Only the gap is set here; the cell size depends on N, which differs between levels.
    layout->spacing = {4, 4};
    auto* game = board.GetObject().AddComponent<WordSearch>();
    game->categories = Categories();
    game->characterCell = LetterCell;
    game->categoryButton = CategoryButton;
    // Tick() runs once, when the lambda is made; the captured pointer is then shared by every
    // entry instead of painting a new sprite for each word.
    game->wordLabel = [tick = Tick()](Engine& engine) { return WordEntry(engine, tick); };
    game->levelLabel = &levelLabel;
    // The array starts all false, which would leave no direction for placing words.
    game->enabledDirections.fill(true);

    // Lines and the floating word lie over the board, placed like its cells.
    engine::UiRect& lines = engine::AddRect(e, "Lines", canvas).SetSize({1000, 1000}).SetPosition({0, 260});
    auto* drawer = lines.GetObject().AddComponent<DrawLinesMouseInput>();
    drawer->line = Line;
    engine::UiText& floating = engine::AddText(e, "FoundWord", &lines.GetObject(), "", {.fontSize = 80.0f, .color = kInk, .bold = true});
    engine::RectOf(floating).SetAnchors({0, 1}, {0, 1}).SetSize({700, 110});
    game->wordEffectLabel = &floating;

    engine::UiRect& list = engine::AddRect(e, "Words", canvas).SetSize({1000, 300}).SetPosition({0, -420});
    auto* listLayout = list.GetObject().AddComponent<engine::GridLayout>();
    // Three columns of 330 with two gaps of 5 fill the width of 1000 exactly; four rows of 70 with
    // three gaps of 6 take 298 of the 300. That holds 12 words, the largest count in the table, so
    // a longer level needs smaller entries.
    listLayout->cellSize = {330, 70};
    listLayout->spacing = {5, 6};
    game->wordLabelList = &list.GetObject();

    engine::Handle<LineDrawer> undoer(drawer);
    engine::RectOf(engine::AddButton(e, "Undo", canvas, "Undo", kButton, [undoer] { if (undoer) undoer->undo(); },
                                     {.fontSize = 52.0f, .bold = true}))
        .SetSize({400, 110})
        .SetPosition({0, -680});

    // --- the end panel, off screen until "done" ---
    engine::UiRect& end = engine::AddPanel(e, "EndPanel", canvas, {0.10f, 0.12f, 0.18f, 0.96f}).SetSize({900, 620});
    engine::RectOf(engine::AddText(e, "Title", &end.GetObject(), "Well done!", {.fontSize = 90.0f, .bold = true}))
        .SetSize({800, 130})
        .SetPosition({0, 180});
    engine::Handle<WordSearch> handle(game);
    // Both end panel buttons call newGame; the flag decides whether the category screen is used
    // (true) or skipped (false).
    engine::RectOf(engine::AddButton(e, "NextLevel", &end.GetObject(), "Next level", kAccent,
                                     [handle] { if (handle) handle->newGame(false); }, {.fontSize = 56.0f, .bold = true}))
        .SetSize({640, 130})
        .SetPosition({0, 10});
    engine::RectOf(engine::AddButton(e, "Categories", &end.GetObject(), "Categories", kButton,
                                     [handle] { if (handle) handle->newGame(true); }, {.fontSize = 56.0f, .bold = true}))
        .SetSize({640, 130})
        .SetPosition({0, -170});
    auto* endAnimator = end.GetObject().AddComponent<engine::Animator>();
    endAnimator->AddState("Hidden", engine::AnimationClip(0.1f).AnchoredPosition("", {{0.0f, {0, -2600}}}));
    // Starts at the same -2600 where Hidden holds the panel, so the change of state shows no jump,
    // then slides to the centre in 0.4 seconds.
    endAnimator->AddState("Shown", engine::AnimationClip(0.4f).AnchoredPosition("", {{0.0f, {0, -2600}}, {0.4f, {0, 0}}}));
    endAnimator->AddBool("done");
    // There is no transition back: once shown, the panel stays up for the rest of this scene.
    endAnimator->AddTransition("Hidden", "Shown").WhenBool("done", true);
    game->endPanelAnimator = endAnimator;

    // --- the category screen, fading out when a level starts ---
    engine::UiRect& start = engine::AddPanel(e, "Categories", canvas, kBackground);
    start.Stretch();
    // The group sits on the panel itself, so one alpha fades background, titles and buttons
    // together.
    game->startLevelUI = start.GetObject().AddComponent<engine::CanvasGroup>();
    engine::RectOf(engine::AddText(e, "Title", &start.GetObject(), "Word Search", {.fontSize = 110.0f, .bold = true}))
        .SetSize({900, 150})
        .SetPosition({0, 640});
    engine::RectOf(engine::AddText(e, "Subtitle", &start.GetObject(), "Choose a category",
                                   {.fontSize = 56.0f, .color = {0.80f, 0.85f, 0.92f, 1}}))
        .SetSize({900, 90})
        .SetPosition({0, 500});
    engine::UiRect& categoryList = engine::AddRect(e, "List", &start.GetObject()).SetSize({760, 900}).SetPosition({0, -30});
    auto* rows = categoryList.GetObject().AddComponent<engine::VerticalLayout>();
    // Five buttons of 140 with four gaps of 30 take 820 of the list's 900; a sixth category would
    // need 990 and run over.
    rows->spacing = 30;
    game->categoryList = &categoryList.GetObject();

    // Added after the category screen so that the way back is not covered by it.
    AddWayOut(e, *canvas, kButton);
}

void RegisterScenes(engine::SceneRegistry& scenes) { scenes.Register(kSceneName, BuildScene); }

}  // namespace puzzles::word_search
