// The web client against a loopback server started by each test: bodies and progress,
// every failure it reports, redirects, aborting, and picture downloads.
#include "engine/web/web_client.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "tests/support/http_test_server.h"
#include "tests/support/step_until.h"

namespace {

using namespace std::chrono_literals;
using engine::LogCapture;
using engine::LogLevel;
using engine::web::Download;
using engine::web::DownloadRequest;
using engine::web::WebClient;
using testsupport::HttpTestServer;
using testsupport::PatternBytes;
using testsupport::ServedBody;

// Copies what has arrived so far, so the result stays valid while the transfer goes on. It needs a
// download that keeps its body: an audio-clip download counts bytes but holds none, so the pointer
// and the length would not belong together.
std::string BodyText(const Download& download) {
    return {reinterpret_cast<const char*>(download.ReceivedBytes().data()), download.BytesReceived()};
}

class WebClientTest : public ::testing::Test {
protected:
    // Polls as a frame loop would (1 ms frames) until `done` holds or `limit` has passed.
    bool PollUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5000ms) {
        return testsupport::StepUntil([this] { client.Poll(); }, done, limit);
    }
    // Holds the download by reference only, so the caller must keep it alive for the wait. It
    // returns true for a failed download too; callers check the error separately.
    bool PollUntilDone(const Download& download, std::chrono::milliseconds limit = 5000ms) {
        return PollUntil([&] { return download.IsDone(); }, limit);
    }

    // Declared first, so it outlives the client's connections.
    HttpTestServer server;
    WebClient client;
    LogCapture log;
};

