// What the page's tests read of the running game: the scene and the input source, as one
// line of JSON. Compiled into the page only.
#include <emscripten.h>

#include <cstdio>

#include "session/world.h"
#include "shell/program_state.h"

extern "C" EMSCRIPTEN_KEEPALIVE const char* ostrel_probe() {
  static char json[160];
  std::snprintf(json, sizeof json,
                "{\"scene\":%d,\"playMode\":%d,\"gameMode\":%d,\"stageState\":%d,"
                "\"musicVolume\":%d}",
                program.nextScene, program.playMode, world.session.gameMode,
                world.session.stageState, program.musicVolume);
  return json;
}
