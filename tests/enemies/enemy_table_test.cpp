/*
 * Unit tests of the enemy table, each built on the EnemyWorldTest fixture, setting fields of table
 * slots and the world and program globals by hand, then running one pass and reading back the
 * table, the object pool and the effects. They cover path and boss moves, chaser turning, the
 * death pass (score items, revenge bullets, chain score, drops), hit boxes, type defaults per
 * difficulty, stage-two turret anchoring, a full type-10 lifetime, drawing that finishes openings,
 * slot clearing and part spawning, and headings. Row fills a slot the way a stage-script row does
 * before defaults are applied. Tests that spawn into the pool call world.pool.Reset() first so
 * counts start from empty.
 */
#include "enemies/enemy_table.h"

#include <gtest/gtest.h>

#include <vector>

#include "enemies/enemy_behaviour.h"
#include "enemies/object_pool.h"
#include "math/trig.h"
#include "session/world.h"
#include "shell/program_state.h"
#include "support/enemy_world.h"

namespace {

// Turns fractions of a turn into radians for the chaser and heading tests.
constexpr double kPi = 3.14159265358979323846;

class EnemyTableTest : public EnemyWorldTest {
 protected:
  // A stage-script row as the loader stores it, with the type's defaults.
  Enemy& Row(int slot, int type, double fromX, double fromY, double toX, double toY,
             double speed, int appearFrame) {
    Enemy& e = At(slot);
    e.type = type;
    e.appearFrame = appearFrame;
    e.pathFromX = fromX;
    e.pathFromY = fromY;
    e.pathToX = toX;
    e.pathToY = toY;
    e.speed = speed;
    // Defaults run last because they read the type and row just stored; for type 100 in stage
    // state 19 they rewrite the appearance frame and path, as the turret test shows.
    ApplyEnemyTypeDefaults(slot);
    return e;
  }

};

// MoveEnemyTo returns nonzero one step before the target: 100 at speed 3 splits into 33 equal
// steps of 100/33, so 32 calls return 0 and x stops 100/33 short.
TEST_F(EnemyTableTest, PathStopsOneStepShort) {
  struct Case {
    double distance, speed;
    int moves;
  };
  const Case cases[] = {
      {100, 3, 32},  // 33 steps
      {5, 3, 0},     // shorter than two steps: ends at once
      {100, 0, 0},   // no speed: ends at once
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    ClearEnemy(5);
    Enemy& e = At(5);
    int moves = 0;
    // The bound of 100 moves keeps a path that never ends from hanging the test.
    while (MoveEnemyTo(5, c.distance, 0, c.speed) == 0) {
      ++moves;
      ASSERT_LE(moves, 100);
    }
    EXPECT_EQ(moves, c.moves);
    // pathStep is back at 0 once a path ends, so the next call starts a fresh path.
    EXPECT_EQ(e.pathStep, 0);
    if (c.moves == 32) {
      EXPECT_NEAR(c.distance - e.x, 100.0 / 33, 1e-9);
    }
  }
}

TEST_F(EnemyTableTest, BossMoveTakesTheGivenSteps) {
  At(1).x = 100;
  // Counting starts at 1 so the call that returns nonzero is included: ten calls of 10 each from
  // 100 towards 200, the last stopping at 190.
  int calls = 1;
  while (MoveBossTo(200, 0, 10) == 0) ++calls;
  EXPECT_EQ(calls, 10);
  EXPECT_DOUBLE_EQ(At(1).x, 190);
}

TEST_F(EnemyTableTest, ChaserTurnsByAtMostItsStep) {
  struct Case {
    double lastTurns, targetTurns, expected;
  };
  const Case cases[] = {
      {0.9, 0.1, -0.099},     // unwrapped to -0.1, turns towards 0.1
      {0.9, -0.4, -0.101},    // unwrapped to -0.1, turns towards -0.4
      {0.25, 0.2505, 0.2505}, // within one step: takes the aim
      {0.5, 0.25, 0.499},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lastTurns << " -> " << c.targetTurns);
    Enemy& e = At(3);
    e.x = 320;
    e.y = 240;
    // The heading is radians offset by -3π/2 from the angle in turns; 0.9 turns gives 1.8π - 1.5π
    // = 0.3π.
    e.heading = c.lastTurns * 2 * kPi - 3 * kPi / 2;
    world.player.playerX = 320 + 100 * gmath::Cos(2 * kPi * c.targetTurns);
    world.player.playerY = 240 + 100 * gmath::Sin(2 * kPi * c.targetTurns);
    // The second argument caps the turn at 0.001 turns per call and the third is the distance
    // moved, so x must lie 2 along the new angle.
    ChaseStep(e, 0.001, 2);
    EXPECT_NEAR(e.angle, c.expected, 1e-9);
    EXPECT_NEAR(e.x, 320 + 2 * gmath::Cos(2 * kPi * c.expected), 1e-9);
  }
}

