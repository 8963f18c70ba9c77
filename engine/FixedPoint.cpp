/*
 * Turns a double into decimal text with integer arithmetic alone. The bits are split into a whole
 * number m and a power of two e, and the size of e picks the route: large values go through
 * putWhole, the others become a count of millionths that is then split into a whole part and six
 * decimals. The helpers write at out and return the new end, so each call carries on where the
 * last one stopped.
 */
#include "engine/FixedPoint.h"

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
    // Runs at least once, so zero gives "0"; the 20 places hold the largest 64-bit value.
    do {
        digits[k++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n);
    while (k) *out++ = digits[--k];
    return out;
}

// The whole number m * 2^e (e > 0) exactly: in base 10^9 limbs, as long as
// the largest double needs (309 digits).
char* putWhole(char* out, uint64_t m, int e) {
    constexpr uint32_t kLimb = 1000000000u;
    uint32_t limbs[36];
    int n = 0;
    for (; m; m /= kLimb) limbs[n++] = static_cast<uint32_t>(m % kLimb);
    while (e > 0) {
        int k = e < 29 ? e : 29;   // a limb times 2^29 and a carry stay within 64 bits
        uint64_t carry = 0;
        for (int i = 0; i < n; ++i) {
            uint64_t t = (static_cast<uint64_t>(limbs[i]) << k) + carry;
            limbs[i] = static_cast<uint32_t>(t % kLimb);
            carry = t / kLimb;
        }
        for (; carry; carry /= kLimb) limbs[n++] = static_cast<uint32_t>(carry % kLimb);
        e -= k;
    }
    // m is not zero here, since e > 10 occurs only for normal numbers, so a top limb exists. It
    // goes out without padding, the lower ones as nine digits each: limbs 5 and 12 give
    // 12000000005.
    out = putUnsigned(out, limbs[n - 1]);
    for (int i = n - 2; i >= 0; --i) {
        uint32_t v = limbs[i];
        for (int d = 8; d >= 0; --d) {
            out[d] = static_cast<char>('0' + v % 10);
            v /= 10;
        }
        out += 9;
    }
    return out;
}

}  // namespace

char* formatFixed(double v, char* out) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    bool negative = bits >> 63;
    int exponent = static_cast<int>((bits >> 52) & 0x7ff);
    uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
    if (exponent == 0x7ff) {
        if (negative) *out++ = '-';
        return put(out, fraction ? "nan" : "inf");
    }
    // v = m * 2^e exactly.
    uint64_t m = exponent ? fraction | (uint64_t{1} << 52) : fraction;
    // For 1.0 the stored exponent is 1023, so m is 2^52 and e is -52.
    int e = exponent ? exponent - 1075 : -1074;
    u128 millionths = 0;   // v * 10^6, rounded half to even
    if (e > 10) {   // a whole number past 2^63
        if (negative) *out++ = '-';
        out = putWhole(out, m, e);
        return put(out, ".000000");
    }
    if (e >= 0) {
        millionths = static_cast<u128>(m << e) * 1000000u;
    } else if (e > -128) {
        u128 scaled = static_cast<u128>(m) * 1000000u;   // below 2^73
        auto shift = static_cast<unsigned>(-e);
        u128 whole = scaled >> shift;
        u128 rest = scaled - (whole << shift);
        u128 half = u128{1} << (shift - 1);
        // A tie goes to the even neighbour: 0.0078125 is 7812.5 millionths and stays at 7812,
        // while 0.0234375 is 23437.5 and goes up to 23438.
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
    // Filled from the right so that leading zeros stay: 7812 becomes 007812.
    for (int i = 5; i >= 0; --i) {
        out[i] = static_cast<char>('0' + decimals % 10);
        decimals /= 10;
    }
    return out + 6;
}

}  // namespace engine
