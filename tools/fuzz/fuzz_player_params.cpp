// data/player.txt, the heroine's parameters.
#include "fuzz_common.h"
#include "player/player.h"
#include "session/world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSetUp();
  FuzzWriteFile("data/player.txt", data, size);
  // The player is reset first so that values left by an earlier input cannot hide what this file
  // sets.
  world.player.Reset();
  LoadPlayerParameters(world.player);
  return 0;
}
