#include "engine/FixedPoint.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

__extension__ typedef unsigned __int128 u128;

char* put(char* out, const char* s) {
    size_t n = std::strlen(s);
    std::memcpy(out, s, n);
    return out + n;
}

char* putUnsigned(char* out, uint64_t n) {
    char digits[20];
    int k = 0;
    do {
        digits[k++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n);
    while (k) *out++ = digits[--k];
    return out;
}

}  // namespace

char* formatFixed(double v, char* out) {
    auto bits = std::bit_cast<uint64_t>(v);
    bool negative = bits >> 63;
    int exponent = static_cast<int>((bits >> 52) & 0x7ff);
    uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
    if (exponent == 0x7ff) {
        if (negative) *out++ = '-';
        return put(out, fraction ? "nan" : "inf");
    }
    // v = m * 2^e exactly.
    uint64_t m = exponent ? fraction | (uint64_t{1} << 52) : fraction;
    int e = exponent ? exponent - 1075 : -1074;
    u128 millionths = 0;   // v * 10^6, rounded half to even
    if (e > 10) {
        // Past 2^63 the whole part needs more than 64 bits: the library's
        // exact conversion, which prints as printf does.
        auto r = std::to_chars(out, out + kFixedChars, v, std::chars_format::fixed, 6);
        return r.ptr;
    }
    if (e >= 0) {
        millionths = static_cast<u128>(m << e) * 1000000u;
    } else if (e > -128) {
        u128 scaled = static_cast<u128>(m) * 1000000u;   // below 2^73
        auto shift = static_cast<unsigned>(-e);
        u128 whole = scaled >> shift;
        u128 rest = scaled - (whole << shift);
        u128 half = u128{1} << (shift - 1);
        if (rest > half || (rest == half && (whole & 1))) ++whole;
        millionths = whole;
    }   // else below 2^-54: zero
    if (negative) *out++ = '-';
    // In 64 bits below 1.8e13, which is nearly always: a 128-bit division is slow.
    uint64_t whole;
    uint32_t decimals;
    if (millionths >> 64 == 0) {
        auto n = static_cast<uint64_t>(millionths);
        whole = n / 1000000u;
        decimals = static_cast<uint32_t>(n % 1000000u);
    } else {
        whole = static_cast<uint64_t>(millionths / 1000000u);
        decimals = static_cast<uint32_t>(millionths % 1000000u);
    }
    out = putUnsigned(out, whole);
    *out++ = '.';
    for (int i = 5; i >= 0; --i) {
        out[i] = static_cast<char>('0' + decimals % 10);
        decimals /= 10;
    }
    return out + 6;
}

}  // namespace engine
