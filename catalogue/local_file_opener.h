// LocalFileOpener: opens the page installed with the app at `pathToFile`, or one of four HTML
// texts, in the in-app browser; no interstitial, no orientation change. Relies on the in-app
// browser stand-in, which keeps local pages inside the app's files.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace catalogue {

class LocalFileOpener : public engine::Component {
public:
    std::string pathToFile = "/LocalSite/index.html";
    std::string htmlToLoad = "<p>Hello HTML!</p>";
    std::string htmlToLoad2 = "<p>Hello HTML!</p>";
    std::string htmlToLoad3 = "<p>Hello HTML!</p>";
    std::string htmlToLoad4 = "<p>Hello HTML!</p>";

    void OnButtonClicked();   // the local file, titled "Local File Example"
    void OnHTMLClicked();     // htmlToLoad, "Radio Kosova2"
    void OnHTMLClicked2();    // htmlToLoad2, "Radio Alba"
    void OnHTMLClicked3();    // htmlToLoad3, "Radio Alba"
    void OnHTMLClicked4();    // htmlToLoad4, "Radio Alba"

private:
    void ShowHtml(const std::string& html, const char* title);
};

}  // namespace catalogue
