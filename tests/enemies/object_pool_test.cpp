/*
 * Tests the shared object pool through its free functions and the `world` and `program` globals.
 * The tests cover fan and region spawning, the culling bounds, difficulty-scaled motion, item
 * reflection and homing, contact with the heroine, beam coverage, and the reuse of cancelled or
 * collected slots. Each test starts from a reset world with the heroine at (320, 400). `RunFrame`
 * replays a session frame in its fixed order: the motion pass first, then the draws. Because
 * `program` is global, any difficulty a test sets must be restored afterwards.
 */
#include "enemies/object_pool.h"

#include <gtest/gtest.h>

#include <vector>

#include "scoring/score.h"
#include "session/world.h"
#include "shell/program_state.h"
#include "support/headless_env.h"

namespace {

class ObjectPoolTest : public ::testing::Test {
 protected:
  // The headless platform is started before `world.Reset()`. `playerControl` 2 is the state in
  // which bullets hit, and `hitRadius` 1 is the reach that the contact tests add to each object's
  // radius.
  void SetUp() override {
    StartHeadlessPlatform();
    world.Reset();
    program.difficulty = kNormal;
    world.player.playerX = 320;
    world.player.playerY = 400;
    world.player.playerControl = 2;
    world.player.hitRadius = 1.0;
  }
  // `program` outlives the fixture, and the difficulty test changes it, so the next test must
  // start on `kNormal` again.
  void TearDown() override { program.difficulty = kNormal; }

  // Returns a live reference into the pool with no bounds check, so `slot` must be below
  // `kPoolSize`; writes through it change the world directly.
  PoolObject& At(int slot) { return world.pool.objects[slot]; }

