/*
 * Runs a word search from the choice of category to the end of a level. The start sequence opens
 * the stored category or lists buttons for all; startLevel then picks the words, sizes the grid
 * and repeats the placement until every word fits. Cells are indices, row * size + column, and a
 * direction is a number added to an index. Finished lines arrive in drewNewLine, which marks words
 * and lets done end the level. The next level comes through the settings: endLevel and newGame
 * store where to go on, and the restarted scene reads it.
 */
#include "games/puzzles/word_search/word_search.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/store/settings_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "games/puzzles/board_layout.h"

namespace puzzles::word_search {
namespace {

// Inside WordSearch, `category` and `characterCell` name fields.
using Category = puzzles::word_search::category;
using Cell = puzzles::word_search::characterCell;

engine::UiText* TextOf(engine::Object* o) { return o ? o->GetComponentInChildren<engine::UiText>(true) : nullptr; }

}  // namespace

// Words are separated by spaces alone; line breaks are trimmed only from the ends of a token, so
// "cat\r\n dog" gives two words but "cat\ndog" stays one. Double spaces make empty tokens, which
// are dropped.
std::vector<std::string> FileWords(const std::string& text) {
    std::vector<std::string> out;
    size_t from = 0;
    while (from <= text.size()) {
        size_t to = text.find(' ', from);
        if (to == std::string::npos) to = text.size();
        std::string token = text.substr(from, to - from);
        const size_t first = token.find_first_not_of("\r\n");
        const size_t last = token.find_last_not_of("\r\n");
        if (first != std::string::npos) out.push_back(token.substr(first, last - first + 1));
        from = to + 1;
    }
    return out;
}

std::string WordSearch::LevelKey(int categoryIndex) { return std::to_string(categoryIndex) + "Word Search Level"; }

WordSearch::WordSearch() {
    for (int i = 0; i < 26; ++i) alphabet[static_cast<size_t>(i)] = std::string(1, static_cast<char>('A' + i));
}

void WordSearch::quit() { Quit(GetEngine()); }

// With 5 puzzles a stored -1 gives 0, 7 gives 4, and 5 passes through as 5, so a caller must test
// for the count before indexing. The category index must be valid; it is not checked here.
int WordSearch::storedLevel(int categoryIndex) const {
    const int count = static_cast<int>(categories[static_cast<size_t>(categoryIndex)].wordPuzzles.size());
    const int stored = GetEngine().Settings().GetInt(LevelKey(categoryIndex), 0);
    if (stored < 0) return 0;
    if (stored > count) return std::max(0, count - 1);
    return stored;
}

// --- start --------------------------------------------------------------------------------

// The start waits for the first frame: the board container's width is a layout result.
void WordSearch::OnFirstFrame() { StartSequence(start()); }

engine::Sequence WordSearch::start() {
    grid = GetObject().GetComponent<engine::GridLayout>();
    rect = GetObject().GetComponent<engine::UiRect>();
    if (wordEffectLabel) wordEffectLabel->GetObject().SetActive(false);
    // The setting is one-based: 0 asks for the category list, 3 opens categories[2] at once.
    const int stored = GetEngine().Settings().GetInt(kCategoryKey, 0);
    if (stored >= 1 && stored <= static_cast<int>(categories.size())) {
        startLevel(stored - 1);
        co_return;
    }
    const int count = static_cast<int>(categories.size());
    co_await StaggeredFill(count, effectTime, StaggerWait::AfterEach, [this](int i) {
        if (!categoryList) return;
        engine::Object* button = GetEngine().Instantiate(categoryButton, categoryList.Get());
        button->name = std::to_string(i);
        // storedLevel may return the count itself, so 5 of 5 is clamped to index 4 and shown as
        // "lvl 5"; an empty category shows "lvl 1".
        const int shown = std::min(storedLevel(i), std::max(0, static_cast<int>(categories[static_cast<size_t>(i)].wordPuzzles.size()) - 1));
        if (engine::UiText* text = TextOf(button)) {
            text->text = categories[static_cast<size_t>(i)].name + " (lvl " + std::to_string(shown + 1) + ")";
        }
        engine::Handle<engine::Object> self(button);
        engine::Handle<WordSearch> game(this);
        if (auto* b = button->GetComponent<engine::UiButton>()) {
            b->onClick.AddListener([self, game] {
                if (!self || !game) return;
                if (const std::optional<int> index = CellIndex(*self)) game->startLevel(*index);
            });
        }
    });
}

// --- a level ------------------------------------------------------------------------------

void WordSearch::startLevel(int categoryIndex) {
    // One level per scene: a second start would build a second grid into the same board.
    if (levelStarted) return;
    if (categoryIndex < 0 || categoryIndex >= static_cast<int>(categories.size())) {
        engine::Log::Error("Word search: there is no category " + std::to_string(categoryIndex));
        return;
    }
    category = categoryIndex;
    const Category& c = categories[static_cast<size_t>(category)];
    level = storedLevel(category);
    // True for a category without puzzles (0 == 0) or a stored level equal to the count. Going
    // back to the list here keeps the index into wordPuzzles below in range.
    if (level == static_cast<int>(c.wordPuzzles.size())) {
        newGame(true);
        return;
    }
    levelStarted = true;
    const wordPuzzle& puzzle = c.wordPuzzles[static_cast<size_t>(level)];
    size = puzzle.size;
    if (!chooseWords(c, size, puzzle)) return;

    allWordData.clear();
    for (const std::string& w : words) allWordData.push_back({w, false, 0, 0, {}});
    StartSequence(wordList());
    if (levelLabel) levelLabel->text = c.name + " - Level " + std::to_string(level + 1);
    fillDirections();
    if (grid && rect) {
        // Must be set before placement, because loadGrid caps the letter size by it.
        width = SizeSquareCells(*grid, *rect, size);
        if (center) grid->padding.top = CenteredTopPadding(LaidOutSize(*rect).y, width, grid->spacing.y, size);
    }

    resetCount = 0;
    resetCharacters();
    // A failed attempt leaves earlier words in the grid, so each retry starts from an empty one.
    // After kMaxResets failures the level is given up before fade is set, and no cell objects are
    // made.
    while (!placedCharacters()) {
        resetCharacters();
        if (++resetCount >= kMaxResets) {
            engine::Log::Error(
                "Could not create puzzle, please allow more directions, add shorter words, increase grid size or use less words");
            return;
        }
    }
    fade = true;
    // The category screen fades from here on and takes no more taps.
    if (startLevelUI) {
        startLevelUI->interactable = false;
        startLevelUI->blocksRaycasts = false;
    }
}

bool WordSearch::chooseWords(const Category& c, int n, const wordPuzzle& puzzle) {
    if (!textFileWords) {
        words = puzzle.words;
        return true;
    }
    words.clear();
    std::vector<std::string> pool = FileWords(c.words);
    engine::Random& random = GetEngine().random;
    // Each round removes one word from the pool, kept or not, so the loop ends. For a size of 10,
    // words of 11 letters are dropped and words of 10 pass only with includeWordsWithSameLength.
    while (static_cast<int>(words.size()) < puzzle.numberOfWords) {
        if (pool.empty()) {
            engine::Log::Error("Not enough words in text file of category '" + c.name + "'. Please make sure to add at least " +
                               std::to_string(puzzle.numberOfWords) + " words with a maximum of " +
                               std::to_string(includeWordsWithSameLength ? n : n - 1) + " characters.");
            words.clear();
            return false;
        }
        const int pick = random.Range(0, static_cast<int>(pool.size()));
        std::string word = std::move(pool[static_cast<size_t>(pick)]);
        pool.erase(pool.begin() + pick);
        const int length = static_cast<int>(word.size());
        if (length < n || (length == n && includeWordsWithSameLength)) words.push_back(std::move(word));
    }
    return true;
}

engine::Sequence WordSearch::wordList() {
    const int count = static_cast<int>(allWordData.size());
    co_await StaggeredFill(count, effectTime, StaggerWait::AfterEach, [this](int i) {
        if (!wordLabelList) return;
        engine::Object* entry = GetEngine().Instantiate(wordLabel, wordLabelList.Get());
        wordData& data = allWordData[static_cast<size_t>(i)];
        entry->name = data.word;  // the list's entries by their words, for paths
        if (engine::Object* text = entry->Child(0)) {
            if (auto* t = text->GetComponent<engine::UiText>()) t->text = data.word;
        }
        engine::Object* tickHolder = entry->Child(1);
        if (engine::Object* tick = tickHolder ? tickHolder->Child(0) : nullptr) {
            // The list fills over time, so a word may already be found when its entry appears.
            tick->SetActive(data.found);
            data.labelCheckmark = tick;
        }
    });
}

void WordSearch::fillDirections() {
    const int n = size;
    // For a size of 10, -10 is the row above, -9 above right, 1 right, 11 below right, and so on
    // clockwise. enabledDirections uses the same eight slots, so the order must not change.
    possibleDirections = {-n, 1 - n, 1, n + 1, n, n - 1, -1, -n - 1};
}

// --- placement ----------------------------------------------------------------------------

void WordSearch::resetCharacters() {
    characters.assign(static_cast<size_t>(size * size), Cell{});
    for (int i = 0; i < size * size; ++i) {
        characters[static_cast<size_t>(i)].x = i % size;
        characters[static_cast<size_t>(i)].y = i / size;
    }
}

// Tries to cross letters already placed, then random cells. On false the grid holds a partial
// result that the caller must clear; loadGrid runs only after the last word, so the cell objects
// are made once.
bool WordSearch::placedCharacters() {
    for (wordData& word : allWordData) {
        if (addedWordUsingCorrespondingCharacter(word)) continue;
        if (!addedWordRandomly(word)) return false;
    }
    loadGrid();
    return true;
}

// Takes each letter of the word, looks for a cell that already holds it and asks validDirection to
// lay the word through that cell. The comparison heeds case, as capitals are made only for
// display. On an empty grid nothing matches, so the first word goes to a random place.
bool WordSearch::addedWordUsingCorrespondingCharacter(wordData& word) {
    const int cells = static_cast<int>(characters.size());
    for (int k = 0; k < static_cast<int>(word.word.size()); ++k) {
        const std::string letter = word.word.substr(static_cast<size_t>(k), 1);
        for (int a = 0; a < cells; ++a) {
            if (characters[static_cast<size_t>(a)].character == letter && validDirection(word, a, k)) return true;
        }
    }
    return false;
}

bool WordSearch::addedWordRandomly(wordData& word) {
    engine::Random& random = GetEngine().random;
    for (tries = 0; tries < triesBeforeResetting; ++tries) {
        if (validDirection(word, random.Range(0, size * size), -1)) {
            tries = 0;
            return true;
        }
    }
    return false;
}

// Lays the word in the first shuffled direction that fits and records its ends; if none fits, the
// grid is left as it was. The start is the cell of letter anchorLetter, or of the first letter
// when that is -1. For CAT with anchor 1 on cell 34 and step 1, the letters go to 33, 34 and 35.
bool WordSearch::validDirection(wordData& word, int start, int anchorLetter) {
    std::vector<int> steps;
    for (size_t slot = 0; slot < 8; ++slot) {
        if (enabledDirections[slot]) steps.push_back(possibleDirections[slot]);
    }
    engine::Random& random = GetEngine().random;
    for (size_t i = steps.size(); i > 1; --i) std::swap(steps[i - 1], steps[static_cast<size_t>(random.Range(0, static_cast<int>(i)))]);

    const int length = static_cast<int>(word.word.size());
    const int cells = static_cast<int>(characters.size());
    const int k0 = anchorLetter < 0 ? 0 : anchorLetter;
    std::vector<std::pair<int, std::string>> written;
    for (int d : steps) {
        written.clear();
        bool placed = true;
        for (int k = 0; k < length; ++k) {
            const int target = start + (k - k0) * d;
            // The old content is kept before canAddCharacter overwrites it, so a failed direction
            // can be rolled back without erasing letters of crossing words. The refused letter was
            // never written and may lie outside the grid, hence the pop.
            written.emplace_back(target, target >= 0 && target < cells ? characters[static_cast<size_t>(target)].character : "");
            if (!canAddCharacter(target, d, k, word.word.substr(static_cast<size_t>(k), 1))) {
                written.pop_back();
                placed = false;
                break;
            }
        }
        if (placed) {
            word.startPosition = start - k0 * d;
            word.endPosition = start + (length - 1 - k0) * d;
            return true;
        }
        for (const auto& [cell, before] : written) characters[static_cast<size_t>(cell)].character = before;
    }
    return false;
}

// Writes the letter as well as testing it, so the caller must undo it if a later letter fails.
bool WordSearch::canAddCharacter(int p, int step, int letterPosition, const std::string& letter) {
    const int n = size;
    if (p < 0 || p >= n * n) return false;
    Cell& target = characters[static_cast<size_t>(p)];
    if (!target.character.empty() && target.character != letter) return false;
    if (letterPosition > 0) {
        const int row = p / n;
        const int previousRow = (p - step) / n;
        // A step can run off one side and come in on the other, so the rows are compared. In a
        // grid of 10, 19 + 1 = 20 changes row, 19 - 9 = 10 stays in row 1, and 19 + 11 = 30 skips
        // a row; all three are refused. Steps of a whole row cannot wrap, so the range test is
        // enough for them.
        if ((step == 1 || step == -1) && row != previousRow) return false;
        if ((step == 1 - n || step == n - 1) && row == previousRow) return false;
        if (step == n + 1 && row != previousRow + 1) return false;
        if (step == -n - 1 && row != previousRow - 1) return false;
    }
    target.character = letter;
    return true;
}

void WordSearch::loadGrid() {
    engine::Random& random = GetEngine().random;
    for (int i = 0; i < static_cast<int>(characters.size()); ++i) {
        Cell& cell = characters[static_cast<size_t>(i)];
        if (cell.character.empty()) cell.character = alphabet[static_cast<size_t>(random.Range(0, 26))];
        engine::Object* made = characterCell ? GetEngine().Instantiate(characterCell, &GetObject()) : nullptr;
        if (!made) continue;
        made->name = CellName(i);
        engine::Object* text = made->Child(0);
        cell.label = text ? text->GetComponent<engine::UiText>() : nullptr;
        if (cell.label) {
            // Letters keep to their cell however many there are across.
            cell.label->fontSize = std::min(cell.label->fontSize, width * 0.62f);
            std::string shown = cell.character;
            // toupper needs an unsigned char value; a negative char would be undefined behaviour.
            std::transform(shown.begin(), shown.end(), shown.begin(), [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
            cell.label->text = shown;
        }
    }
}

// --- playing ------------------------------------------------------------------------------

void WordSearch::drewNewLine(int startPosition, int endPosition, bool removeLine, glm::vec2 position) {
    if (levelDone) return;
    for (wordData& word : allWordData) {
        // Words not placed yet have both ends at 0, while a drawn line has two different cells.
        if (word.startPosition == word.endPosition) continue;
        const bool forwards = word.startPosition == startPosition && word.endPosition == endPosition;
        const bool backwards = word.startPosition == endPosition && word.endPosition == startPosition;
        if (!forwards && !backwards) continue;
        if (removeLine) {
            word.found = false;
        } else {
            word.found = true;
            if (wordEffects) {
                // An older effect still waiting would hide the label too early for the new word.
                StopSequence(wordEffect);
                if (wordEffectLabel) wordEffectLabel->GetObject().SetActive(false);
                wordEffect = StartSequence(newWordEffect(word.word, position));
            }
        }
    }
    done();
}

void WordSearch::done() {
    bool all = !allWordData.empty();
    for (wordData& word : allWordData) {
        if (word.labelCheckmark) word.labelCheckmark->SetActive(word.found);
        all = all && word.found;
    }
    if (all) endLevel();
}

void WordSearch::endLevel() {
    const int count = static_cast<int>(categories[static_cast<size_t>(category)].wordPuzzles.size());
    // With 5 puzzles, finishing index 1 stores 2. Finishing index 4 stores nothing, so the count
    // is not saved here, and backToMenu sends newGame to the list.
    if (level + 1 == count) {
        backToMenu = true;
    } else {
        GetEngine().Settings().SetInt(LevelKey(category), level + 1);
    }
    if (endPanelAnimator) endPanelAnimator->SetBool("done", true);
    levelDone = true;
}

void WordSearch::newGame(bool useCategories) {
    // The conditional covers the whole "or": 0 for the list, else the index plus one, which start
    // reads after the restart.
    GetEngine().Settings().SetInt(kCategoryKey, useCategories || backToMenu ? 0 : category + 1);
    RestartActiveScene(GetEngine());
}

// The word comes by value because the coroutine lives on after the call returns. After the wait
// only the handle is used, since the label may be gone.
engine::Sequence WordSearch::newWordEffect(std::string word, glm::vec2 position) {
    engine::UiText* label = wordEffectLabel.Get();
    if (!label) co_return;
    if (lastColor != engine::Color(0.0f)) label->color = lastColor;
    engine::RectOf(*label).anchoredPosition = position;
    label->text = std::move(word);
    label->GetObject().SetActive(true);
    co_await engine::WaitSeconds{newWordEffectTime};
    if (wordEffectLabel) wordEffectLabel->GetObject().SetActive(false);
}

void WordSearch::OnFrame() {
    const float dt = GetEngine().time.DeltaTime();
    if (fade && startLevelUI) {
        startLevelUI->alpha -= dt * fadespeed;
        if (startLevelUI->alpha <= 0.0f) {
            startLevelUI->GetObject().SetActive(false);
            fade = false;
        }
    }
    // The label drifts from the position newWordEffect set for as long as it is active.
    if (wordEffectLabel && wordEffectLabel->GetObject().ActiveSelf()) {
        engine::RectOf(*wordEffectLabel).anchoredPosition.y += wordEffectSpeed * dt;
    }
}

}  // namespace puzzles::word_search
