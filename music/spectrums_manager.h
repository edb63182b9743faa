// The spectrum bars: a row of bars made from a template, whose heights follow the lowest
// bands of the whole audio output's spectrum each frame (no smoothing), never below a minimum
// height; a negative height factor makes them grow downwards. Reads the output only.
// Relies on the engine's AudioSubsystem spectrum, templates and sprite renderers.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/spectrum_analyzer.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/render/draw_list.h"

namespace music {

class SpectrumsManager : public engine::Component {
public:
    int spectrumsNumber = 65;
    int numberOfSamples = 4096;  // a power of two, as the analysis needs
    float specturmWidth = 0.1f;        // local x scale of a bar
    float spectrumMinHeight = 0.02f;   // lowest local y scale
    float specturmHeightFactor = 4.0f;  // height per unit of magnitude; negative grows downwards
    float xOffset = 0.07f;             // gap between bars
    // Must be set for the bars to move; the analysis itself covers everything the app plays.
    engine::Handle<engine::AudioSource> audioSource;
    engine::Template specturmTemplate;  // a bar: an object with a sprite renderer
    engine::Handle<engine::Object> spectrumParent;
    engine::Handle<engine::Object> spetrumSpawnPointTransform;  // where the first bar stands
    engine::Color spectrumColor{1.0f, 1.0f, 1.0f, 1.0f};
    int channel = 0;
    engine::SpectrumWindow window = engine::SpectrumWindow::Rectangular;
    std::string specturmPrefix = "Specturm";
    // Bar j is the one named prefix + (j + 1).
    std::vector<engine::Handle<engine::Object>> spectrums;
    std::vector<float> samples;
    float specturmHeightFactorSign = 1.0f;
    float specturmHeightFactorAbs = 4.0f;
    int previousSpecturmNumber = -1;

    // Builds the bars, or refreshes the ones that exist (by name) and removes surplus ones.
    void InitSpectrums();

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    std::string Italic() const { return "<i>" + GetObject().name + "</i>"; }
};

}  // namespace music
