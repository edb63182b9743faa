// The room scenes keep for the banner: the banner's height on the screen in reference pixels
// of the canvas, only when the deployment shows banners, and kept as the screen changes.
#include <gtest/gtest.h>

#include "ads/ads_deployment.h"
#include "ads/banner_clearance.h"
#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_rect.h"
#include "platform/ad_sdk/ad_sdk.h"
#include "tests/support/engine_harness.h"

namespace {

TEST(BannerClearanceTest, IsTheBannersHeightInCanvasPixelsWhenBannersShow) {
    testsupport::EngineHarness h;
    engine::Engine& e = h.Engine();
    EXPECT_EQ(ads::BannerClearance(e), 0) << "no deployment installed";
    ads::AdsDeployment values;
    values.showBanner = false;
    ads::InstallAds(e, nullptr, values);
    EXPECT_EQ(ads::BannerClearance(e), 0) << "banners off";
    values.showBanner = true;
    ads::InstallAds(e, nullptr, values);

    struct Case {
        int width, height;
        int clearance;
    };
    const Case cases[] = {
        {540, 960, 180},    // 90 px at half scale
        {1080, 1920, 90},   // 90 px at full scale
        {270, 480, 200},    // 50 px at a quarter
        {405, 720, 134},    // 50 px at 0.375, rounded up
        {225, 400, 154},    // the slim 32 px banner at 0.208
        {960, 540, 100},    // landscape: 50 px at half scale
        {1920, 1080, 90},   // landscape, large
    };
    for (const Case& c : cases) {
        e.screen.SetSize(c.width, c.height);
        EXPECT_EQ(ads::BannerClearance(e), c.clearance) << c.width << " x " << c.height;
    }
}

TEST(BannerClearanceTest, AnAreaEndsAboveTheBannerAsTheScreenChanges) {
    testsupport::EngineHarness h;
    ads::AdsDeployment values;
    values.showBanner = true;
    ads::InstallAds(h.Engine(), nullptr, values);
    engine::UiRect* area = nullptr;
    h.Boot("S", [&](engine::Engine& e) {
        engine::Object* canvas = engine::AddCanvas(e);
        // Below a 260 high header.
        area = &engine::AddRect(e, "List", canvas).Stretch().SetSize({0, -260}).SetPosition({0, -130});
        ads::KeepClearOfBanner(*area);
    });
    h.Run(1);
    for (glm::ivec2 screen : {glm::ivec2(540, 960), glm::ivec2(960, 540), glm::ivec2(270, 480)}) {
        SCOPED_TRACE(screen.x);
        h.Engine().screen.SetSize(screen.x, screen.y);
        h.Run(1);
        const engine::Rect r = area->ScreenRect();
        const float scale = engine::Canvas::ScaleFor(glm::vec2(screen));
        EXPECT_NEAR(r.y, platform::ad_sdk::BannerHeight(screen.y), scale) << "the bottom meets the banner's top";
        EXPECT_GE(r.y, platform::ad_sdk::BannerHeight(screen.y));
        EXPECT_NEAR(r.y + r.height, static_cast<float>(screen.y) - 260.0f * scale, 1e-3f) << "the top stays";
    }
}

}  // namespace
