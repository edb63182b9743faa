/*
 * Feeds the in-app browser with a local page or with HTML text held in the component. The handlers
 * read the public strings at the moment of the press, so a text changed beforehand is the one
 * shown.
 */
#include "catalogue/local_file_opener.h"

#include "engine/core/engine.h"
#include "platform/browser/in_app_browser.h"

namespace catalogue {

namespace {
// Starts from the browser's default options and changes only the page title.
platform::browser::BrowserDisplayOptions Titled(const char* title) {
    platform::browser::BrowserDisplayOptions options;
    options.pageTitle = title;
    return options;
}
}  // namespace

void LocalFileOpener::OnButtonClicked() {
    platform::browser::InAppBrowser::Ensure(GetEngine()).OpenLocalFile(pathToFile, Titled("Local File Example"));
}

void LocalFileOpener::ShowHtml(const std::string& html, const char* title) {
    platform::browser::InAppBrowser::Ensure(GetEngine()).LoadHTML(html, Titled(title));
}

void LocalFileOpener::OnHTMLClicked() { ShowHtml(htmlToLoad, "Radio Kosova2"); }
void LocalFileOpener::OnHTMLClicked2() { ShowHtml(htmlToLoad2, "Radio Alba"); }
void LocalFileOpener::OnHTMLClicked3() { ShowHtml(htmlToLoad3, "Radio Alba"); }
void LocalFileOpener::OnHTMLClicked4() { ShowHtml(htmlToLoad4, "Radio Alba"); }

}  // namespace catalogue
