// The trace keeps the newest lines of a long run and says how many older ones it dropped.
#include "engine/core/trace.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TraceTest, ALongRunKeepsTheNewestLinesAndCountsTheDroppedOnes) {
    engine::Trace trace;
    const std::size_t total = engine::Trace::kMaxEntries + 250;
    for (std::size_t i = 0; i < total; ++i) trace.Record("scene", "load " + std::to_string(i) + ";");

    EXPECT_EQ(trace.Entries().size(), engine::Trace::kMaxEntries);
    EXPECT_EQ(trace.Dropped(), 250u);
    EXPECT_EQ(trace.Entries().front().Line(), "scene: load 250;");
    EXPECT_EQ(trace.Entries().back().Line(), "scene: load " + std::to_string(total - 1) + ";");
    EXPECT_FALSE(trace.Contains("load 249;"));
    EXPECT_EQ(trace.Find("load 251;"), 1);

    trace.Clear();
    EXPECT_TRUE(trace.Entries().empty());
    EXPECT_EQ(trace.Dropped(), 0u);
}

}  // namespace
