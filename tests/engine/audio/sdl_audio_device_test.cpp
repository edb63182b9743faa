// The SDL output, through SDL's file-writing "disk" driver so it runs without sound hardware:
// what the callback pulled from the mixer lands in a raw file we can read back.
#include "engine/backend/sdl/sdl_audio_device.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "audio_test_util.h"
#include "engine/audio/mixer.h"
#include "engine/audio/mixer_source.h"
#include "engine/core/log.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::Mixer;
using engine::MixerSource;
using engine::SdlAudioDevice;

// Sets environment variables for one test and takes them away again, whatever happens.
class ScopedEnv {
public:
    void Set(const char* name, const std::string& value) {
        // setenv copies the text, so a temporary string may be passed as the value.
        setenv(name, value.c_str(), 1);
        names.push_back(name);
    }
    ~ScopedEnv() {
        for (const char* name : names) unsetenv(name);
    }

private:
    // Holds the pointers as given, so each name must outlive this object, as string literals do.
    std::vector<const char*> names;
};

TEST(SdlAudioDeviceTest, CallbackPlaysTheMix) {
    testsupport::TempDir dir;
    const auto file = dir / "sdl.raw";
    ScopedEnv env;
    // SDL looks at these variables while opening its audio output, so they have to be set before
    // Open.
    env.Set("SDL_AUDIODRIVER", "disk");
    env.Set("SDL_DISKAUDIOFILE", file.string());
    env.Set("SDL_DISKAUDIODELAY", "1");

    Mixer mixer(44100);
    MixerSource source(mixer);
    source.SetClip(audiotest::ToneClip(1000, 1.0, 44100, 2));
    // The disk driver can run faster than real time and get through a one-second clip before the
    // wait ends. One second holds exactly 1000 cycles, so the loop joins without a jump.
    source.SetLoop(true);
    source.Play();
    {
        auto device = SdlAudioDevice::Open(mixer, 512);
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(device->Rate(), 44100);
        // 16384 stereo float frames, 131072 bytes.
        constexpr std::uintmax_t kWanted = 16384 * 2 * sizeof(float);
        // Bounds the wait, so an output that stalls ends in a failed check and not in a hanging
        // test.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The file's existence is tested first, because file_size throws for a file that isn't
        // there yet.
        while (std::chrono::steady_clock::now() < deadline &&
               (!std::filesystem::exists(file) || std::filesystem::file_size(file) < kWanted)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }  // closing waits for the audio thread
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_GE(mixer.RenderedFrames(), 16384u);

    const std::vector<std::uint8_t> bytes = audiotest::ReadFile(file);
    // Must hold before the copy below, which would otherwise read past the end of the bytes.
    ASSERT_GE(bytes.size(), 16384u * 2 * sizeof(float));
    std::vector<float> out(16384 * 2);
    std::memcpy(out.data(), bytes.data(), out.size() * sizeof(float));
    const std::vector<float> left = audiotest::ChannelOf(out, 2, 0);
    // One bin is 44100 / 16384, about 2.7 Hz, so 3 Hz allows the neighbouring bin.
    EXPECT_NEAR(audiotest::DominantFrequency(left, 44100), 1000.0, 3.0);
    EXPECT_NEAR(audiotest::Rms(left), 0.5 / std::sqrt(2.0), 0.01);
}

TEST(SdlAudioDeviceTest, MissingDriverIsLoggedAndGivesNoDevice) {
    ScopedEnv env;
    env.Set("SDL_AUDIODRIVER", "no-such-driver");
    // Starts capturing before Open, so that the message logged by the failure is caught.
    engine::LogCapture log;
    Mixer mixer(44100);
    EXPECT_EQ(SdlAudioDevice::Open(mixer), nullptr);
    EXPECT_TRUE(log.Contains("No sound output", engine::LogLevel::Error));
}

}  // namespace
