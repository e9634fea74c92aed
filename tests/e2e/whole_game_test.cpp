// The whole program headless, from the title through every stage and boss to an ending,
// the staff roll, the name entry, the ranking file and a saved replay, on every
// difficulty. The autopilot plays; for the routes that need a game without a miss it gets
// test-only help (ForgetHit) that lives outside the game's code.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "autopilot.h"
#include "harness.h"
#include "persistence/score_file.h"
#include "player/player_state.h"
#include "session/session_state.h"
#include "session/world.h"
#include "shell/input.h"
#include "shell/program_state.h"

namespace {

struct Route {
  const char* name;
  int difficulty;
  bool unhittable;        // no miss: the extra boss follows the third on Normal or harder
  int expectedEnding;     // 0 none (Easy), 1..4 = A..D
  bool expectsExtraBoss;
};

constexpr Route kRoutes[] = {
    {"Easy", kEasy, true, 0, false},
    {"NormalWithMisses", kNormal, false, 1, false},
    {"NormalNoMiss", kNormal, true, 2, true},
    {"HardNoMiss", kHard, true, 3, true},
    {"ManiacsNoMiss", kManiacs, true, 4, true},
};

class WholeGame : public ::testing::TestWithParam<Route> {};

// Title menu inputs: Shot opens the select, then the difficulty's own presses.
std::vector<uint32_t> SelectDifficulty(int difficulty) {
  std::vector<uint32_t> taps = {kBtnShot};
  for (uint32_t tap : autopilot::DifficultyTaps(difficulty)) taps.push_back(tap);
  return taps;
}

TEST_P(WholeGame, PlaysFromTitleToTitle) {
  const Route& route = GetParam();
  if (!std::filesystem::exists(std::string(OSTREL_GAME_DIR) + "/graphic")) {
    GTEST_SKIP() << "no generated assets in the game folder";
  }
  ASSERT_TRUE(harness::Boot(OSTREL_GAME_DIR));
  std::filesystem::remove("score.tav");
  std::filesystem::remove_all("replay");
  std::filesystem::create_directory("replay");
  scores.maniacsUnlocked = route.difficulty == kManiacs ? 1 : 0;

  harness::Program prog;
  for (uint32_t tap : SelectDifficulty(route.difficulty)) {
    ASSERT_TRUE(prog.Step(tap));
    ASSERT_TRUE(prog.Step(0));
  }
  ASSERT_EQ(prog.SceneNumber(), kSceneGame);
  EXPECT_EQ(program.difficulty, route.difficulty);

  autopilot::Options options;
  options.lookAhead = false;  // plain steering keeps whole games fast; the help carries her
  autopilot::Pilot pilot(options);
  std::set<int> stageStates, gameModes;
  int ending = 0;
  bool misses = false;
  long frames = 0;
  constexpr long kLimit = 60L * 60 * 45;  // 45 minutes of frames
  while (prog.SceneNumber() == kSceneGame && frames < kLimit) {
    if (route.unhittable) autopilot::ForgetHit();
    // Without help the heroine may lose every life; keep the game going without continues.
    if (!route.unhittable && world.player.lives < 2 && world.player.missTimer == 0) {
      world.player.lives = 2;
    }
    ASSERT_TRUE(prog.Step(pilot.Next()));
    stageStates.insert(world.session.stageState);
    gameModes.insert(world.session.gameMode);
    if (world.session.endingIndex != 0) ending = world.session.endingIndex;
    misses = misses || world.player.missCount > 0;
    ++frames;
  }
  ASSERT_LT(frames, kLimit) << "the game did not end";
  EXPECT_EQ(prog.SceneNumber(), kSceneTitle);

  for (int state : {10, 15, 20, 25, 30, 35}) EXPECT_TRUE(stageStates.count(state)) << state;
  EXPECT_EQ(stageStates.count(45) == 1, route.expectsExtraBoss);
  EXPECT_EQ(ending, route.expectedEnding);
  if (route.expectedEnding != 0) {
    EXPECT_TRUE(gameModes.count(kModeEnding));
    EXPECT_TRUE(gameModes.count(kModeStaffRoll));
  }
  EXPECT_TRUE(gameModes.count(kModeTally));
  EXPECT_TRUE(gameModes.count(kModeNameEntry));
  if (route.unhittable) {
    EXPECT_FALSE(misses);
  }
  EXPECT_EQ(scores.maniacsUnlocked, route.expectsExtraBoss ? 1 : (route.difficulty == kManiacs ? 1 : 0));

  // The name entry wrote the ranking; the replay prompt saved slot 1.
  EXPECT_EQ(std::filesystem::file_size("score.tav"), 173u);
  ASSERT_TRUE(std::filesystem::exists("replay/replay1.rpy"));
  EXPECT_GT(std::filesystem::file_size("replay/replay1.rpy"), 10000u);
}

INSTANTIATE_TEST_SUITE_P(Routes, WholeGame, ::testing::ValuesIn(kRoutes),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
