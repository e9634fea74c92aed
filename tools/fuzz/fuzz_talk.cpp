// A talk script played through the talk controller with Shot tapped, read as Japanese and
// as English (which breaks its lines at words, measured in the font).
#include <filesystem>

#include "fuzz_common.h"
#include "platform/platform.h"
#include "session/controller.h"
#include "session/session_state.h"
#include "session/talk.h"
#include "session/world.h"
#include "shell/input.h"
#include "shell/program_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSetUp();
  FuzzWriteFile("data/1-1.txt", data, size);
  std::filesystem::create_directories("data/en");
  FuzzWriteFile("data/en/1-1.txt", data, size);
  for (int english : {0, 1}) {
    program.english = english;
    SetStoryFontLatin(english != 0);
    world.Reset();
    ResetController();
    world.session.gameMode = kModeTalkBeforeFirstBoss;
    for (int frame = 0; frame < 80 && world.session.gameMode == kModeTalkBeforeFirstBoss; ++frame) {
      FuzzHoldPad(frame % 2 == 0 ? kBtnShot : 0);
      RunController();
      DrawTalk();
    }
    CloseTalk();
  }
  program.english = 0;
  return 0;
}
