// The web client under load from the loopback test server: 100 parallel 1 MiB downloads
// polled flat out (throughput, and the cost of each Poll() while they stream), the same polled
// once per 60 Hz frame, and the bare cost of a Poll() with 100 slow downloads in flight.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/web/web_client.h"
#include "tests/support/http_test_server.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kDownloads = 100;
constexpr std::size_t kBodyBytes = 1024 * 1024;

testsupport::HttpTestServer& Server() {
    // More workers than parallel downloads, so none waits for a kept-alive connection to idle out.
    static testsupport::HttpTestServer server(kDownloads + 28);
    static const bool served = [] {
        server.Serve("/mib", {.bytes = testsupport::PatternBytes(kBodyBytes), .pieceBytes = 256 * 1024});
        server.Serve("/trickle", {.bytes = testsupport::PatternBytes(kBodyBytes), .pieceBytes = 512,
                                  .pieceInterval = std::chrono::milliseconds(50)});
        return true;
    }();
    (void)served;
    return server;
}

std::vector<std::shared_ptr<engine::web::Download>> StartAll(engine::web::WebClient& client, const char* path) {
    std::vector<std::shared_ptr<engine::web::Download>> downloads;
    for (int i = 0; i < kDownloads; ++i) downloads.push_back(client.Start({.url = Server().Url(path)}));
    return downloads;
}

// Polls until all downloads are done, with `frame` between polls (zero: flat out).
void RunParallelDownloads(benchmark::State& state, std::chrono::microseconds frame) {
    Server();
    double pollSeconds = 0.0;
    double slowestPoll = 0.0;
    long polls = 0;
    for (auto _ : state) {
        engine::web::WebClient client;
        const auto downloads = StartAll(client, "/mib");
        const auto deadline = Clock::now() + std::chrono::seconds(60);
        while (client.RunningCount() > 0 && Clock::now() < deadline) {
            const auto before = Clock::now();
            client.Poll();
            const double took = std::chrono::duration<double>(Clock::now() - before).count();
            pollSeconds += took;
            slowestPoll = std::max(slowestPoll, took);
            ++polls;
            if (frame.count() > 0) std::this_thread::sleep_for(frame);
        }
        for (const auto& download : downloads) {
            if (!download->IsDone() || !download->Error().empty() || download->BytesReceived() != kBodyBytes) {
                state.SkipWithError(("incomplete download: " + download->Error()).c_str());
                return;
            }
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kDownloads * kBodyBytes);
    state.counters["polls"] = benchmark::Counter(static_cast<double>(polls) / state.iterations());
    state.counters["poll_ms_mean"] = pollSeconds * 1000.0 / static_cast<double>(polls);
    state.counters["poll_ms_max"] = slowestPoll * 1000.0;
}

void BM_HundredMiBDownloadsPolledFlatOut(benchmark::State& state) {
    RunParallelDownloads(state, std::chrono::microseconds(0));
}
BENCHMARK(BM_HundredMiBDownloadsPolledFlatOut)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_HundredMiBDownloadsPolledPerFrame(benchmark::State& state) {
    RunParallelDownloads(state, std::chrono::microseconds(16667));
}
BENCHMARK(BM_HundredMiBDownloadsPolledPerFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// One iteration is one Poll() while 100 downloads trickle in (512 bytes per 50 ms each), with
// 1 ms between polls so that each finds a little new data, as in a frame loop.
void BM_PollWithHundredInFlight(benchmark::State& state) {
    Server();
    engine::web::WebClient client;
    const auto downloads = StartAll(client, "/trickle");
    // Let every connection stand and start its body before measuring.
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < deadline && std::any_of(downloads.begin(), downloads.end(),
                                                  [](const auto& d) { return d->BytesReceived() == 0; })) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (auto _ : state) {
        const auto before = Clock::now();
        client.Poll();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - before).count());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (client.RunningCount() != kDownloads) state.SkipWithError("downloads ended while measuring");
    state.counters["in_flight"] = static_cast<double>(client.RunningCount());
}
BENCHMARK(BM_PollWithHundredInFlight)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(3000);

}  // namespace
