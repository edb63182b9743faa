// The tunnel game's screens on the real scene: the play screen's markers and texts, the
// game-over texts, and the ball-selection list (rows made once, unlocking, selecting).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "games/tunnel/amount_text.h"
#include "games/tunnel/player_select_list_item.h"
#include "games/tunnel/player_select_ui.h"
#include "tests/games/tunnel/tunnel_game.h"

namespace {

using tunnel::GameManager;
using tunnel::PlayerSelectListItem;
using tunneltest::TunnelGame;
using State = GameManager::GameState;

// A missing object or text component comes back as a readable placeholder rather than a crash, so
// a failed comparison prints the path that was wrong.
std::string TextAt(TunnelGame& game, const std::string& path) {
    engine::Object* o = game.E().FindByPath(path);
    if (!o) return "<no " + path + ">";
    const auto* text = o->GetComponent<engine::UiText>();
    return text ? text->text : "<no text at " + path + ">";
}

// An object that isn't found counts as inactive, just like a hidden one, so a false result doesn't
// prove that the path exists.
bool Active(TunnelGame& game, const std::string& path) {
    engine::Object* o = game.E().FindByPath(path);
    return o && o->ActiveInHierarchy();
}

TEST(TunnelScreens, MarkersShowTheStoredBestAndAverageAtTheirHeights) {
    struct Case {
        int high, average;
        bool highShown, averageShown;
    };
    // A zero value hides its marker, and the average also stays hidden when it equals the best: 9
    // / 9 shows only the high marker, while 12 / 5 shows both.
    const Case cases[] = {{0, 0, false, false}, {9, 9, true, false}, {12, 5, true, true}, {0, 4, false, true}, {6, 0, true, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.high) + " / " + std::to_string(k.average));
        TunnelGame game;
        // Both values go into the store before Boot, so they are already there when the scene
        // starts.
        game.Store().SetInt(GameManager::kHighScoreKey, k.high);
        game.Store().SetInt(GameManager::kAverageScoreKey, k.average);
        game.Boot();
        game.M().Play();
        game.Run(3);
        EXPECT_EQ(Active(game, "Canvas/GameUI/HighScoreMarker"), k.highShown);
        EXPECT_EQ(Active(game, "Canvas/GameUI/AverageScoreMarker"), k.averageShown);
        // The texts are checked for hidden markers too, so a best of 0 still has to read "High:
        // 0".
        EXPECT_EQ(TextAt(game, "Canvas/GameUI/HighScoreMarker/Text"), "High: " + std::to_string(k.high));
        EXPECT_EQ(TextAt(game, "Canvas/GameUI/AverageScoreMarker/Text"), "Average: " + std::to_string(k.average));
        // 1920 canvas units over a 16-unit view.
        const float scale = 120.0f;
        const auto* high = game.E().FindByPath("Canvas/GameUI/HighScoreMarker")->GetComponent<engine::UiRect>();
        const auto* average = game.E().FindByPath("Canvas/GameUI/AverageScoreMarker")->GetComponent<engine::UiRect>();
        // The marker's canvas height is its world height times 120 (1920 / 16), so a marker 2
        // world units up sits at 240.
        EXPECT_NEAR(high->anchoredPosition.y, game.M().HighScoreYPos() * scale, 1e-3f);
        EXPECT_NEAR(average->anchoredPosition.y, game.M().AverageScoreYPos() * scale, 1e-3f);
        // Each point is worth half a world unit above the tunnel's own position, so a best of 12
        // puts the marker 6 units above it.
        EXPECT_NEAR(game.M().HighScoreYPos(), game.M().TunnelObject()->transform.Position().y + k.high / 2.0f, 1e-4f);
        // With the tunnel at height zero, the check above would pass even if its position were
        // left out of the sum.
        EXPECT_LT(game.M().TunnelObject()->transform.Position().y, 0.0f);
    }
}

TEST(TunnelScreens, ThePlayScreenCountsTheScore) {
    TunnelGame game;
    game.Boot();
    game.M().Play();
    for (int i = 0; i < 40; ++i) game.PilotFrame();
    ASSERT_EQ(game.M().State(), State::Playing);
    // A score above zero means that a label stuck at "0" can't satisfy the comparison below.
    EXPECT_GT(game.M().CurrentScore(), 0);
    EXPECT_EQ(TextAt(game, "Canvas/GameUI/CurrentScoreText"), std::to_string(game.M().CurrentScore()));
}

