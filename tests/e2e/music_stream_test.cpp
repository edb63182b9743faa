// End to end on the hub's own runtime: the music scene with two streamed clips whose MP3 a
// loopback server sends slowly. Tapping the first row starts playback once 5 % has arrived and
// well before the download ends, the progress bar follows the download, and tapping the second
// row mid-stream disposes the first download. The run's sound is recorded from the null
// device to music_stream.wav (in the build folder of tests/e2e) and must be neither silent nor clipped.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>

#include "app/hub_runtime.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_subsystem.h"
#include "engine/audio/null_audio_device.h"
#include "engine/ui/ui_button.h"
#include "music/music_player.h"
#include "music/music_scene.h"
#include "music/play_list.h"
#include "music/play_list_item.h"
#include "tests/support/http_test_server.h"
#include "tests/support/temp_dir.h"
#include "tests/support/step_until.h"

namespace {

using namespace std::chrono_literals;
using music::MusicPlayer;
using music::PlayListItem;

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(MusicStreamE2E, StreamPlaysEarlyBarFollowsAndASecondTapDisposesTheFirstDownload) {
    const std::string mp3 = ReadFile(std::filesystem::path(HUB_SOURCE_DIR) / "assets/music/evening_lake.mp3");
    ASSERT_GT(mp3.size(), 50000u);
    testsupport::HttpTestServer server;
    server.Serve("/first.mp3", {.bytes = mp3, .contentType = "audio/mpeg", .pieceBytes = 2048, .pieceInterval = 20ms});
    server.Serve("/second.mp3", {.bytes = mp3, .contentType = "audio/mpeg", .pieceBytes = 2048, .pieceInterval = 20ms});
    testsupport::TempDir dir;
    const auto config = dir.Path() / "deployment.json";
    // The hub's own configuration, with the music clips pointing at the server.
    nlohmann::json values = nlohmann::json::parse(ReadFile(std::filesystem::path(HUB_SOURCE_DIR) / "config/deployment.json"));
    values["music"]["streamedClipNames"] = {"First", "Second"};
    values["music"]["streamedClipUrls"] = {server.Url("/first.mp3"), server.Url("/second.mp3")};
    std::ofstream(config) << values.dump();

    MusicPlayer::prevURL = -1;
    PlayListItem::www.reset();
    app::RuntimeOptions options;
    options.dataDir = dir.Path() / "data";
    options.configFile = config;
    app::HubRuntime hub(options);
    engine::Engine& e = hub.Engine();
    engine::NullAudioDevice* device = e.GetSubsystem<engine::AudioSubsystem>()->HeadlessDevice();
    ASSERT_NE(device, nullptr);
    const std::filesystem::path wav = std::filesystem::path(HUB_E2E_OUTPUT_DIR) / "music_stream.wav";
    ASSERT_TRUE(device->StartRecording(wav));
    const double recordingFrom = e.time.RealTime();
    ASSERT_TRUE(hub.Boot(music::kMusicScene));
    e.RunFrames(60);  // the first built-in piece plays for a second

    MusicPlayer& player = *MusicPlayer::instance;
    const int first = static_cast<int>(player.musicClips.size()) - 2;
    ASSERT_EQ(player.musicClips[first].name, "First");
    auto tap = [&](int row) {
        music::PlayList::instance->GetItem(row)->playButtonImage->GetObject().GetComponent<engine::UiButton>()->Click();
    };
    auto runUntil = [&](const std::function<bool()>& done) {
        return testsupport::StepUntil([&] { e.RunFrame(); }, done, 10s, 2ms);
    };

    tap(first);
    e.RunFrames(2);
    const auto download = PlayListItem::www;
    ASSERT_NE(download, nullptr);
    ASSERT_TRUE(runUntil([&] { return player.IsPlaying() && player.currentAudioClip != nullptr; }));
    EXPECT_FALSE(download->IsDone());
    EXPECT_GE(download->Progress(), 0.05f);
    EXPECT_LT(download->Progress(), 0.5f);
    EXPECT_EQ(player.audioSource->Clip(), download->Clip());

    // The bar follows while the stream arrives; the clip's time runs on meanwhile.
    float lastFill = 0.0f;
    bool barFollowed = true;
    ASSERT_TRUE(runUntil([&] {
        e.RunFrame();
        const float fill = player.downloadProgressImage->fillAmount;
        const float progress = PlayListItem::GetAudioClipDownloadProgress();
        if (!download->IsDone() && progress <= 0.95f) barFollowed = barFollowed && std::abs(fill - progress) < 0.03f;
        if (fill < lastFill) barFollowed = false;
        lastFill = fill;
        return progress >= 0.6f;
    }));
    EXPECT_TRUE(barFollowed);
    EXPECT_GT(player.audioSource->Time(), 0.2f);
    ASSERT_FALSE(download->IsDone());

    tap(first + 1);
    EXPECT_TRUE(download->IsDone());
    EXPECT_EQ(download->Error(), "Cancelled");
    ASSERT_TRUE(runUntil([&] { return PlayListItem::AudioClipDownloaded(); }));
    EXPECT_EQ(player.currentClipIndex, first + 1);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(player.downloadProgressImage->fillAmount, 1.0f);
    e.RunFrames(60);
    device->StopRecording();
    const double recordedSeconds = e.time.RealTime() - recordingFrom;

    // 16-bit stereo after a 44-byte header: sound, and none of it at full scale.
    const std::string recorded = ReadFile(wav);
    // As long as the run, by the frame clock (one frame of slack at each end).
    const double wavSeconds = static_cast<double>(recorded.size() - 44) / (4.0 * 44100.0);
    EXPECT_NEAR(wavSeconds, recordedSeconds, 2.0 / 60.0);
    ASSERT_GT(recorded.size(), 44u + 4u * 44100u);
    int peak = 0;
    for (size_t i = 44; i + 1 < recorded.size(); i += 2) {
        const auto sample = static_cast<std::int16_t>(static_cast<std::uint8_t>(recorded[i]) |
                                                      (static_cast<std::uint8_t>(recorded[i + 1]) << 8));
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    EXPECT_GT(peak, 3000);
    EXPECT_LT(peak, 32767);
}

}  // namespace
