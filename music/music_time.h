// The player's time label: elapsed time and total length, "01:05 / 03:40".
// Relies on the engine's UI text and CommonUtil.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/ui_text.h"

namespace music {

class MusicTime : public engine::Component {
public:
    engine::Handle<engine::UiText> timeText;  // the own object's when unset

    // `time` in seconds; `totalTime` already formatted.
    void SetTime(float time, const std::string& totalTime);

protected:
    void OnCreate() override;
};

}  // namespace music
