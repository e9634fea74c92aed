// A demo replay through the data-file reader.
#include "fuzz_common.h"
#include "persistence/demo.h"
#include "persistence/replay.h"
#include "shell/program_state.h"

// A difficulty outside 4 to 7 after LoadDemo traps, so the fuzzer reports the input. The replay
// buffer is then cleared before the next run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSetUp();
  FuzzWriteFile("data/demo1.rpy", data, size);
  LoadDemo(0);
  if (program.difficulty < 4 || program.difficulty > 7) __builtin_trap();
  ClearReplayBuffer();
  return 0;
}
