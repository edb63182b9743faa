/*
 * Runs an in-process HTTP server whose single GET handler looks up the requested path in a table
 * at request time, so routes can change while it runs. The constructor binds, widens the queue,
 * then starts the listener thread; worker threads answer from there. Table, request counts and the
 * stop flag share one mutex. A response holds its own reference to its route and sends the body
 * piece by piece, with waits that the destructor can interrupt. The rest builds a refusing port
 * and deterministic byte and picture fixtures.
 */
#include "tests/support/http_test_server.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <stb_image_write.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace testsupport {

struct HttpTestServer::Route {
    enum class Kind { Body, Status, Redirect };
    Kind kind = Kind::Body;
    ServedBody body;
    int status = 200;
    std::string target;
};

namespace {

// httplib listens with a backlog of 5: more clients connecting at once would have their
// connections dropped and wait seconds for the retry. Listening again widens the queue.
class WideBacklogServer : public httplib::Server {
public:
    // Needs the socket that binding creates, so it can only work after `bind_to_any_port`.
    bool WidenBacklog(int backlog) { return ::listen(svr_sock_, backlog) == 0; }
};

// Sends the next piece of `body` from `offset`; false ends the response by closing the
// connection (a stall that has waited, or a body announced longer than it is).
template <class SleepFn>
bool SendPiece(const ServedBody& body, std::size_t offset, httplib::DataSink& sink, SleepFn sleep) {
    if (body.stallAfter && offset >= *body.stallAfter) {
        sleep(body.stallFor);
        return false;
    }
    if (offset >= body.bytes.size()) return false;
    // At least one byte per piece, since a `pieceBytes` of 0 would never advance the offset.
    std::size_t end = std::min(body.bytes.size(), offset + std::max<std::size_t>(1, body.pieceBytes));
    // Ends a piece exactly at the stall point: with 100 bytes, pieces of 64 and a stall after 80,
    // the writes are 0-64 and 64-80, and the next call, at offset 80, waits.
    if (body.stallAfter) end = std::min(end, *body.stallAfter);
    if (!sink.write(body.bytes.data() + offset, end - offset)) return false;
    // The last piece is not followed by a wait. An interrupted wait returns false, which ends the
    // response early when the server stops.
    if (body.pieceInterval.count() > 0 && end < body.bytes.size()) return sleep(body.pieceInterval);
    return true;
}

}  // namespace

HttpTestServer::HttpTestServer(int workerThreads) : server(std::make_unique<WideBacklogServer>()) {
    const auto threads = static_cast<std::size_t>(std::max(1, workerThreads));
    server->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    server->set_keep_alive_timeout(1);
    // Headers and body go out as separate writes; without this they wait on delayed ACKs.
    server->set_tcp_nodelay(true);

    server->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        // Shared ownership matters here: the content providers below run after this handler has
        // returned, and capturing `route` keeps the bytes alive even if the path is replaced
        // meanwhile.
        const std::shared_ptr<const Route> route = Find(request.path);
        if (!route) {
            response.status = 404;
            response.set_content("no such route", "text/plain");
            return;
        }
        switch (route->kind) {
            case Route::Kind::Status:
                response.status = route->status;
                response.set_content("status " + std::to_string(route->status), "text/plain");
                return;
            case Route::Kind::Redirect:
                response.set_redirect(route->target, route->status);
                return;
            case Route::Kind::Body:
                break;
        }
        auto sleep = [this](std::chrono::milliseconds duration) { return Sleep(duration); };
        const ServedBody& body = route->body;
        if (body.announceLength) {
            // With 60 bytes and an announced length of 100, the provider is called again at offset
            // 60, `SendPiece` returns false and the client sees a body 40 bytes short.
            response.set_content_provider(
                body.announcedLength.value_or(body.bytes.size()), body.contentType,
                [route, sleep](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    return SendPiece(route->body, offset, sink, sleep);
                });
        } else {
            response.set_chunked_content_provider(
                body.contentType, [route, sleep](std::size_t offset, httplib::DataSink& sink) {
                    const ServedBody& served = route->body;
                    const bool stallDue = served.stallAfter && offset >= *served.stallAfter;
                    // `done()` writes the terminating chunk, which marks the body as complete. A
                    // stall due at or before the end goes to `SendPiece` instead, so the client
                    // gets a cut-off body.
                    if (!stallDue && offset >= served.bytes.size()) {
                        sink.done();
                        return true;
                    }
                    return SendPiece(served, offset, sink, sleep);
                });
        }
    });

    port = server->bind_to_any_port("127.0.0.1");
    // Checked before the listener thread exists: throwing with a joinable `std::thread` member
    // would terminate the process.
    if (port <= 0 || !static_cast<WideBacklogServer&>(*server).WidenBacklog(1024)) {
        throw std::runtime_error("HttpTestServer: cannot listen on a loopback port");
    }
    listener = std::thread([this] { server->listen_after_bind(); });
    // stop() only takes effect on a running server, so the destructor must not race the start.
    for (int i = 0; i < 5000 && !server->is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

HttpTestServer::~HttpTestServer() {
    {
        // Setting the flag under the mutex keeps a worker in `Sleep` from missing the wake-up
        // between testing the flag and starting to wait.
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    server->stop();
    // Returns once the listener has shut down its workers, so no handler still uses the members
    // when they are destroyed. Without the wake-up above, this could last a whole `stallFor`.
    listener.join();
}

std::string HttpTestServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port) + path;
}

