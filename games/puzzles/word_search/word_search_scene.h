// The word search scene ("WordSearch"), built in code: the category screen over the level
// (its label, the letter board with its line drawer, the word list with ticks, undo, the
// floating word, the end panel) and the way back to the menu. The categories and their levels
// are a table; each category's words come from its file in assets/word_search/.
#pragma once

#include <vector>

#include "games/puzzles/word_search/word_search.h"

namespace engine {
class Engine;
class SceneRegistry;
}  // namespace engine

namespace puzzles::word_search {

inline constexpr const char* kSceneName = "WordSearch";

// The game's categories with their word files read.
std::vector<category> Categories();

void BuildScene(engine::Engine& engine);
void RegisterScenes(engine::SceneRegistry& scenes);

}  // namespace puzzles::word_search
