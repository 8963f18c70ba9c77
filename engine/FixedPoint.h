// Numbers written as printf's "%f" writes them, without printf: the log's
// lines that come every frame format their numbers here.
#pragma once

#include <cstddef>

namespace engine {

// The most characters formatFixed writes: the sign, the 309 digits of the
// largest double, the point and six decimals.
inline constexpr size_t kFixedChars = 320;

// Writes v fixed with six decimals exactly as "%f" does in the C locale (the
// exact binary value rounded half to even; "-0.000000" for negatives that
// round to zero; "inf", "-inf", "nan", "-nan") into out, which has room for
// kFixedChars; returns the end of what was written (no terminating zero).
char* formatFixed(double v, char* out);

}  // namespace engine