TEST_F(EnemyTableTest, ScoreItemsByDistance) {
  const struct {
    double distance;
    int items;
  } cases[] = {{40, 20}, {80, 10}, {120, 6}, {180, 4}, {250, 2}};
  for (const auto& c : cases) {
    world.pool.Reset();
    // The row places the enemy distance above y 440, and the item count depends only on that
    // distance, not on the itemCount of 2.
    Enemy& e = Row(7, 10, 320, 440 - c.distance, 0, 0, 1, 0);
    e.itemCount = 2;
    e.state = kEnemyActing;
    e.hp = 0;
    EnemyDeathPass();
    EXPECT_EQ(CountPool(kPoolScoreItem), c.items) << c.distance;
    // The death pass frees the slot by setting its state to 0.
    EXPECT_EQ(e.state, 0);
  }
}

TEST_F(EnemyTableTest, RevengeBulletsOnManiacs) {
  const struct {
    int difficulty, type, itemCount, bullets;
  } cases[] = {
      {kManiacs, 10, 4, 20},
      {kManiacs, 10, 0, 2},
      {kManiacs, 80, 4, 0},
      {kManiacs, 85, 2, 20},  // its own ten, then max(2, 10)
      {kHard, 10, 4, 0},
      {kHard, 85, 2, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " x" << c.itemCount);
    world.pool.Reset();
    program.difficulty = c.difficulty;
    Enemy& e = Row(9, c.type, 320, 100, 0, 0, 1, 0);
    e.itemCount = c.itemCount;
    e.state = kEnemyActing;
    // An hp below zero counts as dead just as zero does.
    e.hp = -3;
    EnemyDeathPass();
    int bullets = 0;
    // Only bullet-kind pool objects are counted, and each must be type 10 at speed 3 whatever the
    // dying enemy's type.
    for (const PoolObject& o : world.pool.objects) {
      if (o.active == 1 && o.kind == kPoolBullet) {
        ++bullets;
        EXPECT_EQ(o.type, 10);
        EXPECT_EQ(o.speed, 3);
      }
    }
    EXPECT_EQ(bullets, c.bullets);
  }
}

TEST_F(EnemyTableTest, ChainScoreMultipliesButPopupDoesNot) {
  world.score.enemyChain = 9;
  Enemy& e = Row(2, 28, 320, 100, 0, 0, 1, 0);
  e.state = kEnemyActing;
  e.hp = 0;
  EnemyDeathPass();
  EXPECT_EQ(world.score.enemyChain, 10);
  // The score added is the popup's 20000 times the new chain of 10, giving 200000, while the popup
  // text keeps the unmultiplied value.
  EXPECT_STREQ(world.score.score.digits, "000000200000");
  bool popup = false;
  for (const Effect& fx : world.effects.effects) {
    if (fx.active == 1 && fx.kind == kEffectScorePopup) {
      popup = true;
      EXPECT_STREQ(fx.text, "20000");
      EXPECT_EQ(fx.x, 320 + 33);
    }
  }
  EXPECT_TRUE(popup);
}

TEST_F(EnemyTableTest, DeathDropsAPowerItemAndAnExplosion) {
  Enemy& e = Row(2, 25, 300, 100, 0, 0, 1, 0);
  e.state = kEnemyActing;
  e.hp = 0;
  EnemyDeathPass();
  EXPECT_EQ(CountPool(kPoolPowerItem), 1);
  bool explosion = false;
  for (const Effect& fx : world.effects.effects) {
    explosion = explosion || (fx.active == 1 && fx.kind == kEffectBombMedium && fx.param == 1);
  }
  EXPECT_TRUE(explosion);
}