TEST(TunnelScreens, AmountsUseUpToSevenSignificantDigits) {
    // In float arithmetic 0.3f * 6 is about 1.80000007, which seven significant digits round to
    // "1.8". 1234567 uses all seven digits and must not turn into exponent form.
    const std::pair<float, const char*> cases[] = {
        {12.0f, "12"}, {2.5f, "2.5"}, {0.0f, "0"}, {0.3f * 6, "1.8"}, {1234567.0f, "1234567"}, {100.0f, "100"}};
    for (const auto& [amount, text] : cases) EXPECT_EQ(tunnel::AmountText(amount), text);
}

TEST(TunnelScreens, GameOverShowsTheRunTheStatisticsAndTheBalance) {
    TunnelGame game;
    game.Store().SetInt(GameManager::kHighScoreKey, 12);
    game.Store().SetInt(GameManager::kAverageScoreKey, 7);
    game.Store().SetFloat(GameManager::kDropsCollectedKey, 2.5f);
    game.Boot();
    game.M().Play();
    game.Run(10);  // no taps: the ball heads on up-left
    // The state is set directly, so the test doesn't depend on when or whether the ball leaves the
    // corridor.
    game.M().ChangeGameState(State::Over);
    game.Run(1);
    EXPECT_EQ(TextAt(game, "Canvas/OverUI/Card/ScoreText"), std::to_string(game.M().CurrentScore()));
    EXPECT_EQ(TextAt(game, "Canvas/OverUI/Card/HighScoreText"), "HIGHSCORE: 12");
    EXPECT_EQ(TextAt(game, "Canvas/OverUI/Card/AverageScoreText"), "AVERAGE: 7");
    EXPECT_EQ(TextAt(game, "Canvas/OverUI/Card/Coins/CoinsAmountText"), "2.5");
    // The balance changes while the game-over screen is already up, so its text has to follow
    // within a frame and not only when the screen opens.
    game.M().SetDropsCollected(12.0f);
    game.Run(1);
    EXPECT_EQ(TextAt(game, "Canvas/OverUI/Card/Coins/CoinsAmountText"), "12");
}

// The selection screen reached from game over, as its button does it.
void ShowSelection(TunnelGame& game) {
    game.M().ChangeGameState(State::Over);
    game.M().ShowPlayerSelectScreen();
    game.Run(1);
}

// The lookup is dereferenced unchecked, so call this only after ShowSelection: the rows don't
// exist before the first showing.
PlayerSelectListItem& Row(TunnelGame& game, int i) {
    return *game.E().FindByPath("Canvas/PlayerSelectUI/List/Content/Item" + std::to_string(i))->GetComponent<PlayerSelectListItem>();
}

TEST(TunnelSelection, RowsAreMadeOnceAndRefreshedAtEveryShowing) {
    TunnelGame game;
    game.Boot();
    engine::Object* content = game.E().FindByPath("Canvas/PlayerSelectUI/List/Content");
    EXPECT_EQ(content->ChildCount(), 0);
    ShowSelection(game);
    ASSERT_EQ(content->ChildCount(), 5);
    // Keeps the row pointers in order, to compare object identity after the second showing.
    std::vector<engine::Object*> rows(content->Children());
    EXPECT_EQ(TextAt(game, "Canvas/PlayerSelectUI/List/Content/Item3/Price/CoinAmountText"), "50");
    EXPECT_EQ(Row(game, 3).playerInfoIndex, 3);
    EXPECT_EQ(Row(game, 3).iconImage->sprite, game.M().PlayerInfos()[3].icon);
    // With nothing stored, ball 3 is locked and offers its unlock button, while ball 0 can be
    // selected from the start.
    EXPECT_FALSE(Row(game, 3).selectButton->ActiveSelf());
    EXPECT_TRUE(Row(game, 3).unlockButton->ActiveSelf());
    EXPECT_TRUE(Row(game, 0).selectButton->ActiveSelf());
    EXPECT_FALSE(Row(game, 0).unlockButton->ActiveSelf());

    game.E().FindByPath("Canvas/PlayerSelectUI")->GetComponent<tunnel::PlayerSelectUI>()->BackClicked();
    game.Run(1);
    EXPECT_EQ(game.M().State(), State::Over);
    // The data changes between the two showings, so a row that kept its old contents would still
    // read "50" and offer the unlock button.
    game.M().PlayerInfos()[3].locked = false;
    game.M().PlayerInfos()[3].unlockAmount = 7.0f;
    game.M().ShowPlayerSelectScreen();
    game.Run(1);
    // Equal pointers in the same order prove that the rows were reused; a count of five would also
    // fit rows that had been destroyed and rebuilt.
    EXPECT_EQ(std::vector<engine::Object*>(content->Children()), rows);
    EXPECT_TRUE(Row(game, 3).selectButton->ActiveSelf());
    EXPECT_FALSE(Row(game, 3).unlockButton->ActiveSelf());
    EXPECT_EQ(TextAt(game, "Canvas/PlayerSelectUI/List/Content/Item3/Price/CoinAmountText"), "7");
}

