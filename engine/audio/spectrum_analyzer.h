// Magnitude spectrum of a stretch of output, through FFTW (single precision). One plan per
// length, made on first use and reused, so per-frame queries allocate nothing.
// Main thread only (FFTW's planner is not thread-safe).
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace engine {

// Window applied to the samples before the transform; rectangular (none) is the default.
enum class SpectrumWindow { Rectangular, Hann, Hamming, Blackman };

class SpectrumAnalyzer {
public:
    static constexpr std::size_t kMinBands = 64;
    static constexpr std::size_t kMaxBands = 8192;
    // A power of two from kMinBands to kMaxBands.
    static bool IsValidBandCount(std::size_t bands);

    SpectrumAnalyzer();
    ~SpectrumAnalyzer();
    SpectrumAnalyzer(const SpectrumAnalyzer&) = delete;
    SpectrumAnalyzer& operator=(const SpectrumAnalyzer&) = delete;

    // `signal` holds 2 × bands.size() samples, oldest first; `bands` (a valid band count) receives
    // the magnitudes of the bins from 0 Hz up to just below half the sample rate, band k centred
    // on k × rate / signal.size(). Scaled so that a sine of amplitude A centred on a band reads A.
    void Analyze(std::span<const float> signal, std::span<float> bands, SpectrumWindow window);

private:
    struct Plan;
    Plan& PlanFor(std::size_t size);

    std::vector<std::unique_ptr<Plan>> plans;
};

}  // namespace engine
