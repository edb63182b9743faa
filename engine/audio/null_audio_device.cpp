/*
 * Drives the mixer from a clock instead of sound hardware: elapsed seconds become rendered chunks,
 * each handed to the recording.
 */
#include "engine/audio/null_audio_device.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/mixer.h"

namespace engine {
namespace {
// Frames rendered per pass, so that a long step does not need a long buffer.
constexpr std::int64_t kChunkFrames = 4096;
}  // namespace

NullAudioDevice::NullAudioDevice(Mixer& target) : mixer(target), buffer(2 * kChunkFrames) {}

int NullAudioDevice::Rate() const { return mixer.Rate(); }

void NullAudioDevice::Advance(double seconds) {
    // The negated comparison also rejects NaN.
    if (!(seconds > 0.0) || !std::isfinite(seconds)) return;
    elapsed += seconds;
    // Counting from the running total carries fractions over: at 44100 Hz, steps of 0.0001 s bring
    // the total to 4, 8, then 13 frames. The small term absorbs rounding just below a whole frame.
    const auto due = static_cast<std::int64_t>(std::floor(elapsed * mixer.Rate() + 1e-6));
    while (rendered < due) {
        const std::int64_t frames = std::min(due - rendered, kChunkFrames);
        const std::span<float> out(buffer.data(), static_cast<size_t>(2 * frames));
        mixer.Render(out);
        recording.Write(out);
        rendered += frames;
    }
}

bool NullAudioDevice::StartRecording(const std::filesystem::path& path) {
    return recording.Open(path, 2, mixer.Rate());
}

void NullAudioDevice::StopRecording() { recording.Close(); }

}  // namespace engine
