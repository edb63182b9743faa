// Audio layer costs: decoding through the clip layer (as a multiple of real time) beside
// libmpg123 alone on the same file, so the clip layer's overhead shows as the ratio of the two
// (kept at 0.9 or above); the memory a 20-minute stream adds while it downloads and plays (at
// most 1.5 times its encoded size); one 10 ms block of the mixer with 16 sources, and
// whole-output spectra.
#include <benchmark/benchmark.h>
#include <mpg123.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/audio/mixer_source.h"
#include "engine/audio/streaming_clip.h"
#include "engine/core/log.h"
#include "engine/web/web_client.h"
#include "tests/support/http_test_server.h"

namespace {

using engine::AudioClip;
using engine::AudioType;

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Twenty seconds of something closer to music than a sine (a chord over pink noise), encoded
// once per run with sox and lame; without them, the one-second test tone. `infoFrame` false:
// MPEG audio without the encoder's info frame (and so without tags), which can be repeated
// into a longer stream.
const std::vector<std::uint8_t>& EncodedFile(AudioType type, bool infoFrame = true) {
    static std::vector<std::uint8_t> mpeg, bareMpeg, ogg;
    std::vector<std::uint8_t>& data = type == AudioType::Mpeg ? (infoFrame ? mpeg : bareMpeg) : ogg;
    if (!data.empty()) return data;
    const auto dir = std::filesystem::temp_directory_path() / ("hub-audio-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string wav = (dir / "music.wav").string();
    const std::string out = (dir / (type == AudioType::Mpeg ? "music.mp3" : "music.ogg")).string();
    const std::string make =
        "sox -q -n -r 44100 -c 2 -b 16 " + wav +
        " synth 20 pinknoise vol 0.2 synth 20 sine mix 220 synth 20 sine mix 277 synth 20 sine mix 330 2>/dev/null && " +
        (type == AudioType::Mpeg ? std::string("lame --quiet -b 192 --cbr ") + (infoFrame ? "" : "-t ") + wav + " " + out
                                 : "sox -q " + wav + " -C 6 " + out) +
        " 2>/dev/null";
    if (std::system(make.c_str()) == 0) data = ReadFile(out);
    std::filesystem::remove_all(dir);
    if (data.empty()) {
        const char* fallback = type != AudioType::Mpeg ? "tone_48000_stereo.ogg"
                               : infoFrame             ? "tone_44100_stereo_192k.mp3"
                                                       : "tone_22050_mono_notag.mp3";
        data = ReadFile(std::filesystem::path(AUDIO_TEST_DATA_DIR) / fallback);
    }
    return data;
}

void ReportRealTime(benchmark::State& state, const AudioClip& clip) {
    state.counters["audio_s"] = clip.Length();
    // Seconds of audio decoded per second of work: the multiple of real time.
    state.counters["x_realtime"] =
        benchmark::Counter(clip.Length() * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_DecodeMpeg192k(benchmark::State& state) {
    const std::vector<std::uint8_t>& data = EncodedFile(AudioType::Mpeg);
    std::shared_ptr<AudioClip> clip;
    for (auto _ : state) {
        clip = AudioClip::Decode("bench", data, AudioType::Mpeg);
        benchmark::DoNotOptimize(clip->Samples());
    }
    if (clip->HasError()) state.SkipWithError(clip->Error().c_str());
    ReportRealTime(state, *clip);
}
BENCHMARK(BM_DecodeMpeg192k)->Unit(benchmark::kMillisecond);

// libmpg123 alone, decoding `data` from memory to float as the clip layer asks it to, with the
// output thrown away: the floor the clip layer is measured against. Seconds of audio, 0 for none.
double DecodeWithTheLibraryAlone(const std::vector<std::uint8_t>& data) {
    static const int init = mpg123_init();
    (void)init;
    mpg123_handle* handle = mpg123_new(nullptr, nullptr);
    mpg123_param2(handle, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_NO_RESYNC | MPG123_GAPLESS, 0.0);
    mpg123_format_none(handle);
    for (const long r : {32000L, 44100L, 48000L}) mpg123_format(handle, r, MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    mpg123_open_feed(handle);
    mpg123_feed(handle, data.data(), data.size());
    std::int64_t frames = 0;
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    for (;;) {
        off_t number = 0;
        unsigned char* audio = nullptr;
        size_t bytes = 0;
        const int result = mpg123_decode_frame(handle, &number, &audio, &bytes);
        if (result == MPG123_NEW_FORMAT) {
            mpg123_getformat(handle, &rate, &channels, &encoding);
            continue;
        }
        if (result != MPG123_OK) break;
        benchmark::DoNotOptimize(audio);
        if (channels > 0) frames += static_cast<std::int64_t>(bytes / sizeof(float)) / channels;
    }
    mpg123_delete(handle);
    return rate > 0 ? static_cast<double>(frames) / static_cast<double>(rate) : 0.0;
}

void BM_DecodeMpeg192kRawLibrary(benchmark::State& state) {
    const std::vector<std::uint8_t>& data = EncodedFile(AudioType::Mpeg);
    double seconds = 0.0;
    for (auto _ : state) seconds = DecodeWithTheLibraryAlone(data);
    if (seconds == 0.0) {
        state.SkipWithError("libmpg123 decoded nothing");
        return;
    }
    state.counters["audio_s"] = seconds;
    state.counters["x_realtime"] =
        benchmark::Counter(seconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DecodeMpeg192kRawLibrary)->Unit(benchmark::kMillisecond);

// This thread's processor time in seconds: unlike the wall clock it does not count the time
// other work on a busy machine takes the processor away.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// The two decodes above in turn within each iteration, so whatever else runs affects both
// alike: "clip_over_raw" is the clip layer's speed as a fraction of the library's (processor
// time alone / through the clip layer), to be kept at 0.9 or above.
void BM_DecodeMpeg192kClipOverRawLibrary(benchmark::State& state) {
    const std::vector<std::uint8_t>& data = EncodedFile(AudioType::Mpeg);
    double alone = 0.0;
    double throughClip = 0.0;
    for (auto _ : state) {
        const double start = ThreadSeconds();
        benchmark::DoNotOptimize(DecodeWithTheLibraryAlone(data));
        const double middle = ThreadSeconds();
        const auto clip = AudioClip::Decode("bench", data, AudioType::Mpeg);
        benchmark::DoNotOptimize(clip->Samples());
        throughClip += ThreadSeconds() - middle;
        alone += middle - start;
    }
    state.counters["clip_over_raw"] = alone / throughClip;
}
BENCHMARK(BM_DecodeMpeg192kClipOverRawLibrary)->Unit(benchmark::kMillisecond);

// The same file arriving as a download, in 16 KiB pieces.
void BM_StreamMpeg192k(benchmark::State& state) {
    const std::vector<std::uint8_t>& data = EncodedFile(AudioType::Mpeg);
    std::shared_ptr<engine::StreamingClip> clip;
    for (auto _ : state) {
        clip = engine::StreamingClip::Create("bench", AudioType::Mpeg, static_cast<std::int64_t>(data.size()));
        for (size_t at = 0; at < data.size(); at += 16384) {
            clip->Append(std::span(data).subspan(at, std::min<size_t>(16384, data.size() - at)));
        }
        clip->Finish();
        benchmark::DoNotOptimize(clip->Samples());
    }
    if (clip->HasError()) state.SkipWithError(clip->Error().c_str());
    ReportRealTime(state, *clip);
}
BENCHMARK(BM_StreamMpeg192k)->Unit(benchmark::kMillisecond);

// Resident memory of the process, from /proc/self/status: "VmRSS" now or "VmHWM" its peak.
std::int64_t ResidentBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(field + ":")) return std::stoll(line.substr(field.size() + 1)) * 1024;
    }
    return -1;
}

// Lets the peak start again from what is resident now.
bool ResetResidentPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    return static_cast<bool>(clear.flush());
}

// A 20-minute 192 kbit/s stream downloaded from a loopback server and played while it arrives
// (range(0): 1 with a Content-Length, 0 without), then sought to the middle and near the end.
// Reports how much the peak resident memory rose over what was resident before, against the
// encoded size.
void BM_StreamTwentyMinutesPeakMemory(benchmark::State& state) {
    const std::vector<std::uint8_t>& piece = EncodedFile(AudioType::Mpeg, false);
    const auto pieceSeconds = AudioClip::Decode("piece", piece, AudioType::Mpeg)->Length();
    const int copies = static_cast<int>(std::ceil(20.0 * 60.0 / pieceSeconds));
    std::string stream;
    stream.reserve(piece.size() * static_cast<size_t>(copies));
    for (int i = 0; i < copies; ++i) stream.append(piece.begin(), piece.end());
    const auto encoded = static_cast<double>(stream.size());
    testsupport::HttpTestServer server;
    server.Serve("/long.mp3", {.bytes = std::move(stream), .announceLength = state.range(0) != 0});

    double added = 0.0;
    double seconds = 0.0;
    for (auto _ : state) {
        if (!ResetResidentPeak()) {
            state.SkipWithError("cannot reset the resident peak");
            return;
        }
        const std::int64_t before = ResidentBytes("VmRSS");
        {
            engine::web::WebClient client;
            engine::Mixer mixer(44100);
            engine::MixerSource source(mixer);
            std::vector<float> block(2 * 4096);
            const auto download = client.StartAudioClip({.url = server.Url("/long.mp3")}, AudioType::Mpeg);
            while (!download->IsDone()) {
                client.Poll();
                if (!source.Clip()) {
                    if (auto clip = download->Clip()) {
                        source.SetClip(clip);
                        source.Play();
                    }
                }
                mixer.Render(block);
            }
            const auto clip = download->Clip();
            if (!download->Error().empty() || !clip) {
                state.SkipWithError(("download failed: " + download->Error()).c_str());
                return;
            }
            for (const float at : {0.5f, 0.97f}) {
                source.SetTime(at * clip->Length());
                for (int i = 0; i < 20; ++i) mixer.Render(block);
            }
            seconds = clip->Length();
        }
        added = static_cast<double>(ResidentBytes("VmHWM") - before);
    }
    state.counters["audio_s"] = seconds;
    state.counters["encoded_MB"] = encoded / 1e6;
    state.counters["peak_added_MB"] = added / 1e6;
    state.counters["peak_over_encoded"] = added / encoded;
}
BENCHMARK(BM_StreamTwentyMinutesPeakMemory)->ArgName("announced")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_DecodeOggVorbis(benchmark::State& state) {
    const std::vector<std::uint8_t>& data = EncodedFile(AudioType::OggVorbis);
    std::shared_ptr<AudioClip> clip;
    for (auto _ : state) {
        clip = AudioClip::Decode("bench", data, AudioType::OggVorbis);
        benchmark::DoNotOptimize(clip->Samples());
    }
    if (clip->HasError()) state.SkipWithError(clip->Error().c_str());
    ReportRealTime(state, *clip);
}
BENCHMARK(BM_DecodeOggVorbis)->Unit(benchmark::kMillisecond);

std::shared_ptr<AudioClip> Tone(double frequency, int rate, int channels) {
    const int frames = rate * 2;
    std::vector<float> samples(static_cast<size_t>(frames * channels));
    for (int f = 0; f < frames; ++f) {
        const auto value = static_cast<float>(0.05 * std::sin(2.0 * std::numbers::pi * frequency * f / rate));
        for (int c = 0; c < channels; ++c) samples[static_cast<size_t>(f * channels + c)] = value;
    }
    return AudioClip::FromSamples("tone", std::move(samples), channels, rate);
}

// 16 looping sources, range(0) of them at 22050 Hz mono (converted while mixing), the rest
// stereo at the output rate; one iteration is 10 ms of output.
void BM_Mixer16Sources10ms(benchmark::State& state) {
    constexpr int kRate = 44100;
    engine::Mixer mixer(kRate);
    const auto native = Tone(440, kRate, 2);
    const auto converted = Tone(440, 22050, 1);
    std::vector<std::unique_ptr<engine::MixerSource>> sources;
    for (int i = 0; i < 16; ++i) {
        sources.push_back(std::make_unique<engine::MixerSource>(mixer));
        sources.back()->SetClip(i < state.range(0) ? converted : native);
        sources.back()->SetLoop(true);
        sources.back()->SetVolume(0.5f + 0.03f * static_cast<float>(i));
        sources.back()->Play();
    }
    std::vector<float> out(2 * kRate / 100);
    for (auto _ : state) {
        mixer.Render(out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_Mixer16Sources10ms)->Arg(0)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

void BM_Spectrum(benchmark::State& state) {
    engine::Mixer mixer(44100);
    engine::MixerSource source(mixer);
    source.SetClip(Tone(1000, 44100, 2));
    source.SetLoop(true);
    source.Play();
    std::vector<float> render(2 * 20000);
    mixer.Render(render);
    std::vector<float> bands(static_cast<size_t>(state.range(0)));
    const auto window = static_cast<engine::SpectrumWindow>(state.range(1));
    mixer.GetSpectrumData(bands, 0, window);  // plans the transform outside the timing
    for (auto _ : state) {
        mixer.GetSpectrumData(bands, 0, window);
        benchmark::DoNotOptimize(bands.data());
    }
}
BENCHMARK(BM_Spectrum)
    ->ArgNames({"bands", "window"})
    ->Args({4096, static_cast<int>(engine::SpectrumWindow::Rectangular)})
    ->Args({4096, static_cast<int>(engine::SpectrumWindow::Blackman)})
    ->Args({1024, static_cast<int>(engine::SpectrumWindow::Rectangular)})
    ->Args({8192, static_cast<int>(engine::SpectrumWindow::Hann)})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
