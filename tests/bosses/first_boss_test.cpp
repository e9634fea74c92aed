/*
 * Tests for the first boss, using the table slots of the shadow (0), the body (1) and the two pods
 * (2, 3). They cover the entry timing, the damage that destroyed pods pass to the body, the pods
 * flying out, the defeat sequence that hands over to stage 2, the Maniacs revenge volley and a
 * whole fight on each difficulty. Each test starts the world on Normal at stage state 15 and sets
 * up the boss. Table-driven tests call SetUp again for each case to start afresh, and PodsInPlace
 * jumps straight to the pods-in-place phase.
 */
#include "bosses/first_boss.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "enemies/enemy_table.h"
#include "enemies/object_pool.h"
#include "session/world.h"
#include "shell/program_state.h"
#include "support/enemy_world.h"

namespace {

class FirstBossTest : public EnemyWorldTest {
 protected:
  void SetUp() override {
    StartWorld(kNormal);
    world.session.stageState = 15;
    SetUpFirstBoss();
  }

  // The pods out and firing, the body withdrawn: phase 3 with the given body health.
  void PodsInPlace(int bodyHp) {
    world.firstBoss.phase = kFirstBossPodsInPlace;
    At(1).hp = bodyHp;
    At(1).hittable = 1.0;
    At(1).state = 3;
    At(1).pathStep = 0;
    for (int pod = 2; pod <= 3; ++pod) At(pod).state = 2;
    At(2).x = 280;
    At(3).x = 360;
    At(2).y = At(3).y = 150;
  }
};

// For 150 updates the body cannot be hit and stays in the entry phase; its state turns from 1 to 2
// on update 122. The 151st update enters full health at (320, 70).
TEST_F(FirstBossTest, EntryOpensAtFrame122AndIsUnhittableFor150Frames) {
  for (int frame = 0; frame < 150; ++frame) {
    SCOPED_TRACE(frame);
    UpdateFirstBoss();
    ASSERT_EQ(At(1).hittable, 0.0);
    ASSERT_EQ(world.firstBoss.phase, kFirstBossEntry);
    // Entry frame 122 starts the opening animation; the draw finishes it, not the update.
    ASSERT_EQ(At(1).state, frame < 122 ? 1 : 2);
    if (frame == 122) {
      EXPECT_EQ(At(1).animTimer, 0);
    }
  }
  UpdateFirstBoss();  // entry frame 150
  EXPECT_EQ(world.firstBoss.phase, kFirstBossFullHealth);
  EXPECT_GT(At(1).hittable, 0.0);
  EXPECT_NEAR(At(1).x, 320, 1e-9);
  EXPECT_NEAR(At(1).y, 70, 1e-9);
  // The shadow holds the body's position.
  EXPECT_EQ(At(0).x, At(1).x);
  EXPECT_EQ(At(0).y, At(1).y);
}

// Each destroyed pod takes 2000 from the body's 8000 and scores 20000. A pod counts as destroyed
// at 0 hit points and also below 0, as with -30. When both pods fall, the boss goes straight on to
// the centre phase.
TEST_F(FirstBossTest, PodsCostTheBodyTwoThousandEach) {
  struct Case {
    bool leftDestroyed, rightDestroyed;
    int bodyHp, phase;
    long long score;
  };
  const Case cases[] = {
      {true, false, 6000, kFirstBossPodsInPlace, 20000},
      {true, true, 4000, kFirstBossToCentre, 40000},  // straight on to the last phase
  };
  for (const Case& c : cases) {
    SetUp();
    PodsInPlace(8000);
    if (c.leftDestroyed) At(2).hp = 0;
    if (c.rightDestroyed) At(3).hp = -30;
    UpdateFirstBoss();
    EXPECT_EQ(At(1).hp, c.bodyHp);
    EXPECT_EQ(world.firstBoss.phase, c.phase);
    EXPECT_EQ(Score(), c.score);
    EXPECT_EQ(At(2).state, c.leftDestroyed ? 0 : 2);
    EXPECT_EQ(At(3).state, c.rightDestroyed ? 0 : 2);
  }
}

// The first update wakes both pods, with the right pod's fire timer at 115. The right pod first
// moves on the same frame the left pod's path step returns to 0, which is its arrival.
TEST_F(FirstBossTest, PodsWakeAtTheMiddleBandAndFlyOutOneAfterTheOther) {
  world.firstBoss.phase = kFirstBossFullHealth;
  At(1).hp = 8000;
  At(1).x = 320;
  At(1).y = 70;
  At(1).pathStep = 0;
  int leftArrived = -1, rightFirstMove = -1;
  for (int frame = 0; frame < 500 && world.firstBoss.phase <= kFirstBossPodsFlyingOut; ++frame) {
    const double rightX = At(3).x;
    UpdateFirstBoss();
    if (frame == 0) {
      EXPECT_EQ(At(2).state, 1);
      EXPECT_EQ(At(3).state, 1);
      EXPECT_EQ(At(3).fireTimer, 115);
      continue;
    }
    // A path step back at 0 after frame 0 marks the left pod's arrival.
    if (leftArrived < 0 && At(2).pathStep == 0) leftArrived = frame;
    if (rightFirstMove < 0 && At(3).x != rightX) rightFirstMove = frame;
  }
  EXPECT_GT(leftArrived, 0);
  EXPECT_EQ(rightFirstMove, leftArrived);
  EXPECT_EQ(world.firstBoss.phase, kFirstBossPodsInPlace);
  EXPECT_EQ(At(2).state, 2);
  EXPECT_EQ(At(3).state, 2);
}

// The defeat scores 300000 for the body alone and clears both pods at once. Counting from the
// update after the defeat, the bomb item appears at d = 100, the talk (game mode 11) starts at 249
// and stage state 19 follows at 250. The score never changes again.
TEST_F(FirstBossTest, DefeatAwardsTheBodyOnlyAndHandsOverToStageTwo) {
  PodsInPlace(6000);
  At(1).hp = 0;
  UpdateFirstBoss();
  EXPECT_EQ(Score(), 300000);
  EXPECT_EQ(world.firstBoss.phase, kFirstBossDying);
  EXPECT_EQ(At(2).state, 0);
  EXPECT_EQ(At(3).state, 0);
  EXPECT_EQ(At(1).hittable, 0.0);

  int bombAt = -1, talkAt = -1, stageAt = -1;
  for (int d = 0; d <= 250; ++d) {
    UpdateFirstBoss();
    if (bombAt < 0 && CountPool(kPoolBombItem) == 1) bombAt = d;
    if (talkAt < 0 && world.session.gameMode == 11) talkAt = d;
    if (stageAt < 0 && world.session.stageState == 19) stageAt = d;
  }
  EXPECT_EQ(bombAt, 100);
  EXPECT_EQ(At(1).state, 0);
  EXPECT_EQ(talkAt, 249);
  EXPECT_EQ(stageAt, 250);
  EXPECT_EQ(Score(), 300000);
}

// With both other parts at state 0 and the pod's fire timer between volleys, the only type-10
// bullets counted are the destroyed pod's revenge volley: 5 × kFirstBossPodItemCount.
TEST_F(FirstBossTest, ManiacsPodFiresItsFixedRevengeVolley) {
  program.difficulty = kManiacs;
  PodsInPlace(8000);
  At(2).fireTimer = 1;  // between volleys, so only the revenge bullets fly
  At(2).hp = 0;
  At(3).state = 0;
  At(1).state = 0;  // keeps the body's patterns out of the count
  UpdateFirstBoss();
  int bullets = 0;
  for (const PoolObject& o : world.pool.objects) bullets += o.active == 1 && o.kind == 0 && o.type == 10;
  EXPECT_EQ(bullets, 5 * kFirstBossPodItemCount);
}

// A whole fight under steady fire: the phases only move forward and the boss hands over to
// stage 2 on every difficulty.
TEST_F(FirstBossTest, FightRunsToTheStageTwoSetUp) {
  for (const int difficulty : {kEasy, kNormal, kHard, kManiacs}) {
    SCOPED_TRACE(difficulty);
    SetUp();
    program.difficulty = difficulty;
    int lastPhase = 0;
    bool sawLastPhase = false;
    for (int frame = 0; frame < 20000 && world.session.stageState != 19; ++frame) {
      UpdateFirstBoss();
      UpdateObjectPool();
      DrawEnemies();
      // The body loses 10 per frame while it can be hit and each awake pod loses 2, so the fight
      // ends without a player.
      if (At(1).hittable > 0) At(1).hp -= 10;
      for (int pod = 2; pod <= 3; ++pod) {
        if (At(pod).state >= 1) At(pod).hp -= 2;
      }
      // ASSERT stops the case on the first frame the phase goes backwards.
      ASSERT_GE(world.firstBoss.phase, lastPhase) << frame;
      lastPhase = world.firstBoss.phase;
      sawLastPhase = sawLastPhase || lastPhase == kFirstBossLastPhase;
    }
    EXPECT_TRUE(sawLastPhase);
    EXPECT_EQ(world.session.stageState, 19);
    EXPECT_EQ(world.session.gameMode, 11);
  }
}

}  // namespace
