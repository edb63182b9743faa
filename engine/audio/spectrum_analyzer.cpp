#include "engine/audio/spectrum_analyzer.h"

#include <fftw3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {

struct SpectrumAnalyzer::Plan {
    explicit Plan(std::size_t length) : size(length) {
        in = fftwf_alloc_real(size);
        out = fftwf_alloc_complex(size / 2 + 1);
        // Measuring would make the transform a tenth faster but the first query of a size a
        // quarter of a second slow, on the frame that asks.
        plan = fftwf_plan_dft_r2c_1d(static_cast<int>(size), in, out, FFTW_ESTIMATE);
    }
    ~Plan() {
        fftwf_destroy_plan(plan);
        fftwf_free(in);
        fftwf_free(out);
    }
    Plan(const Plan&) = delete;
    Plan& operator=(const Plan&) = delete;

    // Periodic windows (the usual choice for spectra), made on first use.
    const std::vector<float>& Window(SpectrumWindow kind) {
        auto& window = windows[static_cast<std::size_t>(kind)];
        if (!window.empty()) return window;
        window.resize(size);
        const double step = 2.0 * std::numbers::pi / static_cast<double>(size);
        for (std::size_t i = 0; i < size; ++i) {
            const double x = step * static_cast<double>(i);
            double w = 1.0;
            switch (kind) {
                case SpectrumWindow::Rectangular: w = 1.0; break;
                case SpectrumWindow::Hann: w = 0.5 - 0.5 * std::cos(x); break;
                case SpectrumWindow::Hamming: w = 0.54 - 0.46 * std::cos(x); break;
                case SpectrumWindow::Blackman: w = 0.42 - 0.5 * std::cos(x) + 0.08 * std::cos(2.0 * x); break;
            }
            window[i] = static_cast<float>(w);
        }
        double sum = 0;
        for (float w : window) sum += w;
        gain[static_cast<std::size_t>(kind)] = static_cast<float>(2.0 / sum);
        return window;
    }

    std::size_t size;
    float* in = nullptr;
    fftwf_complex* out = nullptr;
    fftwf_plan plan = nullptr;
    std::array<std::vector<float>, 4> windows;
    // 2 / sum of the window: turns a bin's magnitude into the amplitude of a sine centred on it.
    std::array<float, 4> gain{};
};

bool SpectrumAnalyzer::IsValidBandCount(std::size_t bands) {
    return bands >= kMinBands && bands <= kMaxBands && (bands & (bands - 1)) == 0;
}

SpectrumAnalyzer::SpectrumAnalyzer() = default;
SpectrumAnalyzer::~SpectrumAnalyzer() = default;

SpectrumAnalyzer::Plan& SpectrumAnalyzer::PlanFor(std::size_t size) {
    for (auto& plan : plans) {
        if (plan->size == size) return *plan;
    }
    plans.push_back(std::make_unique<Plan>(size));
    return *plans.back();
}

void SpectrumAnalyzer::Analyze(std::span<const float> signal, std::span<float> bands, SpectrumWindow window) {
    const std::size_t size = bands.size() * 2;
    if (!IsValidBandCount(bands.size()) || signal.size() != size) {
        std::fill(bands.begin(), bands.end(), 0.0f);
        return;
    }
    Plan& plan = PlanFor(size);
    const std::vector<float>& weights = plan.Window(window);
    for (std::size_t i = 0; i < size; ++i) plan.in[i] = signal[i] * weights[i];
    fftwf_execute(plan.plan);
    const float gain = plan.gain[static_cast<std::size_t>(window)];
    for (std::size_t k = 0; k < bands.size(); ++k) {
        const float re = plan.out[k][0];
        const float im = plan.out[k][1];
        bands[k] = std::sqrt(re * re + im * im) * gain;
    }
    // The 0 Hz bin has no mirror image, so it must not be doubled.
    bands[0] *= 0.5f;
}

}  // namespace engine
