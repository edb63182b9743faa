#include "games/colour_square/ui.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/ui_text.h"
#include "games/colour_square/game.h"

namespace colour_square {
namespace {

// The seconds in their shortest form of at most 7 significant digits: 5 -> "5", 4.5 -> "4.5",
// 3.3000002 -> "3.3".
std::string TimeLeftText(float seconds) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.7g", static_cast<double>(seconds));
    return std::string("Time Left: ") + digits;
}

}  // namespace

void UI::OnCreate() {
    const Game* g = game.Get();
    if (!g) engine::Log::Warning("UI: no Game to show");
    if (engine::UiText* t = timer.Get()) t->GetObject().SetActive(g && g->gameMode == GameMode::TIME_RUSH);
}

void UI::OnFrame() {
    const Game* g = game.Get();
    if (!g) return;
    if (engine::UiText* s = score.Get()) s->text = std::to_string(g->score);
    if (g->gameMode != GameMode::TIME_RUSH) return;
    // Whole seconds spent come off the limit, so a 4.5 s round counts 4.5, 3.5, ... 0.5.
    if (engine::UiText* t = timer.Get()) t->text = TimeLeftText(g->eliminationTime - std::trunc(g->timer));
}

}  // namespace colour_square
