// Decoding whole files into clips, built-in sample clips, and what bad data turns into.
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>

#include "audio_test_util.h"
#include "engine/audio/mixer.h"
#include "engine/audio/mixer_source.h"
#include "engine/core/log.h"

namespace {

using audiotest::DataPath;
using engine::AudioClip;
using engine::AudioType;

// One fixture and what its decoder must report. The length has to lie between frames and frames +
// tolerance, so a tolerance of 0 asks for the exact length.
struct DecodeCase {
    const char* file;
    AudioType type;
    int rate;
    int channels;
    std::int64_t frames;     // expected length in frames
    // For the MPEG file without an info frame this is 2 * 576 + 1200 = 2352, so any length from
    // 22050 to 24402 frames passes.
    std::int64_t tolerance;  // frames the decoder may add (encoder delay and padding it cannot know about)
};

// Every fixture is a 1 kHz sine of amplitude 0.5.
const DecodeCase kDecodeCases[] = {
    {"tone_44100_stereo_192k.mp3", AudioType::Mpeg, 44100, 2, 44100, 0},  // info frame: exact, gapless
    {"tone_22050_mono_notag.mp3", AudioType::Mpeg, 22050, 1, 22050, 2 * 576 + 1200},
    {"tone_48000_stereo.ogg", AudioType::OggVorbis, 48000, 2, 96000, 0},
    {"tone_8000_mono_u8.wav", AudioType::Wav, 8000, 1, 2000, 0},
    {"tone_44100_stereo_s16.wav", AudioType::Wav, 44100, 2, 11025, 0},
    {"tone_48000_mono_s24.wav", AudioType::Wav, 48000, 1, 12000, 0},
    {"tone_22050_stereo_f32.wav", AudioType::Wav, 22050, 2, 5512, 0},
};

class DecodeTest : public testing::TestWithParam<DecodeCase> {};

// Checks the reported format first, then the sound itself. Each channel is taken out of the
// interleaved data and measured alone, so one that is silent or wrongly interleaved fails even if
// the other is right.
TEST_P(DecodeTest, GivesTheToneAtItsRateAndLength) {
    const DecodeCase& c = GetParam();
    engine::LogCapture log;
    const auto clip = AudioClip::Load(DataPath(c.file), c.type);
    ASSERT_FALSE(clip->HasError()) << clip->Error();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_TRUE(clip->IsComplete());
    EXPECT_EQ(clip->Frequency(), c.rate);
    EXPECT_EQ(clip->Channels(), c.channels);
    EXPECT_GE(clip->Samples(), c.frames);
    EXPECT_LE(clip->Samples(), c.frames + c.tolerance);
    EXPECT_NEAR(clip->Length(), static_cast<double>(clip->Samples()) / c.rate, 1e-4);

    const std::vector<float> all = audiotest::AllSamples(*clip);
    for (int channel = 0; channel < c.channels; ++channel) {
        // The span below only points into this vector, so the vector has to live until the last
        // check on it.
        const std::vector<float> samples = audiotest::ChannelOf(all, c.channels, channel);
        // The middle half, away from the encoder's fade-in and padding.
        const std::span<const float> middle(samples.data() + samples.size() / 4, samples.size() / 2);
        // The frequency can only be found to within one bin, rate / sample count. For the 8000 Hz
        // file the middle half has 1000 samples, so the bin is 8 Hz wide; for one second at 44100
        // Hz it is 2 Hz.
        const double binWidth = static_cast<double>(c.rate) / static_cast<double>(middle.size());
        EXPECT_NEAR(audiotest::DominantFrequency(middle, c.rate), 1000.0, binWidth) << "channel " << channel;
        // The RMS of a sine is its amplitude divided by the square root of 2, here about 0.354.
        // The peak below gets some room above 0.5 because lossy coding does not keep sample values
        // exactly.
        EXPECT_NEAR(audiotest::Rms(middle), 0.5 / std::sqrt(2.0), 0.02) << "channel " << channel;
        EXPECT_LT(audiotest::Peak(middle), 0.55f);
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, DecodeTest, testing::ValuesIn(kDecodeCases),
                         [](const testing::TestParamInfo<DecodeCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name, so tone_8000_mono_u8.wav becomes
                             // tone_8000_mono_u8_wav. Names must also stay unique after this.
                             std::string name = info.param.file;
                             for (char& ch : name) {
                                 // The cast matters because std::isalnum is undefined for negative
                                 // values, which a plain char can hold.
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             }
                             return name;
                         });

// Bad input of each kind, for each format.
struct BadDataCase {
    // Also used unchanged as the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* label;
    const char* file;  // the good file it is made from (unused for garbage)
    AudioType type;
    // Intact means the bytes are good but are given to the decoder of another format.
    enum Damage { Garbage, CutAt60Percent, ScrambledMiddle, Empty, Intact } damage;
};

// Builds the input for one case. Garbage and Empty return without reading c.file, which is why it
// may be null for them; the other kinds need a real fixture name.
std::vector<std::uint8_t> MakeBadData(const BadDataCase& c) {
    switch (c.damage) {
        case BadDataCase::Garbage: return audiotest::RandomBytes(40000, 11);
        case BadDataCase::Empty: return {};
        case BadDataCase::Intact: return audiotest::ReadFile(DataPath(c.file));
        case BadDataCase::CutAt60Percent: {
            std::vector<std::uint8_t> data = audiotest::ReadFile(DataPath(c.file));
            // Multiplying before dividing keeps the integer rounding below one byte: 1001 bytes
            // become 600.
            data.resize(data.size() * 6 / 10);
            return data;
        }
        case BadDataCase::ScrambledMiddle: {
            std::vector<std::uint8_t> data = audiotest::ReadFile(DataPath(c.file));
            const std::vector<std::uint8_t> noise = audiotest::RandomBytes(2000, 5);
            // Overwrites in place, so the file keeps its size, its header and its end. The fixture
            // needs at least 2000 bytes from its midpoint on, or the copy would run past the
            // vector.
            std::copy(noise.begin(), noise.end(), data.begin() + static_cast<std::ptrdiff_t>(data.size() / 2));
            return data;
        }
    }
    // Reached only if damage holds a value outside the enum; it gives every path a return value.
    return {};
}

const BadDataCase kBadDataCases[] = {
    {"MpegGarbage", nullptr, AudioType::Mpeg, BadDataCase::Garbage},
    {"MpegEmpty", nullptr, AudioType::Mpeg, BadDataCase::Empty},
    {"MpegCutWithInfoFrame", "tone_44100_stereo_192k.mp3", AudioType::Mpeg, BadDataCase::CutAt60Percent},
    {"MpegCutWithoutInfoFrame", "tone_22050_mono_notag.mp3", AudioType::Mpeg, BadDataCase::CutAt60Percent},
    {"MpegScrambled", "tone_44100_stereo_192k.mp3", AudioType::Mpeg, BadDataCase::ScrambledMiddle},
    {"OggGarbage", nullptr, AudioType::OggVorbis, BadDataCase::Garbage},
    {"OggEmpty", nullptr, AudioType::OggVorbis, BadDataCase::Empty},
    {"OggCut", "tone_48000_stereo.ogg", AudioType::OggVorbis, BadDataCase::CutAt60Percent},
    {"OggScrambled", "tone_48000_stereo.ogg", AudioType::OggVorbis, BadDataCase::ScrambledMiddle},
    {"WavGarbage", nullptr, AudioType::Wav, BadDataCase::Garbage},
    {"WavEmpty", nullptr, AudioType::Wav, BadDataCase::Empty},
    {"WavCut", "tone_44100_stereo_s16.wav", AudioType::Wav, BadDataCase::CutAt60Percent},
    // An MPEG file given as Ogg and an Ogg file given as WAV: the wrong decoder must refuse them.
    {"MpegAsOgg", "tone_44100_stereo_192k.mp3", AudioType::OggVorbis, BadDataCase::Intact},
    {"OggAsWav", "tone_48000_stereo.ogg", AudioType::Wav, BadDataCase::Intact},
    {"WavAsMpeg", "tone_44100_stereo_s16.wav", AudioType::Mpeg, BadDataCase::Intact},
};

class BadDataTest : public testing::TestWithParam<BadDataCase> {};

// Damage is all or nothing: a file cut at 60 percent must give an error and no samples, not a
// shorter clip. The clip object still exists, so callers can ask it for the error and hand it to a
// source.
TEST_P(BadDataTest, IsAnErrorOnTheClipThatPlaysAsSilence) {
    const BadDataCase& c = GetParam();
    engine::LogCapture log;
    const std::vector<std::uint8_t> data = MakeBadData(c);
    const auto clip = AudioClip::Decode("bad", data, c.type);
    EXPECT_TRUE(clip->HasError());
    EXPECT_FALSE(clip->Error().empty());
    EXPECT_EQ(clip->Samples(), 0);
    EXPECT_EQ(clip->Length(), 0.0f);
    EXPECT_TRUE(log.Contains("Audio clip \"bad\"", engine::LogLevel::Error));

    // Playing the failed clip must be harmless: the mixer renders pure silence, and the source
    // does not go on claiming to play.
    engine::Mixer mixer;
    engine::MixerSource source(mixer);
    source.SetClip(clip);
    source.Play();
    const std::vector<float> out = audiotest::Render(mixer, 4096);
    EXPECT_EQ(audiotest::Peak(out), 0.0f);
    EXPECT_FALSE(source.IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Formats, BadDataTest, testing::ValuesIn(kBadDataCases),
                         [](const testing::TestParamInfo<BadDataCase>& info) { return info.param.label; });

// WAV headers that lie about their contents.
TEST(WavHeaderTest, InconsistentHeadersAreRefused) {
    const std::vector<std::uint8_t> good = audiotest::ReadFile(DataPath("tone_44100_stereo_s16.wav"));
    // Bytes to write over the good file at an offset. WAV numbers are little-endian, so {0, 0, 0,
    // 1} is 16,777,216, far more than the fixture holds, and {12, 0} is 12.
    struct Patch {
        const char* label;
        size_t offset;
        std::vector<std::uint8_t> bytes;
    };
    // The s16 fixture is a plain 44-byte header: fmt at 12, channels at 22, rate at 24,
    // block size at 32, bits at 34, data size at 40.
    const Patch patches[] = {
        {"no channels", 22, {0, 0}},
        {"nine channels", 22, {9, 0}},
        {"rate zero", 24, {0, 0, 0, 0}},
        {"block size wrong", 32, {3, 0}},
        {"12-bit samples", 34, {12, 0}},
        {"compressed format", 20, {2, 0}},
        {"format chunk too big", 16, {0, 0, 0, 1}},
        {"data larger than the file", 40, {0, 0, 0, 1}},
        {"no RIFF", 0, {'R', 'I', 'F', 'X'}},
    };
    for (const Patch& patch : patches) {
        // Each patch starts from a fresh copy, so one field is wrong at a time and a failure
        // points to the check for that field.
        std::vector<std::uint8_t> data = good;
        std::copy(patch.bytes.begin(), patch.bytes.end(), data.begin() + static_cast<std::ptrdiff_t>(patch.offset));
        engine::LogCapture log;
        const auto clip = AudioClip::Decode("header", data, AudioType::Wav);
        EXPECT_TRUE(clip->HasError()) << patch.label;
        EXPECT_EQ(clip->Samples(), 0) << patch.label;
    }
}

TEST(WavHeaderTest, SkipsUnknownChunksAndReadsAnOddSizedOne) {
    const std::vector<std::uint8_t> good = audiotest::ReadFile(DataPath("tone_8000_mono_u8.wav"));
    // Insert an odd-sized LIST chunk (with its pad byte) between the format and the data.
    std::vector<std::uint8_t> data(good.begin(), good.begin() + 36);
    // The size field says 3 and leaves out the pad byte, so the chunk takes 8 + 3 + 1 = 12 bytes.
    // A reader that skipped only 3 bytes of content would look for the data chunk one byte too
    // early.
    const std::uint8_t list[] = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    data.insert(data.end(), std::begin(list), std::end(list));
    // The RIFF size in the copied header is still that of the plain file, 12 bytes less than the
    // new length, and the decoder has to accept that.
    data.insert(data.end(), good.begin() + 36, good.end());
    const auto withList = AudioClip::Decode("list", data, AudioType::Wav);
    const auto plain = AudioClip::Decode("plain", good, AudioType::Wav);
    ASSERT_FALSE(withList->HasError()) << withList->Error();
    EXPECT_EQ(audiotest::AllSamples(*withList), audiotest::AllSamples(*plain));
}

// 40000 frames at 32000 Hz last 1.25 s. Samples() counts frames, not single values: the stereo
// ramp holds 80000 floats.
TEST(AudioClipTest, BuiltInSamplesKeepTheirValues) {
    const std::vector<float> ramp = audiotest::Ramp(40000, 2);  // spans several storage blocks
    const auto clip = AudioClip::FromSamples("ramp", ramp, 2, 32000);
    ASSERT_FALSE(clip->HasError());
    EXPECT_EQ(clip->Samples(), 40000);
    EXPECT_FLOAT_EQ(clip->Length(), 1.25f);
    EXPECT_EQ(audiotest::AllSamples(*clip), ramp);

    std::vector<float> part(2 * 10);
    // Asks for 10 frames where only 39995 to 39999 are left, so the read is cut to 5 and reports
    // the end. Frame n starts at index 2 * n in the interleaved data, here 79990.
    const auto read = clip->Read(39995, 10, part.data());
    EXPECT_EQ(read.frames, 5);
    EXPECT_TRUE(read.atEnd);
    EXPECT_FLOAT_EQ(part[0], ramp[2 * 39995]);
}

// Long clips are stored in growing blocks; every frame must come back from where it went in.
TEST(AudioClipTest, LongClipReadsBackAcrossItsBlocks) {
    constexpr int kFrames = 1'200'000;
    std::vector<float> samples(2 * static_cast<size_t>(kFrames));
    // Multiples of 1/8192 are exact in a float, so the comparisons can demand equality. The
    // pattern repeats every 8191 values, an odd number, so data shifted by a power of two does not
    // match it.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>(i % 8191) / 8192.0f;
    const auto clip = AudioClip::FromSamples("long", samples, 2, 48000);
    ASSERT_EQ(clip->Samples(), kFrames);
    EXPECT_EQ(audiotest::AllSamples(*clip), samples);
    // Reads that start anywhere and run over block ends.
    for (std::int64_t first : {0, 4095, 4096, 12287, 258047, 258048, 520191, 1'199'990}) {
        // No sample is negative, so a value the read failed to write shows up as -1. The starts
        // from 4095 to 520191 lie on or one below 4096 * (2^n - 1), the sums of blocks that double
        // from 4096 frames: 12288 is 3 * 4096 and 258048 is 63 * 4096.
        std::vector<float> part(2 * 5000, -1.0f);
        const auto read = clip->Read(first, 5000, part.data());
        // The last start, 1,199,990, has only 10 frames left, so 10 are expected instead of 5000.
        ASSERT_EQ(read.frames, std::min<std::int64_t>(5000, kFrames - first)) << first;
        for (std::int64_t f = 0; f < read.frames; ++f) {
            ASSERT_EQ(part[static_cast<size_t>(2 * f + 1)], samples[static_cast<size_t>(2 * (first + f) + 1)]) << first + f;
        }
    }
}

TEST(AudioClipTest, UnusableBuiltInSamplesAreAnError) {
    struct Case {
        const char* label;
        std::vector<float> samples;
        int channels;
        int rate;
    };
    // Each case breaks one rule. Three values in two channels, for example, are one and a half
    // frames.
    const Case cases[] = {
        {"no channels", {0.1f, 0.2f}, 0, 44100},
        {"rate too low", {0.1f, 0.2f}, 1, 10},
        {"partial frame", {0.1f, 0.2f, 0.3f}, 2, 44100},
        {"not a number", {0.1f, std::nanf("")}, 1, 44100},
        {"far beyond full scale", {0.1f, 100.0f}, 1, 44100},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        const auto clip = AudioClip::FromSamples("built-in", c.samples, c.channels, c.rate);
        EXPECT_TRUE(clip->HasError()) << c.label;
        EXPECT_EQ(clip->Samples(), 0) << c.label;
        // Exactly one message per bad clip, so one fault does not fill the log.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << c.label;
    }
}

TEST(AudioClipTest, MissingFileIsAnError) {
    engine::LogCapture log;
    const auto clip = AudioClip::Load(DataPath("no_such_file.mp3"), AudioType::Mpeg);
    EXPECT_TRUE(clip->HasError());
    // The name is the file name without folder and extension, and it is set even though nothing
    // could be loaded.
    EXPECT_EQ(clip->Name(), "no_such_file");
    EXPECT_TRUE(log.Contains("no_such_file", engine::LogLevel::Error));
}

// Trailing tags after the last frame belong to a complete file.
TEST(MpegTest, TrailingApeTagIsNotDamage) {
    std::vector<std::uint8_t> data = audiotest::ReadFile(DataPath("tone_22050_mono_notag.mp3"));
    const std::string tag = "APETAGEX\xd0\x07\x00\x00 some tag items that are not audio frames";
    data.insert(data.end(), tag.begin(), tag.end());
    const auto clip = AudioClip::Decode("tagged", data, AudioType::Mpeg);
    EXPECT_FALSE(clip->HasError()) << clip->Error();
    // Compared with the untagged file instead of a fixed number, because this fixture's decoded
    // length is only known to within a tolerance. Equal lengths show that the added bytes became
    // no frames.
    EXPECT_EQ(clip->Samples(), AudioClip::Load(DataPath("tone_22050_mono_notag.mp3"), AudioType::Mpeg)->Samples());
}

}  // namespace
