// Streaming clips: fed in pieces as a download arrives, played while the rest is still coming.
#include "engine/audio/streaming_clip.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <cmath>

#include "audio_test_util.h"
#include "engine/audio/mixer.h"
#include "engine/audio/mixer_source.h"
#include "engine/audio/wav_writer.h"
#include "engine/core/log.h"

namespace {

using audiotest::DataPath;
using engine::AudioClip;
using engine::AudioType;
using engine::StreamingClip;

// `copies` of a headerless MPEG file back to back: one long stream of whole frames.
std::vector<std::uint8_t> LongMpeg(int copies) {
    const std::vector<std::uint8_t> one = audiotest::ReadFile(DataPath("tone_22050_mono_notag.mp3"));
    std::vector<std::uint8_t> all;
    // Without a tag no copy states a total length, so the joined data reads as a single stream and
    // not as one short file followed by leftovers.
    for (int i = 0; i < copies; ++i) all.insert(all.end(), one.begin(), one.end());
    return all;
}

std::shared_ptr<StreamingClip> StreamWhole(std::span<const std::uint8_t> data, AudioType type, size_t piece) {
    const auto stream = StreamingClip::Create("stream", type, static_cast<std::int64_t>(data.size()));
    // The last piece is cut to what remains, so the pieces add up to the data exactly.
    for (size_t at = 0; at < data.size(); at += piece) stream->Append(data.subspan(at, std::min(piece, data.size() - at)));
    stream->Finish();
    return stream;
}

// Heap bytes in use, or 0 where the allocator does not say (a sanitizer's).
size_t HeapInUse() {
    // Large blocks are mapped outside the ordinary heap and counted separately, so both figures
    // are needed to see big buffers.
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

struct StreamCase {
    const char* file;
    AudioType type;
    size_t chunk;  // bytes per Append
};

// Single bytes split every header and frame at every possible place. Sizes such as 97, 333 and
// 1001 keep shifting against the format's own units: 1001 bytes, for example, end inside a 3-byte
// sample of the 24-bit file.
const StreamCase kStreamCases[] = {
    {"tone_44100_stereo_192k.mp3", AudioType::Mpeg, 1},
    {"tone_44100_stereo_192k.mp3", AudioType::Mpeg, 417},
    {"tone_44100_stereo_192k.mp3", AudioType::Mpeg, 16384},
    {"tone_22050_mono_notag.mp3", AudioType::Mpeg, 97},
    {"tone_48000_stereo.ogg", AudioType::OggVorbis, 1},
    {"tone_48000_stereo.ogg", AudioType::OggVorbis, 333},
    {"tone_44100_stereo_s16.wav", AudioType::Wav, 1},
    {"tone_48000_mono_s24.wav", AudioType::Wav, 1001},
};

std::string CaseName(const testing::TestParamInfo<StreamCase>& info) {
    // The piece size is part of the name because the same file appears several times and
    // GoogleTest wants unique names.
    std::string name = std::string(info.param.file) + "_" + std::to_string(info.param.chunk);
    for (char& ch : name) {
        // isalnum is undefined for negative values, which a plain char can hold.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return name;
}

class StreamingDecodeTest : public testing::TestWithParam<StreamCase> {};

TEST_P(StreamingDecodeTest, PiecesGiveTheSameSamplesAsTheWholeFile) {
    const StreamCase& c = GetParam();
    const std::vector<std::uint8_t> data = audiotest::ReadFile(DataPath(c.file));
    const auto whole = AudioClip::Decode("whole", data, c.type);
    ASSERT_FALSE(whole->HasError()) << whole->Error();

    const auto stream = StreamingClip::Create("stream", c.type, static_cast<std::int64_t>(data.size()));
    for (size_t at = 0; at < data.size(); at += c.chunk) {
        const size_t size = std::min(c.chunk, data.size() - at);
        // Stops at the first refused piece, so that the stream's error is reported for the place
        // where it arose.
        ASSERT_TRUE(stream->Append(std::span(data).subspan(at, size))) << stream->Error();
        // The length may be estimated, but never below what is already playable.
        EXPECT_GE(stream->Samples(), stream->DecodedSamples());
    }
    // Every byte has arrived, yet the clip counts as complete only once Finish says that nothing
    // more will follow.
    EXPECT_FALSE(stream->IsComplete());
    stream->Finish();
    ASSERT_FALSE(stream->HasError()) << stream->Error();
    EXPECT_TRUE(stream->IsComplete());
    EXPECT_EQ(stream->Frequency(), whole->Frequency());
    EXPECT_EQ(stream->Channels(), whole->Channels());
    EXPECT_EQ(stream->Samples(), whole->Samples());
    // Both go through the same decoder state machine, so there is no delay to allow for.
    EXPECT_EQ(audiotest::AllSamples(*stream), audiotest::AllSamples(*whole));
}

INSTANTIATE_TEST_SUITE_P(Formats, StreamingDecodeTest, testing::ValuesIn(kStreamCases), CaseName);

struct EstimateCase {
    const char* file;
    AudioType type;
    double fraction;   // part of the file fed before the estimate is checked
    double tolerance;  // relative error allowed in the estimate
};

const EstimateCase kEstimateCases[] = {
    {"tone_44100_stereo_192k.mp3", AudioType::Mpeg, 0.2, 0.0},  // from the info frame
    {"tone_22050_mono_notag.mp3", AudioType::Mpeg, 0.2, 0.05},  // from the frames so far and the size
    {"tone_48000_stereo.ogg", AudioType::OggVorbis, 0.4, 0.1},  // from the pages so far and the size
    {"tone_44100_stereo_s16.wav", AudioType::Wav, 0.2, 0.0},  // from the data chunk's size
};

class StreamingEstimateTest : public testing::TestWithParam<EstimateCase> {};

TEST_P(StreamingEstimateTest, LengthIsKnownEarly) {
    const EstimateCase& c = GetParam();
    const std::vector<std::uint8_t> data = audiotest::ReadFile(DataPath(c.file));
    const auto exact = AudioClip::Decode("whole", data, c.type)->Samples();
    const auto stream = StreamingClip::Create("stream", c.type, static_cast<std::int64_t>(data.size()));
    // Feeds one prefix of the file and leaves the stream open, as in the middle of a download.
    ASSERT_TRUE(stream->Append(std::span(data).first(static_cast<size_t>(c.fraction * static_cast<double>(data.size())))));
    // The prefix has to yield some sound but not the whole, or the estimate would not be put to
    // the test.
    ASSERT_GT(stream->DecodedSamples(), 0);
    EXPECT_LT(stream->DecodedSamples(), exact);
    // The extra half sample absorbs rounding in the doubles, and a tolerance of 0 still demands
    // the exact sample count.
    EXPECT_NEAR(static_cast<double>(stream->Samples()), static_cast<double>(exact), c.tolerance * exact + 0.5);
    // The length in seconds must follow the estimate too, not just the decoded part.
    EXPECT_NEAR(stream->Length(), static_cast<double>(stream->Samples()) / stream->Frequency(), 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Formats, StreamingEstimateTest, testing::ValuesIn(kEstimateCases),
                         [](const testing::TestParamInfo<EstimateCase>& info) {
                             std::string name = info.param.file;
                             for (char& ch : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             }
                             return name;
                         });

TEST(StreamingClipTest, SizeLearntLaterImprovesTheEstimate) {
    const std::vector<std::uint8_t> data = audiotest::ReadFile(DataPath("tone_22050_mono_notag.mp3"));
    // Created without a size, as when a download does not announce one.
    const auto stream = StreamingClip::Create("stream", AudioType::Mpeg);
    ASSERT_TRUE(stream->Append(std::span(data).first(data.size() / 4)));
    // Nothing to extrapolate to yet: the length is what has been decoded.
    EXPECT_EQ(stream->Samples(), stream->DecodedSamples());
    stream->SetExpectedSize(static_cast<std::int64_t>(data.size()));
    // Once the size is known, a quarter of the file is enough to land within 5 percent, between
    // about 22435 and 24797 samples.
    EXPECT_NEAR(static_cast<double>(stream->Samples()), 23616.0, 0.05 * 23616);
}

TEST(StreamingClipTest, DownloadEndingEarlyIsAnErrorAndSilencesTheClip) {
    const std::vector<std::uint8_t> data = audiotest::ReadFile(DataPath("tone_44100_stereo_192k.mp3"));
    engine::LogCapture log;
    engine::Mixer mixer;
    engine::MixerSource source(mixer);
    const auto stream = StreamingClip::Create("cut", AudioType::Mpeg, static_cast<std::int64_t>(data.size()));
    ASSERT_TRUE(stream->Append(std::span(data).first(data.size() / 2)));
    source.SetClip(stream);
    source.Play();
    // Checks that the first half really was playing, since the silence after the failure would
    // otherwise prove nothing.
    EXPECT_GT(audiotest::Peak(audiotest::Render(mixer, 2048)), 0.3f);
    // Finish declares the download whole while half of the announced bytes are missing, which
    // makes this an error. Contrast EndEarly, which accepts a cut stream.
    stream->Finish();
    EXPECT_TRUE(stream->HasError());
    EXPECT_TRUE(log.Contains("Audio clip \"cut\"", engine::LogLevel::Error));
    // After the error even the samples that were already decoded must no longer be heard.
    EXPECT_EQ(audiotest::Peak(audiotest::Render(mixer, 2048)), 0.0f);
    EXPECT_FALSE(source.IsPlaying());
}

TEST(StreamingClipTest, CutStreamOfUnknownSizeIsAnErrorInEachFormat) {
    const std::pair<const char*, AudioType> files[] = {
        {"tone_44100_stereo_192k.mp3", AudioType::Mpeg},
        {"tone_22050_mono_notag.mp3", AudioType::Mpeg},
        {"tone_48000_stereo.ogg", AudioType::OggVorbis},
        {"tone_44100_stereo_s16.wav", AudioType::Wav},
    };
    for (const auto& [file, type] : files) {
        const std::vector<std::uint8_t> data = audiotest::ReadFile(DataPath(file));
        engine::LogCapture log;
        // No size is given, so the cut can't be found by counting bytes: it has to show in the
        // format's own data.
        const auto stream = StreamingClip::Create("cut", type);
        // The cut itself is not yet an error, since more data could follow. Append succeeds and
        // Finish has to report it.
        EXPECT_TRUE(stream->Append(std::span(data).first(data.size() * 6 / 10 + 1))) << file;
        stream->Finish();
        EXPECT_TRUE(stream->HasError()) << file;
        // A failed clip has length 0, even though some of it had been decoded.
        EXPECT_EQ(stream->Samples(), 0) << file;
    }
}

TEST(StreamingClipTest, GarbageIsRefusedBeforeItAllArrives) {
    // The fixed seed gives the same bytes on every run. 300 KiB are 75 pieces of 4096 bytes, so
    // the loop below never asks for a short last piece.
    const std::vector<std::uint8_t> garbage = audiotest::RandomBytes(300 * 1024, 3);
    for (AudioType type : {AudioType::Mpeg, AudioType::OggVorbis, AudioType::Wav}) {
        engine::LogCapture log;
        const auto stream = StreamingClip::Create("garbage", type, static_cast<std::int64_t>(garbage.size()));
        bool accepted = true;
        // Ends at the first refusal. If none came, accepted would still be true after the last
        // piece and the test would fail.
        for (size_t at = 0; at < garbage.size() && accepted; at += 4096) {
            accepted = stream->Append(std::span(garbage).subspan(at, 4096));
        }
        EXPECT_FALSE(accepted) << static_cast<int>(type);
        EXPECT_TRUE(stream->HasError());
        EXPECT_EQ(stream->DecodedSamples(), 0);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
        // Further data is ignored rather than decoded.
        EXPECT_FALSE(stream->Append(garbage));
        // The count is still one: the piece offered after the failure must not be reported a
        // second time.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    }
}

// Playback catching up with the download: silence while waiting, then it plays on exactly
// where it stopped. WAV makes the expected samples easy to state.
TEST(StreamingPlaybackTest, CatchingUpGivesSilenceThenResumesWhereItWaited) {
    constexpr int kRate = 44100;
    const std::vector<float> ramp = audiotest::Ramp(8000, 2);
    const std::vector<std::uint8_t> wav = engine::EncodeWav(ramp, 2, kRate);
    const size_t header = 44;
    // 12044 bytes, so the cut falls exactly between two frames and 3000 whole frames are playable.
    const size_t firstPart = header + 3000 * 4;  // 3000 frames of 16-bit stereo

    engine::Mixer mixer(kRate);
    engine::MixerSource source(mixer);
    const auto stream = StreamingClip::Create("stream", AudioType::Wav, static_cast<std::int64_t>(wav.size()));
    ASSERT_TRUE(stream->Append(std::span(wav).first(firstPart)));
    EXPECT_EQ(stream->Samples(), 8000);  // known from the header
    source.SetClip(stream);
    source.Play();

    // Asks for 2000 frames more than have arrived.
    const std::vector<float> first = audiotest::Render(mixer, 5000);
    // Compared with the clip's own samples and not the ramp, because ramp values lie half a 16-bit
    // step apart and so are rounded when encoded.
    const std::vector<float> decoded = audiotest::AllSamples(*stream);
    for (int f = 0; f < 3000; ++f) ASSERT_FLOAT_EQ(first[2 * f], decoded[2 * f]) << f;
    for (int f = 3000; f < 5000; ++f) ASSERT_EQ(first[2 * f], 0.0f) << f;
    // Running out of data is not the end of the clip, so the source stays in the playing state.
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 3000.0 / kRate, 1e-6);  // stands still while waiting

    ASSERT_TRUE(stream->Append(std::span(wav).subspan(firstPart)));
    stream->Finish();
    // 5000 frames are left after the 3000 already heard, and the other 1000 must be silence past
    // the end.
    const std::vector<float> rest = audiotest::Render(mixer, 6000);
    const std::vector<float> all = audiotest::AllSamples(*stream);
    // The first new frame is clip frame 3000. Had the waiting counted as played time, it would be
    // a later one.
    for (int f = 0; f < 5000; ++f) ASSERT_FLOAT_EQ(rest[2 * f], all[2 * (3000 + f)]) << f;
    for (int f = 5000; f < 6000; ++f) ASSERT_EQ(rest[2 * f], 0.0f) << f;
    EXPECT_FALSE(source.IsPlaying());  // reached the real end
}

TEST(StreamingPlaybackTest, MpegStreamWaitsAndResumesWithoutGarbage) {
    const std::vector<std::uint8_t> data = audiotest::ReadFile(DataPath("tone_44100_stereo_192k.mp3"));
    const auto whole = AudioClip::Decode("whole", data, AudioType::Mpeg);
    // Samples of a decode in one go, the reference for what is heard below.
    const std::vector<float> expected = audiotest::AllSamples(*whole);

    engine::Mixer mixer(44100);
    engine::MixerSource source(mixer);
    const auto stream = StreamingClip::Create("stream", AudioType::Mpeg, static_cast<std::int64_t>(data.size()));
    // The clip is set before a single byte has arrived, when its rate and channel count can't have
    // been read yet.
    source.SetClip(stream);
    source.Play();
    // Playing before any data: silence, and no harm.
    EXPECT_EQ(audiotest::Peak(audiotest::Render(mixer, 1000)), 0.0f);
    EXPECT_TRUE(source.IsPlaying());

    std::vector<float> heard;
    size_t at = 0;
    while (at < data.size()) {
        // At 192 kbit/s, 3000 bytes hold an eighth of a second, about 5500 frames, against the
        // 9000 rendered each time round.
        const size_t size = std::min<size_t>(3000, data.size() - at);
        ASSERT_TRUE(stream->Append(std::span(data).subspan(at, size)));
        at += size;
        // Render more than arrived, so playback keeps catching up.
        const std::vector<float> out = audiotest::Render(mixer, 9000);
        heard.insert(heard.end(), out.begin(), out.end());
    }
    stream->Finish();
    // Plays out whatever is left. The limit of 20 rounds keeps a source that never ends from
    // hanging the test.
    for (int i = 0; i < 20 && source.IsPlaying(); ++i) {
        const std::vector<float> out = audiotest::Render(mixer, 9000);
        heard.insert(heard.end(), out.begin(), out.end());
    }
    // What was heard is the decoded stream with silence where it waited: drop the waiting
    // (exact zeros) and the rest must be the whole file's samples in order.
    std::vector<float> played;
    for (size_t i = 0; i + 1 < heard.size(); i += 2) {
        // A frame is dropped only if both channels are zero, so a zero crossing on a single
        // channel stays in.
        if (heard[i] != 0.0f || heard[i + 1] != 0.0f) {
            played.push_back(heard[i]);
            played.push_back(heard[i + 1]);
        }
    }
    // The decoded file can hold all-zero frames of its own, which were dropped from the heard
    // samples too, so the reference has to pass through the same filter.
    std::vector<float> expectedNonZero;
    for (size_t i = 0; i + 1 < expected.size(); i += 2) {
        if (expected[i] != 0.0f || expected[i + 1] != 0.0f) {
            expectedNonZero.push_back(expected[i]);
            expectedNonZero.push_back(expected[i + 1]);
        }
    }
    // Exact equality works because the clip and mixer share a rate, so nothing is resampled. A
    // lost, repeated or reordered frame would break it.
    EXPECT_EQ(played, expectedNonZero);
    // The tone peaks at about 0.5, so a burst of noise when decoding resumes would go over this
    // limit.
    EXPECT_LT(audiotest::Peak(heard), 0.55f);
}

TEST(StreamingPlaybackTest, SeekBeyondTheDecodedPartWaitsThere) {
    constexpr int kRate = 44100;
    const std::vector<float> ramp = audiotest::Ramp(10000, 2);
    const std::vector<std::uint8_t> wav = engine::EncodeWav(ramp, 2, kRate);
    // 2000 frames are available, well short of the seek to frame 6000.
    const size_t firstPart = 44 + 2000 * 4;

    engine::Mixer mixer(kRate);
    engine::MixerSource source(mixer);
    const auto stream = StreamingClip::Create("stream", AudioType::Wav, static_cast<std::int64_t>(wav.size()));
    ASSERT_TRUE(stream->Append(std::span(wav).first(firstPart)));
    source.SetClip(stream);
    // The seek is not cut back to the decoded part, because the WAV header has already given the
    // full length of 10000 frames.
    source.SetTime(6000.0f / kRate);
    source.Play();
    EXPECT_EQ(audiotest::Peak(audiotest::Render(mixer, 1000)), 0.0f);
    // The position neither falls back to the data nor runs ahead while it waits.
    EXPECT_NEAR(source.Time(), 6000.0 / kRate, 1e-6);

    // Finish is not called: sound must resume as soon as the needed frames are there, even with
    // the stream still open.
    ASSERT_TRUE(stream->Append(std::span(wav).subspan(firstPart)));
    const std::vector<float> out = audiotest::Render(mixer, 100);
    const std::vector<float> all = audiotest::AllSamples(*stream);
    EXPECT_FLOAT_EQ(out[0], all[2 * 6000]);
    EXPECT_FLOAT_EQ(out[2 * 99], all[2 * 6099]);
}

// Reads anywhere in a stream, in any order, give the samples of a decode of the whole file:
// each far jump decodes again from the kept bytes.
TEST(StreamingPlaybackTest, ReadsInAnyOrderGiveTheWholeFilesSamples) {
    const struct {
        const char* name;
        std::vector<std::uint8_t> data;
        AudioType type;
    } streams[] = {
        {"long mpeg", LongMpeg(12), AudioType::Mpeg},
        {"tagged mpeg", audiotest::ReadFile(DataPath("tone_44100_stereo_192k.mp3")), AudioType::Mpeg},
        {"ogg", audiotest::ReadFile(DataPath("tone_48000_stereo.ogg")), AudioType::OggVorbis},
        {"wav", audiotest::ReadFile(DataPath("tone_44100_stereo_s16.wav")), AudioType::Wav},
    };
    for (const auto& s : streams) {
        SCOPED_TRACE(s.name);
        const auto whole = AudioClip::Decode("whole", s.data, s.type);
        const std::vector<float> expected = audiotest::AllSamples(*whole);
        const auto stream = StreamWhole(s.data, s.type, 5000);
        ASSERT_FALSE(stream->HasError()) << stream->Error();
        ASSERT_EQ(stream->Samples(), whole->Samples());
        const std::int64_t total = whole->Samples();
        const int channels = whole->Channels();
        // Ahead, back to the start, far ahead, back a little, to the very end.
        for (const double where : {0.5, 0.0, 0.9, 0.85, 0.31, 0.999}) {
            const auto first = static_cast<std::int64_t>(where * static_cast<double>(total));
            // Shortened near the end: at 0.999 the read takes just the remaining samples, which is
            // the case where atEnd must be true.
            const std::int64_t count = std::min<std::int64_t>(3000, total - first);
            std::vector<float> got(static_cast<size_t>(count * channels));
            const auto read = stream->Read(first, count, got.data());
            // A single call has to deliver the full count even after a jump, with no partial
            // result while decoding catches up.
            ASSERT_EQ(read.frames, count) << where;
            EXPECT_EQ(read.atEnd, first + count == total) << where;
            float worst = 0.0f;
            for (size_t i = 0; i < got.size(); ++i) {
                worst = std::max(worst, std::fabs(got[i] - expected[static_cast<size_t>(first * channels) + i]));
            }
            // Leaves room for rounding, since a decoder started again elsewhere need not repeat
            // each last bit. A read that is off by even one sample would miss by far more.
            EXPECT_LT(worst, 1e-5f) << where;
        }
    }
}

// The clip keeps what arrived and a small window of samples: a seven-minute stream, read from
// end to end and at a few places, holds about its encoded size, not its decoded one (ten times more).
TEST(StreamingPlaybackTest, ALongStreamHoldsAboutItsEncodedSize) {
    // One copy is 23616 samples at 22050 Hz, so 400 of them last about 428 seconds.
    const std::vector<std::uint8_t> data = LongMpeg(400);
    // Measured after the input was built, so the test's own copy of the data does not count as
    // held by the clip.
    const size_t before = HeapInUse();
    {
        // A filled megabyte must show up in the figure. If it does not, the measurement means
        // nothing and the test is skipped. The block frees the probe before the clip is made.
        std::vector<std::uint8_t> probe(1 << 20, 1);
        if (HeapInUse() < before + probe.size()) GTEST_SKIP() << "the allocator does not report its use";
    }
    const auto stream = StreamWhole(data, AudioType::Mpeg, 16384);
    ASSERT_FALSE(stream->HasError()) << stream->Error();
    ASSERT_GT(stream->Length(), 400.0f);
    // The stream is mono, so 4096 floats hold 4096 frames. The buffer is reused, which keeps the
    // test's own memory use constant.
    std::vector<float> block(4096);
    // Touches every sample once, so a clip that kept everything it decoded would grow to its full
    // decoded size.
    for (std::int64_t at = 0; at < stream->Samples(); at += 4096) stream->Read(at, 4096, block.data());
    for (const double where : {0.5, 0.1, 0.95}) {
        stream->Read(static_cast<std::int64_t>(where * static_cast<double>(stream->Samples())), 4096, block.data());
    }
    const size_t held = HeapInUse() - before;
    // The half on top of the encoded size is for the window, the decoder and spare vector
    // capacity. Keeping the decoded samples would go far beyond it.
    EXPECT_LT(static_cast<double>(held), 1.5 * static_cast<double>(data.size()))
        << held << " bytes held for " << data.size() << " encoded";
}

// A stream whose data stops (its transfer broke off) keeps and plays what arrived, whatever
// the size it expected; nothing playable is an error.
TEST(StreamingPlaybackTest, AStreamEndedEarlyPlaysWhatArrived) {
    const std::vector<std::uint8_t> data = audiotest::ReadFile(DataPath("tone_44100_stereo_192k.mp3"));
    const auto whole = AudioClip::Decode("whole", data, AudioType::Mpeg);
    // Runs with the true size announced and with -1, an unknown one, as the outcome must not
    // depend on it.
    for (const std::int64_t expected : {static_cast<std::int64_t>(data.size()), std::int64_t{-1}}) {
        engine::LogCapture log;
        const auto stream = StreamingClip::Create("cut", AudioType::Mpeg, expected);
        ASSERT_TRUE(stream->Append(std::span(data).first(data.size() / 2 + 77)));
        // Noted before the stream ends, because ending it may still release a few samples but must
        // not take any away.
        const std::int64_t arrived = stream->DecodedSamples();
        stream->EndEarly();
        EXPECT_FALSE(stream->HasError()) << stream->Error();
        EXPECT_TRUE(stream->IsComplete());
        EXPECT_GE(stream->Samples(), arrived);
        // Little more than half the bytes arrived, so the length must settle below 60 percent of
        // the file and drop any larger estimate made from the announced size.
        EXPECT_LT(stream->Samples(), whole->Samples() * 6 / 10);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);

        engine::Mixer mixer(44100);
        engine::MixerSource source(mixer);
        source.SetClip(stream);
        source.Play();
        // Renders as many frames as the whole file has, which is more than arrived, so the source
        // runs into the shortened end and stops.
        const std::vector<float> heard = audiotest::Render(mixer, static_cast<int>(whole->Samples()));
        // Two floats per frame: this span covers just the frames that had been decoded when the
        // data broke off.
        EXPECT_GT(audiotest::Peak(std::span(heard).first(static_cast<size_t>(2 * arrived))), 0.3f);
        EXPECT_FALSE(source.IsPlaying());
    }
    engine::LogCapture log;
    const auto nothing = StreamingClip::Create("nothing", AudioType::Mpeg);
    // The failure is then kept in the clip for its owner to read and is not logged, which the last
    // two checks confirm.
    nothing->LeaveErrorsToOwner();
    // 100 bytes are too few to give any sound, so here ending early is an error after all.
    nothing->Append(std::span(data).first(100));
    nothing->EndEarly();
    EXPECT_TRUE(nothing->HasError());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
