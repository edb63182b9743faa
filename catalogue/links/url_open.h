// Targets of the buttons that open the store pages of the bird game's and the obstacle-dodging
// game's separate apps outside the app. The scene sets the addresses (LinkAddresses).
// Relies on catalogue/links/open_outside.h.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace catalogue {

class UrlOpen : public engine::Component {
public:
    std::string kevariStorePage;  // the bird game's app
    std::string ruloStorePage;    // the obstacle-dodging game's app

    void OpenKevari();
    void OpenRulo();
};

}  // namespace catalogue
