// ostrel-frame <game folder> <frame> <out.png> [--lang en|ja]
// Runs the program from the title, drawing on the processor, and writes the frame that was
// presented `frame`th since start-up (the loading picture is the first) as a PNG.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "harness.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/program_state.h"

int main(int argc, char** argv) {
  if (argc != 4 && !(argc == 6 && std::strcmp(argv[4], "--lang") == 0)) {
    std::fprintf(stderr, "usage: ostrel-frame <game folder> <frame> <out.png> [--lang en|ja]\n");
    return 2;
  }
  const long frame = std::strtol(argv[2], nullptr, 10);
  // Boot works in a folder of its own: fix the output path before it moves there.
  const std::string out = std::filesystem::absolute(argv[3]).string();
  if (frame < 2 || !harness::Boot(argv[1]) || !harness::PicturesLoaded()) {
    std::fprintf(stderr, "ostrel-frame: no game data in %s, or a frame before the title\n", argv[1]);
    return 1;
  }
  program.english = argc == 6 && std::strcmp(argv[5], "en") == 0 ? 1 : 0;
  SetStoryFontLatin(program.english != 0);
  headless::SetDrawMode(headless::DrawMode::Surface);
  harness::Program run;
  // Frame 1 is the loading picture; the title's frames follow.
  for (long i = 2; i <= frame; ++i) {
    if (!run.Step(0)) return 1;
  }
  if (!headless::SaveScreenshot(out.c_str())) {
    std::fprintf(stderr, "ostrel-frame: could not write %s\n", out.c_str());
    return 1;
  }
  return 0;
}
