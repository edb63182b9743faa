// The share button's target: logs the press and hands the promotional text to Android's share
// mechanism (Intent). Off Android only the log line is written. Relies on catalogue/links/intent.h.
#pragma once

#include "engine/core/component.h"

namespace catalogue {

class IntentShareButton : public engine::Component {
public:
    static constexpr const char* kPromotionalText = "Shkarko ket Aplikacion me Muzik,Radio,Tv e shum tjera";

    void OnShareButtonPressed();
};

}  // namespace catalogue
