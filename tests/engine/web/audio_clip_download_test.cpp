// Audio-clip downloads against a loopback server: the clip decodes while the body arrives and
// is handed out once 5 % is in, it is complete and exact at the end, failures leave no clip,
// a body that is no audio is an error, and disposing stops feeding the clip.
#include "engine/web/web_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "tests/support/http_test_server.h"
#include "tests/support/step_until.h"

namespace {

using namespace std::chrono_literals;
using engine::AudioType;
using engine::web::AudioClipDownload;
using engine::web::WebClient;
using testsupport::HttpTestServer;

// Writes the low byte first, as WAV headers need: 8000 is 0x1F40 and becomes 40 1F in two bytes.
// The count must not exceed 4, the width of the value.
void PutLE(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A mono 16-bit WAV file of a 440 Hz tone.
std::string ToneWav(int frames, int rate = 8000) {
    std::string wav = "RIFF";
    // The RIFF size leaves out its own first 8 bytes, so it is the 44-byte header less 8, plus two
    // bytes per frame. For 32 000 frames that is 64 036 in a file of 64 044 bytes.
    PutLE(wav, 36 + 2 * static_cast<std::uint32_t>(frames), 4);
    wav += "WAVEfmt ";
    PutLE(wav, 16, 4);
    PutLE(wav, 1, 2);  // PCM
    PutLE(wav, 1, 2);  // mono
    PutLE(wav, static_cast<std::uint32_t>(rate), 4);
    // Bytes per second, then bytes per frame, then bits per sample. With one channel of 16 bits
    // the first two follow from 2 bytes per frame; a change of format must alter them together.
    PutLE(wav, static_cast<std::uint32_t>(rate) * 2, 4);
    PutLE(wav, 2, 2);
    PutLE(wav, 16, 2);
    wav += "data";
    PutLE(wav, 2 * static_cast<std::uint32_t>(frames), 4);
    for (int i = 0; i < frames; ++i) {
        // The peak of 12 000 stays well inside the 16-bit range, so the conversion cannot
        // overflow.
        const auto sample = static_cast<std::int16_t>(12000.0 * std::sin(2.0 * 3.14159265 * 440.0 * i / rate));
        // Going through the unsigned type keeps the bit pattern of negative samples, so -1 is
        // written as FF FF.
        PutLE(wav, static_cast<std::uint16_t>(sample), 2);
    }
    return wav;
}

class AudioClipDownloadTest : public ::testing::Test {
protected:
    // Transfers advance through Poll, so waiting has to keep calling it. The result is false when
    // the limit passes first; callers assert on it, since their later checks need the condition to
    // hold.
    bool PollUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5000ms) {
        return testsupport::StepUntil([this] { client.Poll(); }, done, limit);
    }

    // Members are destroyed in reverse order, so the server is still there while the client closes
    // its connections.
    HttpTestServer server;
    WebClient client;
    engine::LogCapture log;
};

TEST_F(AudioClipDownloadTest, ClipIsHandedOutEarlyPlaysWhileArrivingAndEndsExact) {
    constexpr int kFrames = 8000 * 4;  // 4 s, 64 000 bytes of samples
    const std::string wav = ToneWav(kFrames);
    // 64 044 bytes in 2000-byte pieces make 33 pieces spread over roughly 160 ms. That leaves many
    // polls with part of the body in, and the 5 % mark of about 3200 bytes falls in the second
    // piece.
    server.Serve("/tone.wav", {.bytes = wav, .pieceBytes = 2000, .pieceInterval = 5ms});

    const auto download = client.StartAudioClip({.url = server.Url("/tone.wav")}, AudioType::Wav);
    bool heldBackBelowFivePercent = true;
    bool handedOutBeforeEnd = false;
    std::int64_t decodedWhileRunning = 0;
    // The checks sit inside the condition so that they run after each poll, while the state in
    // between can still be seen.
    ASSERT_TRUE(PollUntil([&] {
        if (!download->IsDone()) {
            if (download->Progress() < AudioClipDownload::kPlayableFraction && download->Clip()) {
                heldBackBelowFivePercent = false;
            }
            if (auto clip = download->Clip()) {
                handedOutBeforeEnd = true;
                // Overwritten on each pass, so what remains is the count from the last look before
                // the end. It must be above zero yet short of the full clip, which shows decoding
                // in step with arrival.
                decodedWhileRunning = clip->DecodedSamples();
            }
        }
        return download->IsDone();
    }));

    EXPECT_TRUE(heldBackBelowFivePercent);
    EXPECT_TRUE(handedOutBeforeEnd);
    EXPECT_GT(decodedWhileRunning, 0);
    EXPECT_LT(decodedWhileRunning, kFrames);
    EXPECT_EQ(download->Error(), "");
    // Bytes fed include the 44 header bytes, so this compares with the file size and not with the
    // sample count.
    EXPECT_EQ(download->BytesFed(), wav.size());
    const auto clip = download->Clip();
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->IsComplete());
    EXPECT_EQ(clip->Samples(), kFrames);
    EXPECT_FLOAT_EQ(clip->Length(), 4.0f);
    // The name is the last part of the address.
    EXPECT_EQ(clip->Name(), "tone.wav");
}

