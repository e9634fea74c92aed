/*
 * Tests for the second boss: the head in slot 1, six turrets in slots 2 to 7, the beam emitter in
 * slot 11 (on while its state is 3) and the missiles it spawns. Start restarts the world at a
 * given difficulty, at stage state 25, with the boss set up; tests call it again to switch
 * difficulty. Turret damage passes to the head while a turret shields. The head's fall starts a
 * dying sequence that clears every other part and hands over to stage 3 (stage state 29, game mode
 * 22).
 */
#include "bosses/second_boss.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "enemies/enemy_table.h"
#include "enemies/object_pool.h"
#include "math/trig.h"
#include "player/weapons.h"
#include "session/world.h"
#include "shell/program_state.h"
#include "support/enemy_world.h"

namespace {

// Angles in these tests are in turns, so they are multiplied by 2π before gmath::Cos and
// gmath::Sin.
constexpr double kPi = 3.14159265358979323846;

class SecondBossTest : public EnemyWorldTest {
 protected:
  void SetUp() override { Start(kNormal); }

  static void Start(int difficulty) {
    StartWorld(difficulty);
    world.session.stageState = 25;
    SetUpSecondBoss();
  }
};

// On Easy the head starts at 50000. A turret driven to -500 is restored to its maxHp, and the head
// takes maxHp + 500 for each turret, with no score.
TEST_F(SecondBossTest, OnEasyTurretsNeverFallAndTheHeadTakesTheirDamage) {
  Start(kEasy);
  const int full = At(1).hp;
  EXPECT_EQ(full, 50000);
  for (int slot = 2; slot <= 7; ++slot) At(slot).hp = -500;
  UpdateSecondBoss();
  int taken = 0;
  for (int slot = 2; slot <= 7; ++slot) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(At(slot).state, 1);
    EXPECT_EQ(At(slot).hp, At(slot).maxHp);
    taken += At(slot).maxHp + 500;
  }
  EXPECT_EQ(At(1).hp, full - taken);
  EXPECT_EQ(Score(), 0);
}

// On Normal the head starts at 60000, so the shield limit is 18000. Outer turrets (6, 7) shield
// above it and fall at it; inner turrets and pods fall at any head health, scoring 100000.
TEST_F(SecondBossTest, OnNormalOuterTurretsShieldUntilThirtyPercent) {
  struct Case {
    int slot, headHp;
    bool falls;
  };
  const Case cases[] = {
      {6, 18001, false},  // above 0.3 x 60000: shields
      {7, 18001, false},
      {6, 18000, true},   // at 30 %: falls
      {2, 59000, true},   // inner turrets and pods never shield on Normal
      {4, 59000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "slot " << c.slot << " head " << c.headHp);
    Start(kNormal);
    At(1).hp = c.headHp;
    At(c.slot).hp = 0;
    UpdateSecondBoss();
    EXPECT_EQ(At(c.slot).state, c.falls ? 0 : 1);
    // A shielding turret at 0 passes its whole maxHp to the head.
    EXPECT_EQ(At(1).hp, c.falls ? c.headHp : c.headHp - At(c.slot).maxHp);
    EXPECT_EQ(Score(), c.falls ? 100000 : 0);
  }
}

// On Hard with the head in its final band, the first update takes in the turret states and the
// second update takes the head's fall. The extend item drops with the bomb item on dying frame 100
// only when all six turrets were destroyed.
TEST_F(SecondBossTest, DestroyingAllSixTurretsEarnsTheExtendItem) {
  struct Case {
    int survivor;  // 0: none
    int extends;
  };
  const Case cases[] = {{0, 1}, {5, 0}, {7, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.survivor);
    Start(kHard);
    At(1).hp = 1000;  // final band
    for (int slot = 2; slot <= 7; ++slot) {
      if (slot != c.survivor) At(slot).state = 0;
    }
    UpdateSecondBoss();
    At(1).hp = 0;
    UpdateSecondBoss();
    EXPECT_EQ(world.secondBoss.phase, kSecondBossDying);
    // The head's fall takes everything else with it, without score.
    EXPECT_EQ(Score(), 500000);
    for (int slot = 2; slot < kEnemyCount; ++slot) ASSERT_EQ(At(slot).state, 0) << slot;
    for (int d = 0; d < 100; ++d) UpdateSecondBoss();
    EXPECT_EQ(CountPool(kPoolBombItem), 0);
    UpdateSecondBoss();  // dying frame 100
    EXPECT_EQ(CountPool(kPoolBombItem), 1);
    EXPECT_EQ(CountPool(kPoolExtendItem), c.extends);
    EXPECT_EQ(At(1).state, 0);
  }
}

