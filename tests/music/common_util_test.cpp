// "mm:ss" texts of the player's time label and the playlist rows.
#include "music/common_util.h"

#include <gtest/gtest.h>

namespace {

TEST(CommonUtilTest, TimeToStringTruncatesAndPads) {
    const struct {
        float seconds;
        const char* text;
    } cases[] = {
        {0.0f, "00:00"},   {0.99f, "00:00"},  {9.0f, "00:09"},    {10.0f, "00:10"},   {59.99f, "00:59"},
        {60.0f, "01:00"},  {65.9f, "01:05"},  {600.0f, "10:00"},  {3599.0f, "59:59"}, {3600.0f, "60:00"},
        {6000.0f, "100:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(music::CommonUtil::TimeToString(c.seconds), c.text) << c.seconds;
}

}  // namespace
