// An ending page shown by the ending viewer with Shot tapped.
#include "fuzz_common.h"
#include "session/ending.h"
#include "session/session_state.h"
#include "session/world.h"
#include "shell/input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSetUp();
  FuzzWriteFile("data/ENDA-1.txt", data, size);
  // World and ending state are reset on every run so that nothing carries over from earlier
  // inputs.
  world.Reset();
  ResetEnding();
  world.session.endingIndex = 1;
  world.session.gameMode = kModeEnding;
  // Runs up to 40 frames with Shot held only on even frames, so each press is a fresh tap. It
  // stops early once the viewer leaves ending mode.
  for (int frame = 0; frame < 40 && world.session.gameMode == kModeEnding; ++frame) {
    FuzzHoldPad(frame % 2 == 0 ? kBtnShot : 0);
    RunEnding();
    DrawEnding();
  }
  return 0;
}
