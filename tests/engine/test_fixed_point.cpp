// Numbers formatted by hand for the log, against what printf's "%f" writes.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "engine/FixedPoint.h"

namespace {

std::string mine(double v) {
    char buf[engine::kFixedChars];
    char* end = engine::formatFixed(v, buf);
    return std::string(buf, static_cast<size_t>(end - buf));
}

uint64_t bitsOf(double v) {
    uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

double fromBits(uint64_t b) {
    double v;
    std::memcpy(&v, &b, sizeof v);
    return v;
}

std::string printfs(double v) {
    char buf[512];
    int n = std::snprintf(buf, sizeof buf, "%f", v);
    return std::string(buf, static_cast<size_t>(n));
}

TEST(FixedPoint, WritesWhatPrintfWrites) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double cases[] = {
        0.0, -0.0, 1.0, -1.0, 0.5, 1.5, 2.5, 10.0, 123456.789,
        // what the host's banner scale gives, as floats
        static_cast<double>(1.0f), static_cast<double>(0.1f), static_cast<double>(1.3333334f),
        static_cast<double>(-0.75f), static_cast<double>(2.6f),
        // tiny: below, at and around half a millionth, subnormals, negatives that round to zero
        1e-7, 4.9999999e-7, 5e-7, 5.0000001e-7, 9.9999949e-7, 9.9999951e-7, 1e-6, -1e-9, -4e-7,
        DBL_MIN, DBL_TRUE_MIN, -DBL_TRUE_MIN,
        // exact ties of the sixth decimal, rounded to even
        1.0 / 128, 3.0 / 128, 5.0 / 128, -7.0 / 128, 1000.0 + 1.0 / 128,
        // carries through every digit
        0.9999995, 0.99999949, 9.9999999, 99999.9999996, -0.9999996,
        // large: around 2^53, 2^63, 2^64 and far past
        9007199254740992.0, 9007199254740993.0, 4611686018427387904.0, 9223372036854775807.0,
        18446744073709551615.0, 1e20, -1e22, 1.2345678901234567e25, 1e100, DBL_MAX, -DBL_MAX,
        inf, -inf, nan, -nan,
    };
    for (double v : cases) EXPECT_EQ(mine(v), printfs(v)) << "bits " << std::hex << bitsOf(v);
}

TEST(FixedPoint, AgreesWithPrintfOverManyValues) {
    // Random bit patterns of every exponent, and random values of the sizes
    // the game logs (scales, positions) where rounding is decided.
    std::mt19937_64 rng(20270102);
    std::uniform_real_distribution<double> modest(-5000.0, 5000.0);
    int wrong = 0;
    for (int i = 0; i < 200000 && wrong < 5; ++i) {
        double v = i % 2 ? modest(rng) : fromBits(rng());
        if (i % 4 == 2) v = static_cast<double>(static_cast<float>(v));
        std::string a = mine(v), b = printfs(v);
        if (a != b) {
            ++wrong;
            ADD_FAILURE() << "mine " << a << " printf " << b;
        }
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
