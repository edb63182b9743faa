// The in-app browser for tests and headless runs: it keeps the newest kKeptRequests requests
// (so a long headless run's memory stays flat) and shows nothing.
// The back key closes it as it closes the others; tests may also close it with Close(), as a
// user's close button would. Relies on in_app_browser.h.
#pragma once

#include <cstddef>
#include <deque>

#include "platform/browser/in_app_browser.h"

namespace platform::browser {

class RecordingBrowser : public InAppBrowser {
public:
    using InAppBrowser::InAppBrowser;
    static constexpr std::size_t kKeptRequests = 1000;

    // Oldest first.
    const std::deque<BrowserRequest>& Requests() const { return requests; }
    int CacheClears() const { return cacheClears; }

    void OnFrameBegin(engine::Engine&) override {
        if (TakeBackKey()) Close();
    }

protected:
    void Present(const BrowserRequest& request) override {
        requests.push_back(request);
        if (requests.size() > kKeptRequests) requests.pop_front();
    }
    void DropCache() override { ++cacheClears; }

private:
    std::deque<BrowserRequest> requests;
    int cacheClears = 0;
};

}  // namespace platform::browser
