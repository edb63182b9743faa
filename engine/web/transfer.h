// Private to the web client: the libcurl side of one running Download. Owned by WebClient
// from Start() until the transfer ends; the Download points at it meanwhile.
#pragma once

#include <curl/curl.h>

#include <array>
#include <chrono>
#include <cstddef>

#include "engine/web/download.h"

namespace engine::web {

struct Transfer {
    using Clock = std::chrono::steady_clock;

    Download* download = nullptr;
    CURL* easy = nullptr;
    std::size_t maxBytes = 0;
    int maxRedirects = 0;
    Clock::time_point started{};
    std::chrono::duration<double> connectTimeout{0.0};
    std::chrono::duration<double> stallTimeout{0.0};  // zero: no stall check
    std::array<char, CURL_ERROR_SIZE> curlError{};
    bool logFailure = true;  // DownloadRequest::logFailure

    // Set by the callbacks when they refuse data, so the resulting write error can be told apart.
    bool overLimit = false;

    // Body bytes this transfer may still take in during the current Poll(); when it runs out the
    // transfer pauses (libcurl keeps the refused piece) until the next Poll() resumes it.
    std::size_t pollBudget = 0;
    bool paused = false;
    // Body bytes the download has been told about through OnBodyProgress().
    std::size_t bodyReported = 0;

    // Stall detection: every header or body byte counts as a sign of life. The clock starts
    // once the request has been sent; the connect timeout covers the time before.
    std::size_t bytesSeen = 0;
    std::size_t bytesSeenAtLastPoll = 0;
    Clock::time_point lastActivity{};
    bool requestSent = false;

    // libcurl callbacks; `userdata` is the Transfer.
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* userdata);
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* userdata);
};

}  // namespace engine::web
