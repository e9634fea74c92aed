/*
 * Tests the player update, extend thresholds, miss and continue handling, boost and the parameter
 * file loader against fixed expected values. The fixture starts a headless platform, resets the
 * world, selects Normal difficulty and play mode 1, then loads player parameters and resets run
 * state. Tests either call UpdatePlayer directly or use Frame, which also runs the weapon, player
 * and bomb draws. They then inspect world.player, world.score, world.pool and world.effects.
 * Table-driven tests call SetUp again for each case so that no case sees state left by the one
 * before it.
 */
#include "player/player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "enemies/object_pool.h"
#include "persistence/replay.h"
#include "player/weapons.h"
#include "scoring/score.h"
#include "session/random.h"
#include "session/world.h"
#include "shell/input.h"
#include "shell/program_state.h"
#include "support/headless_env.h"

namespace {

// Builds the text from exactly kScoreDigits characters, so it never relies on a terminator; a
// Normal first threshold reads "000003000000".
std::string Str(const ScoreText& t) { return std::string(t.digits, kScoreDigits); }

class PlayerTest : public ::testing::Test {
 protected:
  // Table-driven tests call this again per case, which resets position, gauges, pools and score
  // before each measurement.
  void SetUp() override {
    StartHeadlessPlatform();
    world.Reset();
    program.difficulty = kNormal;
    program.playMode = 1;  // input comes from the played byte
    replay.playbackInputByte = 0;
    replay.replayInputByte = 0;
    input = InputState{};
    LoadPlayerParameters(world.player);
    ResetRunState();
  }
  // program is shared state, so the played-byte mode is switched off again once the test ends.
  void TearDown() override { program.playMode = 0; }

