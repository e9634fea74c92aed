// ostrel-replay: plays a replay or demo file headless and prints one line of JSON with the
// game's outcome, so a replay can be verified without watching it.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "harness.h"
#include "platform/platform.h"
#include "shell/locations.h"
#include "shell/program_state.h"

namespace {

// --help prints to standard output and succeeds; a wrong command line goes to standard error.
int Usage(std::FILE* to = stderr, int status = 2) {
  std::fprintf(to,
               "usage: ostrel-replay [--game-dir DIR] [--max-frames N] [--lang en|ja] FILE.rpy\n"
               "Plays the replay headless and prints a JSON summary of the game at its end.\n"
               "Exit status 3 when the game does not play back as it was recorded.\n"
               "DIR is the game folder (default: the folder this program is in, or the\n"
               "installed game's data folder, %s beside it). --lang plays the story in\n"
               "that language (default ja), as a game played in it was.\n",
               kInstalledDataDir);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  std::string gameDir;
  std::string file;
  long maxFrames = 60L * 60 * 60 * 3;  // three hours of frames
  bool english = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) return Usage(stdout, 0);
    if (std::strcmp(argv[i], "--game-dir") == 0 && i + 1 < argc) {
      gameDir = argv[++i];
    } else if (std::strcmp(argv[i], "--max-frames") == 0 && i + 1 < argc) {
      maxFrames = std::strtol(argv[++i], nullptr, 10);
    } else if (std::strcmp(argv[i], "--lang") == 0 && i + 1 < argc) {
      const std::string lang = argv[++i];
      if (lang != "en" && lang != "ja") return Usage();
      english = lang == "en";
    } else if (argv[i][0] == '-' || !file.empty()) {
      return Usage();
    } else {
      file = argv[i];
    }
  }
  if (file.empty()) return Usage();
  if (gameDir.empty()) {
    // Found as the game finds it: beside this program, or in the installed data folder.
    LocationInputs where;
    where.programDir = ProgramFolder(argv[0]);
    const Locations found = ResolveLocations(where);
    gameDir = found.error.empty() ? found.dataRoot : where.programDir;
  }

  std::vector<uint8_t> bytes;
  const std::string unreadable = harness::ReadReplayInput(file, &bytes);
  if (!unreadable.empty()) {
    std::fprintf(stderr, "ostrel-replay: cannot read %s: %s\n", file.c_str(), unreadable.c_str());
    return 1;
  }
  int difficulty = 5;
  std::vector<uint8_t> body;
  const std::string error = harness::ParseReplayFile(bytes, &difficulty, &body);
  if (!error.empty()) {
    std::fprintf(stderr, "ostrel-replay: %s: %s\n", file.c_str(), error.c_str());
    return 1;
  }
  if (!harness::Boot(gameDir)) {
    std::fprintf(stderr, "ostrel-replay: %s is not a game folder (no data/)\n", gameDir.c_str());
    return 1;
  }
  if (!harness::PicturesLoaded()) {
    std::fprintf(stderr, "ostrel-replay: %s has no pictures in graphic/ (the game measures some "
                 "of them, so the replay would not play as recorded)\n", gameDir.c_str());
    return 1;
  }
  // The talks' lines (and so the game's state) are the language's own.
  program.english = english ? 1 : 0;
  SetStoryFontLatin(english);
  const harness::Summary summary = harness::PlayReplay(difficulty, body, maxFrames);
  std::printf("%s\n", harness::ToJson(summary).c_str());
  // Played to its end marker with the score it was saved with, or it went another way: the
  // build that saved it computed something differently.
  const std::string recorded = harness::RecordedScore(bytes);
  const bool cutShort = !summary.endReached && summary.frames < maxFrames;
  if ((!recorded.empty() && summary.score != recorded) || cutShort) {
    std::fprintf(stderr,
                 "ostrel-replay: %s did not play back as recorded (score %s, saved with %s); "
                 "replays saved by an earlier build of the game may not play back\n",
                 file.c_str(), summary.score.c_str(), recorded.empty() ? "none" : recorded.c_str());
    return 3;
  }
  return 0;
}
