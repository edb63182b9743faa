// One HTTP(S) transfer: its limits (DownloadRequest) and what the caller reads while it runs
// and after it ends (Download). WebClient starts transfers and advances them in Poll(); a
// Download never does network work itself. Main thread only; nothing here throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine::web {

class WebClient;
struct Transfer;

// How to fetch one address. The defaults suit the hub's pictures and music clips.
struct DownloadRequest {
    // An absolute http:// or https:// address; any other scheme fails at once.
    std::string url{};
    // Real seconds allowed for the name lookup and the connection (TCP and TLS). <= 0: 300 s.
    double connectTimeoutSeconds = 15.0;
    // Real seconds without a single byte arriving, once the request is sent, after which the transfer is
    // abandoned as stalled. <= 0 turns the check off.
    double stallTimeoutSeconds = 20.0;
    // Largest body accepted, in bytes. A larger announced length fails as soon as the headers
    // arrive; a body without an announced length fails when it grows past the limit.
    std::size_t maxBytes = std::size_t{64} << 20;
    // Redirects followed; the next one is an error. 0 makes any redirect an error.
    int maxRedirects = 5;
    // false: the caller reports a failure itself, so the client writes no log line for it.
    bool logFailure = true;
};

// What a download reports. Held by the caller through the shared pointer WebClient returns;
// when the last holder lets go of a running download, the transfer is aborted.
class Download {
public:
    virtual ~Download();
    Download(const Download&) = delete;
    Download& operator=(const Download&) = delete;

    const std::string& Url() const { return url; }

    // 0..1, never falling. With an announced length: bytes received / announced length. Without
    // one: received / (received + 256 KiB), so it rises while data arrives (half way at 256 KiB)
    // and stays below 1. Exactly 1 once the download is done, whether it succeeded, failed
    // before any data arrived, or was disposed: a caller waiting for some progress always
    // gets to look at the result.
    float Progress() const;
    // True once the transfer has ended: complete, failed or disposed.
    bool IsDone() const { return done; }
    // "" while running and after success; otherwise the reason, e.g. "HTTP 404",
    // "Connection refused", "Stalled: no data for 1 s".
    const std::string& Error() const { return error; }

    // The body received so far; readable while the download runs. When a length was announced
    // the buffer was reserved for all of it, so the bytes never move; otherwise the span is
    // valid until the client's next Poll(). Kept after an error or Dispose(). A download whose
    // subclass consumes the body as it arrives holds only what is not consumed yet.
    std::span<const std::uint8_t> ReceivedBytes() const { return body; }
    // Bytes of the body received in all, consumed or not.
    std::size_t BytesReceived() const { return received; }
    // The length the final response announced (Content-Length), once its headers arrived.
    std::optional<std::size_t> ExpectedBytes() const { return expected; }

    // Aborts a running transfer at once (its connection is dropped); it ends with the error
    // kCancelled. Does nothing to a download that has ended; safe to call again.
    void Dispose();
    static constexpr const char* kCancelled = "Cancelled";

protected:
    // How the body is held: kept whole (readable through ReceivedBytes()), or handed over to
    // the subclass piece by piece, so that a long body is held once, by whoever consumes it.
    enum class Body { Kept, Consumed };
    explicit Download(std::string address, Body bodyKind = Body::Kept) : url(std::move(address)), kind(bodyKind) {}
    // For a consumed body: the subclass has taken ReceivedBytes(), which are then let go.
    void ConsumeReceived() { body.clear(); }
    // Runs once, in Poll(), when the whole body has arrived without a transfer error. Returns ""
    // or the reason the body is unusable (which then becomes Error()).
    virtual std::string OnBodyComplete() { return {}; }
    // Runs in Poll() after more of the body arrived, and once more when the download has ended
    // (IsDone(), with or without an error, also when disposed), so a subclass can consume the
    // body as it comes (a clip that plays while it downloads).
    virtual void OnBodyProgress() {}

private:
    friend class WebClient;
    friend struct Transfer;

    std::string url;
    Body kind;
    std::vector<std::uint8_t> body;
    std::size_t received = 0;
    std::optional<std::size_t> expected;
    bool done = false;
    std::string error;
    // Set while the transfer runs; both belong to the client.
    WebClient* client = nullptr;
    Transfer* transfer = nullptr;
};

}  // namespace engine::web
