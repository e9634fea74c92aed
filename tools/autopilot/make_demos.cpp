// ostrel-autopilot: records the nine demo replays by letting the autopilot play, then
// plays each back to check it reproduces, and writes data/demo<n>.rpy with its summary
// (data/demo<n>.json) into the game folder. Run by the build, so demos always match the game.
//   ostrel-autopilot GAME_DIR [--long-game FILE.rpy [--hard]]
// --long-game records one long Maniacs game (through the talks and bosses, up to the first
// lost life's prompt or about ten minutes) instead: CI plays it on other machines. With
// --hard it is a Hard game, as long as it lasts (about eighteen minutes, well into the third
// boss's fight): the page's frame-rate measurement plays it.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "autopilot.h"
#include "harness.h"
#include "session/session_state.h"
#include "session/world.h"
#include "shell/program_state.h"

namespace {

struct DemoPlan {
  int difficulty;
  long minFrames;     // at least this much play
  bool throughTalk;   // keep going through the pre-boss talk into the boss fight
};

// Demos 1-3 are what a new player can choose; 4-9 need the unlock (the title picks 7-9
// with run-through on odd seconds, so only those go through a talk).
constexpr DemoPlan kPlans[9] = {
    {kEasy, 3600, false},   {kNormal, 3600, false}, {kHard, 3600, false},
    {kManiacs, 4200, false}, {kHard, 4800, false},  {kNormal, 5400, false},
    {kManiacs, 0, true},     {kHard, 0, true},      {kNormal, 0, true},
};

constexpr long kBossFramesShown = 900;  // how much of the first boss the long demos show
constexpr long kMaxFrames = 20000;
constexpr long kLongGameFrames = 36000;
constexpr long kLongHardGameFrames = 200000;

bool WriteAtomically(const std::string& path, const void* data, size_t size) {
  const std::string tmp = path + ".tmp";
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (f == nullptr) return false;
  const bool ok = std::fwrite(data, 1, size, f) == size;
  if (std::fclose(f) != 0 || !ok) return false;
  return std::rename(tmp.c_str(), path.c_str()) == 0;
}

// Plays one game as long as it lasts (up to `maxFrames`) and writes it as a replay file.
int RecordLongGame(const std::string& path, int difficulty, long maxFrames) {
  std::vector<uint8_t> body;
  std::string score;
  {
    harness::Game game(0, difficulty);
    autopilot::Pilot pilot;
    while (game.FramesStepped() < maxFrames && !game.Ended() &&
           world.session.gameMode < kModePause) {
      game.Step(pilot.Next());
    }
    body = game.Recording();
    score.assign(world.score.score.digits, 12);
  }
  const char name[8] = {'A', 'U', 'T', 'O', 'P', 'L', 'A', 'Y'};
  const std::vector<uint8_t> file = harness::BuildReplayFile(name, score, difficulty, body);
  if (!WriteAtomically(path, file.data(), file.size())) {
    std::fprintf(stderr, "ostrel-autopilot: cannot write %s\n", path.c_str());
    return 1;
  }
  std::printf("%s: %zu frames of %s, score %s\n", path.c_str(), body.size(),
              difficulty == kHard ? "Hard" : "Maniacs", score.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool longGame = (argc == 4 || argc == 5) && std::strcmp(argv[2], "--long-game") == 0;
  const bool hard = argc == 5 && std::strcmp(argv[4], "--hard") == 0;
  if (argc != 2 && !(longGame && (argc == 4 || hard))) {
    std::fprintf(stderr, "usage: ostrel-autopilot GAME_DIR [--long-game FILE.rpy [--hard]]\n");
    return 2;
  }
  // A line as each demo is done, not all at the end: the build shows them as they come.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  // Absolute: the harness works in a folder of its own.
  const std::string gameDir = std::filesystem::absolute(argv[1]).string();
  const std::string longGamePath = longGame ? std::filesystem::absolute(argv[3]).string() : "";
  if (!harness::Boot(gameDir)) {
    std::fprintf(stderr, "ostrel-autopilot: %s is not a game folder\n", gameDir.c_str());
    return 1;
  }
  if (longGame) {
    return hard ? RecordLongGame(longGamePath, kHard, kLongHardGameFrames)
                : RecordLongGame(longGamePath, kManiacs, kLongGameFrames);
  }

  std::printf("recording 9 demos (a minute or two)\n");
  for (int n = 0; n < 9; ++n) {
    const DemoPlan& plan = kPlans[n];
    std::vector<uint8_t> body;
    std::string score;
    {
      harness::Game game(0, plan.difficulty);
      autopilot::Pilot pilot;
      bool talked = false;
      long bossFrames = 0;
      while (game.FramesStepped() < kMaxFrames && !game.Ended()) {
        const int mode = world.session.gameMode;
        // Never record past a lost game: the continue prompt ends every demo.
        if (mode >= kModePause) break;
        if (!plan.throughTalk && mode != kModePlay) break;
        if (!plan.throughTalk && game.FramesStepped() >= plan.minFrames) break;
        if (plan.throughTalk) {
          if (mode != kModePlay) talked = true;
          if (talked && mode == kModePlay && ++bossFrames > kBossFramesShown) break;
        }
        game.Step(pilot.Next());
      }
      body = game.Recording();
      score.assign(world.score.score.digits, 12);
    }
    const char name[8] = {'A', 'U', 'T', 'O', 'P', 'L', 'A', 'Y'};
    const std::vector<uint8_t> file = harness::BuildReplayFile(name, score, plan.difficulty, body);

    std::vector<uint8_t> marked = body;
    marked.push_back(255);  // playback must stop where the recording did
    const harness::Summary summary = harness::PlayReplay(plan.difficulty, marked, kMaxFrames * 2);
    if (!summary.endReached || summary.score != score) {
      std::fprintf(stderr, "ostrel-autopilot: demo %d does not play back (score %s, played %s)\n",
                   n + 1, score.c_str(), summary.score.c_str());
      return 1;
    }
    const std::string base = gameDir + "/data/demo" + std::to_string(n + 1);
    const std::string json = harness::ToJson(summary) + "\n";
    if (!WriteAtomically(base + ".rpy", file.data(), file.size()) ||
        !WriteAtomically(base + ".json", json.data(), json.size())) {
      std::fprintf(stderr, "ostrel-autopilot: cannot write %s\n", base.c_str());
      return 1;
    }
    std::printf("demo%d: %zu frames, misses %d, score %s\n", n + 1, body.size(), summary.misses,
                score.c_str());
  }
  return 0;
}