// The head's angle at its fall, 0.3, is kept as the wreck angle. The talk starts on dying update
// 250 and stage state 29 follows on update 251.
TEST_F(SecondBossTest, DyingSequenceHandsOverToStageThree) {
  At(1).angle = 0.3;
  At(1).hp = -5;
  UpdateSecondBoss();
  EXPECT_DOUBLE_EQ(world.background.wreckAngle, 0.3);
  int talkAt = -1, stageAt = -1;
  for (int d = 0; d <= 251; ++d) {
    UpdateSecondBoss();
    if (talkAt < 0 && world.session.gameMode == 22) talkAt = d;
    if (stageAt < 0 && world.session.stageState == 29) stageAt = d;
  }
  EXPECT_EQ(talkAt, 250);
  EXPECT_EQ(stageAt, 251);
}

// At angle 0.75 turns the cosine is 0 and the sine is -1, so each straight frame moves the missile
// (0, -2.5), upward on screen. After 40 frames each turn is at most 0.008 turns, wrapped to [-0.5,
// 0.5]. The missile locks on when its angle equals the aim taken from its position before the last
// step.
TEST_F(SecondBossTest, MissileFliesStraightForFortyDrawnFramesThenTurnsAtMost0008) {
  world.player.playerX = 500;  // to her right: the missile turns clockwise from straight up
  world.player.playerY = 300;
  SpawnPart(115, 320, 300, 0.75, 2.5, 200, 400);
  Enemy& m = At(200);
  ASSERT_EQ(m.state, 1);
  for (int frame = 0; frame < 40; ++frame) {
    const double x = m.x, y = m.y;
    SteerMissile(m);
    DrawEnemies();
    ASSERT_EQ(m.angle, 0.75) << frame;
    ASSERT_NEAR(m.x, x, 1e-9);
    ASSERT_NEAR(m.y, y - 2.5, 1e-9);
  }
  bool locked = false;
  for (int frame = 40; frame < 400 && !locked; ++frame) {
    const double before = m.angle;
    SteerMissile(m);
    DrawEnemies();
    double turn = m.angle - before;
    turn -= std::round(turn);
    ASSERT_LE(std::fabs(turn), 0.008 + 1e-12) << frame;
    // Taking 2.5 × (cos, sin) back off the position gives the point the step started from.
    const double g = AimAtPlayer(m.x - 2.5 * gmath::Cos(2 * kPi * m.angle),
                                 m.y - 2.5 * gmath::Sin(2 * kPi * m.angle));
    double off = m.angle - g;
    off -= std::round(off);
    locked = std::fabs(off) < 1e-9;
  }
  EXPECT_TRUE(locked);
}

// Frames of one cycle in which the beam emitter is on, as [first, end).
struct BeamSpan {
  // A span that is never on keeps first and end at -1 and count at 0.
  int first = -1, end = -1, count = 0;
};

// Calls the pattern `period` times and records the calls on which the emitter in slot 11 is in
// state 3; t counts from 0.
BeamSpan RunCycle(void (*pattern)(), int period) {
  BeamSpan span;
  for (int t = 0; t < period; ++t) {
    pattern();
    if (world.enemies.records[11].state == 3) {
      if (span.first < 0) span.first = t;
      span.end = t + 1;
      ++span.count;
    }
  }
  return span;
}

