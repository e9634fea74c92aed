// A stage script read into the enemy table, in the stage-2 set-up where types 100 and
// 105 are re-anchored, then a few frames of the enemies it brought.
#include "enemies/enemy_table.h"
#include "fuzz_common.h"
#include "session/stage_script.h"
#include "session/world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSetUp();
  FuzzWriteFile("data/stage/fuzz.csv", data, size);
  world.Reset();
  world.session.stageState = size % 2 == 0 ? 9 : 19;
  LoadStageScript("data/stage/fuzz.csv", 0, 0);
  LoadStageScript("data\\stage\\fuzz.csv", 300, 1200);
  LargestAppearFrame();
  world.session.stageState = 10;
  for (int frame = 0; frame < 8; ++frame) {
    world.session.stageFrame = frame;
    UpdateEnemies();
  }
  return 0;
}
