/*
 * Joins the formatted elapsed time and a ready-made total into one label, and does nothing without
 * a label.
 */
#include "music/music_time.h"

#include "engine/core/object.h"
#include "music/common_util.h"

namespace music {

void MusicTime::OnCreate() {
    if (!timeText) timeText = GetObject().GetComponent<engine::UiText>();
}

void MusicTime::SetTime(float time, const std::string& totalTime) {
    if (timeText) timeText->text = CommonUtil::TimeToString(time) + " / " + totalTime;
}

}  // namespace music