  // One play update and draw with the played byte `bits`.
  void Frame(int bits = 0) {
    replay.playbackInputByte = bits;
    UpdatePlayer();
    DrawWeapons();
    DrawPlayer();
    DrawBomb();
  }
};

// With Normal difficulty the thresholds are 3,000,000 for the first extend and 50,000,000 for the
// later one.
TEST_F(PlayerTest, GameStartValues) {
  const PlayerState& p = world.player;
  EXPECT_EQ(p.playerX, 320.0);
  EXPECT_EQ(p.playerY, 400.0);
  EXPECT_EQ(p.baseSpeed, 3.0);
  EXPECT_EQ(p.slowSpeed, 2.0);
  EXPECT_EQ(p.playerControl, 2);
  EXPECT_EQ(p.lives, 2);
  EXPECT_EQ(p.bombs, 2);
  EXPECT_EQ(p.initialStageState, 9);
  EXPECT_EQ(p.routeSwitch, 0);
  EXPECT_EQ(Str(world.score.score), "000000000000");
  EXPECT_EQ(Str(world.score.nextExtendScore), "000003000000");
  EXPECT_EQ(Str(world.score.laterExtendScore), "000050000000");
}

// LoadPlayerParameters also writes the score thresholds, so reloading after changing the
// difficulty is enough; the case with difficulty 3 expects the same values as kEasy.
TEST_F(PlayerTest, ExtendThresholdsByDifficulty) {
  struct Case {
    int difficulty;
    const char* first;
    const char* later;
  } cases[] = {
      {3, "000001000000", "000010000000"},
      {kEasy, "000001000000", "000010000000"},
      {kNormal, "000003000000", "000050000000"},
      {kHard, "000005000000", "000080000000"},
      {kManiacs, "000007000000", "000100000000"},
  };
  for (const Case& c : cases) {
    program.difficulty = c.difficulty;
    LoadPlayerParameters(world.player);
    EXPECT_EQ(Str(world.score.nextExtendScore), c.first) << c.difficulty;
    EXPECT_EQ(Str(world.score.laterExtendScore), c.later) << c.difficulty;
  }
}

// Expected steps: 4.5 free, divided by the square root of two when both axes are held, 3.0 with
// shot, 2.0 with shot while boosting, 2.0 with laser and 3.6 with laser while boosting.
TEST_F(PlayerTest, SpeedsAndDiagonal) {
  struct Case {
    const char* name;
    int bits;
    int boosting;
    double dx, dy;
  } cases[] = {
      {"free", kReplayRight, 0, 4.5, 0},
      {"diagonal", kReplayRight | kReplayDown, 0, 4.5 / std::sqrt(2.0), 4.5 / std::sqrt(2.0)},
      {"left and right cancel, up is still divided", kReplayLeft | kReplayRight | kReplayUp, 0, 0,
       -4.5 / std::sqrt(2.0)},
      {"shooting", kReplayLeft | kReplayShot, 0, -3.0, 0},
      {"shooting while boosting", kReplayLeft | kReplayShot, 1, -2.0, 0},
      {"laser", kReplayUp | kReplayLaser | kReplayShot, 0, 0, -2.0},
      {"laser while boosting", kReplayUp | kReplayLaser, 1, 0, -3.6},
  };
  for (const Case& c : cases) {
    SetUp();
    // The boosting flag is paired with a nonzero gauge; non-boosting cases get an empty gauge.
    world.player.boosting = c.boosting;
    world.player.boostGauge = c.boosting ? 1500 : 0;
    replay.playbackInputByte = c.bits;
    UpdatePlayer();
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(world.player.dx, c.dx);
    EXPECT_DOUBLE_EQ(world.player.dy, c.dy);
  }
  // Pins the diagonal step near 3.18 so the case table can be read at a glance.
  EXPECT_NEAR(4.5 / std::sqrt(2.0), 3.18, 0.005);
}

// With a left step of 4.5, 134.5 reaches 130.0 but 133.0 would reach 128.5 and is refused, so the
// left edge lies between those two values.
TEST_F(PlayerTest, StepsOutsideTheFieldAreDropped) {
  PlayerState& p = world.player;
  p.playerX = 129.0;  // placed outside: stays, she cannot move further out
  replay.playbackInputByte = kReplayLeft;
  UpdatePlayer();
  EXPECT_EQ(p.playerX, 129.0);
  p.playerX = 133.0;  // 128.5 would be outside: the step is dropped, not clamped
  UpdatePlayer();
  EXPECT_EQ(p.playerX, 133.0);
  p.playerX = 134.5;
  UpdatePlayer();
  EXPECT_EQ(p.playerX, 130.0);
  // A down step from 447.0 would land at 451.5; the position is left unchanged.
  p.playerY = 447.0;
  replay.playbackInputByte = kReplayDown;
  UpdatePlayer();
  EXPECT_EQ(p.playerY, 447.0);
}

// In play mode 0 the buttons are read and only actions that take effect are written to the replay
// byte. Bomb with no bombs is not recorded, and Boost with a full gauge starts a boost and counts
// it.
TEST_F(PlayerTest, LivePlayRecordsAcceptedActions) {
  program.playMode = 0;
  PlayerState& p = world.player;
  p.bombs = 0;  // a Bomb press that starts nothing is not recorded
  p.boostGauge = kBoostGaugeFull;
  input.buttons[0] = kBtnUp | kBtnLeft | kBtnShot | kBtnBomb | kBtnBoost;
  UpdatePlayer();
  EXPECT_EQ(replay.replayInputByte, kReplayUp | kReplayLeft | kReplayShot | kReplayBoost);
  EXPECT_EQ(p.boosting, 1);
  EXPECT_EQ(p.boostsUsed, 1);

  replay.replayInputByte = 0;
  p.bombs = 1;
  // Copying the current buttons makes Bomb a held button rather than a new press, so it is not
  // recorded.
  input.previousButtons[0] = input.buttons[0];
  input.buttons[0] = kBtnLaser | kBtnShot | kBtnBomb;  // Bomb still held: not newly pressed
  UpdatePlayer();
  // Shot is held together with Laser here, yet only the Laser bit is recorded.
  EXPECT_EQ(replay.replayInputByte, kReplayLaser);
  // Clearing the previous buttons turns Bomb into a fresh press, so it spends the last bomb,
  // activates the bomb and drops control to 1.
  input.previousButtons[0] = 0;
  replay.replayInputByte = 0;
  UpdatePlayer();
  EXPECT_EQ(replay.replayInputByte, kReplayLaser | kReplayBomb);
  EXPECT_EQ(p.bombs, 0);
  EXPECT_EQ(p.bombActive, 1);
  EXPECT_EQ(p.playerControl, 1);
}

// Emptying the shot pool before each frame means an active first slot can only come from a volley
// fired in that frame; nine frames give three volleys.
TEST_F(PlayerTest, HeldShotFiresEveryThirdFrame) {
  int volleys = 0;
  for (int frame = 0; frame < 9; ++frame) {
    for (PlayerShot& s : world.player.playerShotPool) s.active = 0;
    Frame(kReplayShot);
    if (world.player.playerShotPool[0].active) ++volleys;
  }
  EXPECT_EQ(volleys, 3);
}

// An extend needs the score to be strictly above the threshold, and no more than two are ever
// awarded. Each extend adds one life to the starting two.
TEST_F(PlayerTest, ExtendThresholdAndLimit) {
  struct Case {
    const char* score;
    int extends;
  } cases[] = {
      {"000003000000", 0},  // equal is not greater
      {"000003000001", 1},
      {"000050000000", 1},  // the second threshold is 50,000,000 on Normal
      {"000050000001", 2},
      {"999999999999", 2},  // never a third
  };
  for (const Case& c : cases) {
    SetUp();
    std::memcpy(world.score.score.digits, c.score, kScoreDigits);
    // Several updates give both extends a chance to be awarded before the count is checked.
    for (int i = 0; i < 5; ++i) UpdatePlayer();
    EXPECT_EQ(world.player.extendCount, c.extends) << c.score;
    EXPECT_EQ(world.player.lives, 2 + c.extends) << c.score;
  }
}

// Setting dyingFlag starts a miss at timer 0. That first frame counts the miss, removes control
// and a bomb, moves the player below the field to 600 and drops one power item of type 51 at speed
// 0.4.
TEST_F(PlayerTest, MissSequence) {
  PlayerState& p = world.player;
  p.powerLevel = 3;
  p.bombs = 1;
  p.dyingFlag = 1;
  Frame();  // miss timer 0
  EXPECT_EQ(p.missCount, 1);
  EXPECT_EQ(p.playerControl, 0);
  EXPECT_EQ(p.bombs, 0);
  EXPECT_EQ(p.playerY, 600.0);
  int drops = 0;
  for (const PoolObject& o : world.pool.objects) {
    if (o.active && o.kind == kPoolPowerItem && o.type == 51 && o.speed == 0.4) ++drops;
  }
  EXPECT_EQ(drops, 1);
  // By timer 92 a life is gone, bombs are back to two and one point has been scored.
  for (int t = 1; t <= 92; ++t) Frame();
  EXPECT_EQ(p.lives, 1);
  EXPECT_EQ(p.bombs, 2);
  EXPECT_EQ(Str(world.score.score), "000000000001");
  // During timers 93 to 192 the player climbs back to 402 with partial control; by 491 full
  // control returns and the miss state is cleared.
  for (int t = 93; t <= 192; ++t) Frame();
  EXPECT_EQ(p.playerY, 402.0);
  EXPECT_EQ(p.playerControl, 1);
  for (int t = 193; t <= 491; ++t) Frame();
  EXPECT_EQ(p.playerControl, 2);
  EXPECT_EQ(p.dyingFlag, 0);
  EXPECT_EQ(p.missTimer, 0);
}

// On the last life the drop is a full-power item, and no extend is given even with the score above
// the 3,000,000 threshold; the game mode becomes 200.
TEST_F(PlayerTest, LastLifeMissDropsFullPowerAndEndsTheGame) {
  PlayerState& p = world.player;
  p.lives = 1;
  p.dyingFlag = 1;
  std::memcpy(world.score.score.digits, "000009000000", kScoreDigits);  // above the threshold
  Frame();
  bool fullPower = false;
  for (const PoolObject& o : world.pool.objects) fullPower |= o.active && o.kind == kPoolFullPowerItem;
  EXPECT_TRUE(fullPower);
  for (int t = 1; t <= 92; ++t) Frame();
  EXPECT_EQ(p.lives, 0);
  EXPECT_EQ(p.extendCount, 0);  // no extend while the last life is lost
  EXPECT_EQ(world.session.gameMode, 200);
}

// ContinueRestore refills lives and bombs, clears power, score and chain, and keeps the miss
// count. It restores the Normal first threshold and places the player at 600 with missTimer 93, so
// the next frame is the climb-in phase and no life is lost.
TEST_F(PlayerTest, ContinueRestoreReentersFromBelow) {
  PlayerState& p = world.player;
  p.lives = 0;
  p.powerLevel = 4;
  p.missCount = 3;
  std::memcpy(world.score.score.digits, "000060000000", kScoreDigits);
  std::memcpy(world.score.nextExtendScore.digits, "000050000000", kScoreDigits);
  world.score.pickupChain = 30;
  ContinueRestore();
  EXPECT_EQ(p.lives, 2);
  EXPECT_EQ(p.bombs, 2);
  EXPECT_EQ(p.powerLevel, 0);
  EXPECT_EQ(p.missCount, 3);
  EXPECT_EQ(world.score.pickupChain, 0);
  EXPECT_EQ(Str(world.score.score), "000000000000");
  EXPECT_EQ(Str(world.score.nextExtendScore), "000003000000");
  EXPECT_EQ(p.playerY, 600.0);
  EXPECT_EQ(p.missTimer, 93);
  Frame();
  EXPECT_EQ(p.lives, 2);  // no life is lost on the way in
  EXPECT_EQ(p.playerY, 598.0);
}

// Each boosting frame drains 5: the full gauge drops to 1995 after one frame and reaches 0 after
// 400. When the boost ends the pickup chain resets.
TEST_F(PlayerTest, BoostDrainsAndEndsTheChain) {
  PlayerState& p = world.player;
  p.boostGauge = kBoostGaugeFull;
  Frame(kReplayBoost);
  EXPECT_EQ(p.boosting, 1);
  EXPECT_EQ(p.boostGauge, 1995);
  world.score.pickupChain = 12;
  for (int i = 0; i < 399; ++i) Frame();
  EXPECT_EQ(p.boostGauge, 0);
  EXPECT_EQ(p.boosting, 0);
  EXPECT_EQ(world.score.pickupChain, 0);
}

// The tallies stay until the twentieth update, then become popups 40 left of the player at x 460
// and y 440. The plain tally shows as "*4" and the doubled one as "*2*2".
TEST_F(PlayerTest, PickupTalliesShowAfterTwentyFrames) {
  PlayerState& p = world.player;
  p.plainPickupTally = 4;
  p.doubledPickupTally = 2;
  p.playerX = 500;
  for (int i = 0; i < 19; ++i) UpdatePlayer();
  EXPECT_EQ(p.plainPickupTally, 4);
  UpdatePlayer();
  EXPECT_EQ(p.plainPickupTally, 0);
  EXPECT_EQ(p.doubledPickupTally, 0);
  std::string texts;
  for (const Effect& e : world.effects.effects) {
    if (e.active && e.kind == kEffectTallyPopup) {
      texts += std::string(e.text) + " ";
      EXPECT_EQ(e.x, 460.0);
      EXPECT_EQ(e.y, 440.0);
    }
  }
  EXPECT_EQ(texts, "*4 *2*2 ");
}

// data/player.txt: the numbers in it are read past; the game plays with fixed values.
class PlayerFileTest : public PlayerTest {};

// Whatever the file holds, or when it is absent, the same fixed values come out, and so does the
// label width table.
TEST_F(PlayerFileTest, AnyFileGivesTheFixedValues) {
  const std::string shipped =
      "PLAYER_X  320\r\nPLAYER_Y  400\r\nPLAYER_SPEED 3.0\r\nSLOW_SPEED2.0\r\n"
      "RESERVED   0\r\nSTAGE_STATE9\r\nROUTE      0\r\nEND           \r\n";
  struct Case {
    const char* name;
    std::string bytes;
    bool present;
  } cases[] = {
      {"shipped", shipped, true},
      {"other numbers", "PLAYER_X  100\nPLAYER_Y  100\nPLAYER_SPEED 9\nSLOW_SPEED9\n", true},
      {"truncated", shipped.substr(0, 23), true},
      {"empty", "", true},
      {"garbage", std::string(500, '\xff'), true},
      {"missing", "", false},
  };
  for (const Case& c : cases) {
    // Each case gets its own TempWorkDir, and data is created relative to it, so no earlier case's
    // file remains.
    TempWorkDir dir;
    std::filesystem::create_directory("data");
    if (c.present) WriteBytes("data/player.txt", c.bytes);
    world.Reset();
    LoadPlayerParameters(world.player);
    const PlayerState& p = world.player;
    SCOPED_TRACE(c.name);
    EXPECT_EQ(p.playerX, 320.0);
    EXPECT_EQ(p.playerY, 400.0);
    EXPECT_EQ(p.baseSpeed, 3.0);
    EXPECT_EQ(p.slowSpeed, 2.0);
    EXPECT_EQ(p.initialStageState, 9);
    EXPECT_EQ(p.routeSwitch, 0);
    EXPECT_EQ(p.labelWidths[2], 13);
  }
}

TEST_F(PlayerFileTest, ValueTextOfTheLastLineAndLongLines) {
  TempWorkDir dir;
  std::filesystem::create_directory("data");
  // Line 7 carries a 70-byte value: its last 6 bytes and the line feed are read as the
  // next line's label, and what follows as its value.
  std::string file = "AAAAAAAAAA1\nBBBBBBBBBB2\nCCCCCCCCCCCCC3\nDDDDDDDDDD4\nEEEEEEEEEEE5\n"
                     "FFFFFFFFFFF6\nGGGGGGGGGGG" +
                     std::string(70, 'x') + "\nHHHHHHHtail\r\n";
  WriteBytes("data/player.txt", file);
  LoadPlayerParameters(world.player);
  // The value of the final line keeps its carriage return; the code after its five characters is
  // 10, the line feed.
  EXPECT_EQ(std::string(world.player.valueText), "tail\r");
  EXPECT_EQ(world.player.valueCodes[0], 't');
  EXPECT_EQ(world.player.valueCodes[5], 10.0);
}

}  // namespace
