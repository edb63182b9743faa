// Word search: a category list, then a category's current level: its words hidden in an
// N × N letter grid along the enabled directions (crossing where letters agree), the other
// cells filled with random letters, the words listed with ticks. Lines drawn from a word's
// first to its last letter (or back) find it; when all are found the level ends and the
// category's stored level advances. One level starts per scene: the fading category screen
// takes no taps. Stored values out of range read into range.
// Grid index = y × N + x, x the column from the left, y the row from the top.
// Relies on the board conventions, the engine's UI, animator, settings and sequences.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/render/draw_list.h"

namespace engine {
class Animator;
class CanvasGroup;
class GridLayout;
class Object;
class UiRect;
class UiText;
}  // namespace engine

namespace puzzles::word_search {

struct wordPuzzle {
    int size = 8;                    // N
    std::vector<std::string> words;  // the level's words when they do not come from the file
    int numberOfWords = 5;           // how many to draw from the file
};

struct category {
    std::string name;
    std::string words;  // the word file's text: words separated by single spaces
    std::vector<wordPuzzle> wordPuzzles;
};

struct characterCell {
    engine::Handle<engine::UiText> label;  // none until the grid is built
    std::string character;                 // one letter; "" while free
    int x = 0, y = 0;
};

struct wordData {
    std::string word;
    bool found = false;
    int startPosition = 0, endPosition = 0;
    engine::Handle<engine::Object> labelCheckmark;
};

// The words of a file: split at single spaces, without empty tokens, line breaks stripped at
// each token's ends.
std::vector<std::string> FileWords(const std::string& text);

class WordSearch : public engine::Component {
public:
    static constexpr const char* kCategoryKey = "category";
    static constexpr int kMaxResets = 3000;
    // "<index>Word Search Level": the stored level of a category.
    static std::string LevelKey(int categoryIndex);

    // --- set on the component ---------------------------------------------------------------
    std::vector<puzzles::word_search::category> categories;
    engine::Template characterCell;   // child 0 its text
    engine::Template categoryButton;  // a button, child 0 its text
    engine::Template wordLabel;       // child 0 text; child 0 of child 1 the tick
    engine::Handle<engine::Object> categoryList;
    engine::Handle<engine::Object> wordLabelList;
    engine::Handle<engine::CanvasGroup> startLevelUI;
    float effectTime = 1.0f;  // seconds
    bool center = true;
    float fadespeed = 2.0f;  // alpha per second
    engine::Handle<engine::UiText> levelLabel;
    int triesBeforeResetting = 200;
    bool wordEffects = true;
    engine::Handle<engine::UiText> wordEffectLabel;
    float newWordEffectTime = 1.2f;  // seconds
    float wordEffectSpeed = 120.0f;  // reference pixels per second
    engine::Handle<engine::Animator> endPanelAnimator;
    bool textFileWords = true;
    bool includeWordsWithSameLength = false;
    std::array<bool, 8> enabledDirections{};

    // --- state ------------------------------------------------------------------------------
    engine::Handle<engine::GridLayout> grid;
    engine::Handle<engine::UiRect> rect;
    std::array<std::string, 26> alphabet;
    std::vector<puzzles::word_search::characterCell> characters;
    float width = 0.0f;
    engine::Color lastColor{0.0f};
    int size = 0;
    int category = 0;
    std::vector<std::string> words;
    bool fade = false;
    int tries = 0;
    int resetCount = 0;
    std::vector<wordData> allWordData;
    engine::SequenceHandle wordEffect;
    bool levelDone = false;
    bool backToMenu = false;
    std::array<int, 8> possibleDirections{};

    WordSearch();

    // --- bound to the UI and called by the line drawers ------------------------------------
    void startLevel(int categoryIndex);
    void newGame(bool useCategories);
    // A finished line (removeLine false, `position` the end cell's anchored position) or an
    // undone one (removeLine true).
    void drewNewLine(int startPosition, int endPosition, bool removeLine, glm::vec2 position);
    void quit();

    // --- internal, open to tests ------------------------------------------------------------
    // The stored level of a category as it is played: below 0 reads 0, beyond the last level
    // reads the last; exactly the number of levels stays (the category is done).
    int storedLevel(int categoryIndex) const;
    // possibleDirections for the current size.
    void fillDirections();
    void resetCharacters();
    // One placement pass over every word; builds the grid when all are placed.
    bool placedCharacters();
    bool addedWordUsingCorrespondingCharacter(wordData& word);
    bool addedWordRandomly(wordData& word);
    // One attempt from `start` (anchorLetter < 0) or with letter `anchorLetter` at cell `start`.
    bool validDirection(wordData& word, int start, int anchorLetter);
    // Writes `letter` at `p` unless refused (off the grid, another letter there, a wrapped step).
    bool canAddCharacter(int p, int step, int letterPosition, const std::string& letter);
    // Each word's tick follows its found state; all found ends the level.
    void done();
    // The level being played, as read when it started.
    int Level() const { return level; }

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Sequence start();
    engine::Sequence wordList();
    engine::Sequence newWordEffect(std::string word, glm::vec2 position);
    bool chooseWords(const puzzles::word_search::category& c, int n, const wordPuzzle& puzzle);
    void loadGrid();
    void endLevel();

    int level = 0;
    bool levelStarted = false;
};

}  // namespace puzzles::word_search
