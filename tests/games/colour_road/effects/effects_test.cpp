// The effects toolkit on a tiny scene: the easing curve, every EffectControl member in one
// table (scaled or real time, start and end values, callbacks), the fader, the buttons and
// the spread.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "games/colour_road/effects/effect_control.h"
#include "games/colour_road/effects/fader_control.h"
#include "games/colour_road/effects/on_click_button.h"
#include "games/colour_road/effects/on_click_canvas_button.h"
#include "games/colour_road/effects/ui_spread.h"
#include "tests/support/engine_harness.h"

namespace {

using colour_road::EffectControl;
using engine::Object;

// Starts the sequences under test, as a game component would.
class Runner : public engine::Component {};

// A small scene with three parts: a Runner that hosts the sequences, a bare object to move, and a
// white 200 by 200 image on a canvas. The accessors dereference what they find by name or type, so
// the names here and there must match.
struct Toolkit {
    Toolkit() {
        harness.Boot("Effects", [](engine::Engine& e) {
            e.CreateObject("Runner")->AddComponent<Runner>();
            e.CreateObject("Thing");
            Object* canvas = engine::AddCanvas(e);
            engine::AddPanel(e, "Image", canvas, {1, 1, 1, 1}).SetSize({200, 200});
        });
        // One frame is run so that the scene is up before a test looks for its objects.
        harness.Run(1);
    }
    engine::Engine& E() { return harness.Engine(); }
    Runner& Run() { return *E().FindComponent<Runner>(); }
    Object& Thing() { return *E().FindByPath("Thing"); }
    Object& Image() { return *E().FindByPath("Canvas/Image"); }
    testsupport::EngineHarness harness;
};

// The curve is 8t^4 in the first half and mirrored in the second. At 0.25 that is 8 / 256 =
// 0.03125, and at 0.75 it is 1 - 0.03125 = 0.96875.
TEST(ColourRoadEffects, QuartEaseInOut) {
    const float cases[][2] = {{0.0f, 0.0f}, {0.25f, 0.03125f}, {0.5f, 0.5f}, {0.75f, 0.96875f}, {1.0f, 1.0f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(EffectControl::quartEaseInOut(c[0]), c[1]) << c[0];
}

// Runs each member of the table at normal speed and with game time stopped. A member in real time
// must finish in both runs; one in game time must stay at its start value when the scale is 0.
TEST(ColourRoadEffects, EveryMemberReachesItsEndInItsOwnClock) {
    using Fn = EffectControl::Callback0;
    struct Case {
        const char* name;
        bool realTime;
        bool showsStartFirst;  // the first frame shows the start value
        std::function<void(Toolkit&)> prepare;
        // Builds the sequence only once the scene is ready. Members that take no callback ignore
        // the one passed in, and their callsBack is false.
        std::function<engine::Sequence(Toolkit&, Fn)> make;
        std::function<float(Toolkit&)> probe;
        // The end value is expected wherever the sequence can finish. The start value is compared
        // for members that show it first, and for those in game time while the scale is 0.
        float start, end;
        bool callsBack;
    };
    const auto alpha = [](Toolkit& t) { return t.Image().GetComponent<engine::UiImage>()->Alpha(); };
    const auto setAlpha = [](float a) {
        return [a](Toolkit& t) { t.Image().GetComponent<engine::UiImage>()->SetAlpha(a); };
    };
    const auto anchorX = [](Toolkit& t) { return t.Image().GetComponent<engine::UiRect>()->anchoredPosition.x; };
    const auto nothing = [](Toolkit&) {};
    // Each sequence lasts 0.4 s in all, about 24 frames, so the 41 frames run below leave room to
    // spare.
    const Case cases[] = {
        {"Move", false, true, nothing, [](Toolkit& t, Fn fn) { return EffectControl::Move(t.Thing(), {4, 0, 0}, 0.4f, fn); },
         [](Toolkit& t) { return t.Thing().transform.Position().x; }, 0.0f, 4.0f, true},
        {"MoveLocal", false, true, nothing,
         [](Toolkit& t, Fn fn) { return EffectControl::MoveLocal(t.Thing(), {0, 0, 3}, 0.4f, fn); },
         [](Toolkit& t) { return t.Thing().transform.localPosition.z; }, 0.0f, 3.0f, true},
        {"MoveLocalSpecial", false, true, nothing,
         [](Toolkit& t, Fn) { return EffectControl::MoveLocalSpecial(t.Thing(), {9, 2, 9}, 0.4f); },
         [](Toolkit& t) { return t.Thing().transform.localPosition.y; }, 0.0f, 2.0f, false},
        {"MoveLocalWaiter", false, true, nothing,
         [](Toolkit& t, Fn) { return EffectControl::MoveLocalWaiter(t.Thing(), {5, 9, 0}, 0.2f, 0.2f); },
         [](Toolkit& t) { return t.Thing().transform.localPosition.x; }, 0.0f, 5.0f, false},
        {"Scale", false, false, nothing,
         [](Toolkit& t, Fn fn) { return EffectControl::Scale(t.Thing().transform, {3, 3, 3}, 0.4f, fn); },
         [](Toolkit& t) { return t.Thing().transform.localScale.x; }, 1.0f, 3.0f, true},
        {"RotateLocalZ", false, false, nothing,
         [](Toolkit& t, Fn) { return EffectControl::RotateLocalZ(t.Thing(), {0, 0, 90}, 0.4f); },
         [](Toolkit& t) { return t.Thing().transform.LocalEulerAngles().z; }, 0.0f, 90.0f, false},
        {"DeActive", false, true, nothing, [](Toolkit& t, Fn fn) { return EffectControl::DeActive(t.Thing(), 0.4f, fn); },
         [](Toolkit& t) { return t.Thing().ActiveSelf() ? 1.0f : 0.0f; }, 1.0f, 0.0f, true},
        {"FadeOut", false, false, nothing,
         [](Toolkit& t, Fn fn) { return EffectControl::FadeOut(*t.Image().GetComponent<engine::UiImage>(), 0.4f, fn); },
         alpha, 1.0f, 0.0f, true},
        {"MoveAnchor (rectangle)", false, false, nothing,
         [](Toolkit& t, Fn fn) {
             // This overload takes the rectangle and a callback. The case after it passes the
             // object instead and no callback, and so expects no call.
             return EffectControl::MoveAnchor(*t.Image().GetComponent<engine::UiRect>(), {100, 0}, 0.4f, fn);
         },
         anchorX, 0.0f, 100.0f, true},
        {"MoveAnchor (object)", false, false, nothing,
         [](Toolkit& t, Fn) { return EffectControl::MoveAnchor(t.Image(), {100, 0}, 0.4f); }, anchorX, 0.0f, 100.0f, false},
        {"FadeOutCanvas", true, false, setAlpha(0.3f),
         [](Toolkit& t, Fn) { return EffectControl::FadeOutCanvas(t.Image(), 0.4f); }, alpha, 1.0f, 0.0f, false},
        {"FadeInCanvas", true, false, nothing, [](Toolkit& t, Fn) { return EffectControl::FadeInCanvas(t.Image(), 0.4f); },
         alpha, 0.0f, 1.0f, false},
        {"FadeInCanvasTo", true, false, nothing,
         [](Toolkit& t, Fn) { return EffectControl::FadeInCanvasTo(t.Image(), 0.4f, 0.5f); }, alpha, 0.0f, 0.5f, false},
        {"ScaleInCanvas", true, false, nothing,
         [](Toolkit& t, Fn) { return EffectControl::ScaleInCanvas(t.Image(), 0.4f); },
         [](Toolkit& t) { return t.Image().transform.localScale.x; }, 0.0f, 1.0f, false},
        {"ScaleOutCanvas", true, false, nothing,
         [](Toolkit& t, Fn) { return EffectControl::ScaleOutCanvas(t.Image(), 0.4f); },
         [](Toolkit& t) { return t.Image().transform.localScale.x; }, 1.0f, 0.0f, false},
    };
    for (const Case& c : cases) {
        for (float timeScale : {1.0f, 0.0f}) {
            SCOPED_TRACE(std::string(c.name) + " at time scale " + std::to_string(timeScale));
            // A fresh scene for each combination, so that neither the moved values nor the time
            // scale carry over into the next one.
            Toolkit t;
            c.prepare(t);
            t.E().time.SetTimeScale(timeScale);
            t.harness.Run(1);  // the new scale holds from the next frame on
            int calls = 0;
            t.Run().StartSequence(c.make(t, [&calls] { ++calls; }));
            // Read before another frame runs, so this sees what starting the sequence has already
            // done by itself.
            if (c.showsStartFirst) {
                EXPECT_FLOAT_EQ(c.probe(t), c.start);
            }
            t.harness.Run(1);
            // At normal speed one frame must not be enough to reach the end, which would mean a
            // jump in place of an animation.
            if (!c.showsStartFirst && timeScale == 1.0f) {
                EXPECT_NE(c.probe(t), c.end) << "still on its way";
            }
            t.harness.Run(40);
            const bool finished = timeScale == 1.0f || c.realTime;
            if (finished) {
                EXPECT_FLOAT_EQ(c.probe(t), c.end);
            } else {
                EXPECT_FLOAT_EQ(c.probe(t), c.start) << "game time stands still";
            }
            // The callback belongs to the end of the sequence: exactly one call when it finishes,
            // and none while stopped game time holds it back.
            EXPECT_EQ(calls, c.callsBack && finished ? 1 : 0);
        }
    }
}

// Steps frame by frame to see that the object advances in each frame, lands on the target exactly,
// without rounding, and calls back in the frame where it lands.
TEST(ColourRoadEffects, MoveLandsOnItsTargetInTheLastFrameAndCallsBackOnce) {
    Toolkit t;
    int calls = 0;
    t.Run().StartSequence(EffectControl::Move(t.Thing(), {6, 0, 0}, 0.4f, [&] { ++calls; }));
    EXPECT_EQ(t.Thing().transform.Position().x, 0.0f) << "the first frame shows the start";
    // Starting the sequence already showed the first frame, so the count begins at 1. With 0.4 s *
    // 60 = 24 frames to follow, the total is about 25.
    int frames = 1;
    float last = 0.0f;
    while (calls == 0 && frames < 60) {
        t.harness.Run(1);
        ++frames;
        const float x = t.Thing().transform.Position().x;
        EXPECT_GT(x, last);
        last = x;
    }
    EXPECT_EQ(last, 6.0f) << "the last frame lands exactly";
    EXPECT_NEAR(frames, 25, 1);  // 0.4 s at 60 frames a second
    // Further frames would expose a callback that is made again after the end.
    t.harness.Run(5);
    EXPECT_EQ(calls, 1);
}

// The sequence is hosted by the Runner, which stays active, so hiding the moved object does not
// stop it. Instead it jumps to the target in the next frame and still calls back once.
TEST(ColourRoadEffects, MoveLocalOfAHiddenObjectLandsAtOnce) {
    Toolkit t;
    int calls = 0;
    t.Run().StartSequence(EffectControl::MoveLocal(t.Thing(), {0, 8, 0}, 1.0f, [&] { ++calls; }));
    // Twenty frames are a third of the 1 s move, so the object is still on its way when it is
    // hidden.
    t.harness.Run(20);
    EXPECT_LT(t.Thing().transform.localPosition.y, 8.0f);
    t.Thing().SetActive(false);
    t.harness.Run(1);
    EXPECT_EQ(t.Thing().transform.localPosition.y, 8.0f);
    EXPECT_EQ(calls, 1);
}

// The fade has to run in real time, since a screen may be left while the game is paused. The
// callback comes at full cover, when a change behind the image cannot be seen.
TEST(ColourRoadEffects, AFadeAtTimeScaleZeroCoversCallsBackOnceAndUncovers) {
    Toolkit t;
    auto* fader = t.Image().AddComponent<colour_road::FaderControl>();
    auto* cover = t.Image().GetComponent<engine::UiImage>();
    fader->image = cover;
    fader->durationFade = 0.2f;
    cover->SetEnabled(false);
    t.E().time.SetTimeScale(0.0f);
    int calls = 0;
    // Starts at a value no alpha takes, so the later check for 1 can only pass if the callback has
    // stored it.
    float alphaAtCall = -1.0f;
    fader->Fade([&] {
        ++calls;
        alphaAtCall = cover->Alpha();
    });
    // The image must be switched on by the call to Fade itself, before a frame has run.
    EXPECT_TRUE(cover->IsEnabled());
    // Thirty frames are 0.5 s, more than twice durationFade, so both the covering and the
    // uncovering are over.
    t.harness.Run(30);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(alphaAtCall, 1.0f);
    EXPECT_FLOAT_EQ(cover->Alpha(), 0.0f);
    EXPECT_FALSE(cover->IsEnabled());
    // Real seconds also end a real-time wait while the game stands still.
    bool waited = false;
    // The closure is a named local on purpose: a coroutine lambda reaches its captures through the
    // closure object, and a temporary one would be gone when the sequence resumes.
    auto wait = [&]() -> engine::Sequence {
        co_await EffectControl::WaitForRealSeconds(t.E(), 0.3f);
        waited = true;
    };
    t.Run().StartSequence(wait());
    // 17 frames are 0.283 s, just short of the 0.3 s wait; three more make 0.333 s, just past it.
    t.harness.Run(17);
    EXPECT_FALSE(waited);
    t.harness.Run(3);
    EXPECT_TRUE(waited);
}

// The click only starts the press animation, and onClick fires when that has run. IsRunning marks
// the time in between, in which further clicks are dropped and not queued.
TEST(ColourRoadEffects, ACanvasButtonActsAfterItsPressAnimationAndIgnoresClicksMeanwhile) {
    Toolkit t;
    auto* button = t.Image().AddComponent<colour_road::OnClickCanvasButton>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    t.E().time.SetTimeScale(0.0f);  // it works while the game is paused
    // Laid out by hand so that ScreenRect is valid before the centre is read from it.
    engine::UiSystem::Ensure(t.E()).Layout();
    const glm::vec2 centre = t.Image().GetComponent<engine::UiRect>()->ScreenRect().Center();
    t.harness.Click(centre);
    EXPECT_EQ(clicks, 0) << "the actions wait for the press animation";
    EXPECT_TRUE(button->IsRunning());
    t.harness.Click(centre);
    // The 0.2 s let the animation end. One call in total shows that the second click was lost, and
    // the exact scale of 1 that the animation leaves nothing behind.
    t.harness.Run(12);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->IsRunning());
    EXPECT_EQ(t.Image().transform.localScale, glm::vec3(1.0f));
    // Once the animation is over the button takes clicks again.
    t.harness.Click(centre);
    t.harness.Run(12);
    EXPECT_EQ(clicks, 2);
}

// OnClickButton reports a click through the ClickedButton hook, so overriding it is enough to
// count them.
class CountingButton : public colour_road::OnClickButton {
public:
    int clicked = 0;

protected:
    void ClickedButton() override { ++clicked; }
};

TEST(ColourRoadEffects, ASceneButtonGrowsUnderThePointerAndClicksOnRelease) {
    Toolkit t;
    auto* button = t.Thing().AddComponent<CountingButton>();
    t.harness.Run(1);
    // Enter, down and exit are called straight on the button, while the release comes as a
    // mouse-up through the harness input.
    button->OnPointerEnter({});
    t.harness.Run(10);
    // The grow stops a frame short of its end value: within one frame's step of 1.2.
    EXPECT_NEAR(t.Thing().transform.localScale.x, 1.2f, 0.035f);
    button->OnPointerDown({});
    t.harness.MouseUp({0, 0});
    t.harness.Run(1);
    // The hook runs within a frame of the release, while the click animation is still playing; the
    // canvas button, by contrast, waits for its animation.
    EXPECT_EQ(button->clicked, 1);
    EXPECT_TRUE(button->IsRunning());
    button->OnPointerExit({});  // the click animation is not cut short
    t.harness.Run(30);
    EXPECT_FALSE(button->IsRunning());
    EXPECT_NEAR(t.Thing().transform.localScale.x, 1.0f, 0.02f);
}

// The same spread is run once and repeating. Scale goes from 1 to 2 while opacity falls from 1 to
// 0, so both values tell where the spread stands.
TEST(ColourRoadEffects, ASpreadStopsAtItsEndOrSwingsBackAndForth) {
    for (bool repeating : {false, true}) {
        SCOPED_TRACE(repeating ? "repeating" : "once");
        Toolkit t;
        auto* spread = t.Image().AddComponent<colour_road::UISpread>();
        spread->delayStart = 0.1f;
        spread->fromScale = 1.0f;
        spread->toScale = 2.0f;
        spread->fromOpacity = 1.0f;
        spread->toOpacity = 0.0f;
        spread->repeating = repeating;
        auto* image = t.Image().GetComponent<engine::UiImage>();
        // Four frames are 0.067 s, still inside the 0.1 s delay, so the image must keep its
        // starting scale.
        t.harness.Run(4);
        EXPECT_FLOAT_EQ(t.Image().transform.localScale.x, 1.0f);
        t.harness.Run(40);  // past the delay and one spread of 0.6 s
        t.harness.Run(36);  // half way through the way back, when it repeats
        if (repeating) {
            // A single spread would rest exactly at scale 2 and alpha 0. Values strictly between
            // the ends therefore show that it is swinging back.
            EXPECT_GT(t.Image().transform.localScale.x, 1.0f);
            EXPECT_LT(t.Image().transform.localScale.x, 2.0f);
            EXPECT_GT(image->Alpha(), 0.0f);
        } else {
            EXPECT_FLOAT_EQ(t.Image().transform.localScale.x, 2.0f);
            EXPECT_FLOAT_EQ(image->Alpha(), 0.0f);
            EXPECT_TRUE(spread->DoneAnimate());
        }
    }
}

}  // namespace
