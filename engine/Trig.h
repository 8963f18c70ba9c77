// Sine and cosine of one angle together, in line and in float: the frame's
// walk turns every rotated node with them, where a call into the maths
// library costs the call, its double arithmetic and every register the
// caller keeps around it.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {

// Within an ulp of numbers near one of the true values, which is what a
// transform needs (about a third of angles come out a bit or two off the
// library's own float results, which are as close). Angles past 12800
// radians (over two thousand turns, where the reduction below stops being
// exact), infinities and NaNs go to the library.
constexpr float kSinCosInLine = 12800.f;

[[gnu::always_inline]] inline void sinCos(float radians, float& s, float& c) {
    if (!(std::fabs(radians) <= kSinCosInLine)) {
        s = std::sin(radians);
        c = std::cos(radians);
        return;
    }
    // The nearest quarter turn: adding 1.5 * 2^23 rounds to an integer, which
    // the low bits of the sum then hold (negative ones too).
    constexpr float kRound = 12582912.f;
    float shifted = radians * 0.636619772f + kRound;
    float n = shifted - kRound;
    uint32_t bits;
    std::memcpy(&bits, &shifted, sizeof bits);
    unsigned quarter = bits & 3u;
    // Less n times pi / 2, in three parts: the first two have so few bits
    // (8 and 11) that their products with n (under 2^13) are exact; the
    // third carries the rest of the digits.
    float x = radians - n * 1.5703125f;
    x -= n * 4.837512969970703125e-4f;
    x -= n * 7.54978995489e-8f;   // now within [-pi/4, pi/4]
    float x2 = x * x;
    // Taylor series to x^9 and x^10: past them the terms are under 2^-28 here.
    float sn = x + x * x2 * (-1.f / 6 + x2 * (1.f / 120 + x2 * (-1.f / 5040 + x2 * (1.f / 362880))));
    float cs = 1 + x2 * (-1.f / 2 + x2 * (1.f / 24 + x2 * (-1.f / 720 + x2 * (1.f / 40320 + x2 * (-1.f / 3628800)))));
    // Back to the quarter the angle is in.
    float sq = (quarter & 1) ? cs : sn;
    float cq = (quarter & 1) ? sn : cs;
    s = (quarter & 2) ? -sq : sq;
    c = ((quarter + 1) & 2) ? -cq : cq;
}

}  // namespace engine
