// The colour-square game played headless on its real scenes (and on tiny scenes where a
// palette or a set of squares must differ): rounds and their colours, presses, the time
// limit, the texts, the menu's pages and buttons, the back key and bad configuration.
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/settings_store.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/world_pointer.h"
#include "games/colour_square/color_square.h"
#include "games/colour_square/colour_square_scenes.h"
#include "games/colour_square/game.h"
#include "games/colour_square/menu.h"
#include "tests/support/engine_harness.h"

namespace {

using colour_square::Game;
using colour_square::GameMode;
using colour_square::Menu;
using engine::Color;
using engine::Object;

constexpr float kStartingDifficulty = 40.0f;  // what "Game" sets on its Game

// Holds the engine with the game's scenes registered but none loaded, so a test can write settings
// or seed the random source before Boot. The accessors look the components up on each call,
// because loading a scene replaces them: a Game& kept from before a load must not be used after
// it.
class SquaresGame {
public:
    // Many tests pass 0.25 or 0.125 instead. Such steps add up without rounding error, so a timer
    // can be compared with an exact limit; sixtieths would drift.
    explicit SquaresGame(double frameSeconds = 1.0 / 60.0) : harness(frameSeconds) {
        colour_square::RegisterScenes(E().scenes);
        E().scenes.Register(colour_square::kHubScene, [](engine::Engine& e) { e.CreateObject("Hub"); });
    }
    engine::Engine& E() { return harness.Engine(); }
    engine::SettingsStore& Store() { return E().Settings(); }
    const std::string& Scene() { return E().scenes.ActiveName(); }
    void Boot(const std::string& scene) { E().Boot(scene); }
    void Run(int frames) { harness.Run(frames); }

    // The result is dereferenced unchecked, so the scene with the Game must be the active one. The
    // same goes for TheMenu and the menu's scene.
    Game& TheGame() { return *E().FindComponent<Game>(); }
    Menu& TheMenu() { return *E().FindComponent<Menu>(); }
    Object& Square(int index) { return *TheGame().colorSquares[static_cast<size_t>(index)].Get(); }
    Color ColourOf(int index) { return Square(index).GetComponent<engine::SpriteRenderer>()->color; }
    // Gives square 0, or 1 if 0 is the odd one. It needs at least two squares.
    int SomeEvenSquare() { return TheGame().oddColorSquare == 0 ? 1 : 0; }
    std::string Text(const std::string& path) { return E().FindByPath(path)->GetComponent<engine::UiText>()->text; }
    bool Active(const std::string& path) { return E().FindByPath(path)->ActiveInHierarchy(); }

    // The pointer goes down on the square's projected centre, as a user's finger would, and
    // stays down: the square reacts to the press, not to a click.
    void Press(int index) {
        engine::UiSystem& ui = engine::UiSystem::Ensure(E());
        // Empty if the square has no place on the screen. As in any gtest helper, a failed ASSERT
        // here leaves only Press, and the test goes on.
        const auto centre = ui.WorldTargets().ScreenCentre(Square(index));
        ASSERT_TRUE(centre.has_value());
        // Checks that nothing lies over the square; otherwise the press would land elsewhere and
        // the test would fail for a misleading reason.
        ASSERT_EQ(ui.PointerTargetAt(*centre), &Square(index));
        harness.MouseDown(*centre);
        Run(1);
    }
    void Release() {
        harness.MouseUp({0, 0});
        Run(1);
    }
    // Finds `count` odd squares in a row, without frames in between.
    void Score(int count) {
        // The odd square is read again on each pass, because a correct find starts a round that
        // draws a new one. No frame runs, so the timer doesn't advance and the texts don't change
        // in between.
        for (int i = 0; i < count; ++i) TheGame().CheckSquare(&Square(TheGame().oddColorSquare));
    }