void HttpTestServer::Serve(const std::string& path, ServedBody body) {
    auto route = std::make_shared<Route>();
    route->body = std::move(body);
    // The route is filled in before the lock is taken and is not modified after it is published,
    // so workers can read it without the mutex. Replacing a route leaves its request count as it
    // was.
    std::lock_guard lock(mutex);
    routes[path] = std::move(route);
}

void HttpTestServer::ServeStatus(const std::string& path, int status) {
    auto route = std::make_shared<Route>();
    route->kind = Route::Kind::Status;
    route->status = status;
    std::lock_guard lock(mutex);
    routes[path] = std::move(route);
}

void HttpTestServer::Redirect(const std::string& path, const std::string& target, int status) {
    auto route = std::make_shared<Route>();
    route->kind = Route::Kind::Redirect;
    route->status = status;
    route->target = target;
    std::lock_guard lock(mutex);
    routes[path] = std::move(route);
}

int HttpTestServer::RequestCount(const std::string& path) const {
    std::lock_guard lock(mutex);
    // Uses `find` because `operator[]` would insert an entry; a path not yet requested reports 0.
    const auto found = requestCounts.find(path);
    return found == requestCounts.end() ? 0 : found->second;
}

std::shared_ptr<const HttpTestServer::Route> HttpTestServer::Find(const std::string& path) {
    std::lock_guard lock(mutex);
    // Counted before the lookup, so requests answered with 404 are included.
    ++requestCounts[path];
    const auto found = routes.find(path);
    return found == routes.end() ? nullptr : found->second;
}

bool HttpTestServer::Sleep(std::chrono::milliseconds duration) {
    std::unique_lock lock(mutex);
    // `wait_for` returns the predicate's final value, so a full wait gives true and a stop gives
    // false, at once if already stopping. The mutex is released while waiting, so other requests
    // proceed.
    return !wake.wait_for(lock, duration, [this] { return stopping; });
}

RefusingPort::RefusingPort() {
    socket = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, which asks the system for a free one; `getsockname` then reads back
    // which it chose.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (socket < 0 || ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("RefusingPort: cannot bind a loopback port");
    }
    port = ntohs(address.sin_port);
}

RefusingPort::~RefusingPort() {
    if (socket >= 0) ::close(socket);
}

std::string PatternBytes(std::size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        // The `i * 131` term repeats every 256 bytes, and the shift adds 7 per 512-byte block, so
        // neighbouring blocks differ: for seed 0, byte 0 is 0 and byte 512 is 7. Seeds that are
        // equal modulo 256 give the same bytes.
        bytes[i] = static_cast<char>((i * 131u + (i >> 9) * 7u + seed * 977u) & 0xFFu);
    }
    return bytes;
}

engine::Image PatternImage(int width, int height) {
    engine::Image image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* pixel = &image.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            // Runs from 0 at the left edge to 255 at the right; for width 5 the second pixel gets
            // 255 / 4 = 63. The `max` avoids dividing by zero when the width is 1.
            pixel[0] = static_cast<std::uint8_t>(x * 255 / std::max(1, width - 1));
            pixel[1] = static_cast<std::uint8_t>(y * 255 / std::max(1, height - 1));
            // A checkerboard of 8-pixel squares: (0, 0) gives 20, (8, 0) gives 220 and (8, 8)
            // gives 20 again.
            pixel[2] = static_cast<std::uint8_t>(((x / 8 + y / 8) % 2) * 200 + 20);
            pixel[3] = 255;
        }
    }
    return image;
}

namespace {
// The stb writers may deliver a file in several calls, so each one appends to the string passed as
// `context`.
void AppendTo(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}
}  // namespace

std::string EncodePng(const engine::Image& image) {
    std::string file;
    // The last argument is the row stride in bytes: rows are packed, four bytes per pixel.
    stbi_write_png_to_func(&AppendTo, &file, image.width, image.height, 4, image.rgba.data(), image.width * 4);
    return file;
}

std::string EncodeJpeg(const engine::Image& image, int quality) {
    std::string file;
    stbi_write_jpg_to_func(&AppendTo, &file, image.width, image.height, 4, image.rgba.data(), quality);
    return file;
}

}  // namespace testsupport
