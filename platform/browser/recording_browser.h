// The in-app browser for tests and headless runs: it keeps every request and shows nothing.
// The back key closes it as it closes the others; tests may also close it with Close(), as a
// user's close button would. Relies on in_app_browser.h.
#pragma once

#include <vector>

#include "platform/browser/in_app_browser.h"

namespace platform::browser {

class RecordingBrowser : public InAppBrowser {
public:
    using InAppBrowser::InAppBrowser;

    const std::vector<BrowserRequest>& Requests() const { return requests; }
    int CacheClears() const { return cacheClears; }

    void OnFrameBegin(engine::Engine&) override {
        if (TakeBackKey()) Close();
    }

protected:
    void Present(const BrowserRequest& request) override { requests.push_back(request); }
    void DropCache() override { ++cacheClears; }

private:
    std::vector<BrowserRequest> requests;
    int cacheClears = 0;
};

}  // namespace platform::browser
