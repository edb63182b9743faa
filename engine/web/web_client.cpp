// Index: global set-up and addresses; failure texts; transfer callbacks; the multi handle and
// its sockets; WebClient.
#include "engine/web/web_client.h"

#include <curl/curl.h>

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/web/transfer.h"

namespace engine::web {
namespace {

// --- global set-up and addresses -----------------------------------------------------------

bool CurlReady() {
    // Once per process, before the first handle; never undone, as other code may use libcurl.
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

// "" when `url` is an absolute http or https address, else why not.
std::string CheckAddress(const std::string& url) {
    if (url.empty()) return "No address";
    CURLU* parsed = curl_url();
    if (parsed == nullptr) return "Out of memory";
    std::string problem;
    // Any scheme parses here, so that ours can name the one we refuse.
    const CURLUcode rc = curl_url_set(parsed, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME);
    char* scheme = nullptr;
    if (rc != CURLUE_OK) {
        problem = std::string("Bad address (") + curl_url_strerror(rc) + ")";
    } else if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK || scheme == nullptr) {
        problem = "Bad address (no scheme)";
    } else if (std::string_view(scheme) != "http" && std::string_view(scheme) != "https") {
        problem = std::string("Unsupported scheme \"") + scheme + "\" (only http and https)";
    }
    curl_free(scheme);
    curl_url_cleanup(parsed);
    return problem;
}

std::string SecondsText(std::chrono::duration<double> seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g s", seconds.count());
    return text;
}

// --- failure texts -------------------------------------------------------------------------

std::string CurlDetail(const Transfer& transfer, CURLcode rc) {
    return transfer.curlError[0] != '\0' ? std::string(transfer.curlError.data()) : curl_easy_strerror(rc);
}

long OsError(const Transfer& transfer) {
    long error = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_OS_ERRNO, &error);
    return error;
}

std::string TooLargeText(const Transfer& transfer) {
    return "Larger than the limit of " + std::to_string(transfer.maxBytes) + " bytes";
}

// "" for a transfer that ended well, else the reason in a few words.
std::string DescribeResult(const Transfer& transfer, CURLcode rc) {
    const Download& download = *transfer.download;
    switch (rc) {
        case CURLE_OK:
            return {};
        case CURLE_HTTP_RETURNED_ERROR: {
            long status = 0;
            curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
            return "HTTP " + std::to_string(status);
        }
        case CURLE_COULDNT_RESOLVE_HOST:
            return "Host not found";
        case CURLE_COULDNT_RESOLVE_PROXY:
            return "Proxy not found";
        case CURLE_COULDNT_CONNECT:
            if (OsError(transfer) == ECONNREFUSED) return "Connection refused";
            return "Cannot connect (" + CurlDetail(transfer, rc) + ")";
        case CURLE_OPERATION_TIMEDOUT:
            // The only time limit libcurl enforces for us is the connect timeout.
            return "Connection timed out after " + SecondsText(transfer.connectTimeout);
        case CURLE_PARTIAL_FILE:
            if (download.ExpectedBytes()) {
                return "Body cut short: received " + std::to_string(download.BytesReceived()) + " of " +
                       std::to_string(*download.ExpectedBytes()) + " bytes";
            }
            return "Body cut short after " + std::to_string(download.BytesReceived()) + " bytes";
        case CURLE_WRITE_ERROR:
        case CURLE_FILESIZE_EXCEEDED:
            if (transfer.overLimit || rc == CURLE_FILESIZE_EXCEEDED) return TooLargeText(transfer);
            return CurlDetail(transfer, rc);
        case CURLE_TOO_MANY_REDIRECTS:
            return "Too many redirects (limit " + std::to_string(transfer.maxRedirects) + ")";
        case CURLE_UNSUPPORTED_PROTOCOL:
            // Only a redirect gets here; the first address was checked before starting.
            return "Redirected to an unsupported scheme (only http and https)";
        case CURLE_GOT_NOTHING:
            return "Empty reply from server";
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
            if (OsError(transfer) == ECONNRESET || OsError(transfer) == EPIPE) return "Connection reset";
            return CurlDetail(transfer, rc);
        default:
            return CurlDetail(transfer, rc);
    }
}

}  // namespace

