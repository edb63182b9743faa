/*
 * Passes a press of the button on to Intent with the fixed promotional text.
 */
#include "catalogue/links/intent_share_button.h"

#include "catalogue/links/intent.h"
#include "engine/core/log.h"

namespace catalogue {

void IntentShareButton::OnShareButtonPressed() {
    engine::Log::Info("Share Button Pressed");
    Intent::IntentShareText(kPromotionalText);
}

}  // namespace catalogue