TEST_F(EnemyTableTest, HitBoxes) {
  struct Case {
    int type;
    double x1, y1, x2, y2;
    int expected;
  };
  // Every enemy sits at (300, 200).
  const Case cases[] = {
      {10, 300, 200, 300, 200, 11},        // centre point; box bottom 25 - 14
      {10, 288.5, 200, 288.5, 200, 0},     // on the left edge: strict, so a miss
      {10, 288.6, 200, 288.6, 200, 11},
      {70, 300, 210, 300, 210, 19},        // the body box
      {70, 230, 150, 370, 160, 0},         // only the two upper wings: they end above the centre
      {70, 260, 250, 265, 255, 54},        // the left leg
      {80, 300, 200, 300, 200, 17},        // pivot box
      {0, 300, 200, 300, 200, 0},          // no boxes
      {60, 300, 205, 300, 205, 7},
      {302, 300, 210, 300, 210, 25},
      // The far corners of the boxes that reach furthest from their enemy's position.
      {80, 314.9, 216.9, 314.9, 216.9, 17},
      {303, 348.9, 224.9, 348.9, 224.9, 25},
      {70, 225.6, 145.6, 225.6, 145.6, 0},  // the left wing's far corner: above the centre
      {70, 255.6, 253.4, 255.6, 253.4, 54},  // the left leg's far corner
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " @" << c.x1 << "," << c.y1);
    Enemy& e = At(4);
    e.type = c.type;
    e.x = 300;
    e.y = 200;
    // Each case passes one point as both corners of the area tested against slot 4.
    EXPECT_EQ(HitEnemy(c.x1, c.y1, c.x2, c.y2, 4), c.expected);
  }
}

TEST_F(EnemyTableTest, SecondBossHeadCircles) {
  Enemy& e = At(1);
  e.type = 201;
  e.x = 300;
  e.y = 200;
  e.angle = 0.25;  // pointing down: circles strung below the centre
  // The first circle sits at (-6, 54) from the centre, and the point at the centre returns 48.
  EXPECT_EQ(HitEnemy(300, 200, 300, 200, 1), 48);       // first circle (-6, 54)
  EXPECT_EQ(HitEnemy(300, 300, 300, 300, 1), 90 + 31);  // (90, 31)
  EXPECT_EQ(HitEnemy(400, 200, 400, 200, 1), 0);
  e.angle = 0.75;  // pointing up: the upper circles end above the centre
  EXPECT_EQ(HitEnemy(300, 110, 300, 110, 1), 0);
}

TEST_F(EnemyTableTest, TypeDefaultsByDifficulty) {
  program.difficulty = kHard;
  Enemy& e = Row(0, 50, 200, -30, 200, 100, 2, 10);
  EXPECT_EQ(e.hp, 1000);
  EXPECT_EQ(e.score, 20000);
  EXPECT_EQ(e.width, 108);
  EXPECT_EQ(e.itemCount, 6);
  EXPECT_EQ(e.hittable, 10);
  // The starting position comes from the path's start, (200, -30).
  EXPECT_EQ(e.x, 200);
  EXPECT_EQ(e.y, -30);
  program.difficulty = kEasy;
  EXPECT_EQ(Row(1, 50, 0, 0, 0, 0, 1, 0).hp, 500);
  EXPECT_EQ(Row(2, 110, 0, 0, 0, 0, 1, 0).hittable, 5);
  Enemy& unknown = Row(3, 42, 0, 0, 0, 0, 1, 0);
  // An unknown type falls back to width 10 and hittable 1.
  EXPECT_EQ(unknown.width, 10);
  EXPECT_EQ(unknown.hittable, 1.0);
}

TEST_F(EnemyTableTest, StageTwoTurretsAnchorToTheBackground) {
  world.session.stageState = 19;
  world.background.stripHeight = 4000;
  world.background.scrollRate = 0.5;
  Enemy& e = Row(0, 100, 50, 1000, 80, 300, 7, 55);
  EXPECT_EQ(e.appearFrame, 6000);
  EXPECT_EQ(e.pathFromX, 200);
  EXPECT_EQ(e.pathToX, 200);
  EXPECT_EQ(e.pathFromY, 0);
  // In stage state 19, x is pinned to 200 and the speed becomes the scroll rate of 0.5, so the
  // turret moves with the background; its end y lands somewhere in [30, 60).
  EXPECT_GE(e.pathToY, 30);
  EXPECT_LT(e.pathToY, 60);
  EXPECT_EQ(e.speed, 0.5);
  EXPECT_EQ(e.x, 200);
  EXPECT_EQ(e.y, 0);

  world.session.stageState = 29;  // stage 3 keeps the row
  Enemy& f = Row(1, 100, 50, 1000, 80, 300, 7, 55);
  EXPECT_EQ(f.appearFrame, 55);
  EXPECT_EQ(f.pathToX, 80);
}