// --- transfer callbacks --------------------------------------------------------------------

std::size_t Transfer::OnBody(char* data, std::size_t size, std::size_t count, void* userdata) {
    auto& transfer = *static_cast<Transfer*>(userdata);
    const std::size_t length = size * count;
    if (transfer.pollBudget == 0) {
        transfer.paused = true;
        return CURL_WRITEFUNC_PAUSE;  // offered again once resumed; not seen yet
    }
    transfer.bytesSeen += length;
    Download& download = *transfer.download;
    if (length > transfer.maxBytes - download.received) {
        transfer.overLimit = true;
        return 0;  // anything but `length` makes libcurl abort with a write error
    }
    download.body.insert(download.body.end(), data, data + length);
    download.received += length;
    // The piece that crosses the budget is still taken whole: libcurl cannot split it.
    transfer.pollBudget -= std::min(transfer.pollBudget, length);
    return length;
}

std::size_t Transfer::OnHeader(char* data, std::size_t size, std::size_t count, void* userdata) {
    auto& transfer = *static_cast<Transfer*>(userdata);
    const std::size_t length = size * count;
    transfer.bytesSeen += length;
    const std::string_view line(data, length);
    Download& download = *transfer.download;

    // Redirects and interim responses bring their own header blocks; only the final one's
    // length describes the body we receive.
    if (line.starts_with("HTTP/")) {
        download.expected.reset();
        return length;
    }
    if (line != "\r\n" && line != "\n") return length;

    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status >= 300) return length;
    curl_off_t announced = -1;
    curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    if (announced < 0) return length;
    download.expected = static_cast<std::size_t>(announced);
    if (static_cast<std::size_t>(announced) > transfer.maxBytes) {
        transfer.overLimit = true;
        return 0;
    }
    // Reserved whole, so a reader's view of the bytes stays valid while the rest arrives.
    if (download.kind == Download::Body::Kept) download.body.reserve(static_cast<std::size_t>(announced));
    return length;
}

// --- the multi handle and its sockets ------------------------------------------------------

// libcurl tells us which sockets it waits on and when it next wants to be called regardless;
// Poll() asks poll() about exactly those sockets, without waiting.
struct Multi {
    using Clock = std::chrono::steady_clock;

    CURLM* handle = nullptr;
    std::unordered_map<curl_socket_t, short> sockets;  // socket -> poll() events wanted
    std::vector<pollfd> scratch;                       // reused by every Poll()
    std::optional<Clock::time_point> timerDue;

    static int OnSocket(CURL*, curl_socket_t socket, int what, void* userdata, void*) {
        auto& multi = *static_cast<Multi*>(userdata);
        if (what == CURL_POLL_REMOVE) {
            multi.sockets.erase(socket);
        } else {
            const short in = (what == CURL_POLL_IN || what == CURL_POLL_INOUT) ? POLLIN : 0;
            const short out = (what == CURL_POLL_OUT || what == CURL_POLL_INOUT) ? POLLOUT : 0;
            multi.sockets[socket] = static_cast<short>(in | out);
        }
        return 0;
    }

    static int OnTimer(CURLM*, long timeoutMs, void* userdata) {
        auto& multi = *static_cast<Multi*>(userdata);
        if (timeoutMs < 0) {
            multi.timerDue.reset();
        } else {
            multi.timerDue = Clock::now() + std::chrono::milliseconds(timeoutMs);
        }
        return 0;
    }

    // What poll() saw, as libcurl's event bits; an error or hang-up is handed over as readiness
    // so that libcurl reads the end of the stream and reports it.
    static int EventBits(const pollfd& entry) {
        int bits = 0;
        if ((entry.events & POLLIN) && (entry.revents & (POLLIN | POLLHUP | POLLERR))) bits |= CURL_CSELECT_IN;
        if ((entry.events & POLLOUT) && (entry.revents & (POLLOUT | POLLERR))) bits |= CURL_CSELECT_OUT;
        return bits != 0 ? bits : CURL_CSELECT_ERR;
    }
};

// --- WebClient -----------------------------------------------------------------------------

