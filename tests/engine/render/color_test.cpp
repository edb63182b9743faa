/*
 * Checks the conversion from hue, saturation and value to an opaque colour against a table of
 * expected channels, with hue measured in whole turns.
 */
#include "engine/render/color.h"

#include <gtest/gtest.h>

namespace {

TEST(ColorTest, FromHsvWrapsTheHueAndClampsSaturationAndValue) {
    struct Case {
        const char* name;
        float h, s, v;
        engine::Color expected;
    };
    // A turn has six sectors. Hue 0.75 gives 0.75 * 6 = 4.5, halfway from blue to magenta, so red
    // is 0.5. Hue 0.95 gives 5.7, where blue has fallen to 0.3. Hue -0.25 wraps to 0.75 and must
    // give the same colour.
    const Case cases[] = {
        {"red, softened", 0.0f, 0.6f, 0.8f, {0.8f, 0.32f, 0.32f, 1.0f}},
        {"green", 1.0f / 3.0f, 1.0f, 1.0f, {0.0f, 1.0f, 0.0f, 1.0f}},
        {"blue", 2.0f / 3.0f, 1.0f, 1.0f, {0.0f, 0.0f, 1.0f, 1.0f}},
        {"between sectors", 0.75f, 1.0f, 1.0f, {0.5f, 0.0f, 1.0f, 1.0f}},
        {"last sector", 0.95f, 1.0f, 1.0f, {1.0f, 0.0f, 0.3f, 1.0f}},
        {"a whole turn is red", 1.0f, 1.0f, 1.0f, {1.0f, 0.0f, 0.0f, 1.0f}},
        {"below zero wraps", -0.25f, 1.0f, 1.0f, {0.5f, 0.0f, 1.0f, 1.0f}},
        {"several turns", 2.5f, 1.0f, 1.0f, {0.0f, 1.0f, 1.0f, 1.0f}},
        {"saturation above 1", 0.5f, 2.0f, 1.0f, {0.0f, 1.0f, 1.0f, 1.0f}},
        {"saturation below 0 is grey", 0.3f, -1.0f, 0.5f, {0.5f, 0.5f, 0.5f, 1.0f}},
        {"value below 0 is black", 1.0f / 6.0f, 0.5f, -1.0f, {0.0f, 0.0f, 0.0f, 1.0f}},
        {"value above 1", 1.0f / 6.0f, 1.0f, 3.0f, {1.0f, 1.0f, 0.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::Color got = engine::ColorFromHsv(c.h, c.s, c.v);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-5f) << "channel " << i;
    }
}

}  // namespace