  // One frame as the session runs it: the motion pass, then the three draw passes.
  void RunFrame() {
    UpdateObjectPool();
    DrawScoreItems();
    DrawEnemyBullets();
    DrawDroppedItems();
  }
};

TEST_F(ObjectPoolTest, FanSpreadsEvenlyAroundTheCentre) {
  struct Case {
    double count, spread;
    std::vector<double> offsets;
  };
  // Offsets are spaced `spread / (count - 1)` apart around the centre: count 5 with spread 0.2
  // gives steps of 0.05 from -0.1 to 0.1. A count below one, zero or fractional, fires nothing.
  const Case cases[] = {
      {1, 0.2, {0}},
      {0, 0.2, {}},
      {0.5, 0.2, {}},
      {5, 0.2, {-0.1, -0.05, 0, 0.05, 0.1}},
      {3, 1.0, {-0.5, 0, 0.5}},  // first and last on the same line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    world.pool.Reset();
    // Centre angle 0.25, speed 3, spin 0.01, accel 0.02; the last argument, 7, gives each bullet
    // radius 4, as checked below.
    SpawnFan(300, 200, 0.25, c.spread, 3, c.count, 0.01, 0.02, 7);
    int fired = 0;
    // Counts active flags across the whole pool, so a bullet placed outside the main region would
    // still show up in the total.
    for (int slot = 0; slot < kPoolSize; ++slot) fired += At(slot).active;
    ASSERT_EQ(fired, static_cast<int>(c.offsets.size()));
    for (size_t i = 0; i < c.offsets.size(); ++i) {
      // The fan fills consecutive main slots in angle order, lowest offset first.
      const PoolObject& o = At(kPoolMainFirst + static_cast<int>(i));
      EXPECT_NEAR(o.angle, 0.25 + c.offsets[i], 1e-12);
      EXPECT_EQ(o.speed, 3);
      EXPECT_EQ(o.spin, 0.01);
      EXPECT_EQ(o.accel, 0.02);
      EXPECT_EQ(o.radius, 4);
    }
  }
}

TEST_F(ObjectPoolTest, RegionsFillIndependently) {
  // Each spawn takes the lowest free main slot; once every main slot is full the call returns -1
  // instead of spilling into another region.
  for (int i = kPoolMainFirst; i < kPoolMainEnd; ++i) ASSERT_EQ(SpawnBullet(300, 200, 0, 0, 0, 0, 1), i);
  EXPECT_EQ(SpawnBullet(300, 200, 0, 0, 0, 0, 1), -1);
  // The low region starts at slot 0, and type 3 gives radius 34 there; the high spawn takes no
  // type argument and sets type 11 with radius 1.
  EXPECT_EQ(SpawnBulletLow(300, 200, 0, 0, 0, 0, 3), 0);
  EXPECT_EQ(At(0).radius, 34);
  EXPECT_EQ(SpawnBulletHigh(300, 200, 0, 0, 0, 0), kPoolHighFirst);
  EXPECT_EQ(At(kPoolHighFirst).type, 11);
  EXPECT_EQ(At(kPoolHighFirst).radius, 1);
}

TEST_F(ObjectPoolTest, BulletBoundsAreStrict) {
  struct Case {
    double x, y;
    bool stays;
  };
  // Positions are kept when x is in [100, 540] and y in [-20, 500], edges included; 0.001 beyond
  // any edge culls the bullet. Speed is 0, so the spawn point is the tested point.
  const Case cases[] = {
      {100, 200, true}, {100 - 0.001, 200, false}, {540, 200, true},  {540.001, 200, false},
      {300, -20, true}, {300, -20.001, false},     {300, 500, true},  {300, 500.001, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    world.pool.Reset();
    SpawnBullet(c.x, c.y, 0, 0, 0, 0, 7);
    // The update returns 1 whether or not the bullet is culled.
    EXPECT_EQ(UpdateObjectPool(), 1);
    EXPECT_EQ(At(kPoolMainFirst).active, c.stays ? 1 : 0);
  }
}

TEST_F(ObjectPoolTest, DifficultyScalesTheStepNotTheSpeed) {
  const struct {
    int difficulty;
    double step;
  } cases[] = {{kEasy, 2.4}, {kNormal, 3.0}, {kHard, 3.0}, {kManiacs, 3.6}};
  for (const auto& c : cases) {
    world.pool.Reset();
    program.difficulty = c.difficulty;
    SpawnBullet(200, 200, 0, 0, 3, 0, 7);
    UpdateObjectPool();
    EXPECT_NEAR(At(kPoolMainFirst).x, 200 + c.step, 1e-12) << c.difficulty;
    EXPECT_EQ(At(kPoolMainFirst).speed, 3);
  }
}

TEST_F(ObjectPoolTest, ItemsReflectAtTheFieldEdges) {
  struct Case {
    double x, y, angle, expected;
  };
  // Angles are fractions of a turn with y growing downward. A side wall gives 0.5 − angle (0.5 →
  // 0, 0 → 0.5); a horizontal edge gives −angle, taken modulo one turn (0.125 → −0.125, 0.75 →
  // 0.25). Speed 1 carries each item 0.5 past the edge.
  const Case cases[] = {
      {120.5, 200, 0.5, 0.0},        // moving left across x = 120
      {300, 459.5, 0.125, -0.125},   // moving down-right across y = 460
      {519.5, 200, 0.0, 0.5},        // moving right across x = 520
      {300, 0.5, 0.75, 0.25},        // moving up across the top
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    world.pool.Reset();
    const int slot = SpawnPoolObject(kPoolPowerItem, 51, 25, c.x, c.y, c.angle, 0.01, 1, 0);
    UpdateObjectPool();
    EXPECT_EQ(At(slot).active, 1);
    EXPECT_NEAR(At(slot).angle, c.expected, 1e-9);  // that frame's spin is lost
  }
}

TEST_F(ObjectPoolTest, ScoreItemRisesThenFallsOrHomes) {
  enum Follow { kFalls, kHomesNear, kHomesOnLaser };
  for (Follow follow : {kFalls, kHomesNear, kHomesOnLaser}) {
    SCOPED_TRACE(follow);
    world.Reset();
    world.player.playerX = 320;
    // The near case puts the heroine 100 above the spawn point; the other two put her 150 below
    // it.
    world.player.playerY = follow == kHomesNear ? 200 : 450;
    SpawnScoreItem(320, 300);
    PoolObject& item = At(0);
    // The rising angle is random, drawn in [0.6, 0.9), and it and speed 6 hold for the first 17
    // frames.
    const double rising = item.angle;
    EXPECT_GE(rising, 0.6);
    EXPECT_LT(rising, 0.9);
    for (int frame = 1; frame <= 17; ++frame) {
      RunFrame();
      EXPECT_EQ(item.angle, rising) << frame;
      EXPECT_EQ(item.speed, 6) << frame;
    }
    EXPECT_EQ(item.timer, 51);
    world.player.laserFiring = follow == kHomesOnLaser ? 1 : 0;
    RunFrame();
    // Far from the heroine and without her laser, the item drops straight down at speed 4. When
    // she is near, or her laser is firing, it homes in at speed 10 instead.
    if (follow == kFalls) {
      EXPECT_EQ(item.angle, 0.25);
      EXPECT_EQ(item.speed, 4);
    } else {
      EXPECT_EQ(item.speed, 10);
      EXPECT_NE(item.angle, rising);
    }
  }
}

TEST_F(ObjectPoolTest, ScoreItemDrawsRandomOnlyWhenThereIsRoom) {
  // Every slot is marked active and noted in use, so the pool's free tracking agrees with the
  // flags.
  for (int i = 0; i < kPoolSize; ++i) {
    At(i).active = 1;
    NoteInUse(i);
  }
  const auto before = world.rng.state;
  SpawnScoreItem(300, 300);
  // With no free slot the spawn gives up before drawing a random number, so the generator state is
  // untouched.
  EXPECT_EQ(world.rng.state, before);
  // Freeing slot 1500 leaves it as the only free slot, so the score item must land there.
  At(1500).active = 0;
  NoteFreed(1500);
  SpawnScoreItem(300, 300);
  EXPECT_NE(world.rng.state, before);
  EXPECT_EQ(At(1500).kind, kPoolScoreItem);
}

TEST_F(ObjectPoolTest, PowerItemHomesAfterThreeThousandFrames) {
  const int slot = SpawnPoolObject(kPoolPowerItem, 51, 25, 300, 200, 0.25, 0, 1, 0);
  // Homing begins when the timer reaches 6000: one frame short keeps speed 1, and the next frame
  // switches it to 10.
  At(slot).timer = 5998;
  RunFrame();
  EXPECT_EQ(At(slot).speed, 1);
  RunFrame();  // timer 6000
  EXPECT_EQ(At(slot).speed, 10);
}

TEST_F(ObjectPoolTest, ContactDependsOnControl) {
  // A bullet touching an unhittable heroine stays and does nothing.
  world.player.playerControl = 1;
  const int bullet = SpawnBullet(320, 404, 0, 0, 0, 0, 5);  // radius 5, reach 6
  TestPoolAgainstPlayer();
  EXPECT_EQ(world.player.dyingFlag, 0);
  EXPECT_EQ(At(bullet).active, 1);
  world.player.playerControl = 2;
  TestPoolAgainstPlayer();
  EXPECT_EQ(world.player.dyingFlag, 1);
  // Under control 2 a touching bullet sets `dyingFlag` but stays active.
  EXPECT_EQ(At(bullet).active, 1);

  world.pool.Reset();
  world.player.dyingFlag = 0;
  world.player.playerControl = 0;
  // The item is 25.9 below the heroine, inside 25 + 1 = 26. Control 0 ignores it; control 1
  // collects it, frees the slot and sets power level 5.
  const int item = SpawnPoolObject(kPoolFullPowerItem, 53, 25, 320, 425.9, 0, 0, 0, 0);
  TestPoolAgainstPlayer();
  EXPECT_EQ(At(item).active, 1);
  world.player.playerControl = 1;
  TestPoolAgainstPlayer();
  EXPECT_EQ(At(item).active, 0);
  EXPECT_EQ(world.player.powerLevel, 5);
}

TEST_F(ObjectPoolTest, BeamHitsOnlyWhileGrowingOrFull) {
  PoolObject beam;
  beam.type = kBeamType;
  beam.x = 300;
  beam.y = 100;
  beam.radius = 300;
  beam.speed = 10;
  // The beam grows `speed` × `timer` = 50 from y 100, so it currently ends at y 150; its full
  // length is `radius`, reaching y 400.
  beam.timer = 5;  // grown to y 150
  struct Case {
    int phase;
    double px, py;
    bool hits;
  };
  // Warning and fading phases never hit. Growing hits only above the grown end (149 hits, 151 does
  // not); full hits down to 399. A point 20 off the axis misses, and so does the beam's own origin
  // at y 100.
  const Case cases[] = {
      {kBeamWarning, 300, 120, false}, {kBeamGrowing, 300, 149, true},
      {kBeamGrowing, 300, 151, false}, {kBeamFull, 300, 399, true},
      {kBeamFull, 320, 200, false},    {kBeamFull, 300, 100, false},
      {kBeamFading, 300, 120, false},
  };
  for (const Case& c : cases) {
    // The phase is carried in `active`.
    beam.active = c.phase;
    EXPECT_EQ(BeamCovers(beam, c.px, c.py), c.hits) << c.phase << " " << c.px << " " << c.py;
  }
}

TEST_F(ObjectPoolTest, CancelledBulletMakesRoomForItsItem) {
  const int bullet = SpawnBulletLow(250, 250, 0, 0, 0, 0, 7);
  // The bullet is turned into an item in place: the slot stays active, with the new kind, radius
  // 25 and its position kept.
  CancelBullet(bullet, kPoolDropItem);
  EXPECT_EQ(At(bullet).active, 1);
  EXPECT_EQ(At(bullet).kind, kPoolDropItem);
  EXPECT_EQ(At(bullet).radius, 25);
  EXPECT_EQ(At(bullet).x, 250);
}

// A picked-up item frees its slot wherever the pick-up is called from: the next spawn in
// that region takes the lowest free slot, that one.
TEST_F(ObjectPoolTest, CollectedItemSlotIsTheNextOneTaken) {
  for (int kind : {kPoolPowerItem, kPoolScoreItem}) {
    world.Reset();
    for (int i = 0; i < 3; ++i) ASSERT_EQ(SpawnBulletLow(250, 250, 0, 0, 0, 0, 7), i);
    At(1).kind = kind;
    // Collecting frees slot 1 between two active slots, so the next low spawn, which takes the
    // lowest free slot, returns 1.
    CollectItem(1);
    EXPECT_EQ(At(1).active, 0);
    EXPECT_EQ(SpawnBulletLow(250, 250, 0, 0, 0, 0, 7), 1) << kind;
  }
}

}  // namespace