TEST(TunnelSelection, UnlockingPaysTheExactPriceAndSelectsTheBall) {
    // The fields after and list hold the balance and stored unlock list expected once the button
    // is pressed; a refused press leaves both as they were.
    struct Case {
        const char* what;
        std::string storedList;
        float balance;
        int row;
        bool unlocks;
        float after;
        std::string list;
    };
    // Ball 1 costs 10, so a balance of 10 is just enough and leaves 0, while 9 is refused. Ball 3
    // costs 50, so 60 leaves 10.
    const Case cases[] = {
        {"exactly the price", "0", 10.0f, 1, true, 0.0f, "0;1"},
        {"more than the price", "0;1", 60.0f, 3, true, 10.0f, "0;1;3"},
        {"too little", "0", 9.0f, 1, false, 9.0f, "0"},
        {"nothing", "0", 0.0f, 4, false, 0.0f, "0"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TunnelGame game;
        game.Store().SetString(GameManager::kUnlockedPlayerInfosKey, k.storedList);
        game.Store().SetFloat(GameManager::kDropsCollectedKey, k.balance);
        game.Boot();
        ShowSelection(game);
        // Remembered only for comparing addresses: an unlock must put a different player object in
        // place, and a refusal must keep this one.
        tunnel::Player* ball = game.M().CurrentPlayer();
        PlayerSelectListItem& row = Row(game, k.row);
        row.UnlockClicked();
        game.Run(1);
        EXPECT_FLOAT_EQ(game.M().DropsCollected(), k.after);
        EXPECT_EQ(game.Store().GetString(GameManager::kUnlockedPlayerInfosKey), k.list);
        EXPECT_EQ(game.M().PlayerInfos()[static_cast<size_t>(k.row)].locked, !k.unlocks);
        // A successful unlock also selects the ball; otherwise the choice stays at the default,
        // ball 0.
        EXPECT_EQ(game.M().CurrentPlayerIndex(), k.unlocks ? k.row : 0);
        EXPECT_EQ(game.M().CurrentPlayer() != ball, k.unlocks);
        EXPECT_EQ(row.selectButton->ActiveSelf(), k.unlocks);
        EXPECT_EQ(row.unlockButton->ActiveSelf(), !k.unlocks);
        EXPECT_EQ(TextAt(game, "Canvas/PlayerSelectUI/Coins/CoinsAmountText"), tunnel::AmountText(k.after));
        // A second press never charges again.
        row.UnlockClicked();
        EXPECT_FLOAT_EQ(game.M().DropsCollected(), k.after);
    }
}

TEST(TunnelSelection, TheHighlightFollowsTheChosenBallAtOnce) {
    TunnelGame game;
    game.Store().SetString(GameManager::kUnlockedPlayerInfosKey, "0;2");
    game.Boot();
    ShowSelection(game);
    const engine::Color selected = Row(game, 0).selectedColor, normal = Row(game, 0).normalColor;
    // If the two colours were equal, the checks below would pass without any highlight.
    ASSERT_NE(selected, normal);
    EXPECT_EQ(Row(game, 0).backgroundImage->color, selected);
    EXPECT_EQ(Row(game, 2).backgroundImage->color, normal);
    Row(game, 2).SelectClicked();
    // No frame has run since the click, so the clicked row must recolour itself within
    // SelectClicked. The row that loses the highlight is checked only after the next frame.
    EXPECT_EQ(Row(game, 2).backgroundImage->color, selected);
    EXPECT_EQ(game.M().CurrentPlayerIndex(), 2);
    game.Run(1);
    EXPECT_EQ(Row(game, 0).backgroundImage->color, normal);
    EXPECT_EQ(Row(game, 2).backgroundImage->color, selected);
}

}  // namespace
