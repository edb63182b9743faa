// Target of the button that opens the store page of the ball game's separate app outside the
// app. The scene sets the address (LinkAddresses). Relies on catalogue/links/open_outside.h.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace catalogue {

class OpenUrl : public engine::Component {
public:
    std::string ballGameStorePage;

    void DownloadAp();
};

}  // namespace catalogue