    testsupport::EngineHarness harness;
};

// A scene of one Game with the given palette and `squares` plain squares, nothing else.
void BootTinyGame(SquaresGame& game, std::vector<Color> palette, int squares) {
    // Captured by value, so the scene's builder owns its palette and does not depend on how long
    // the caller's arguments live.
    game.harness.Boot("Tiny", [palette, squares](engine::Engine& e) {
        // The Game is added before its palette and squares are filled in. This works because the
        // first round begins only after the builder has finished.
        auto* g = e.CreateObject("Game")->AddComponent<Game>();
        g->colorPalette = palette;
        g->difficultyModifier = kStartingDifficulty;
        for (int i = 0; i < squares; ++i) {
            Object* square = e.CreateObject("Square" + std::to_string(i));
            square->AddComponent<engine::SpriteRenderer>();
            square->AddComponent<colour_square::ColorSquare>()->game = g;
            g->colorSquares.emplace_back(square);
        }
    });
}

// Compares channel by channel with gtest's float tolerance, since the expected colours are
// computed and may differ in the last bits.
void ExpectColour(const Color& actual, const Color& expected) {
    for (int c = 0; c < 4; ++c) EXPECT_FLOAT_EQ(actual[c], expected[c]) << "channel " << c;
}

// --- rounds ---------------------------------------------------------------------------------

TEST(ColourSquareRounds, RoundKPlaysAtTheStartingValueOver1point08ToTheKAndDarkensOnlyTheOddSquare) {
    SquaresGame game;
    game.Boot(colour_square::kGameScene);
    Game& g = game.TheGame();
    // Boot has already started round 1, so for k = 1 no further round is needed. The values are 40
    // / 1.08 = 37.04, then 40 / 1.1664 = 34.29, and 18.53 in round 10: the difference shrinks and
    // the game gets harder.
    for (int k : {1, 2, 10}) {
        SCOPED_TRACE("round " + std::to_string(k));
        while (g.round < k) g.NewRound();
        EXPECT_NEAR(g.difficultyModifier, kStartingDifficulty / std::pow(1.08, k), 1e-4);
        // The modifier counts in steps of 255, while colours run from 0 to 1. In round 1 this
        // gives 37.04 / 255 = 0.145.
        const float m = g.difficultyModifier / 255.0f;
        ExpectColour(g.curOddColor, {g.curColor.r - m, g.curColor.g - m, g.curColor.b - m, 1.0f});
        // Every square is checked, so one still wearing the last round's odd colour would be
        // found.
        for (int i = 0; i < static_cast<int>(g.colorSquares.size()); ++i) {
            ExpectColour(game.ColourOf(i), i == g.oddColorSquare ? g.curOddColor : g.curColor);
        }
    }
    // Round 1 of the scene differs by 37 of 255 per channel.
    EXPECT_NEAR(kStartingDifficulty / 1.08f, 37.04f, 0.01f);
}

TEST(ColourSquareRounds, TheOddColourIsNotClampedAndIsOpaqueEvenForATranslucentPalette) {
    SquaresGame game;
    // Red and green are smaller than the 0.145 taken off in round 1: they become about -0.095 and
    // -0.045, and blue about 0.755. The alpha of 0.5 stays on the even squares, while the odd one
    // gets 1.
    const Color dark{0.05f, 0.10f, 0.90f, 0.5f};
    // White is only there to be last. The last entry of a longer palette is not drawn, so the
    // round must use the dark one.
    BootTinyGame(game, {dark, {1, 1, 1, 1}}, 3);
    Game& g = game.TheGame();
    const float m = kStartingDifficulty / 1.08f / 255.0f;
    ExpectColour(g.curColor, dark);
    ExpectColour(g.curOddColor, {dark.r - m, dark.g - m, dark.b - m, 1.0f});
    EXPECT_LT(g.curOddColor.r, 0.0f);
    EXPECT_LT(g.curOddColor.g, 0.0f);
    for (int i = 0; i < 3; ++i) ExpectColour(game.ColourOf(i), i == g.oddColorSquare ? g.curOddColor : dark);
}

TEST(ColourSquareRounds, OverManySeededRoundsEveryEntryAndSquareButTheLastIsDrawn) {
    SquaresGame game;
    // Seeded before Boot, so the first round is drawn from the seed too and the run can be
    // repeated.
    game.E().random.Seed(1);
    game.Boot(colour_square::kGameScene);
    Game& g = game.TheGame();
    const size_t entries = g.colorPalette.size(), squares = g.colorSquares.size();
    // With fewer entries or squares, leaving out the last would leave no choice to measure.
    ASSERT_GE(entries, 3u);
    ASSERT_GE(squares, 3u);
    std::vector<int> entryDraws(entries), squareDraws(squares);
    for (int i = 0; i < 3000; ++i) {
        g.NewRound();
        for (size_t e = 0; e < entries; ++e) {
            // Entries are recognised by their colour, so this counts properly only while the
            // palette's colours differ from each other.
            if (g.curColor == g.colorPalette[e]) ++entryDraws[e];
        }
        ++squareDraws[static_cast<size_t>(g.oddColorSquare)];
    }
    // The draw's upper end is exclusive and set one too low for the last element to come up.
    // Changing that would change which colours and squares players see.
    EXPECT_EQ(entryDraws.back(), 0);
    EXPECT_EQ(squareDraws.back(), 0);
    // A loose lower bound that a fair draw clears easily. With five entries, four share 3000
    // rounds at about 750 each, and the bound is 300.
    for (size_t e = 0; e + 1 < entries; ++e) EXPECT_GT(entryDraws[e], 3000 / static_cast<int>(entries) / 2) << e;
    for (size_t s = 0; s + 1 < squares; ++s) EXPECT_GT(squareDraws[s], 3000 / static_cast<int>(squares) / 2) << s;
}

TEST(ColourSquareRounds, AOneEntryPaletteAndASingleSquareUseThem) {
    SquaresGame game;
    const Color only{0.4f, 0.6f, 0.8f, 1.0f};
    // Leaving out the last element would leave nothing to draw from here, so a list of one has to
    // be handled as its own case.
    BootTinyGame(game, {only}, 1);
    Game& g = game.TheGame();
    EXPECT_EQ(g.round, 1);
    ExpectColour(g.curColor, only);
    EXPECT_EQ(g.oddColorSquare, 0);
    ExpectColour(game.ColourOf(0), g.curOddColor);
    // The only square is the odd one in each round, so pressing it scores again and again.
    g.CheckSquare(&game.Square(0));
    EXPECT_EQ(g.score, 10);
    EXPECT_EQ(g.round, 2);
}

// --- presses --------------------------------------------------------------------------------

TEST(ColourSquarePresses, TheOddSquareStartsARoundAddsTenAndRestartsTheTimer) {
    SquaresGame game(0.25);
    // Mode 1 is the time rush. In the normal mode the timer stays at 0 and there would be nothing
    // to restart.
    game.Store().SetInt(colour_square::kGameModeKey, 1);
    game.Boot(colour_square::kGameScene);
    // Eight frames of 0.25 s make the 2.0 s checked below, well short of the limit of 5.
    game.Run(8);
    Game& g = game.TheGame();
    EXPECT_FLOAT_EQ(g.timer, 2.0f);
    EXPECT_EQ(game.Text("Canvas/Score"), "0");

    game.Press(g.oddColorSquare);
    EXPECT_EQ(g.round, 2);
    EXPECT_EQ(g.score, 10);
    // Reset by the press, then this frame's time: the press comes before the frame's updates.
    EXPECT_FLOAT_EQ(g.timer, 0.25f);
    EXPECT_EQ(game.Text("Canvas/Score"), "10");
    game.Release();
    EXPECT_EQ(g.round, 2) << "the release does nothing";

    // Eleven more finds on top of the first: 10 + 110 = 120. The text follows only with the next
    // frame, hence the Run.
    game.Score(11);
    game.Run(1);
    EXPECT_EQ(game.Text("Canvas/Score"), "120");
    EXPECT_EQ(game.Scene(), colour_square::kGameScene);
}

TEST(ColourSquarePresses, AnyOtherSquareEndsTheGameAndTheMenuComesBack) {
    SquaresGame game;
    game.Boot(colour_square::kGameScene);
    game.Run(1);
    game.Score(2);
    // Press also runs one frame, and that is enough for the menu to be loaded.
    game.Press(game.SomeEvenSquare());
    EXPECT_EQ(game.Scene(), colour_square::kMenuScene);
    // Two finds at ten points each, stored before the scene was left.
    EXPECT_EQ(game.Store().GetInt(colour_square::kHighscoreKey), 20);
}

TEST(ColourSquarePresses, TheBestIsWrittenOnlyWhenBeaten) {
    struct Case {
        const char* name;
        int storedBest;  // -1: no "Highscore" yet
        int finds;
        int expected;  // -1: still no "Highscore"
    };
    // A missing best counts as 0, so a first game of 0 points doesn't beat it and creates no key.
    // Three finds make 30: equal to the stored 30 in one row, above 20 and below 50 in the others.
    const Case cases[] = {
        {"first game of 0 points", -1, 0, -1}, {"first game", -1, 2, 20}, {"equal", 30, 3, 30},
        {"lower", 50, 3, 50},                   {"beaten", 20, 3, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SquaresGame game;
        if (c.storedBest >= 0) game.Store().SetInt(colour_square::kHighscoreKey, c.storedBest);
        game.Boot(colour_square::kGameScene);
        game.Run(1);
        game.Score(c.finds);
        // Called directly, so the load is only requested here; the following frame carries it out.
        game.TheGame().CheckSquare(&game.Square(game.SomeEvenSquare()));
        game.Run(1);
        EXPECT_EQ(game.Scene(), colour_square::kMenuScene);
        EXPECT_EQ(game.Store().HasKey(colour_square::kHighscoreKey), c.expected >= 0);
        EXPECT_EQ(game.Store().GetInt(colour_square::kHighscoreKey, -1), c.expected);
    }
}

TEST(ColourSquarePresses, TheBackKeyEndsTheGameKeepingTheBestAndLeavesTheMenuForTheHub) {
    SquaresGame game;
    game.Boot(colour_square::kGameScene);
    game.Run(1);
    game.Score(4);
    game.harness.Key(engine::Key::Back, true);
    game.Run(1);
    EXPECT_EQ(game.Scene(), colour_square::kMenuScene);
    EXPECT_EQ(game.Store().GetInt(colour_square::kHighscoreKey), 40);
    // Let go for a frame, so that the menu gets a new press of its own. One press must not fall
    // through both scenes to the hub.
    game.harness.Key(engine::Key::Back, false);
    game.Run(1);
    game.harness.Key(engine::Key::Back, true);
    game.Run(1);
    EXPECT_EQ(game.Scene(), colour_square::kHubScene);
}

// --- time -----------------------------------------------------------------------------------

TEST(ColourSquareTime, TimeRushEndsOnTheFrameTheTimerReachesTheLimit) {
    struct Case {
        float limit;
        double step;
        int endFrame;
    };
    // In the last row, 15 frames make 0.25 s, just under 0.26, and the 16th brings 0.267.
    const Case cases[] = {
        {5.0f, 0.25, 20},       // reached exactly: the limit itself ends the round
        {4.5f, 0.125, 36},      // exactly again, at a half second
        {1.0f, 0.3, 4},         // passed: 0.9 s, then 1.2 s
        {0.26f, 1.0 / 60.0, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("limit " + std::to_string(c.limit) + " step " + std::to_string(c.step));
        SquaresGame game(c.step);
        game.Store().SetInt(colour_square::kGameModeKey, 1);
        game.Boot(colour_square::kGameScene);
        // Changed after Boot but before the first frame, so the whole count runs against the new
        // limit.
        game.TheGame().eliminationTime = c.limit;
        game.Run(c.endFrame - 1);
        EXPECT_EQ(game.Scene(), colour_square::kGameScene);
        // Read before the last frame, because the Game is gone once the menu has loaded.
        EXPECT_LT(game.TheGame().timer, c.limit);
        game.Run(1);
        EXPECT_EQ(game.Scene(), colour_square::kMenuScene);
    }
}

TEST(ColourSquareTime, ACorrectPressGivesTheNextRoundTheWholeLimit) {
    SquaresGame game(0.25);
    game.Store().SetInt(colour_square::kGameModeKey, 1);
    game.Boot(colour_square::kGameScene);
    game.Run(18);  // 4.5 s of 5
    game.Score(1);
    game.Run(19);  // 4.75 s into the new round, 9.25 s into the game
    EXPECT_EQ(game.Scene(), colour_square::kGameScene);
    // The twentieth frame since the find makes 5 s and ends the round. Had the find not reset the
    // timer, 4.5 s would have reached the limit two frames into the new round.
    game.Run(1);
    EXPECT_EQ(game.Scene(), colour_square::kMenuScene);
    EXPECT_EQ(game.Store().GetInt(colour_square::kHighscoreKey), 10);
}

TEST(ColourSquareTime, TheStoredModeDecidesTheLimitAndTheTimerTextFromTheFirstFrame) {
    struct Case {
        const char* name;
        int stored;  // -1000: nothing stored
        GameMode expected;
    };
    // Only 1 means time rush; unknown values, also negative ones, fall back to normal. That is why
    // "nothing stored" needs a marker other than -1.
    const Case cases[] = {
        {"none stored", -1000, GameMode::NORMAL}, {"0", 0, GameMode::NORMAL}, {"1", 1, GameMode::TIME_RUSH},
        {"2", 2, GameMode::NORMAL},               {"-1", -1, GameMode::NORMAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SquaresGame game(0.25);
        if (c.stored != -1000) game.Store().SetInt(colour_square::kGameModeKey, c.stored);
        game.Boot(colour_square::kGameScene);
        // Checked before a frame has run: the mode has to be known by then, or the timer text
        // could show wrongly in the first frame.
        EXPECT_EQ(game.TheGame().gameMode, c.expected);
        const bool rush = c.expected == GameMode::TIME_RUSH;
        game.Run(1);
        EXPECT_EQ(game.Active("Canvas/Timer"), rush);
        if (rush) {
            // A quarter of a second has passed, but only whole seconds are taken off, so it still
            // shows the full limit.
            EXPECT_EQ(game.Text("Canvas/Timer"), "Time Left: 5");
        }
        game.Run(400);  // 100 s
        EXPECT_EQ(game.Scene(), rush ? colour_square::kMenuScene : colour_square::kGameScene);
        if (!rush) {
            // Exactly 0 after 100 s: in the normal mode the timer is not merely ignored, it
            // doesn't advance.
            EXPECT_EQ(game.TheGame().timer, 0.0f);
        }
    }
}

// --- texts ----------------------------------------------------------------------------------

TEST(ColourSquareTexts, TimeLeftCountsWholeSecondsOffTheLimitInItsShortestForm) {
    struct Case {
        float limit;
        std::vector<std::string> shown;
    };
    // The text is the limit minus the whole seconds passed, so 4.5 gives 4.5, 3.5 and so on. The
    // last two rows are neighbouring floats. At seven significant digits both start as 3.3, but
    // after taking off 3 the second one's rounding error moves into view as 0.3000002.
    const Case cases[] = {
        {5.0f, {"5", "4", "3", "2", "1"}},
        {4.5f, {"4.5", "3.5", "2.5", "1.5", "0.5"}},
        {3.3f, {"3.3", "2.3", "1.3", "0.3"}},
        {3.3000002f, {"3.3", "2.3", "1.3", "0.3000002"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("limit " + std::to_string(c.limit));
        SquaresGame game(0.25);
        game.Store().SetInt(colour_square::kGameModeKey, 1);
        game.Boot(colour_square::kGameScene);
        game.TheGame().eliminationTime = c.limit;
        std::vector<std::string> shown;
        // The bound of 25 s only keeps a game that fails to end from looping forever.
        for (int frame = 0; frame < 100; ++frame) {
            game.Run(1);
            // The timer text belongs to the game's scene and can't be read after the menu has
            // replaced it. This is also why 0 never appears: the frame that reaches the limit
            // leaves the scene.
            if (game.Scene() != colour_square::kGameScene) break;
            const std::string text = game.Text("Canvas/Timer");
            ASSERT_EQ(text.rfind("Time Left: ", 0), 0u) << text;
            // Records a text only when it changes, so four frames showing the same second add one
            // entry. 11 is the length of "Time Left: ".
            if (shown.empty() || shown.back() != text.substr(11)) shown.push_back(text.substr(11));
        }
        EXPECT_EQ(shown, c.shown);
    }
}

// --- the menu -------------------------------------------------------------------------------

TEST(ColourSquareMenu, SetPageShowsTheNamedPageAloneAndIgnoresAnyOtherName) {
    struct Case {
        const char* page;
        bool main, play, options;
    };
    const Case cases[] = {
        {"Menu", true, false, false}, {"Play", false, true, false}, {"Options", false, false, true},
        {"", true, true, true},       {"Other", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.page + "\"");
        SquaresGame game;
        game.Boot(colour_square::kMenuScene);
        Menu& menu = game.TheMenu();
        // All three pages are switched on first. A known name must then turn two of them off, and
        // an ignored one shows itself by leaving all of them on.
        for (const auto* page : {&menu.mainMenuPage, &menu.playPage, &menu.optionsPage}) page->Get()->SetActive(true);
        menu.SetPage(c.page);
        EXPECT_EQ(menu.mainMenuPage->ActiveSelf(), c.main);
        EXPECT_EQ(menu.playPage->ActiveSelf(), c.play);
        EXPECT_EQ(menu.optionsPage->ActiveSelf(), c.options);
    }
}

TEST(ColourSquareMenu, AtCreationTheBestShowsOnTheMainPage) {
    // -1 stands for no stored best, which must read as 0 on the page and not as an empty or
    // negative number.
    for (int best : {-1, 0, 70}) {
        SCOPED_TRACE(best);
        SquaresGame game;
        if (best >= 0) game.Store().SetInt(colour_square::kHighscoreKey, best);
        game.Boot(colour_square::kMenuScene);
        game.Run(1);
        EXPECT_EQ(game.Text("Canvas/HighscoreText"), "Highscore: " + std::to_string(std::max(best, 0)));
        EXPECT_TRUE(game.Active("Canvas/MainMenuPage"));
        EXPECT_FALSE(game.Active("Canvas/PlayPage"));
        EXPECT_FALSE(game.Active("Canvas/OptionsPage"));
    }
}

TEST(ColourSquareMenu, PlayGameStoresTheModeAndLoadsTheGame) {
    for (int mode : {1, 0}) {
        SCOPED_TRACE(mode);
        SquaresGame game;
        game.Boot(colour_square::kMenuScene);
        game.TheMenu().PlayGame(mode);
        // The fallback of -1 tells a stored 0 from a missing key: choosing the normal mode must
        // overwrite an earlier time rush, not just leave the key alone.
        EXPECT_EQ(game.Store().GetInt(colour_square::kGameModeKey, -1), mode);
        // PlayGame only requests the scene. The mode has to be stored before this frame, because
        // the new Game reads it as it starts.
        game.Run(1);
        EXPECT_EQ(game.Scene(), colour_square::kGameScene);
        EXPECT_EQ(static_cast<int>(game.TheGame().gameMode), mode);
    }
}

TEST(ColourSquareMenu, ResetHighscoreStoresZeroAndShowsIt) {
    SquaresGame game;
    game.Store().SetInt(colour_square::kHighscoreKey, 70);
    game.Boot(colour_square::kMenuScene);
    game.TheMenu().ResetHighscore();
    // The key is kept with the value 0 and not deleted, as the fallback of -1 shows.
    EXPECT_EQ(game.Store().GetInt(colour_square::kHighscoreKey, -1), 0);
    // No frame has run since the reset, so the method itself must rewrite the text.
    EXPECT_EQ(game.Text("Canvas/HighscoreText"), "Highscore: 0");
}

TEST(ColourSquareMenu, EachButtonDoesWhatItsLabelSays) {
    struct Case {
        std::vector<const char*> clicks;  // button paths under the canvas, in order
        const char* page;                 // the page shown after them
        int storedMode;                   // -1: none stored
        const char* scene;
        bool quit;
    };
    // The rows that start a game have no page, since the menu's pages are gone by then. Quitting
    // only raises a request, so the menu is still there with its main page.
    const Case cases[] = {
        {{"MainMenuPage/Play"}, "PlayPage", -1, "Menu", false},
        {{"MainMenuPage/Options"}, "OptionsPage", -1, "Menu", false},
        {{"MainMenuPage/Play", "PlayPage/Back"}, "MainMenuPage", -1, "Menu", false},
        {{"MainMenuPage/Options", "OptionsPage/Back"}, "MainMenuPage", -1, "Menu", false},
        {{"MainMenuPage/Play", "PlayPage/Normal"}, nullptr, 0, "Game", false},
        {{"MainMenuPage/Play", "PlayPage/TimeRush"}, nullptr, 1, "Game", false},
        {{"MainMenuPage/Quit"}, "MainMenuPage", -1, "Menu", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clicks.back());
        SquaresGame game;
        game.Boot(colour_square::kMenuScene);
        game.Run(1);
        for (const char* path : c.clicks) {
            game.E().FindByPath(std::string("Canvas/") + path)->GetComponent<engine::UiButton>()->Click();
            // One frame per click, so that a page change or scene load is done before the next
            // button is looked up.
            game.Run(1);
        }
        EXPECT_EQ(game.Scene(), c.scene);
        EXPECT_EQ(game.Store().GetInt(colour_square::kGameModeKey, -1), c.storedMode);
        EXPECT_EQ(game.E().QuitRequested(), c.quit);
        if (!c.page) continue;
        for (const char* page : {"MainMenuPage", "PlayPage", "OptionsPage"}) {
            EXPECT_EQ(game.Active(std::string("Canvas/") + page), std::string(page) == c.page) << page;
        }
    }
}

TEST(ColourSquareMenu, ResetHighscoreButtonClearsTheBest) {
    SquaresGame game;
    game.Store().SetInt(colour_square::kHighscoreKey, 30);
    game.Boot(colour_square::kMenuScene);
    game.Run(1);
    game.E().FindByPath("Canvas/MainMenuPage/Options")->GetComponent<engine::UiButton>()->Click();
    // Clicked without a frame after opening the options. Unlike the direct call to ResetHighscore
    // above, this also covers the link from the button to the method.
    game.E().FindByPath("Canvas/OptionsPage/ResetHighscore")->GetComponent<engine::UiButton>()->Click();
    game.Run(1);
    EXPECT_EQ(game.Store().GetInt(colour_square::kHighscoreKey, -1), 0);
    EXPECT_EQ(game.Text("Canvas/HighscoreText"), "Highscore: 0");
}

// --- bad configuration ----------------------------------------------------------------------

TEST(ColourSquareFaults, WithoutColoursOrSquaresNoRoundStartsAndAPressEndsTheGame) {
    struct Case {
        const char* name;
        std::vector<Color> palette;
        int squares;
        const char* error;
    };
    // The empty palette comes with squares and the missing squares with a palette, so each row can
    // fail for one reason only.
    const Case cases[] = {
        {"empty palette", {}, 4, "Game: the colour palette is empty; no round started"},
        {"no squares", {{1, 0, 0, 1}, {0, 1, 0, 1}}, 0, "Game: there are no squares; no round started"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SquaresGame game;
        BootTinyGame(game, c.palette, c.squares);
        game.Run(1);
        Game& g = game.TheGame();
        EXPECT_TRUE(game.harness.Log().Has(c.error, engine::LogLevel::Error));
        EXPECT_EQ(g.round, 0);
        EXPECT_EQ(g.oddColorSquare, -1);
        // Still the starting value: the round is refused before the difficulty is divided, so a
        // failed start doesn't make later rounds harder.
        EXPECT_EQ(g.difficultyModifier, kStartingDifficulty);
        // A second try is refused in the same way and must not count a round.
        g.NewRound();
        EXPECT_EQ(g.round, 0);
        // Without squares there is nothing to press.
        if (c.squares == 0) continue;
        // No square is odd before a round: a press scores nothing.
        g.CheckSquare(&game.Square(0));
        EXPECT_EQ(g.score, 0);
        // With oddColorSquare at -1, no index matches and the press counts as wrong. No frame has
        // run since, so the load is still waiting.
        EXPECT_TRUE(game.E().scenes.HasPendingLoad());
    }
}

}  // namespace
