// A talk script played through the talk controller with Shot tapped.
#include "fuzz_common.h"
#include "session/controller.h"
#include "session/session_state.h"
#include "session/talk.h"
#include "session/world.h"
#include "shell/input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSetUp();
  FuzzWriteFile("data/1-1.txt", data, size);
  world.Reset();
  ResetController();
  world.session.gameMode = kModeTalkBeforeFirstBoss;
  for (int frame = 0; frame < 80 && world.session.gameMode == kModeTalkBeforeFirstBoss; ++frame) {
    FuzzHoldPad(frame % 2 == 0 ? kBtnShot : 0);
    RunController();
    DrawTalk();
  }
  CloseTalk();
  return 0;
}
