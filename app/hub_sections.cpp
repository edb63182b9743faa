/*
 * Holds the constant table of the hub's sections and turns it into the build's scenes. Readers get
 * the table as a span or look up one row by its name; both give views of the same static array,
 * not copies. Registration walks the table twice: the first pass lets the sections add their own
 * scenes, and the second puts a placeholder under each start scene that is still missing, bound to
 * its table row.
 */
#include "app/hub_sections.h"

#include "app/coming_soon_scene.h"
#include "app/dont_destroy.h"
#include "app/main_scene.h"
#include "catalogue/catalogue_scenes.h"
#include "engine/core/engine.h"
#include "games/ball/ball_scene.h"
#include "games/bird/bird_scenes.h"
#include "games/colour_road/colour_road_scene.h"
#include "games/colour_square/colour_square_scenes.h"
#include "games/obstacle/obstacle_scene.h"
#include "games/puzzles/memory/memory_scene.h"
#include "games/puzzles/sliding_puzzle/sliding_puzzle_scene.h"
#include "games/puzzles/sudoku/sudoku_scene.h"
#include "games/puzzles/tic_tac_toe/tic_tac_toe_scene.h"
#include "games/puzzles/word_search/word_search_scene.h"
#include "games/tunnel/tunnel_scene.h"
#include "music/music_scene.h"

namespace app {
namespace {

using enum SectionCategory;
using enum SceneChangerKind;

// Menu order. Radio goes through StartRadio and TV through StartLandscape, as those sections
// ask for an interstitial on the way in; TV lists its channels in landscape.
constexpr HubSection kSections[] = {
    {"news", Catalogue, "Lajme dhe revista", "NewsScene", HyrjaMeRekllam, catalogue::RegisterNewsScene},
    {"radio", Catalogue, "Radio", "RadioScene", StartRadio, catalogue::RegisterRadioScene},
    {"tv", Catalogue, "TV live", "TvScene", StartLandscape, catalogue::RegisterTvScene},
    {"music_search", Catalogue, "Kërko muzikë", "MusicSearchScene", HyrjaMeRekllam, catalogue::RegisterMusicSearchScene},
    {"services", Catalogue, "Shërbime", "ServicesScene", HyrjaMeRekllam, catalogue::RegisterServicesScene},
    {"music", Music, "Luaj muzikë", "MusicScene", StartIlahi, music::RegisterMusicScene},
    {"colour_road", Game, "Rruga me ngjyra", "ColourRoad", HyrjaMeRekllam, colour_road::RegisterScenes},
    {"bird", Game, "Zogu fluturues", "MenuHoppel", HyrjaMeRekllam, bird::RegisterScenes},
    {"tunnel", Game, "Tuneli", "TunnelGame", HyrjaMeRekllam, tunnel::RegisterScenes},
    {"ball", Game, "Topi me krahë", "BallGame", HyrjaMeRekllam, ball::RegisterScenes},
    {"obstacle", Game, "Shmang pengesat", "ObstacleGame", HyrjaMeRekllam, obstacle::RegisterScenes},
    {"colour_square", Game, "Gjej ngjyrën", "Menu", HyrjaMeRekllam, colour_square::RegisterScenes},
    {"sudoku", Game, "Sudoku", "Sudoku", HyrjaMeRekllam, puzzles::sudoku::RegisterScenes},
    {"word_search", Game, "Kërko fjalët", "WordSearch", HyrjaMeRekllam, puzzles::word_search::RegisterScenes},
    {"tic_tac_toe", Game, "Iks-oks", "TicTacToe", HyrjaMeRekllam, puzzles::tic_tac_toe::RegisterScenes},
    {"sliding_puzzle", Game, "Enigma me pllaka", "SlidingPuzzle", HyrjaMeRekllam, puzzles::sliding_puzzle::RegisterScenes},
    {"memory", Game, "Kujtesa", "MemoryGame", HyrjaMeRekllam, puzzles::memory::RegisterScenes},
    // Share, rating the app, the games' store pages and the makers' pages are the link rows
    // below the grid: they open outside the app rather than a scene.
};

}  // namespace

std::span<const HubSection> HubSections() { return kSections; }

// The result points into the static table, so it stays valid for the whole run and the caller must
// not free it. An unknown name, the empty one included, gives null. The comparison is exact and
// case-sensitive.
const HubSection* FindSection(const std::string& name) {
    for (const HubSection& s : kSections) {
        if (name == s.name) return &s;
    }
    return nullptr;
}

const char* CategoryLabel(SectionCategory category) {
    switch (category) {
        case Catalogue: return "Lidhje";
        case Music: return "Muzikë";
        case Game: return "Lojëra";
    }
    // Reached by a value outside the enumerators, so the caller still gets a valid, empty string.
    return "";
}

void RegisterHubScenes(engine::SceneRegistry& scenes) {
    scenes.Register(kBootstrapScene, [](engine::Engine& e) {
        e.CreateObject("Bootstrap")->AddComponent<DontDestroy>();
    });
    scenes.Register(kMainScene, BuildMainScene);
    for (const HubSection& s : kSections) {
        // A null function pointer must not be called; such a section is left to the second loop.
        if (s.registerScenes) s.registerScenes(scenes);
    }
    // This has to be a separate pass after the first, because a start scene may have been
    // registered by a section further down the table.
    for (const HubSection& s : kSections) {
        // The check also covers two rows naming the same missing scene: the first adds the
        // placeholder and the second finds it there.
        if (scenes.Contains(s.startScene)) continue;
        // The builder runs after this function has returned, so it keeps a pointer to the row in
        // the static table, not a reference to the loop variable.
        const HubSection* section = &s;
        scenes.Register(s.startScene, [section](engine::Engine& e) { BuildComingSoonScene(e, *section); });
    }
}

}  // namespace app
