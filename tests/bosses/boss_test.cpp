/*
 * Tests for the third boss and the extra boss. They work on the shared globals `world`, `program`
 * and `scores`, calling the pattern, update and draw functions directly and checking counts,
 * positions and stage states. The fixture resets the world and places the heroine at (320, 400)
 * before each test. Most table-driven tests call `world.Reset()` again for each case, because
 * SetUp runs once per test and not once per case. `BossBarrierTest` plays frames from a replayed
 * input byte, so the barrier can be checked against shots and bombs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "bosses/boss_framework.h"
#include "bosses/boss_patterns.h"
#include "enemies/enemy_table.h"
#include "enemies/object_pool.h"
#include "persistence/replay.h"
#include "persistence/score_file.h"
#include "player/player.h"
#include "player/weapons.h"
#include "session/world.h"
#include "shell/program_state.h"
#include "support/headless_env.h"

namespace {

// Returns a reference into the global enemy table, so any write through it changes the live fight.
Enemy& Slot(int slot) { return world.enemies.records[slot]; }
Enemy& Body() { return world.enemies.records[kBossBody]; }

// Counts pool objects that have `active` of at least 1 and the given type. The pattern tests never
// call `UpdateObjectPool`, so the count is every object fired so far.
int CountPool(int type) {
  int n = 0;
  for (const PoolObject& o : world.pool.objects) {
    if (o.active >= 1 && o.type == type) ++n;
  }
  return n;
}

class BossTest : public ::testing::Test {
 protected:
  // Stage state 35 is the third boss's stage state; the update loops below run only while it
  // holds.
  void SetUp() override {
    StartHeadlessPlatform();
    world.Reset();
    program.difficulty = kNormal;
    program.playMode = 0;
    scores.maniacsUnlocked = 0;
    world.player.playerX = 320;
    world.player.playerY = 400;
    world.session.stageState = 35;
  }
  // Difficulty, play mode and the Maniacs flag live in `program` and `scores`, outside `world`, so
  // they are set back by hand for the next test.
  void TearDown() override {
    program.difficulty = kNormal;
    program.playMode = 0;
    scores.maniacsUnlocked = 0;
  }

  // The position is written after the set-up, so the patterns start from the test's coordinates.
  void ThirdBossAt(double x, double y) {
    SetUpThirdBoss();
    Body().x = x;
    Body().y = y;
  }

  // One frame of the draws the poses and part openings depend on.
  void DrawFrame() {
    DrawBoss();
    DrawEnemies();
  }
};

// PatternT2_1 is called until it returns 1, at most 2000 times, and then the volleys and beams it
// left in the pool are counted.
TEST_F(BossTest, VolleysGrowAndBeamsFollowTheDifficulty) {
  struct Case {
    int difficulty;
    int beams;
  } cases[] = {{kHard, 5}, {kManiacs, 11}};
  for (const Case& c : cases) {
    // The player is placed again after the reset, because the patterns aim at the heroine.
    world.Reset();
    world.player.playerX = 320;
    world.player.playerY = 400;
    program.difficulty = c.difficulty;
    ThirdBossAt(320, 100);
    int calls = 0;
    // The cap ends the loop if the pattern never reports 1, so the test fails on the call count
    // instead of hanging.
    while (calls < 2000) {
      ++calls;
      if (PatternT2_1() == 1) break;
    }
    SCOPED_TRACE(c.difficulty);
    // Six volleys 100 frames apart; done on the frame after the sixth.
    EXPECT_EQ(calls, 502);
    EXPECT_EQ(Body().fireTimer2, 6);
    // Pairs of fans of m and m + 1 bullets, m = 2 .. 7.
    EXPECT_EQ(CountPool(16), 10 + 21 + 36 + 55 + 78 + 105);
    EXPECT_EQ(CountPool(kBeamType), c.beams);
  }
}

// Normal expects 9 × 33 = 297 cut bullets and Hard expects 9 × 51 = 459.
TEST_F(BossTest, SwordCutsEndAfterTheSixthCut) {
  struct Case {
    int difficulty;
    int cutBullets;  // fans of 9, n = k + 3 (k + 6 on Hard) for k = 0 .. 5
  } cases[] = {{kNormal, 9 * (3 + 4 + 5 + 6 + 7 + 8)}, {kHard, 9 * (6 + 7 + 8 + 9 + 10 + 11)}};
  for (const Case& c : cases) {
    world.Reset();
    world.player.playerX = 320;
    world.player.playerY = 400;
    program.difficulty = c.difficulty;
    ThirdBossAt(320, 100);
    int cuts = 0;
    int done = 0;
    for (int frame = 0; frame < 2000 && done == 0; ++frame) {
      done = PatternT3_1();
      // A frame on which the sword stands at pose 4 counts as one cut. DrawFrame must follow
      // because the draws advance the poses.
      if (world.boss.swordPose == 4) ++cuts;
      DrawFrame();
    }
    SCOPED_TRACE(c.difficulty);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(cuts, 6);
    EXPECT_EQ(CountPool(15), c.cutBullets);
  }
}

// Step 9 of phase 1 sets the start direction to 10 × bombs / x. For example, 2 bombs at x 200 give
// 0.1, 0 bombs give 0, and 3 bombs at x 150 give 0.2.
TEST_F(BossTest, FirstSpiralStartsFromBombsOverX) {
  struct Case {
    int bombs;
    double x;
  } cases[] = {{2, 200}, {0, 300}, {3, 150}};
  for (const Case& c : cases) {
    world.Reset();
    SetUpExtraBoss();
    world.player.bombs = c.bombs;
    world.player.playerX = c.x;
    world.player.playerY = 400;
    world.boss.phaseStep[kStepPhase1] = 9;
    ExtraBossPhase1();
    const double expected = 10.0 * c.bombs / c.x;
    EXPECT_DOUBLE_EQ(Body().aim, expected);
    ExtraBossPhase1();  // the spiral's first pair: fans of 9 at d1 and d1 + 0.5
    double sum = 0;
    for (int i = kPoolMainFirst; i < kPoolMainFirst + 9; ++i) sum += world.pool.objects[i].angle;
    // The directions are compared modulo one turn; adding 10 keeps the fmod argument positive. The
    // mean of the first fan's nine angles equals the start direction, so the fan is centred on it.
    EXPECT_NEAR(std::fmod(sum / 9 + 10, 1.0), std::fmod(expected + 10, 1.0), 1e-9);
  }
}

// Forty-eight calls fire no type-19 object and the forty-ninth call fires exactly one.
TEST_F(BossTest, PodPatternBodyIsSilentForItsFirstCycle) {
  SetUpExtraBoss();
  Body().x = 320;
  Body().y = 100;
  for (int frame = 0; frame < 48; ++frame) PatternX1_9();
  EXPECT_EQ(CountPool(19), 0);
  PatternX1_9();
  EXPECT_EQ(CountPool(19), 1);
}

// Damage to a whole wing reaches every part from the body to the right pod: 5000 taken from the
// left wing leaves each part at 195000.
TEST_F(BossTest, WholeWingsShareTheBodysHitPoints) {
  ThirdBossAt(320, 100);
  Slot(kLeftWing).hp -= 5000;
  UpdateThirdBoss();
  for (int slot = kBossBody; slot <= kRightPod; ++slot) EXPECT_EQ(Slot(slot).hp, 195000) << slot;

  // Broken wings count for nothing.
  Slot(kLeftWing).state = 2;
  // Wings in state 2 are left out, so the 5000 taken from the right wing does not reach the body.
  Slot(kRightWing).state = 2;
  Slot(kRightWing).hp -= 5000;
  UpdateThirdBoss();
  EXPECT_EQ(Body().hp, 195000);
}

// The extra route follows Normal or above with no misses, or a set route switch even on Easy with
// 3 misses. It leads to stage state 44. Otherwise the stage goes to 36 with game mode 36.
TEST_F(BossTest, RouteAfterTheThirdBoss) {
  struct Case {
    int difficulty, misses, routeSwitch;
    bool extra;
  } cases[] = {
      {kEasy, 0, 0, false},  {kNormal, 0, 0, true}, {kNormal, 1, 0, false},
      {kHard, 2, 0, false},  {kManiacs, 0, 0, true}, {kEasy, 3, 1, true},
  };
  for (const Case& c : cases) {
    world.Reset();
    world.player.playerX = 320;
    world.player.playerY = 400;
    world.session.stageState = 35;
    program.difficulty = c.difficulty;
    world.player.missCount = c.misses;
    world.player.routeSwitch = c.routeSwitch;
    ThirdBossAt(320, 100);
    Body().hp = 0;
    // The body is already at 0 hit points; the defeat sequence runs until it leaves stage state
    // 35, for at most 1000 frames.
    for (int frame = 0; frame < 1000 && world.session.stageState == 35; ++frame) UpdateThirdBoss();
    // The case is packed into one number; for example, Easy with 3 misses and switch 1 gives
    // difficulty × 100 + 31.
    SCOPED_TRACE(c.difficulty * 100 + c.misses * 10 + c.routeSwitch);
    EXPECT_EQ(ExtraRouteChosen(), c.extra);
    EXPECT_EQ(world.session.stageState, c.extra ? 44 : 36);
    EXPECT_EQ(world.session.gameMode, c.extra ? 0 : 36);
    EXPECT_EQ(Body().state, 0);
    // The body's score counts once, however long the sequence runs.
    EXPECT_EQ(std::string(world.score.score.digits), "000001000000");
  }
}

// Beaten during a move on the normal route, she finishes that move, then still flies to
// (150, 50) before she leaves.
TEST_F(BossTest, MoveUnderWayAtTheDefeatEndsBeforeTheFlightAway) {
  // Speeds 2 and 6 start a move to (500, 300). Passing x 490 shows the move was finished, and
  // coming within 4 pixels shows she still reached (150, 50).
  struct Case {
    double moveSpeed;  // 0: no move under way
  } cases[] = {{0}, {2}, {6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moveSpeed);
    world.Reset();
    program.difficulty = kEasy;
    world.session.stageState = 35;
    ThirdBossAt(320, 300);
    if (c.moveSpeed > 0) MoveEnemyTo(kBossBody, 500, 300, c.moveSpeed);  // one step made
    Body().hp = 0;
    double nearest = 1e9;
    // With no move under way there is no move end to reach, so the flag starts true.
    bool reachedTheMoveEnd = c.moveSpeed == 0;
    for (int frame = 0; frame < 2000 && world.session.stageState == 35; ++frame) {
      UpdateThirdBoss();
      nearest = std::min(nearest, std::hypot(Body().x - 150, Body().y - 50));
      if (Body().x > 490) reachedTheMoveEnd = true;
    }
    EXPECT_EQ(world.session.stageState, 36);
    EXPECT_TRUE(reachedTheMoveEnd);
    EXPECT_LT(nearest, 4.0);
  }
}

// A set-up starts every boss variable afresh but the barrier's: raised by the third boss on
// Maniacs, or by a miss, it holds into the next fight.
TEST_F(BossTest, SetUpsResetAllButTheBarrier) {
  // Both set-ups are checked against the same dirty state. The defeat, phase and laugh values must
  // return to 0 while bossPresent and the barrier stay at 1.
  for (bool extra : {false, true}) {
    SCOPED_TRACE(extra ? "extra boss" : "third boss");
    world.Reset();
    BossState& b = world.boss;
    b.defeatState = 11;
    b.defeatTimer = 300;
    b.phaseStep[2] = 7;
    b.laughState = 3;
    b.bossPresent = 1;
    b.bossBarrier = 1;
    if (extra) {
      SetUpExtraBoss();
    } else {
      SetUpThirdBoss();
    }
    EXPECT_EQ(b.defeatState, 0);
    EXPECT_EQ(b.defeatTimer, 0);
    EXPECT_EQ(b.phaseStep[2], 0);
    EXPECT_EQ(b.laughState, 0);
    EXPECT_EQ(b.bossPresent, 1);
    EXPECT_EQ(b.bossBarrier, 1);
  }
}

// Any continue gives ending 0. Otherwise the third boss gives 0 on Easy, 1 on Normal and Hard, and
// 4 on Maniacs; the extra boss gives 2, 3 and 4 for Normal, Hard and Maniacs.
TEST_F(BossTest, EndingIndexByDifficultyAndContinues) {
  struct Case {
    bool extraBoss;
    int difficulty, continues, ending;
  } cases[] = {
      {false, kEasy, 0, 0},    {false, kNormal, 0, 1}, {false, kHard, 0, 1},
      {false, kManiacs, 0, 4}, {false, kNormal, 1, 0}, {false, kManiacs, 2, 0},
      {true, kNormal, 0, 2},   {true, kHard, 0, 3},    {true, kManiacs, 0, 4},
      {true, kHard, 1, 0},
  };
  for (const Case& c : cases) {
    world.Reset();
    program.difficulty = c.difficulty;
    world.session.continuesUsed = c.continues;
    if (c.extraBoss) {
      SetUpExtraBoss();
      Body().hp = 0;
      UpdateExtraBoss();
    } else {
      SetUpThirdBoss();
      Body().hp = 0;
      UpdateThirdBoss();
    }
    EXPECT_EQ(world.session.endingIndex, c.ending)
        << c.extraBoss << " " << c.difficulty << " " << c.continues;
  }
}

// Only play mode 0 with no continues sets `maniacsUnlocked`; play modes 1 and 2 and a used
// continue leave it at 0.
TEST_F(BossTest, ManiacsOpensOnlyInLivePlayWithoutContinues) {
  struct Case {
    int playMode, continues, unlocked;
  } cases[] = {{0, 0, 1}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}};
  for (const Case& c : cases) {
    world.Reset();
    scores.maniacsUnlocked = 0;
    program.playMode = c.playMode;
    world.session.continuesUsed = c.continues;
    SetUpExtraBoss();
    world.boss.bossPresent = 1;
    Body().hp = 0;
    UpdateExtraBoss();
    EXPECT_EQ(scores.maniacsUnlocked, c.unlocked) << c.playMode << " " << c.continues;
    EXPECT_EQ(world.boss.bossPresent, 0);
    // The defeat is taken once: the body fades (state 5 onwards) and the score is not added again.
    UpdateExtraBoss();
    // 5,000,000 after two updates shows the defeat score was added on the first update only.
    EXPECT_EQ(std::string(world.score.score.digits), "000005000000");
  }
}

// A move shorter than two steps reports its end at once, without moving.
TEST_F(BossTest, ShortMoveHomeEndsAtOnce) {
  struct Case {
    double distance;
    bool atOnce;
  } cases[] = {{1, true}, {3, true}, {5, false}};
  for (const Case& c : cases) {
    world.Reset();
    ThirdBossAt(320, 100 + c.distance);
    world.boss.phaseStep[kStepPhase1] = 6;
    ThirdBossPhase1();
    EXPECT_EQ(world.boss.phaseStep[kStepPhase1], c.atOnce ? 7 : 6) << c.distance;
    EXPECT_EQ(Body().y == 100 + c.distance, c.atOnce) << c.distance;
  }
}

// Both fights from set-up to their last stage state, the body worn down steadily: every
// phase and its patterns run with the draws that open and close the parts.
TEST_F(BossTest, FightsRunThroughEveryPhaseToTheEnd) {
  // On Maniacs the third boss takes the extra route, so the same run can go on into the extra
  // fight.
  program.difficulty = kManiacs;
  world.player.playerControl = 0;
  SetUpThirdBoss();
  int frames = 0;
  // One frame: a talk (game mode 33) is closed at once, and damage is dealt only while the body is
  // hittable. Then the update that matches the stage state runs, followed by the pool and every
  // draw that opens and closes parts.
  auto frame = [&](int damage) {
    if (world.session.gameMode == 33) world.session.gameMode = 0;  // the talk ends at once
    Body().hp -= Body().hittable > 0 ? damage : 0;
    if (world.session.stageState == 35) UpdateThirdBoss();
    if (world.session.stageState == 45) UpdateExtraBoss();
    UpdateObjectPool();
    DrawBoss();
    DrawEnemies();
    DrawBossBarrier();
    DrawEnemyBullets();
    ++frames;
  };
  while (frames < 20000 && world.session.stageState == 35) frame(40);
  EXPECT_EQ(world.session.stageState, 44);
  // Each phase's step must pass 1, which shows every phase's script started.
  for (int step : world.boss.phaseStep) EXPECT_GT(step, 1);
  EXPECT_EQ(world.session.endingIndex, 4);

  world.session.stageState = 45;
  SetUpExtraBoss();
  frames = 0;
  // The step is masked with 127 so any value stays inside the 128 flags.
  bool visited[128] = {};
  while (frames < 40000 && world.session.stageState == 45) {
    frame(12);
    visited[world.boss.phaseStep[kStepPhase1] & 127] = true;
  }
  EXPECT_EQ(world.session.stageState, 46);
  EXPECT_EQ(world.session.gameMode, 46);
  // Every step of the first phase's script, the last one included.
  for (int step : {1, 9, 20, 33, 50, 60, 70, 80, 90, 100}) EXPECT_TRUE(visited[step]) << step;
  EXPECT_EQ(world.boss.phaseStep[kStepPhase2], 30);
  EXPECT_EQ(world.background.backgroundSwitch, 1);
  EXPECT_EQ(scores.maniacsUnlocked, 1);
}

// Play mode 1 makes the player read `replay.playbackInputByte`. Bit 0x10 is used here for shots
// and 0x20 for the bomb. The body stands at (320, 200), hittable, straight above the heroine at
// (320, 300).
class BossBarrierTest : public BossTest {
 protected:
  void SetUp() override {
    BossTest::SetUp();
    program.playMode = 1;
    replay.playbackInputByte = 0;
    LoadPlayerParameters(world.player);
    ResetRunState();
    SetUpExtraBoss();
    Body().x = 320;
    Body().y = 200;
    Body().hittable = 10;
    world.boss.bossPresent = 1;
    world.player.playerX = 320;
    world.player.playerY = 300;
    world.player.playerControl = 2;
  }

  // The order is player update, collision and then the draws, because the weapon, barrier and bomb
  // draws are called on every frame here.
  void Frame(int bits) {
    replay.playbackInputByte = bits;
    UpdatePlayer();
    CollisionPass();
    DrawWeapons();
    DrawBossBarrier();
    DrawPlayer();
    DrawBomb();
  }

  // Shots fired at the body over a few frames: true when they hurt it.
  bool ShotsHurt() {
    const int before = Body().hp;
    for (int i = 0; i < 30; ++i) Frame(0x10);
    return Body().hp < before;
  }
};

// One bomb raises the barrier at once. Shots while the bomb lasts (at most 150 frames) leave the
// body's hit points unchanged.
TEST_F(BossBarrierTest, BombHoldsTheBarrierThenItFades) {
  world.player.bombs = 1;
  Frame(0x20);
  EXPECT_EQ(world.boss.bossBarrier, 1);
  const int before = Body().hp;
  for (int i = 0; i < 150 && world.player.bombActive != 0; ++i) Frame(0x10);
  EXPECT_EQ(Body().hp, before);
  // After the bomb the barrier fades for 48 frames; then shots hurt again.
  for (int i = 0; i < 200 && world.boss.bossBarrier != 0; ++i) Frame(0);
  EXPECT_EQ(world.boss.bossBarrier, 0);
  EXPECT_TRUE(ShotsHurt());
}

TEST_F(BossBarrierTest, MissRaisesTheBarrier) {
  // A dying flag raises the barrier on the next frame.
  world.player.dyingFlag = 1;
  Frame(0);
  EXPECT_EQ(world.boss.bossBarrier, 1);
  // Position and control are set back to the fixture's values so the shots below still aim at the
  // body.
  world.player.playerX = 320;
  world.player.playerY = 300;
  world.player.playerControl = 2;
  EXPECT_FALSE(ShotsHurt());
}

// From 2, each draw adds one while a boss is present: 47 draws reach 49, and the next draw ends
// the fade at 0. With no boss present the value stays at 2.
TEST_F(BossBarrierTest, FadeStopsOutsideABossFight) {
  world.boss.bossBarrier = 2;
  for (int i = 0; i < 47; ++i) DrawBossBarrier();
  EXPECT_EQ(world.boss.bossBarrier, 49);
  DrawBossBarrier();
  EXPECT_EQ(world.boss.bossBarrier, 0);
  world.boss.bossPresent = 0;
  world.boss.bossBarrier = 2;
  DrawBossBarrier();
  EXPECT_EQ(world.boss.bossBarrier, 2);
}

}  // namespace
