// Index: colours; templates (backdrop tile, box, cell, number tile); the scene.
#include "games/puzzles/sudoku/sudoku_scene.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/render/image_painter.h"
#include "engine/render/sprite.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_outline.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_text.h"
#include "games/puzzles/grid.h"
#include "games/puzzles/sudoku/drag_number.h"
#include "games/puzzles/sudoku/sudoku.h"
#include "games/puzzles/way_out.h"

namespace puzzles::sudoku {
namespace {

using engine::Color;
using engine::Engine;
using engine::Object;

constexpr Color kBackground{0.11f, 0.14f, 0.21f, 1};
// The board panel's colour, seen through the 14-unit gaps between boxes: the thick lines of the
// grid are bare panel, not drawn shapes.
constexpr Color kBoardLines{0.07f, 0.09f, 0.14f, 1};
// Fills each box panel and shows through its 4-unit gaps as the thin lines between cells; the
// clear tile and the slider track reuse it.
constexpr Color kBoxLines{0.36f, 0.41f, 0.52f, 1};
constexpr Color kCover{0.18f, 0.22f, 0.32f, 1};
constexpr Color kAccent{0.95f, 0.62f, 0.18f, 1};
constexpr Color kTile{0.27f, 0.45f, 0.78f, 1};
constexpr Color kWhite{1, 1, 1, 1};

// Non-clue cells: white paper that darkens a little toward the bottom.
std::shared_ptr<engine::Sprite> CellPaper() {
    engine::ImagePainter painter(32, 32);
    painter.Fill(engine::Brush::Linear({0, 0}, {0, 32}, {1, 1, 1, 1}, {0.91f, 0.92f, 1.0f, 1}));
    return painter.TakeSprite();
}

// --- templates ------------------------------------------------------------------------------

Object* BackdropTile(Engine& e) {
    engine::UiRect& r = engine::AddPanel(e, "Tile", nullptr, {1, 1, 1, 0.035f});
    // The tiles are decoration only, so they stay out of pointer hit tests.
    r.GetObject().GetComponent<engine::UiImage>()->raycastTarget = false;
    return &r.GetObject();
}

Object* Box(Engine& e) {
    engine::UiRect& r = engine::AddPanel(e, "Box", nullptr, kBoxLines);
    auto* layout = r.GetObject().AddComponent<engine::GridLayout>();
    layout->spacing = {4, 4};
    layout->constraint = engine::GridLayout::Constraint::FixedColumnCount;
    // Must stay three, because cell indices count three columns to a row: cell 5 of a box is row
    // 1, column 2.
    layout->constraintCount = 3;
    return &r.GetObject();
}

// Sudoku expects the text as child 0 and the cover as child 1, so the label has to be added before
// the cover. The cover's colour is fully opaque, which hides the digit until the cover fades.
Object* Cell(Engine& e) {
    engine::UiRect& r = engine::AddPanel(e, "Cell", nullptr, kWhite);
    Object& cell = r.GetObject();
    cell.tag = "cell";
    engine::RectOf(engine::AddText(e, "Label", &cell, "", {.fontSize = 66.0f, .color = {0, 0, 0, 1}, .bold = true}))
        .Stretch();
    engine::UiRect& cover = engine::AddPanel(e, "Cover", &cell, kCover);
    cover.Stretch();
    // The cover spans the whole cell; with its hit testing off, the pointer finds the tagged cell
    // image and not the cover.
    cover.GetObject().GetComponent<engine::UiImage>()->raycastTarget = false;
    auto* outline = cell.AddComponent<engine::UiOutline>();
    outline->color = kAccent;
    outline->thickness = 7.0f;
    outline->SetEnabled(false);
    return &cell;
}

// A draggable tile showing `digit` (empty: the tile clears a cell, captioned `caption`).
void AddNumberTile(Engine& e, Object& panel, const std::string& digit, const std::string& caption, glm::vec2 at) {
    // The digit becomes part of the object's name, as in "Number7"; the tile without a digit is
    // named "Clear".
    engine::UiRect& r = engine::AddPanel(e, digit.empty() ? "Clear" : "Number" + digit, &panel,
                                         digit.empty() ? kBoxLines : kTile);
    r.SetSize({150, 120}).SetPosition(at);
    Object& tile = r.GetObject();
    // This text is made even when the digit is empty, so child 0 is a text on every tile; a
    // caption, if given, follows as child 1.
    engine::RectOf(engine::AddText(e, "Digit", &tile, digit, {.fontSize = 80.0f, .bold = true})).Stretch();
    if (!caption.empty()) {
        engine::RectOf(engine::AddText(e, "Caption", &tile, caption, {.fontSize = 40.0f, .bold = true})).Stretch();
    }
    auto* animator = tile.AddComponent<engine::Animator>();
    // Idle keys the scale to 1 instead of leaving it alone, so a tile coming back from Dropped,
    // which ends at 0.4, gets its full size again.
    animator->AddState("Idle", engine::AnimationClip(0.1f).Scale("", {{0.0f, {1, 1, 1}}}));
    animator->AddState("Dropped", engine::AnimationClip(0.3f).Scale("", {{0.0f, {1, 1, 1}}, {0.3f, {0.4f, 0.4f, 1}}}));
    animator->AddBool("end");
    // One bool drives both directions: setting "end" shrinks the tile over 0.3 seconds, clearing
    // it leads back to Idle.
    animator->AddTransition("Idle", "Dropped").WhenBool("end", true);
    animator->AddTransition("Dropped", "Idle").WhenBool("end", false);
    tile.AddComponent<DragNumber>();
}

engine::UiButton& AddButton(Engine& e, Object* parent, const std::string& name, const std::string& label, glm::vec2 at,
                            Color color, std::function<void()> onClick) {
    engine::UiRect& r = engine::AddButton(e, name, parent, label, color, std::move(onClick),
                                          {.fontSize = 52.0f, .bold = true});
    r.SetSize({440, 110}).SetPosition(at);
    return *r.GetObject().GetComponent<engine::UiButton>();
}

}  // namespace

// Builds the canvas from back to front, starting with the backdrop, and hands the Sudoku component
// a handle to each widget it drives. Widgets are created after the component, so those fields are
// filled in piece by piece further down.
void BuildScene(Engine& e) {
    e.screen.SetOrientation(engine::ScreenOrientation::Portrait);
    Object* canvas = engine::AddCanvasWithCamera(e, kBackground);

    // The backdrop: faint tiles that fill in as the scene opens.
    engine::UiRect& backdrop = engine::AddRect(e, "Backdrop", canvas).Stretch();
    auto* backdropLayout = backdrop.GetObject().AddComponent<engine::GridLayout>();
    backdropLayout->spacing = {10, 10};
    backdropLayout->constraint = engine::GridLayout::Constraint::FixedColumnCount;
    // Has to match the filler's x below: 6 columns by 10 rows make 60 tiles, and another column
    // count would break the rows differently.
    backdropLayout->constraintCount = 6;
    auto* filler = backdrop.GetObject().AddComponent<Grid>();
    filler->cell = BackdropTile;
    filler->x = 6;
    filler->y = 10;
    filler->square = false;
    filler->effectTime = 1.2f;

    engine::RectOf(engine::AddText(e, "Title", canvas, "Sudoku", {.fontSize = 90.0f, .bold = true}))
        .SetSize({600, 120})
        .SetPosition({0, 875});

    // Two 14-unit gaps leave 932 of the 960 units, about 310 per box; two 4-unit gaps inside a box
    // then leave about 100 per cell. The label's font size of 66 has to fit in that.
    engine::UiRect& board = engine::AddPanel(e, "Board", canvas, kBoardLines).SetSize({960, 960}).SetPosition({0, 320});
    auto* boardLayout = board.GetObject().AddComponent<engine::GridLayout>();
    boardLayout->spacing = {14, 14};
    boardLayout->constraint = engine::GridLayout::Constraint::FixedColumnCount;
    boardLayout->constraintCount = 3;
    auto* sudoku = board.GetObject().AddComponent<Sudoku>();
    // Box and Cell are passed as functions, so each instantiation builds a new object with its own
    // label, cover and outline.
    sudoku->cell = Cell;
    sudoku->cellGrid = Box;
    sudoku->cellBackground = CellPaper();
    sudoku->emptyColor = kWhite;
    sudoku->labelColor = {0.13f, 0.27f, 0.60f, 1};
    sudoku->clueColor = {0.84f, 0.86f, 0.90f, 1};
    sudoku->clueLabelColor = {0.08f, 0.09f, 0.12f, 1};
    sudoku->correctColor = {0.62f, 0.88f, 0.60f, 1};
    sudoku->wrongColor = {0.96f, 0.58f, 0.55f, 1};
    sudoku->effectTime = 1.5f;
    // In alpha per second, so an opaque cover takes 1 / 1.2, about 0.83 seconds, to disappear.
    sudoku->fadeSpeed = 1.2f;

    engine::UiText& loading = engine::AddText(e, "LoadingText", canvas, "Generating puzzle...", {.fontSize = 64.0f, .bold = true});
    // Same centre as the board, so the message stands in the middle of the area being filled.
    engine::RectOf(loading).SetSize({900, 120}).SetPosition({0, 320});
    sudoku->loadingText = &loading;

    engine::UiRect& numbers = engine::AddRect(e, "Numbers", canvas).SetSize({1000, 300}).SetPosition({0, -310});
    // The hint must be added before the tiles: it takes child 0, which makes the tile for digit d
    // child d.
    engine::RectOf(engine::AddText(e, "Hint", &numbers.GetObject(), "Drag a number onto a free cell",
                                   {.fontSize = 44.0f, .color = {0.75f, 0.80f, 0.90f, 1}}))
        .SetSize({1000, 60})
        .SetPosition({0, -150});
    for (int d = 1; d <= 9; ++d) {
        const int slot = d - 1;
        // Five tiles to a row, 200 units apart. Digit 7 has slot 6, so x = -400 + 200 × 1 = -200
        // and y = -70, the second place of the lower row.
        AddNumberTile(e, numbers.GetObject(), std::to_string(d), "", {-400.0f + 200.0f * (slot % 5), slot < 5 ? 70.0f : -70.0f});
    }
    // Takes the tenth place, right of digit 9, and becomes child 10 of the panel.
    AddNumberTile(e, numbers.GetObject(), "", "Clear", {400.0f, -70.0f});
    sudoku->numbers = &numbers.GetObject();

    engine::UiText& target = engine::AddText(e, "MaxCluesText", canvas, "", {.fontSize = 48.0f, .alignment = engine::TextAlign::MiddleLeft});
    engine::RectOf(target).SetSize({400, 80}).SetPosition({-290, -550});
    sudoku->maxCluesText = &target;
    engine::UiRect& track = engine::AddPanel(e, "MaxCluesSlider", canvas, kBoxLines).SetSize({520, 30}).SetPosition({220, -550});
    auto* slider = track.GetObject().AddComponent<engine::UiSlider>();
    // The limits come from the generator's own constants, so the player cannot ask for fewer clues
    // than its supported minimum of 22.
    slider->SetRange(static_cast<float>(Sudoku::kFewestMaxClues), static_cast<float>(Sudoku::kMostMaxClues));
    slider->SetWholeNumbers(true);
    engine::UiRect& fill = engine::AddPanel(e, "Fill", &track.GetObject(), {0.55f, 0.62f, 0.76f, 1});
    fill.Stretch();
    // Fill and handle ignore the pointer, which leaves the track, the object carrying the slider,
    // as the one that is hit.
    fill.GetObject().GetComponent<engine::UiImage>()->raycastTarget = false;
    slider->fillRect = &fill;
    engine::UiRect& handle = engine::AddPanel(e, "Handle", &track.GetObject(), kWhite).SetSize({56, 80});
    handle.GetObject().GetComponent<engine::UiImage>()->raycastTarget = false;
    slider->handleRect = &handle;
    sudoku->maxCluesSlider = slider;
    sudoku->maxCluesHandle = handle.GetObject().GetComponent<engine::UiImage>();
    // The callbacks below capture this handle and test it first, so one that fires after the
    // component is gone does nothing.
    engine::Handle<Sudoku> game(sudoku);
    // Added after the range and whole-number setup, so those calls cannot reach updateMaxClues.
    // The passed value is dropped because updateMaxClues takes the slider's own value.
    slider->onValueChanged.AddListener([game](float) { if (game) game->updateMaxClues(); });

    AddButton(e, canvas, "ShowSolution", "Show solution", {-250, -680}, kTile, [game] { if (game) game->showSolution(); });
    engine::UiButton& newGame =
        AddButton(e, canvas, "NewGame", "New game", {250, -680}, kAccent, [game] { if (game) game->restart(); });
    // The image is stored rather than the button because its opacity doubles as the ready signal:
    // restart works only once it is fully opaque.
    sudoku->newButton = newGame.GetObject().GetComponent<engine::UiImage>();

    AddWayOut(e, *canvas, kTile);
}

void RegisterScenes(engine::SceneRegistry& scenes) { scenes.Register(kSceneName, BuildScene); }

}  // namespace puzzles::sudoku
