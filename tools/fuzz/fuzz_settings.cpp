// The settings file through its three readers.
#include "fuzz_common.h"
#include "shell/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSetUp();
  FuzzWriteFile("qmk.txt", data, size);
  ReadWindowModeByte();
  ApplySettings();
  int music = 0, effects = 0;
  ReadOptionSettings(&music, &effects);
  int rows[5];
  ReadKeyLetters(rows);
  // After all three readers have run, both volumes must be in 0 to 100 and each of the five key
  // rows in 1 to 10; anything else traps.
  if (music < 0 || music > 100 || effects < 0 || effects > 100) __builtin_trap();
  for (int r : rows) {
    if (r < 1 || r > 10) __builtin_trap();
  }
  return 0;
}
