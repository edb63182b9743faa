// The screen: size in pixels (origin bottom left, y up), orientation with its auto-rotation
// permissions, and the sleep timeout. These stay in force until set again; changes go to the
// trace and to the backend (the desktop window follows the orientation's aspect).
#pragma once

#include <functional>

namespace engine {

class Trace;

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };
enum class SleepTimeout { SystemSetting, NeverSleep };

const char* ToString(ScreenOrientation orientation);

class Screen {
public:
    explicit Screen(Trace& trace) : trace(trace) {}

    int Width() const { return width; }
    int Height() const { return height; }
    bool IsLandscape() const {
        return orientation == ScreenOrientation::LandscapeLeft || orientation == ScreenOrientation::LandscapeRight;
    }

    ScreenOrientation Orientation() const { return orientation; }
    void SetOrientation(ScreenOrientation value);

    bool AutorotateToPortrait() const { return autorotatePortrait; }
    bool AutorotateToPortraitUpsideDown() const { return autorotatePortraitUpsideDown; }
    bool AutorotateToLandscapeLeft() const { return autorotateLandscapeLeft; }
    bool AutorotateToLandscapeRight() const { return autorotateLandscapeRight; }
    void SetAutorotateToPortrait(bool allowed);
    void SetAutorotateToPortraitUpsideDown(bool allowed);
    void SetAutorotateToLandscapeLeft(bool allowed);
    void SetAutorotateToLandscapeRight(bool allowed);

    SleepTimeout GetSleepTimeout() const { return sleepTimeout; }
    void SetSleepTimeout(SleepTimeout value);

    // Set by the backend when the window (or the fixed headless surface) changes size.
    void SetSize(int widthPixels, int heightPixels);
    // The backend listens here to follow orientation and sleep changes.
    void SetChangeListener(std::function<void()> listener) { onChange = std::move(listener); }

private:
    void Changed();

    Trace& trace;
    int width = 540;
    int height = 960;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    bool autorotatePortrait = true;
    bool autorotatePortraitUpsideDown = true;
    bool autorotateLandscapeLeft = true;
    bool autorotateLandscapeRight = true;
    SleepTimeout sleepTimeout = SleepTimeout::SystemSetting;
    std::function<void()> onChange;
};

}  // namespace engine
