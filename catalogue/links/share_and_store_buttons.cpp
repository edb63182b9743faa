/*
 * Builds a grid row whose object carries both the buttons and the components they act on. The
 * addresses are copied from the given links while building, so later changes to those links do not
 * reach the buttons. A press runs a small closure that calls the matching component.
 */
#include "catalogue/links/share_and_store_buttons.h"

#include "catalogue/links/intent_share_button.h"
#include "catalogue/links/link_button.h"
#include "catalogue/links/open_url.h"
#include "catalogue/links/url_open.h"
#include "engine/core/engine.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/ui_rect.h"

namespace catalogue {

engine::Object* BuildShareAndStoreButtons(engine::Engine& engine, engine::Object* parent, const LinkAddresses& links) {
    // Two columns need 2 * 470 + 20 spacing + 20 padding = 980 of the 1000 wide row; two rows need
    // 2 * 120 + 20 + 20 = 280, exactly its height. Change the sizes together.
    constexpr glm::vec2 kCell{470.0f, 120.0f};
    engine::Object* row = engine.CreateObject("ShareAndStore", parent);
    row->AddComponent<engine::UiRect>()->SetSize({kShareAndStoreWidth, kShareAndStoreHeight});
    auto* grid = row->AddComponent<engine::GridLayout>();
    grid->cellSize = kCell;
    grid->spacing = {20.0f, 20.0f};
    grid->padding = {10, 10, 10, 10};
    grid->constraint = engine::GridLayout::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    grid->childAlignment = engine::ChildAlignment::UpperCenter;

    engine::Handle<IntentShareButton> share = row->AddComponent<IntentShareButton>();
    engine::Handle<UrlOpen> urlOpen = row->AddComponent<UrlOpen>();
    urlOpen->kevariStorePage = links.kevariStorePage;
    urlOpen->ruloStorePage = links.ruloStorePage;
    engine::Handle<OpenUrl> openUrl = row->AddComponent<OpenUrl>();
    openUrl->ballGameStorePage = links.ballGameStorePage;

    // The closures hold handles and test them before the call, so a press does nothing once the
    // component is gone.
    AddLinkButton(engine, row, "Button_Share", "Shpërndaje aplikacionin", kCell,
                  [share] { if (share) share->OnShareButtonPressed(); });
    AddLinkButton(engine, row, "Button_Kevari", "Shkarko Zogun fluturues", kCell,
                  [urlOpen] { if (urlOpen) urlOpen->OpenKevari(); });
    AddLinkButton(engine, row, "Button_Rulo", "Shkarko Shmang pengesat", kCell,
                  [urlOpen] { if (urlOpen) urlOpen->OpenRulo(); });
    AddLinkButton(engine, row, "Button_BallGame", "Shkarko Topin me krahë", kCell,
                  [openUrl] { if (openUrl) openUrl->DownloadAp(); });
    return row;
}

}  // namespace catalogue
