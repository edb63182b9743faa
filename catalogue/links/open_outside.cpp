/*
 * Sends a configured address to the URL opener, which Ensure supplies for this engine; an empty
 * one stops at a warning that names the button.
 */
#include "catalogue/links/open_outside.h"

#include "engine/core/log.h"
#include "platform/url_opener/url_opener.h"

namespace catalogue {

void OpenOutsideApp(engine::Engine& engine, const std::string& address, const char* what) {
    if (address.empty()) {
        engine::Log::Warning(std::string("No address configured for ") + what + ", nothing opened");
        return;
    }
    platform::url_opener::UrlOpener::Ensure(engine).Open(address);
}

}  // namespace catalogue
