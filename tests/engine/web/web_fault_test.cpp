// The web client against failures below HTTP: a name that never resolves, a connection that is
// never accepted, a server that never answers, a reset in the middle of the body. Each ends
// with one clear logged error within its time limit, keeps what had arrived, and leaves the
// client with nothing running.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "engine/core/log.h"
#include "engine/web/web_client.h"
#include "tests/support/fault_server.h"
#include "tests/support/step_until.h"

namespace {

using namespace std::chrono_literals;
using testsupport::FaultServer;

struct FaultCase {
    std::string name;
    // Makes the server (none for the name lookup) and gives the address to fetch.
    std::function<std::string(std::unique_ptr<FaultServer>&)> address;
    engine::web::DownloadRequest limits;  // url filled in by the test
    std::string error;
    std::size_t bytesKept = 0;
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

std::function<std::string(std::unique_ptr<FaultServer>&)> Serving(FaultServer::Fault fault) {
    return [fault](std::unique_ptr<FaultServer>& server) {
        server = std::make_unique<FaultServer>(fault, 16 * 1024, 64 * 1024);
        return server->Url("/clip.mp3");
    };
}

const FaultCase kFaults[] = {
    // ".invalid" is reserved never to resolve.
    {"NameNeverResolves", [](auto&) { return std::string("http://hub-fault-test.invalid/clip.mp3"); }, {},
     "Host not found"},
    {"ConnectionNeverAccepted", Serving(FaultServer::Fault::NeverAccepts), {.connectTimeoutSeconds = 0.5},
     "Connection timed out after 0.5 s"},
    {"ServerNeverAnswers", Serving(FaultServer::Fault::NeverAnswers), {.stallTimeoutSeconds = 0.5},
     "Stalled: no data for 0.5 s"},
    {"ResetMidBody", Serving(FaultServer::Fault::ResetsMidBody), {}, "Connection reset", 16 * 1024},
};

class WebFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(WebFaultTest, EndsWithOneClearErrorWithinItsLimit) {
    const FaultCase& c = GetParam();
    std::unique_ptr<FaultServer> server;
    engine::web::DownloadRequest request = c.limits;
    request.url = c.address(server);
    engine::LogCapture log;
    engine::web::WebClient client;

    const auto started = std::chrono::steady_clock::now();
    const auto download = client.Start(request);
    ASSERT_TRUE(testsupport::StepUntil([&] { client.Poll(); }, [&] { return download->IsDone(); }, 5000ms));

    EXPECT_EQ(download->Error(), c.error);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 3s) << "nothing waits past its time limit";
    EXPECT_EQ(download->BytesReceived(), c.bytesKept) << "what arrived before the failure is kept";
    EXPECT_FLOAT_EQ(download->Progress(), 1.0f);
    EXPECT_EQ(client.RunningCount(), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Has("Download of " + request.url + " failed: " + c.error, engine::LogLevel::Error));
}

INSTANTIATE_TEST_SUITE_P(Web, WebFaultTest, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return info.param.name; });

}  // namespace
