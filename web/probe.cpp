// What the page's tests read of the running game: the scene, the input source and the
// play's score line, as one line of JSON. Compiled into the page only.
#include <emscripten.h>

#include <cstdio>

#include "persistence/replay.h"
#include "scoring/score.h"
#include "session/world.h"
#include "shell/program_state.h"

extern "C" EMSCRIPTEN_KEEPALIVE const char* ostrel_probe() {
  static char json[256];
  std::snprintf(json, sizeof json,
                "{\"scene\":%d,\"playMode\":%d,\"gameMode\":%d,\"stageState\":%d,"
                "\"musicVolume\":%d,\"score\":\"%.*s\",\"lives\":%d,\"bombs\":%d,\"misses\":%d,\"frames\":%ld}",
                program.nextScene, program.playMode, world.session.gameMode,
                world.session.stageState, program.musicVolume, kScoreDigits, world.score.score.digits,
                world.player.lives, world.player.bombs, world.player.missCount,
                static_cast<long>(replay.replayReadPosition));
  return json;
}
