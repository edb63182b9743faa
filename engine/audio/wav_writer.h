// Writes 16-bit PCM WAV files, in one go or as a stream of blocks (the null device records
// what it renders this way, so a headless run's sound can be checked with ordinary tools).
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <vector>

namespace engine {

// A whole WAV file in memory; samples are interleaved and clamped to -1..1.
std::vector<std::uint8_t> EncodeWav(std::span<const float> interleaved, int channels, int rate);

class WavWriter {
public:
    WavWriter() = default;
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // False (and logged) when the file cannot be created.
    bool Open(const std::filesystem::path& path, int channels, int rate);
    void Write(std::span<const float> interleaved);
    // Fills in the sizes and closes the file; also done by the destructor.
    void Close();
    bool IsOpen() const { return file != nullptr; }

private:
    std::FILE* file = nullptr;
    int channels = 0;
    int rate = 0;
    std::uint32_t dataBytes = 0;
    std::vector<std::uint8_t> buffer;  // reused for each block
};

}  // namespace engine
