/*
 * Holds the screen settings and reports changes to them. Setters store the value before recording
 * a trace line; orientation and sleep timeout then also call the listener, which can therefore
 * read the new state. Size changes are neither traced nor announced.
 */
#include "engine/core/screen.h"

#include <string>

#include "engine/core/trace.h"

namespace engine {

const char* ToString(ScreenOrientation orientation) {
    switch (orientation) {
        case ScreenOrientation::Portrait: return "portrait";
        case ScreenOrientation::PortraitUpsideDown: return "portrait-upside-down";
        case ScreenOrientation::LandscapeLeft: return "landscape-left";
        case ScreenOrientation::LandscapeRight: return "landscape-right";
    }
    return "?";
}

namespace {
std::string OnOff(bool value) { return value ? "on" : "off"; }
}  // namespace

// There is no check for an unchanged value, so setting the same orientation again traces and
// notifies again.
void Screen::SetOrientation(ScreenOrientation value) {
    orientation = value;
    trace.Record("screen", std::string("orientation ") + ToString(value));
    Changed();
}

// Changes the permission only: the current orientation stays as it is and the listener isn't
// called.
void Screen::SetAutorotateToPortrait(bool allowed) {
    autorotatePortrait = allowed;
    trace.Record("screen", "autorotate portrait " + OnOff(allowed));
}
void Screen::SetAutorotateToPortraitUpsideDown(bool allowed) {
    autorotatePortraitUpsideDown = allowed;
    trace.Record("screen", "autorotate portrait-upside-down " + OnOff(allowed));
}
void Screen::SetAutorotateToLandscapeLeft(bool allowed) {
    autorotateLandscapeLeft = allowed;
    trace.Record("screen", "autorotate landscape-left " + OnOff(allowed));
}
void Screen::SetAutorotateToLandscapeRight(bool allowed) {
    autorotateLandscapeRight = allowed;
    trace.Record("screen", "autorotate landscape-right " + OnOff(allowed));
}

void Screen::SetSleepTimeout(SleepTimeout value) {
    sleepTimeout = value;
    trace.Record("screen", value == SleepTimeout::NeverSleep ? "sleep never" : "sleep system-setting");
    Changed();
}

void Screen::SetSize(int widthPixels, int heightPixels) {
    // Each side is at least one pixel, so a 0 by 600 size becomes 1 by 600 and ratios never divide
    // by zero.
    width = widthPixels > 0 ? widthPixels : 1;
    height = heightPixels > 0 ? heightPixels : 1;
}

void Screen::Changed() {
    // The listener is optional, and calling an empty std::function would throw.
    if (onChange) onChange();
}

}  // namespace engine
