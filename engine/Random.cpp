#include "engine/Random.h"

#include <chrono>
#include <random>

namespace engine {

namespace {
std::mt19937& generator() {
    static std::mt19937 g(static_cast<uint32_t>(
        std::chrono::steady_clock::now().time_since_epoch().count()));
    return g;
}
}  // namespace

uint32_t random32() { return static_cast<uint32_t>(generator()()); }

void seedRandom(uint64_t seed) {
    std::seed_seq seq{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32)};
    generator().seed(seq);
}

float randomRange(float lo, float hi) {
    // 24 random bits give every float step of [0, 1) an equal chance.
    float unit = static_cast<float>(random32() >> 8) / 16777216.0f;
    return lo + (hi - lo) * unit;
}

}  // namespace engine
