// The uniform 32-bit random source every game draw comes from.
#pragma once

#include <cstdint>

namespace engine {

uint32_t random32();
void seedRandom(uint64_t seed);
// A random float in [lo, hi), from the same source.
float randomRange(float lo, float hi);

}  // namespace engine
