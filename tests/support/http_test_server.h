// A loopback HTTP server for tests and benchmarks: listens on 127.0.0.1 on a port the system
// picks, answers from a background thread pool inside the test process, and stops (waking any
// response that is waiting) when it goes away. Routes are added at any time; each serves
// fixed bytes, optionally paced, stalled or cut short, or answers with a status or a redirect.
// Also: a port that refuses connections, and small PNG/JPEG/pattern fixtures. Relies on
// cpp-httplib (server) and stb_image_write (fixture pictures).
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/image.h"

namespace httplib {
class Server;
}

namespace testsupport {

// What one route answers with.
struct ServedBody {
    std::string bytes{};
    std::string contentType = "application/octet-stream";
    // false: sent chunked, without announcing a length.
    bool announceLength = true;
    // The length announced instead of bytes.size(). Larger than what is sent makes a body that
    // is cut short: the server sends every byte it has, then closes the connection.
    std::optional<std::size_t> announcedLength{};
    // Pacing: bytes are sent in pieces of `pieceBytes`, waiting `pieceInterval` after each.
    std::size_t pieceBytes = 64 * 1024;
    std::chrono::milliseconds pieceInterval{0};
    // Stall: after this many bytes the server waits `stallFor` (cut short when the server
    // stops), then closes the connection without sending the rest.
    std::optional<std::size_t> stallAfter{};
    std::chrono::milliseconds stallFor{0};
};

class HttpTestServer {
public:
    // `workerThreads` bounds the connections served at once (a benchmark with 100 parallel
    // downloads needs more than 100). An idle kept-alive connection holds a worker for 1 s.
    explicit HttpTestServer(int workerThreads = 16);
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    int Port() const { return port; }
    // "http://127.0.0.1:<port>" followed by `path` (which starts with '/').
    std::string Url(const std::string& path) const;

    // GET `path` answers with `body`; replaces what the path served before.
    void Serve(const std::string& path, ServedBody body);
    // GET `path` answers with `status` and a short text body.
    void ServeStatus(const std::string& path, int status);
    // GET `path` redirects to `target` (a path on this server or any absolute address).
    void Redirect(const std::string& path, const std::string& target, int status = 302);

    // GET requests that reached `path` so far.
    int RequestCount(const std::string& path) const;

private:
    struct Route;
    // Waits up to `duration`; false when the server is stopping.
    bool Sleep(std::chrono::milliseconds duration);
    std::shared_ptr<const Route> Find(const std::string& path);

    std::unique_ptr<httplib::Server> server;
    std::thread listener;
    int port = 0;

    mutable std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    std::map<std::string, std::shared_ptr<const Route>> routes;
    std::map<std::string, int> requestCounts;
};

// A loopback port that is bound but never listens: connecting to it is refused. Held for the
// object's lifetime, so no other server can take the port meanwhile.
class RefusingPort {
public:
    RefusingPort();
    ~RefusingPort();
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    int Port() const { return port; }

private:
    int socket = -1;
    int port = 0;
};

// `size` bytes of a repeating pattern that differs with `seed`, so mixed-up bodies show.
std::string PatternBytes(std::size_t size, unsigned seed = 0);
// A picture whose every pixel is a function of its position (opaque, all channels vary).
engine::Image PatternImage(int width, int height);
std::string EncodePng(const engine::Image& image);
std::string EncodeJpeg(const engine::Image& image, int quality = 90);

}  // namespace testsupport