WebClient::WebClient(std::size_t pollByteBudget) : pollByteBudget(pollByteBudget) {
    CURLM* handle = CurlReady() ? curl_multi_init() : nullptr;
    if (handle == nullptr) {
        Log::Error("Web client: libcurl could not be set up; every download will fail");
        return;
    }
    multi = std::make_unique<Multi>();
    multi->handle = handle;
    curl_multi_setopt(handle, CURLMOPT_SOCKETFUNCTION, &Multi::OnSocket);
    curl_multi_setopt(handle, CURLMOPT_SOCKETDATA, static_cast<void*>(multi.get()));
    curl_multi_setopt(handle, CURLMOPT_TIMERFUNCTION, &Multi::OnTimer);
    curl_multi_setopt(handle, CURLMOPT_TIMERDATA, static_cast<void*>(multi.get()));
}

WebClient::~WebClient() {
    while (!transfers.empty()) End(*transfers.back(), "Web client closed", false);
    if (multi) curl_multi_cleanup(multi->handle);
}

std::shared_ptr<Download> WebClient::Start(DownloadRequest request) {
    std::shared_ptr<Download> download(new Download(request.url));
    Launch(*download, request);
    return download;
}

std::shared_ptr<PictureDownload> WebClient::StartPicture(DownloadRequest request) {
    std::shared_ptr<PictureDownload> download(new PictureDownload(request.url));
    Launch(*download, request);
    return download;
}

std::shared_ptr<AudioClipDownload> WebClient::StartAudioClip(DownloadRequest request, AudioType type) {
    std::shared_ptr<AudioClipDownload> download(new AudioClipDownload(request.url, type));
    Launch(*download, request);
    // An address refused at once never reaches Poll(); its clip is told here.
    if (download->IsDone()) download->OnBodyProgress();
    return download;
}

void WebClient::Fail(Download& download, std::string reason, bool log) {
    download.done = true;
    download.error = std::move(reason);
    if (log) Log::Error("Download of " + download.url + " failed: " + download.error);
}

void WebClient::Launch(Download& download, const DownloadRequest& request) {
    if (!multi) return Fail(download, "Web client unavailable", request.logFailure);
    if (std::string problem = CheckAddress(request.url); !problem.empty()) {
        return Fail(download, problem, request.logFailure);
    }
    CURL* easy = curl_easy_init();
    if (easy == nullptr) return Fail(download, "Out of memory", request.logFailure);

    auto transfer = std::make_unique<Transfer>();
    transfer->download = &download;
    transfer->easy = easy;
    transfer->maxBytes = request.maxBytes;
    transfer->logFailure = request.logFailure;
    transfer->maxRedirects = std::max(0, request.maxRedirects);
    transfer->started = Clock::now();
    transfer->connectTimeout = std::chrono::duration<double>(
        request.connectTimeoutSeconds > 0.0 ? request.connectTimeoutSeconds : 300.0);
    transfer->stallTimeout =
        std::chrono::duration<double>(request.stallTimeoutSeconds > 0.0 ? request.stallTimeoutSeconds : 0.0);

    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, static_cast<void*>(transfer.get()));
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(transfer->maxRedirects));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(std::ceil(transfer->connectTimeout.count() * 1000.0)));
    // A 4xx/5xx reply fails before its body arrives, so an error page never passes for data.
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    // We never let libcurl use signals: names are resolved on its resolver thread.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->curlError.data());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, static_cast<void*>(transfer.get()));
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, static_cast<void*>(transfer.get()));

    if (curl_multi_add_handle(multi->handle, easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        return Fail(download, "Cannot start the transfer", request.logFailure);
    }
    download.client = this;
    download.transfer = transfer.get();
    transfers.push_back(std::move(transfer));
}

void WebClient::End(Transfer& transfer, std::string reason, bool log) {
    curl_multi_remove_handle(multi->handle, transfer.easy);
    curl_easy_cleanup(transfer.easy);
    Download& download = *transfer.download;
    download.client = nullptr;
    download.transfer = nullptr;
    const bool logged = log && transfer.logFailure && !reason.empty();
    // Erasing destroys `transfer`; nothing below may touch it.
    std::erase_if(transfers, [&](const std::unique_ptr<Transfer>& t) { return t.get() == &transfer; });
    Fail(download, std::move(reason), logged);
    download.OnBodyProgress();
}