// Pattern A on Maniacs: the beam is on for calls 110 to 159, 50 frames, and fires no bullets. The
// head's fire timer back at 0 after 180 calls shows a 180-frame period.
TEST_F(SecondBossTest, ManiacsBeamTimings) {
  Start(kManiacs);
  BeamSpan a = RunCycle(SecondBossPatternA, 180);
  EXPECT_EQ(a.first, 110);
  EXPECT_EQ(a.end, 160);
  EXPECT_EQ(a.count, 50);
  EXPECT_EQ(At(1).fireTimer, 0);  // period 180
  EXPECT_EQ(CountPool(kPoolBullet), 0);

  Start(kManiacs);
  world.player.playerX = 480;  // right of the head: turn to 0.05, then sweep down
  world.player.playerY = 300;
  double atOn = 0, atOff = 0;
  BeamSpan b;
  // Pattern B on Maniacs: the beam is on for calls 80 to 279. The head first turns to 0.05 toward
  // the heroine, then sweeps 0.22 over the 200 beam frames, about 0.0011 a frame.
  for (int t = 0; t < 380; ++t) {
    SecondBossPatternB();
    const bool on = At(11).state == 3;
    if (on && b.first < 0) {
      b.first = t;
      atOn = At(1).angle;
    }
    if (on) {
      b.end = t + 1;
      ++b.count;
      atOff = At(1).angle;
    }
  }
  EXPECT_EQ(b.first, 80);
  EXPECT_EQ(b.end, 280);
  EXPECT_EQ(b.count, 200);
  EXPECT_NEAR(atOn, 0.05, 0.003);  // turned to the heroine's side first
  EXPECT_NEAR(atOff - atOn, 0.22, 0.0012);
  EXPECT_EQ(At(1).fireTimer, 0);  // period 380
}

// On Normal, 350 calls of pattern A never light the beam and leave one bullet, of type 3.
TEST_F(SecondBossTest, BelowManiacsPatternAFiresOneLargeBulletInsteadOfTheBeam) {
  BeamSpan a = RunCycle(SecondBossPatternA, 350);
  EXPECT_EQ(a.count, 0);
  EXPECT_EQ(CountPool(kPoolBullet), 1);
  EXPECT_EQ(world.pool.objects[0].type, 3);  // the low region
}

// The collision pass tests the beam.
TEST_F(SecondBossTest, BeamStrikesTheHeroineOnlyWhileOn) {
  // x 319 and y 400 put her on the beam's line. Only state 3 sets the dying flag; state 1 leaves
  // it at 0.
  world.player.playerX = 319;
  world.player.playerY = 400;  // straight below the emitter
  for (const int state : {1, 3}) {
    SCOPED_TRACE(state);
    world.player.dyingFlag = 0;
    At(11).state = state;
    CollisionPass();
    EXPECT_EQ(world.player.dyingFlag, state == 3 ? 1 : 0);
  }
}

// A whole fight under steady fire, drawn every frame: the bands follow in order and the
// sequence hands over to stage 3 on every difficulty.
TEST_F(SecondBossTest, FightRunsThroughEveryBandToStageThree) {
  for (const int difficulty : {kEasy, kNormal, kHard, kManiacs}) {
    SCOPED_TRACE(difficulty);
    Start(difficulty);
    // Records each change of phase; the ASSERT keeps the writes inside the eight places.
    int phases[8] = {};
    int phaseCount = 0;
    int frame = 0;
    for (; frame < 20000 && world.session.stageState != 29; ++frame) {
      // She dodges above the head now and then, which wakes the guard.
      world.player.playerY = frame % 400 < 50 ? 100 : 440;
      UpdateSecondBoss();
      UpdateObjectPool();
      DrawSecondBoss();
      DrawEnemies();
      if (At(1).state >= 1) At(1).hp -= 10;
      for (int slot = 2; slot <= 7; ++slot) {
        if (At(slot).state >= 1) At(slot).hp -= 5;
      }
      const int phase = world.secondBoss.phase;
      if (phaseCount == 0 || phases[phaseCount - 1] != phase) {
        ASSERT_LT(phaseCount, 8);
        phases[phaseCount++] = phase;
      }
    }
    EXPECT_EQ(world.session.stageState, 29);
    EXPECT_EQ(world.session.gameMode, 22);
    // The phases must run 0, 1, 2, 3 and then the dying phase 10, with no other phase between.
    const int expected[] = {0, 1, 2, 3, 10};
    ASSERT_EQ(phaseCount, 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(phases[i], expected[i]) << i;
  }
}

}  // namespace
