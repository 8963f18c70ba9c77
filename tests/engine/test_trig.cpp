// The in-line sine and cosine that turn every rotated node: checked against
// the double-precision library over the angles the game turns through.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/Trig.h"

using engine::sinCos;

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;   // as nodes turn degrees
constexpr double kUlpNearOne = 1.0 / (1 << 23);

struct Worst {
    double error = 0;
    float at = 0;
    void check(float r) {
        float s = 0, c = 0;
        sinCos(r, s, c);
        double e = std::max(std::fabs(s - std::sin(double(r))), std::fabs(c - std::cos(double(r))));
        if (!(e <= error)) error = e, at = r;
    }
};
}  // namespace

TEST(Trig, SineAndCosineKeepWithinAnUlpOfTheTrueValues) {
    // Every hundredth of a degree over ten turns either way, as a node's
    // rotation is turned into radians.
    Worst degrees;
    for (int k = -360000; k <= 360000; ++k) degrees.check(static_cast<float>(k) / 100 * kDegToRad);
    EXPECT_LE(degrees.error, kUlpNearOne) << "at " << degrees.at;
    // Either side of every quarter turn up to the limit, where the reduction
    // cancels most: the float quarter turn and its neighbours.
    Worst quarters;
    for (int q = -8150; q <= 8150; ++q) {
        float r = static_cast<float>(q * 1.5707963267948966);
        for (int step = 0; step < 3; ++step) {
            quarters.check(r);
            r = std::nextafter(r, std::numeric_limits<float>::infinity());
        }
    }
    EXPECT_LE(quarters.error, kUlpNearOne) << "at " << quarters.at;
    // Spread over the whole in-line range.
    Worst spread;
    uint32_t seed = 7;
    for (int k = 0; k < 200000; ++k) {
        seed = seed * 1664525u + 1013904223u;
        spread.check((static_cast<float>(seed >> 8) / float(1 << 24) * 2 - 1) * engine::kSinCosInLine);
    }
    EXPECT_LE(spread.error, kUlpNearOne) << "at " << spread.at;
}

TEST(Trig, ExactPointsAndWhatTheLibraryIsLeftWith) {
    float s = -1, c = -1;
    sinCos(0, s, c);
    EXPECT_EQ(s, 0.f);
    EXPECT_EQ(c, 1.f);
    // Past the in-line range, and what is not a number: the library's answers.
    const float asked[] = {engine::kSinCosInLine * 1.01f, -1e7f, 3e38f,
                           std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
    for (float r : asked) {
        SCOPED_TRACE(r);
        sinCos(r, s, c);
        if (std::isfinite(r)) {
            EXPECT_EQ(s, std::sin(r));
            EXPECT_EQ(c, std::cos(r));
        } else {
            EXPECT_TRUE(std::isnan(s));
            EXPECT_TRUE(std::isnan(c));
        }
    }
}