void WebClient::ReportBodyProgress() {
    // Indices, not iterators: a hook may dispose another download, which ends its transfer.
    for (std::size_t i = 0; i < transfers.size(); ++i) {
        Transfer& transfer = *transfers[i];
        const std::size_t size = transfer.download->BytesReceived();
        if (size == transfer.bodyReported) continue;
        transfer.bodyReported = size;
        transfer.download->OnBodyProgress();
    }
}

void WebClient::Poll() {
    if (transfers.empty()) return;
    ResumePausedTransfers();
    DriveTransfers();
    ReportBodyProgress();

    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi->handle, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        char* opaque = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &opaque);
        auto& transfer = *reinterpret_cast<Transfer*>(opaque);
        std::string reason = DescribeResult(transfer, message->data.result);
        if (reason.empty()) reason = transfer.download->OnBodyComplete();
        End(transfer, std::move(reason));
    }
    EndStalledTransfers(Clock::now());
}

void WebClient::DriveTransfers() {
    int running = 0;
    // A copy: acting on one socket may make libcurl add or drop others.
    std::vector<pollfd>& ready = multi->scratch;
    ready.clear();
    for (const auto& [socket, events] : multi->sockets) ready.push_back({socket, events, 0});
    if (!ready.empty() && ::poll(ready.data(), static_cast<nfds_t>(ready.size()), 0) > 0) {
        for (const pollfd& entry : ready) {
            if (entry.revents != 0) curl_multi_socket_action(multi->handle, entry.fd, Multi::EventBits(entry), &running);
        }
    }
    // Timeouts, connection steps and resumed transfers all come through the timer.
    if (multi->timerDue && Clock::now() >= *multi->timerDue) {
        multi->timerDue.reset();
        curl_multi_socket_action(multi->handle, CURL_SOCKET_TIMEOUT, 0, &running);
    }
}

void WebClient::ResumePausedTransfers() {
    constexpr std::size_t kMinimumShare = 16 * 1024;
    const std::size_t share = std::max(kMinimumShare, pollByteBudget / transfers.size());
    std::vector<std::pair<Transfer*, CURLcode>> failed;
    for (const std::unique_ptr<Transfer>& transfer : transfers) {
        transfer->pollBudget = share;
        if (!transfer->paused) continue;
        transfer->paused = false;
        // Hands the piece refused last time to OnBody before returning (which may pause again,
        // or refuse it for good when it crosses the size limit).
        const CURLcode rc = curl_easy_pause(transfer->easy, CURLPAUSE_CONT);
        if (rc != CURLE_OK) failed.emplace_back(transfer.get(), rc);
    }
    for (const auto& [transfer, rc] : failed) End(*transfer, DescribeResult(*transfer, rc));
}

void WebClient::EndStalledTransfers(Clock::time_point now) {
    for (std::size_t i = 0; i < transfers.size();) {
        Transfer& transfer = *transfers[i];
        if (transfer.stallTimeout.count() <= 0.0) {
            ++i;
            continue;
        }
        if (!transfer.requestSent) {
            // The request has gone out (on a new or a reused connection) once this is known.
            curl_off_t sentMicros = 0;
            curl_easy_getinfo(transfer.easy, CURLINFO_PRETRANSFER_TIME_T, &sentMicros);
            // Past the connect timeout libcurl would have failed an unconnected transfer, so it
            // stands even if the time was never reported.
            if (sentMicros > 0 || now - transfer.started > transfer.connectTimeout) {
                transfer.requestSent = true;
                transfer.lastActivity = now;
            }
        }
        if (!transfer.requestSent) {
            ++i;
        } else if (transfer.bytesSeen != transfer.bytesSeenAtLastPoll) {
            transfer.bytesSeenAtLastPoll = transfer.bytesSeen;
            transfer.lastActivity = now;
            ++i;
        } else if (now - transfer.lastActivity > transfer.stallTimeout) {
            End(transfer, "Stalled: no data for " + SecondsText(transfer.stallTimeout));  // erases index i
        } else {
            ++i;
        }
    }
}

}  // namespace engine::web
