// Opens an address outside the app in the system's handler: one call to the URL opener, no
// in-app browser, no advertisement, no orientation change. An empty address (nothing
// configured) is logged and opens nothing. Relies on platform/url_opener.
#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace catalogue {

// `what` names the button's operation in the log line of a missing address.
void OpenOutsideApp(engine::Engine& engine, const std::string& address, const char* what);

}  // namespace catalogue
