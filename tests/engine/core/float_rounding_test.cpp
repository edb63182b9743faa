// Every processor rounds the engine's arithmetic the same way: products are rounded before they
// are added (no fused multiply-add), so seeded runs and pictures match between x86-64 and arm64.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Kept out of line, so the compiler cannot fold the expression at build time.
[[gnu::noipa]] float ProductMinus(float a, float b, float c) { return a * b - c; }

TEST(FloatRoundingTest, ProductsAreRoundedBeforeTheyAreAdded) {
    const float x = std::nextafter(1.0f, 2.0f);  // 1 + 2^-23
    const float rounded = x * x;                 // 1 + 2^-22: the 2^-46 term is rounded away
    // Fused, the difference keeps the 2^-46 that rounding threw away.
    EXPECT_EQ(ProductMinus(x, x, rounded), 0.0f);
}

}  // namespace