TEST_F(AudioClipDownloadTest, FailuresLeaveNoClipAndAreLogged) {
    struct Case {
        const char* name;
        // A function, because the server's routes are set up and its address asked for when the
        // case's turn comes.
        std::function<std::string()> address;
        const char* error;
    } cases[] = {
        {"missing", [&] { server.ServeStatus("/gone.mp3", 404); return server.Url("/gone.mp3"); }, "HTTP 404"},
        {"empty address", [] { return std::string(); }, "No address"},
        {"no audio", [&] {
             // The transfer itself succeeds here; the failure comes from the content, which has no
             // WAV header.
             server.Serve("/text.wav", {.bytes = std::string(4000, 'x')});
             return server.Url("/text.wav");
         }, "Not playable audio"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is shared by the cases, so without this an earlier error could satisfy a later
        // check.
        log.Clear();
        const auto download = client.StartAudioClip({.url = c.address()}, AudioType::Wav);
        ASSERT_TRUE(PollUntil([&] { return download->IsDone(); }));
        EXPECT_NE(download->Error().find(c.error), std::string::npos) << download->Error();
        EXPECT_EQ(download->Clip(), nullptr);
        EXPECT_TRUE(log.Contains(c.error, engine::LogLevel::Error));
    }
}

TEST_F(AudioClipDownloadTest, DisposeStopsTheTransferAndTheFeeding) {
    // 20 s of sound are 320 044 bytes, sent over about 0.8 s. The clip is handed out near 16 000
    // bytes, so disposing falls well before the end.
    const std::string wav = ToneWav(8000 * 20);
    server.Serve("/long.wav", {.bytes = wav, .pieceBytes = 4000, .pieceInterval = 10ms});
    const auto download = client.StartAudioClip({.url = server.Url("/long.wav")}, AudioType::Wav);
    std::shared_ptr<engine::StreamingClip> clip;
    // The test keeps its own reference, so the clip can be examined after the download is disposed
    // of.
    ASSERT_TRUE(PollUntil([&] { return (clip = download->Clip()) != nullptr; }));

    download->Dispose();
    const std::size_t fed = download->BytesFed();
    // At least 40 ms of polling, in which the server would have sent several more pieces. The
    // count must stand still all the same.
    for (int i = 0; i < 20; ++i) {
        client.Poll();
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_TRUE(download->IsDone());
    EXPECT_EQ(download->Error(), "Cancelled");
    EXPECT_EQ(download->BytesFed(), fed);
    EXPECT_LT(fed, wav.size());
    // Cancelling leaves the clip unfinished but without an error, unlike a transfer that breaks
    // off by itself, which completes the clip with what came in.
    EXPECT_FALSE(clip->IsComplete());
    EXPECT_FALSE(clip->HasError());
    EXPECT_EQ(client.RunningCount(), 0u);
}

// The clip holds the body, the download keeps no copy of its own; a transfer that breaks off
// (short of its announced length, or stalled without one) gives a complete clip of what arrived,
// says why it ended, and writes no line when its holder reports failures itself.
TEST_F(AudioClipDownloadTest, ABrokenOffTransferGivesWhatArrivedAndTheDownloadKeepsNoCopy) {
    const std::string wav = ToneWav(8000 * 4);
    struct Case {
        const char* name;
        testsupport::ServedBody body;
        const char* error;
    } cases[] = {
        {"short of its length", {.bytes = wav.substr(0, wav.size() / 2), .announcedLength = wav.size()}, "Body cut short"},
        {"stalled without a length",
         {.bytes = wav, .announceLength = false, .stallAfter = wav.size() / 2, .stallFor = 5000ms},
         "Stalled"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        // The path is taken from the body's settings, so it must be built before the body is moved
        // away on the next line.
        const std::string path = std::string("/") + (c.body.announceLength ? "short" : "stall") + ".wav";
        server.Serve(path, std::move(c.body));
        // The stall limit of 0.3 s is far below the server's 5 s pause, so the client ends the
        // transfer and not the server.
        const auto download = client.StartAudioClip(
            {.url = server.Url(path), .stallTimeoutSeconds = 0.3, .logFailure = false}, AudioType::Wav);
        ASSERT_TRUE(PollUntil([&] { return download->IsDone(); }));
        EXPECT_NE(download->Error().find(c.error), std::string::npos) << download->Error();
        EXPECT_TRUE(download->ReceivedBytes().empty());
        // The clip has the bytes, but the download still counts them. The slack of 4096 allows for
        // a last piece not taken in.
        EXPECT_GE(download->BytesReceived(), wav.size() / 2 - 4096);
        const auto clip = download->Clip();
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(clip->IsComplete());
        EXPECT_FALSE(clip->HasError());
        // Half the file holds (32 022 - 44) / 2 = 15 989 frames, about 2 s. The tolerance of 0.3 s
        // equals 4800 bytes, enough for the slack above.
        EXPECT_NEAR(clip->Length(), 2.0f, 0.3f);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    }
}

}  // namespace
