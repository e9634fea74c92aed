// The game's only source of chance. Replays and demos depend on its exact sequence:
// never call it twice in one expression, and keep every call in its place.
#pragma once

#include <cstdint>

struct RandomState {
  uint32_t state = 0;
  void Reset() { state = 0; }
};

void SeedRandom(uint32_t seed);
int Random();  // 0..32767