TEST_F(EnemyTableTest, TypeTenFliesInFiresAndLeaves) {
  Row(0, 10, 320, 0, 320, 100, 4, 5);  // a path of 25 steps
  std::vector<int> shots;
  for (int frame = 1; frame <= 700; ++frame) {
    world.session.stageFrame = frame;
    UpdateEnemies();
    if (CountPool(kPoolBullet) > 0) shots.push_back(frame);
    // Resetting the pool after each frame makes every recorded frame one on which new shots
    // appeared.
    world.pool.Reset();
    // The loop stops once the enemy has woken and then freed its slot; the stage frame at that
    // point is checked below.
    if (frame > 5 && At(0).state == 0) break;
  }
  // Wakes at 5, moves on frames 6..29, ends its path at 30, acts from 32 and fires every
  // 100 frames; from 485 it flies up 48 moves and is gone.
  const std::vector<int> expected = {32, 132, 232, 332, 432, 532};
  EXPECT_EQ(shots, expected);
  EXPECT_EQ(At(0).state, 0);
  EXPECT_NEAR(At(0).y, -96, 1e-9);
  EXPECT_EQ(world.session.stageFrame, 534);
}

TEST_F(EnemyTableTest, StageTypeSeventyFiveNeverFires) {
  Enemy& e = Row(0, 75, 320, 100, 320, 100, 1, 0);
  e.state = kEnemyActing;
  for (int frame = 1; frame <= 200; ++frame) {
    world.session.stageFrame = frame;
    UpdateEnemies();
  }
  EXPECT_EQ(CountPool(kPoolBullet), 0);
  // The fire timer never advances for this type, not just the firing.
  EXPECT_EQ(e.fireTimer, 0);
}

TEST_F(EnemyTableTest, DrawFinishesOpenings) {
  Enemy& opener = At(0);
  opener.type = 70;
  opener.state = kEnemyArrived;
  opener.animTimer = 27;
  DrawEnemies();
  EXPECT_EQ(opener.state, kEnemyArrived);
  DrawEnemies();  // animTimer 28: nothing drawn, state 3, then the usual +1
  EXPECT_EQ(opener.state, kEnemyActing);
  // The opening end resets animTimer to 0 and the ordinary per-draw increment then makes it 1.
  EXPECT_EQ(opener.animTimer, 1);

  Enemy& turret = At(1);
  turret.type = 105;
  turret.state = kEnemyArrived;
  turret.animTimer = 40;
  DrawEnemies();
  EXPECT_EQ(turret.state, kEnemyActing);
  EXPECT_EQ(turret.animTimer, 1);
}

TEST_F(EnemyTableTest, ClearKeepsItemCountAndPartsFillFreeSlots) {
  At(20).itemCount = 7;
  At(20).hp = 5;
  ClearEnemy(20);
  EXPECT_EQ(At(20).itemCount, 7);
  EXPECT_EQ(At(20).hp, 0);
  // ClearEnemy resets hp to 0 and width to 10 but leaves itemCount, which the loader may have set.
  EXPECT_EQ(At(20).width, 10);

  At(200).state = 1;
  // SpawnPart fills the first free slot in the half-open range [200, 202); slot 200 is taken, so
  // 201 gets it, with hittable 3 from type 115's defaults.
  SpawnPart(115, 150, 160, 0.65, 2.5, 200, 202);
  EXPECT_EQ(At(201).state, 1);
  EXPECT_EQ(At(201).type, 115);
  EXPECT_EQ(At(201).hittable, 3.0);
  EXPECT_EQ(At(201).moved, 2.5);
  EXPECT_EQ(At(201).pathToY, 160);
  // With 200 and 201 taken, the range holds no free slot; 202 lies outside it.
  SpawnPart(115, 0, 0, 0, 0, 200, 202);  // full: nothing
  SpawnPart(115, 0, 0, 0, 0, 495, 600);  // range clipped to the table
  // The range end of 600 is clipped to the table's end, and 495 is still filled.
  EXPECT_EQ(At(495).state, 1);
}

TEST_F(EnemyTableTest, HeadingFollowsTheFramesMotion) {
  Enemy& e = At(0);
  e.x = 100;
  e.y = 100;
  StoreEnemyPrevPositions();
  e.x = 103;
  e.y = 96;
  UpdateEnemyHeadings();
  // The move of (3, -4) is 5 long; the heading is atan2 of dx and the negated dy, atan2(3, 4).
  EXPECT_DOUBLE_EQ(e.moved, 5);
  EXPECT_DOUBLE_EQ(e.heading, gmath::Atan2(3.0, 4.0));
  StoreEnemyPrevPositions();
  UpdateEnemyHeadings();
  EXPECT_EQ(e.heading, kPi);  // standing still reads as pointing down
}

}  // namespace
