#include "tests/support/fault_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace testsupport {

namespace {

sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    return address;
}

// Reads what the client sent (its request) without waiting for more.
void Drain(int socket) {
    char buffer[4096];
    while (::recv(socket, buffer, sizeof buffer, MSG_DONTWAIT) > 0) {
    }
}

void SendAll(int socket, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::send(socket, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace

FaultServer::FaultServer(Fault kind, std::size_t sent, std::size_t announced)
    : fault(kind), sentBytes(sent), announcedBytes(announced) {
    listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof address;
    // A backlog of 0 lets the kernel queue a single connection; the fillers below take it.
    const int backlog = fault == Fault::NeverAccepts ? 0 : 16;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::listen(listener, backlog) != 0) {
        throw std::runtime_error("FaultServer: cannot listen on a loopback port");
    }
    port = ntohs(address.sin_port);
    if (fault == Fault::NeverAccepts) {
        // Connect until the queue is full: the last filler's handshake stays unanswered too.
        for (int i = 0; i < 3; ++i) {
            const int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            const sockaddr_in target = Loopback(port);
            ::connect(filler, reinterpret_cast<const sockaddr*>(&target), sizeof target);
            fillers.push_back(filler);
        }
        return;
    }
    thread = std::thread([this] { Serve(); });
}

FaultServer::~FaultServer() {
    stopping = true;
    if (thread.joinable()) thread.join();
    for (int socket : accepted) ::close(socket);
    for (int socket : fillers) ::close(socket);
    ::close(listener);
}

std::string FaultServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port) + path;
}

void FaultServer::Serve() {
    while (!stopping) {
        pollfd ready{listener, POLLIN, 0};
        if (::poll(&ready, 1, 20) <= 0) continue;
        const int client = ::accept(listener, nullptr, nullptr);
        if (client < 0) continue;
        // Give the request a moment to arrive, so it is read before anything else happens.
        pollfd request{client, POLLIN, 0};
        ::poll(&request, 1, 500);
        Drain(client);
        if (fault == Fault::ResetsMidBody) {
            SendAll(client, "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                                std::to_string(announcedBytes) + "\r\n\r\n" + std::string(sentBytes, 'x'));
            // Closing with a zero linger time sends a reset instead of an orderly end.
            const linger reset{1, 0};
            ::setsockopt(client, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
            ::close(client);
        } else {
            accepted.push_back(client);
        }
    }
}

}  // namespace testsupport
