/*
 * Steps a linear congruential state kept in world.rng and returns its bits 16 to 30.
 */
#include "session/random.h"

#include "session/world.h"

void SeedRandom(uint32_t seed) { world.rng.state = seed; }

int Random() {
  world.rng.state = world.rng.state * 214013u + 2531011u;
  return static_cast<int>((world.rng.state >> 16) & 32767u);
}
