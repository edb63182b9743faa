/*
 * Turns interleaved float samples into 16-bit PCM WAV bytes, for a whole buffer or for a file that
 * grows block by block. Both ways share AppendSamples for the audio and FillHeader for the 44
 * bytes before it. A stream's length is unknown at first, so Open writes a header with a size of
 * zero, Write counts the bytes it adds, and Close goes back to write the header again.
 */
#include "engine/audio/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr size_t kHeaderBytes = 44;

void Put16(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(std::uint8_t* p, std::uint32_t v) {
    Put16(p, v & 0xffff);
    Put16(p + 2, v >> 16);
}

void FillHeader(std::uint8_t* h, int channels, int rate, std::uint32_t dataBytes) {
    const auto blockAlign = static_cast<std::uint32_t>(channels * 2);
    std::copy_n("RIFF", 4, h);
    // The RIFF size leaves out its own 8 bytes: 44 - 8 = 36, plus the audio.
    Put32(h + 4, 36 + dataBytes);
    std::copy_n("WAVEfmt ", 8, h + 8);
    Put32(h + 16, 16);
    Put16(h + 20, 1);
    Put16(h + 22, static_cast<std::uint32_t>(channels));
    Put32(h + 24, static_cast<std::uint32_t>(rate));
    Put32(h + 28, static_cast<std::uint32_t>(rate) * blockAlign);
    Put16(h + 32, blockAlign);
    Put16(h + 34, 16);
    std::copy_n("data", 4, h + 36);
    Put32(h + 40, dataBytes);
}

void AppendSamples(std::span<const float> samples, std::vector<std::uint8_t>& out) {
    const size_t first = out.size();
    out.resize(first + samples.size() * 2);
    std::uint8_t* p = out.data() + first;
    for (float s : samples) {
        // NaN and infinities become silence, as converting them to an integer has no defined
        // result.
        const float clamped = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        // Scaling by 32767 keeps both ends in range: 1 gives 32767 and -1 gives -32767.
        const auto value = static_cast<std::int16_t>(std::lrint(clamped * 32767.0f));
        Put16(p, static_cast<std::uint16_t>(value));
        p += 2;
    }
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(std::span<const float> interleaved, int channels, int rate) {
    std::vector<std::uint8_t> out(kHeaderBytes);
    AppendSamples(interleaved, out);
    FillHeader(out.data(), channels, rate, static_cast<std::uint32_t>(out.size() - kHeaderBytes));
    return out;
}

WavWriter::~WavWriter() { Close(); }

bool WavWriter::Open(const std::filesystem::path& path, int fileChannels, int fileRate) {
    // Ends a recording still in progress, so its header is completed before the handle is
    // replaced.
    Close();
    file = std::fopen(path.string().c_str(), "wb");
    if (!file) {
        Log::Error("Cannot write the sound recording " + path.string());
        return false;
    }
    channels = fileChannels;
    rate = fileRate;
    dataBytes = 0;
    std::uint8_t header[kHeaderBytes];
    FillHeader(header, channels, rate, 0);
    std::fwrite(header, 1, kHeaderBytes, file);
    return true;
}

void WavWriter::Write(std::span<const float> interleaved) {
    if (!file) return;
    // A WAV file cannot describe more than 4 GiB of data; stop recording there.
    const std::uint64_t room = std::numeric_limits<std::uint32_t>::max() - kHeaderBytes - dataBytes;
    // Half the room, as a sample takes two bytes; what does not fit is dropped.
    const size_t samples = static_cast<size_t>(std::min<std::uint64_t>(interleaved.size(), room / 2));
    buffer.clear();
    AppendSamples(interleaved.first(samples), buffer);
    // Counts what fwrite really took, so the header matches the file after a short write.
    dataBytes += static_cast<std::uint32_t>(std::fwrite(buffer.data(), 1, buffer.size(), file));
}

void WavWriter::Close() {
    if (!file) return;
    std::uint8_t header[kHeaderBytes];
    FillHeader(header, channels, rate, dataBytes);
    std::fseek(file, 0, SEEK_SET);
    std::fwrite(header, 1, kHeaderBytes, file);
    std::fclose(file);
    file = nullptr;
}

}  // namespace engine
