// Shared set-up of the benchmarks: where the game folder is, one boot of the headless
// game, and the full-load world the play benchmarks time.
#pragma once

#include <string>
#include <vector>

namespace bench {

// The game folder: --game_dir=DIR, else $OSTREL_GAME_DIR, else this build's game folder.
const std::string& GameDir();
void SetGameDir(const std::string& dir);

// True when the folder holds what a benchmark needs.
bool HasData();
bool HasPictures();
bool HasSounds();

// Boots the headless game once (drawing off). False when the folder has no data/.
bool EnsureBooted();

// Starts a live Normal game, plays into stage 1 and then fills `world` to the worst case:
// every pool record, enemy, effect, shot and laser segment in use, the heroine holding
// Shot and Laser at full power. Returns false when the game would not start.
bool BuildFullLoad();

// What is live in `world` now.
struct Load {
  int poolInUse = 0;
  int enemiesActing = 0;
  int effects = 0;
  int shots = 0;
  int laserSegments = 0;
};
Load CountLoad();

// Runs the start-up in this process and prints one result line; for the start-up
// benchmark, which runs it in a fresh child process each time. Returns the exit code.
int RunStartupChild(const std::string& gameDir);

// Runs this program again, as a fresh process, with `args`, and reads the first line it
// prints. False when it could not run, printed nothing or failed.
bool RunSelf(const std::vector<std::string>& args, std::string* line);

// One present measurement (present_bench.cpp), in a fresh process: prints the CPU time of a
// present in microseconds. Returns the exit code.
int RunPresentChild(const std::string& gameDir, int scale, const std::string& way);

}  // namespace bench
