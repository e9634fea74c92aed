// A replay file through LoadReplay and the replay list.
#include "fuzz_common.h"
#include "persistence/replay.h"
#include "shell/program_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSetUp();
  FuzzWriteFile("replay/replay1.rpy", data, size);
  LoadReplay(1);
  // After loading, a difficulty outside 4 to 7 traps as a finding.
  if (program.difficulty < 4 || program.difficulty > 7) __builtin_trap();
  ReadReplayList();
  program.playMode = 1;
  // Plays back at most 64 frames of input and stops when PlaybackInput returns non-zero. playMode
  // is 1 only around this loop.
  for (replay.replayReadPosition = 0; replay.replayReadPosition < 64; ++replay.replayReadPosition) {
    if (PlaybackInput() != 0) break;
  }
  program.playMode = 0;
  ClearReplayBuffer();
  return 0;
}
