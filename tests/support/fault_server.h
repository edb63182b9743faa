// Loopback servers that misbehave below HTTP, for the failures a well-behaved server cannot
// show: a port whose connections are never accepted (the connect times out), a server that
// accepts and reads the request but never answers, and one that sends the headers and part of
// the body and then resets the connection. Each listens on 127.0.0.1 on a port the system picks
// and stops when it goes away. POSIX sockets, one background thread.
#pragma once

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class FaultServer {
public:
    enum class Fault {
        // The accept queue is kept full, so a new connection's handshake is never answered.
        NeverAccepts,
        // Connections are accepted and the request read; nothing is ever sent back.
        NeverAnswers,
        // "200 OK" announcing `announcedBytes`, then `sentBytes` of body, then a reset (RST).
        ResetsMidBody,
    };

    explicit FaultServer(Fault fault, std::size_t sentBytes = 16 * 1024, std::size_t announcedBytes = 64 * 1024);
    ~FaultServer();
    FaultServer(const FaultServer&) = delete;
    FaultServer& operator=(const FaultServer&) = delete;

    // "http://127.0.0.1:<port>" followed by `path` (which starts with '/').
    std::string Url(const std::string& path) const;

private:
    void Serve();

    Fault fault;
    std::size_t sentBytes;
    std::size_t announcedBytes;
    int listener = -1;
    int port = 0;
    std::vector<int> fillers;   // connections that keep the accept queue full
    std::vector<int> accepted;  // held open until the server stops
    std::atomic<bool> stopping{false};
    std::thread thread;
};

}  // namespace testsupport