TEST_F(WebClientTest, AnnouncedBodyArrivesWithRisingProgressReadableMeanwhile) {
    const std::string bytes = PatternBytes(256 * 1024);
    // 16 pieces, 10 ms apart, spread the body over about 150 ms, so polls see many states between
    // empty and complete.
    server.Serve("/clip", {.bytes = bytes, .pieceBytes = 16 * 1024, .pieceInterval = 10ms});

    const auto download = client.Start({.url = server.Url("/clip")});
    std::vector<float> progress;
    bool prefixMatched = true;
    const std::uint8_t* firstData = nullptr;
    ASSERT_TRUE(PollUntil([&] {
        // Samples are taken only while the transfer runs, so the final 1.0 is not among them and
        // the checks below speak of the time before the end.
        if (!download->IsDone()) {
            progress.push_back(download->Progress());
            // What a streaming reader sees while the rest arrives: a correct prefix.
            prefixMatched = prefixMatched && bytes.compare(0, download->BytesReceived(), BodyText(*download)) == 0;
            // Remembers where the body starts as soon as there is one. With the length known in
            // advance, a reader may hold on to this pointer while more data comes in, and the
            // comparison after the end holds the client to that.
            if (firstData == nullptr && download->BytesReceived() > 0) firstData = download->ReceivedBytes().data();
        }
        return download->IsDone();
    }));

    EXPECT_EQ(download->Error(), "");
    EXPECT_EQ(BodyText(*download), bytes);
    EXPECT_EQ(download->ExpectedBytes(), bytes.size());
    EXPECT_FLOAT_EQ(download->Progress(), 1.0f);
    EXPECT_TRUE(prefixMatched);
    EXPECT_EQ(download->ReceivedBytes().data(), firstData) << "announced bodies must not move while arriving";
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // Rising alone would also be true of a list of zeros, so at least one sample must lie strictly
    // between start and end.
    EXPECT_TRUE(std::any_of(progress.begin(), progress.end(), [](float p) { return p > 0.0f && p < 1.0f; }));
    EXPECT_EQ(client.RunningCount(), 0u);
    // One request in total: the body was not fetched twice.
    EXPECT_EQ(server.RequestCount("/clip"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// Without a length, progress can only be an estimate. It must still rise, stay below 1 while data
// may follow, and jump to 1 at the end.
TEST_F(WebClientTest, BodyWithoutLengthRisesBelowOneUntilDone) {
    const std::string bytes = PatternBytes(128 * 1024, 3);
    server.Serve("/chunked", {.bytes = bytes, .announceLength = false, .pieceBytes = 16 * 1024, .pieceInterval = 10ms});

    const auto download = client.Start({.url = server.Url("/chunked")});
    std::vector<float> progress;
    ASSERT_TRUE(PollUntil([&] {
        if (!download->IsDone()) progress.push_back(download->Progress());
        return download->IsDone();
    }));

    EXPECT_EQ(download->Error(), "");
    EXPECT_EQ(BodyText(*download), bytes);
    EXPECT_FALSE(download->ExpectedBytes().has_value());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // back() on an empty vector is undefined, so the test stops here if no sample was taken.
    ASSERT_FALSE(progress.empty());
    EXPECT_GT(progress.back(), 0.05f);
    EXPECT_LT(progress.back(), 1.0f);
    EXPECT_FLOAT_EQ(download->Progress(), 1.0f);
}

TEST_F(WebClientTest, ParallelDownloadsKeepTheirOwnBodies) {
    std::vector<std::string> bodies;
    std::vector<std::shared_ptr<Download>> downloads;
    for (unsigned i = 0; i < 12; ++i) {
        // Sizes run from 20 000 to 107 109 bytes and each body has its own seed, so a piece that
        // strayed into another download would change a length or a pattern.
        bodies.push_back(PatternBytes(20000 + i * 7919, i + 1));
        const std::string path = "/part" + std::to_string(i);
        // Even numbers announce their length and odd ones do not, so both ways of receiving run
        // side by side.
        server.Serve(path, {.bytes = bodies.back(), .announceLength = i % 2 == 0, .pieceBytes = 8192});
        downloads.push_back(client.Start({.url = server.Url(path)}));
    }
    ASSERT_TRUE(PollUntil([&] {
        return std::all_of(downloads.begin(), downloads.end(), [](const auto& d) { return d->IsDone(); });
    }));
    for (std::size_t i = 0; i < downloads.size(); ++i) {
        EXPECT_EQ(downloads[i]->Error(), "") << i;
        EXPECT_EQ(BodyText(*downloads[i]), bodies[i]) << i;
    }
}

// Poll runs inside the frame loop, so a fast server must not be able to fill one frame with
// receiving. The test measures the growth over each call and compares the largest step with the
// budget.
TEST_F(WebClientTest, OnePollTakesInNoMoreThanItsByteBudget) {
    constexpr std::size_t kBudget = 64 * 1024;
    constexpr std::size_t kLargestPiece = 16 * 1024;  // libcurl's receive buffer
    // At 64 KiB per poll, 2 MiB need dozens of polls, so the budget takes effect many times over.
    const std::string bytes = PatternBytes(2 * 1024 * 1024, 5);
    server.Serve("/fast", {.bytes = bytes});
    WebClient budgeted(kBudget);

    const auto download = budgeted.Start({.url = server.Url("/fast")});
    std::size_t largestStep = 0;
    // The frame count bounds the loop, so a transfer that hangs fails the assertion below instead
    // of blocking the run.
    for (int frame = 0; frame < 2000 && !download->IsDone(); ++frame) {
        const std::size_t before = download->BytesReceived();
        budgeted.Poll();
        largestStep = std::max(largestStep, download->BytesReceived() - before);
        std::this_thread::sleep_for(2ms);  // the socket fills up meanwhile
    }
    ASSERT_TRUE(download->IsDone());
    EXPECT_EQ(download->Error(), "");
    EXPECT_EQ(BodyText(*download), bytes);
    EXPECT_GT(largestStep, 0u);
    // The piece that crosses the budget is still taken whole, so a step may reach 64 KiB + 16 KiB
    // = 81 920 bytes.
    EXPECT_LE(largestStep, kBudget + kLargestPiece);
}

// With no announced length the excess shows only by counting. At about 16 KiB per poll the limit
// of 200 000 bytes is reached after a dozen polls, so the count has to carry over from one poll to
// the next.
TEST_F(WebClientTest, SizeLimitHoldsForBodiesTakenInOverManyPolls) {
    server.Serve("/bigchunks", {.bytes = PatternBytes(512 * 1024), .announceLength = false});
    WebClient budgeted(16 * 1024);
    const auto download = budgeted.Start({.url = server.Url("/bigchunks"), .maxBytes = 200 * 1000});
    for (int frame = 0; frame < 2000 && !download->IsDone(); ++frame) {
        budgeted.Poll();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(download->IsDone());
    EXPECT_EQ(download->Error(), "Larger than the limit of 200000 bytes");
    // The piece that would go over the limit must not be kept beyond it.
    EXPECT_LE(download->BytesReceived(), 200u * 1000u);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(WebClientTest, SlowButSteadyBodyIsNotStalled) {
    const std::string bytes = PatternBytes(12 * 1024);
    // 12 pieces with 60 ms between them take about 660 ms, longer than the 0.4 s limit, while each
    // gap is far shorter. The limit therefore has to measure silence and not total time.
    server.Serve("/drip", {.bytes = bytes, .pieceBytes = 1024, .pieceInterval = 60ms});

    const auto download = client.Start({.url = server.Url("/drip"), .stallTimeoutSeconds = 0.4});
    ASSERT_TRUE(PollUntilDone(*download));
    EXPECT_EQ(download->Error(), "");
    EXPECT_EQ(BodyText(*download), bytes);
}

// --- failures ------------------------------------------------------------------------------

struct FailureCase {
    std::string name;
    // Prepares the route on the test's own server. It is a function because the table is built
    // before a server exists.
    std::function<void(HttpTestServer&)> serve;
    std::string path;
    DownloadRequest limits;  // url filled in by the test
    // The complete message, compared for equality and also searched for in the log line.
    std::string error;
    // The body must have stopped at this size (the error page or refused bytes never count).
    std::size_t maxBytesKept = 0;
};

// Lets a failing test print the case's name instead of the raw bytes of the struct.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class WebDownloadFailureTest : public WebClientTest, public ::testing::WithParamInterface<FailureCase> {};

// Holds every failure to the same outcome: an exact reason, finished progress, nothing left
// running and a single log line.
TEST_P(WebDownloadFailureTest, EndsWithClearErrorLoggedOnce) {
    const FailureCase& c = GetParam();
    c.serve(server);
    // A copy, since the table is constant and the full address is known only once this test's
    // server runs.
    DownloadRequest request = c.limits;
    request.url = server.Url(c.path);

    const auto started = std::chrono::steady_clock::now();
    const auto download = client.Start(request);
    ASSERT_TRUE(PollUntilDone(*download));

    EXPECT_EQ(download->Error(), c.error);
    // Progress reaches 1 on failure as well. It says that the download has ended, so success has
    // to be read from the error.
    EXPECT_FLOAT_EQ(download->Progress(), 1.0f);
    EXPECT_LE(download->BytesReceived(), c.maxBytesKept);
    // Below the 5 s that the stalling routes pause, so those cases pass only if the client itself
    // gives up.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
    EXPECT_EQ(client.RunningCount(), 0u);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Has("Download of " + request.url + " failed: " + c.error, LogLevel::Error));
}

// Cases that leave out the last value must keep no bytes. A body announced as 204 800 bytes with a
// limit of 102 400 is refused before any is stored, while the unannounced one may keep up to the
// limit. The redirect loop leads back to itself and so ends only through its limit of 3.
const FailureCase kFailures[] = {
    {"NotFound", [](HttpTestServer& s) { s.ServeStatus("/missing", 404); }, "/missing", {}, "HTTP 404"},
    {"ServerError", [](HttpTestServer& s) { s.ServeStatus("/broken", 503); }, "/broken", {}, "HTTP 503"},
    {"CutShort",
     [](HttpTestServer& s) { s.Serve("/short", {.bytes = PatternBytes(100000), .announcedLength = 200000}); },
     "/short", {}, "Body cut short: received 100000 of 200000 bytes", 100000},
    {"AnnouncedOverLimit", [](HttpTestServer& s) { s.Serve("/big", {.bytes = PatternBytes(200 * 1024)}); }, "/big",
     {.maxBytes = 100 * 1024}, "Larger than the limit of 102400 bytes"},
    {"UnannouncedOverLimit",
     [](HttpTestServer& s) { s.Serve("/bigchunks", {.bytes = PatternBytes(200 * 1024), .announceLength = false}); },
     "/bigchunks", {.maxBytes = 100 * 1024}, "Larger than the limit of 102400 bytes", 100 * 1024},
    {"Stall",
     [](HttpTestServer& s) {
         // The first 16 KiB arrive normally and then nothing, so the silence is counted from the
         // last data and the part received stays available.
         s.Serve("/stall", {.bytes = PatternBytes(64 * 1024), .stallAfter = 16 * 1024, .stallFor = 5000ms});
     },
     "/stall", {.stallTimeoutSeconds = 0.5}, "Stalled: no data for 0.5 s", 16 * 1024},
    {"StallBeforeAnyByte",
     [](HttpTestServer& s) { s.Serve("/silent", {.bytes = "x", .stallAfter = 0, .stallFor = 5000ms}); },
     "/silent", {.stallTimeoutSeconds = 0.5}, "Stalled: no data for 0.5 s"},
    {"RedirectLoop", [](HttpTestServer& s) { s.Redirect("/loop", "/loop"); }, "/loop", {.maxRedirects = 3},
     "Too many redirects (limit 3)"},
    {"RedirectToFile", [](HttpTestServer& s) { s.Redirect("/tofile", "file:///etc/hostname"); }, "/tofile", {},
     "Redirected to an unsupported scheme (only http and https)"},
};

INSTANTIATE_TEST_SUITE_P(Web, WebDownloadFailureTest, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return info.param.name; });

// The second request goes to the same server after the first has finished, so its connection can
// be reused. The stall clock has to start afresh for the new transfer and work without a new
// connect.
TEST_F(WebClientTest, StallIsCaughtOnAReusedConnection) {
    server.Serve("/small", {.bytes = "hello"});
    server.Serve("/stall", {.bytes = PatternBytes(4096), .stallAfter = 0, .stallFor = 5000ms});
    const auto first = client.Start({.url = server.Url("/small")});
    ASSERT_TRUE(PollUntilDone(*first));
    // If the first request failed there would be no connection to reuse, so the test ends here.
    ASSERT_EQ(first->Error(), "");

    const auto started = std::chrono::steady_clock::now();
    const auto second = client.Start({.url = server.Url("/stall"), .stallTimeoutSeconds = 0.3});
    ASSERT_TRUE(PollUntilDone(*second));
    EXPECT_EQ(second->Error(), "Stalled: no data for 0.3 s");
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
}

TEST_F(WebClientTest, RefusedConnectionIsReported) {
    // Kept in scope for the whole test, so that the port goes on refusing while the client tries
    // it.
    testsupport::RefusingPort refusing;
    const std::string url = "http://127.0.0.1:" + std::to_string(refusing.Port()) + "/clip";
    const auto download = client.Start({.url = url});
    ASSERT_TRUE(PollUntilDone(*download));
    EXPECT_EQ(download->Error(), "Connection refused");
    EXPECT_TRUE(log.Has("Download of " + url + " failed: Connection refused", LogLevel::Error));
}

struct BadAddressCase {
    std::string url;
    std::string errorStart;
};

// The quotes make the empty address visible in test output.
void PrintTo(const BadAddressCase& c, std::ostream* out) { *out << '"' << c.url << '"'; }

class WebBadAddressTest : public WebClientTest, public ::testing::WithParamInterface<BadAddressCase> {};

// There is no wait before the first checks: a bad address must be finished when Start returns.
// Callers can therefore get a download that is already done and should look at it before waiting.
TEST_P(WebBadAddressTest, FailsAtOnceWithoutNetwork) {
    const auto download = client.Start({.url = GetParam().url});
    EXPECT_TRUE(download->IsDone());
    EXPECT_TRUE(download->Error().starts_with(GetParam().errorStart)) << download->Error();
    EXPECT_EQ(client.RunningCount(), 0u);
    EXPECT_TRUE(log.Contains("Download of " + GetParam().url + " failed: " + GetParam().errorStart, LogLevel::Error));
    // Copied before the extra poll, so the comparison shows that polling neither clears nor
    // replaces the error.
    const std::string error = download->Error();
    client.Poll();  // nothing to do, nothing to break
    EXPECT_EQ(download->Error(), error);
}

// The third address begins with the letters of a scheme but has no separator, and the last has a
// valid scheme but no host. Both are bad addresses and not unsupported schemes.
INSTANTIATE_TEST_SUITE_P(Web, WebBadAddressTest,
                         ::testing::Values(BadAddressCase{"ftp://127.0.0.1/clip.mp3",
                                                          "Unsupported scheme \"ftp\" (only http and https)"},
                                           BadAddressCase{"file:///etc/hostname", "Unsupported scheme \"file\""},
                                           BadAddressCase{"HTTPS-less text", "Bad address"},
                                           BadAddressCase{"", "No address"},
                                           BadAddressCase{"http://", "Bad address"}));

// --- redirects -----------------------------------------------------------------------------

struct RedirectCase {
    std::string path;
    int maxRedirects;
    // Whether the body is expected; if not, the error must name the limit.
    bool arrives;
};

void PrintTo(const RedirectCase& c, std::ostream* out) { *out << c.path << " with limit " << c.maxRedirects; }

class WebRedirectTest : public WebClientTest, public ::testing::WithParamInterface<RedirectCase> {};

// The routes form one chain, /hop3 to /hop2 to /hop1 to /body, so the number in a path is the
// number of redirects it takes. Different status codes are used along the way.
TEST_P(WebRedirectTest, FollowsChainsUpToTheLimit) {
    const std::string bytes = PatternBytes(30000, 9);
    server.Serve("/body", {.bytes = bytes});
    server.Redirect("/hop1", "/body", 301);
    server.Redirect("/hop2", "/hop1", 302);
    // This hop gives a full address while the other two give a bare path, so both forms of target
    // have to be resolved.
    server.Redirect("/hop3", server.Url("/hop2"), 307);

    const auto download = client.Start({.url = server.Url(GetParam().path), .maxRedirects = GetParam().maxRedirects});
    ASSERT_TRUE(PollUntilDone(*download));
    if (GetParam().arrives) {
        EXPECT_EQ(download->Error(), "");
        EXPECT_EQ(BodyText(*download), bytes);
        // The expected size must be that of the final body and not of a redirect answer on the
        // way.
        EXPECT_EQ(download->ExpectedBytes(), bytes.size());
    } else {
        EXPECT_EQ(download->Error(), "Too many redirects (limit " + std::to_string(GetParam().maxRedirects) + ")");
        EXPECT_EQ(download->BytesReceived(), 0u);
    }
}

// A limit equal to the number of hops is enough: /hop3 arrives with 3. /hop2 needs 2 and fails
// with 1, and a limit of 0 refuses the first redirect.
INSTANTIATE_TEST_SUITE_P(Web, WebRedirectTest,
                         ::testing::Values(RedirectCase{"/hop1", 1, true}, RedirectCase{"/hop3", 3, true},
                                           RedirectCase{"/hop3", 5, true}, RedirectCase{"/hop2", 1, false},
                                           RedirectCase{"/hop1", 0, false}));

// --- aborting ------------------------------------------------------------------------------

TEST_F(WebClientTest, DisposeAbortsMidDownloadAndKeepsWhatArrived) {
    const std::string bytes = PatternBytes(1024 * 1024);
    // 256 pieces, 20 ms apart, take about 5 s, so the download is far from complete when it is
    // disposed of after the first 8 KiB.
    server.Serve("/slow", {.bytes = bytes, .pieceBytes = 4096, .pieceInterval = 20ms});

    const auto download = client.Start({.url = server.Url("/slow")});
    ASSERT_TRUE(PollUntil([&] { return download->BytesReceived() >= 8192; }));
    download->Dispose();

    // Disposing takes effect at once, with no poll in between.
    EXPECT_TRUE(download->IsDone());
    EXPECT_EQ(download->Error(), "Cancelled");
    EXPECT_EQ(client.RunningCount(), 0u);
    // May be more than 8192, since one poll can take in several pieces. The bytes kept must still
    // be an exact beginning of the body.
    const std::size_t kept = download->BytesReceived();
    EXPECT_EQ(BodyText(*download), bytes.substr(0, kept));

    // At least 100 ms, in which a live transfer would have received more pieces.
    for (int i = 0; i < 20; ++i) {
        client.Poll();
        std::this_thread::sleep_for(5ms);
    }
    // A second call must be harmless and leave the reason as it was.
    download->Dispose();
    EXPECT_EQ(download->BytesReceived(), kept);
    EXPECT_EQ(download->Error(), "Cancelled");
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << "cancelling is no failure";
}

TEST_F(WebClientTest, LettingGoOfTheLastReferenceAborts) {
    server.Serve("/slow", {.bytes = PatternBytes(512 * 1024), .pieceBytes = 4096, .pieceInterval = 20ms});
    auto download = client.Start({.url = server.Url("/slow")});
    // Waits for the first bytes, so that a transfer in progress is dropped and not one that has
    // yet to connect.
    ASSERT_TRUE(PollUntil([&] { return download->BytesReceived() > 0; }));
    download.reset();
    // The client does not keep the download alive, so dropping the last reference ends the
    // transfer. Callers have to hold the pointer for as long as they want the data.
    EXPECT_EQ(client.RunningCount(), 0u);
    // Polls once more, since a leftover reference to the destroyed download would be used here.
    client.Poll();
}

// Once finished, the result stands: disposing must not turn success into "Cancelled" or drop the
// body.
TEST_F(WebClientTest, DisposingAFinishedDownloadChangesNothing) {
    server.Serve("/small", {.bytes = "hello"});
    const auto download = client.Start({.url = server.Url("/small")});
    ASSERT_TRUE(PollUntilDone(*download));
    download->Dispose();
    EXPECT_EQ(download->Error(), "");
    EXPECT_EQ(BodyText(*download), "hello");
}

TEST_F(WebClientTest, ClosingTheClientEndsRunningDownloads) {
    server.Serve("/slow", {.bytes = PatternBytes(512 * 1024), .pieceBytes = 4096, .pieceInterval = 20ms});
    std::shared_ptr<Download> download;
    {
        // The inner scope destroys the client while the download, held outside, lives on. The
        // client has to finish it on its way out, or a caller would wait for an end that cannot
        // come.
        WebClient shortLived;
        download = shortLived.Start({.url = server.Url("/slow")});
        shortLived.Poll();
    }
    EXPECT_TRUE(download->IsDone());
    EXPECT_EQ(download->Error(), "Web client closed");
    download->Dispose();  // the client is gone; must not reach for it
}

// --- pictures ------------------------------------------------------------------------------

TEST_F(WebClientTest, PictureDownloadsDecodePngAndJpeg) {
    // The same pattern is sent in both formats, so one source serves for the exact comparison and
    // for the approximate one.
    const engine::Image pattern = testsupport::PatternImage(64, 48);
    server.Serve("/pic.png", {.bytes = testsupport::EncodePng(pattern), .contentType = "image/png"});
    server.Serve("/pic.jpg", {.bytes = testsupport::EncodeJpeg(pattern, 95), .contentType = "image/jpeg"});

    const auto png = client.StartPicture({.url = server.Url("/pic.png")});
    const auto jpeg = client.StartPicture({.url = server.Url("/pic.jpg")});
    EXPECT_TRUE(png->Picture().Empty()) << "nothing before the body is complete";
    ASSERT_TRUE(PollUntil([&] { return png->IsDone() && jpeg->IsDone(); }));

    EXPECT_EQ(png->Error(), "");
    EXPECT_EQ(png->Picture().width, 64);
    EXPECT_EQ(png->Picture().height, 48);
    EXPECT_EQ(png->Picture().rgba, pattern.rgba);

    EXPECT_EQ(jpeg->Error(), "");
    // The loop below indexes both arrays by the pattern's size, so unequal sizes must stop the
    // test first.
    ASSERT_EQ(jpeg->Picture().rgba.size(), pattern.rgba.size());
    double difference = 0.0;
    for (std::size_t i = 0; i < pattern.rgba.size(); ++i) {
        difference += std::abs(int(jpeg->Picture().rgba[i]) - int(pattern.rgba[i]));
    }
    // The mean difference per byte, alpha included, on a scale of 0 to 255. An average lets single
    // pixels stray at sharp edges, where JPEG is weakest.
    EXPECT_LT(difference / static_cast<double>(pattern.rgba.size()), 8.0) << "lossy, but the same picture";
}

TEST_F(WebClientTest, PictureThatIsNoPictureFailsEmpty) {
    // Sent successfully and labelled as a PNG, so the content decides here and not the header.
    server.Serve("/pic.png", {.bytes = "<html>moved</html>", .contentType = "image/png"});
    const auto download = client.StartPicture({.url = server.Url("/pic.png")});
    ASSERT_TRUE(PollUntilDone(*download));
    EXPECT_EQ(download->Error(), "Not a PNG or JPEG picture");
    EXPECT_TRUE(download->Picture().Empty());
    EXPECT_TRUE(log.Has("Download of " + server.Url("/pic.png") + " failed: Not a PNG or JPEG picture",
                        LogLevel::Error));
}

// The error must name the HTTP status. The error page is not passed off as a damaged picture,
// which would hide the real cause.
TEST_F(WebClientTest, FailedPictureDownloadYieldsEmptyPicture) {
    server.ServeStatus("/gone.png", 404);
    const auto download = client.StartPicture({.url = server.Url("/gone.png")});
    ASSERT_TRUE(PollUntilDone(*download));
    EXPECT_EQ(download->Error(), "HTTP 404");
    EXPECT_TRUE(download->Picture().Empty());
}

}  // namespace
