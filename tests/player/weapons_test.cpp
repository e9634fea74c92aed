#include "player/weapons.h"

#include <gtest/gtest.h>

#include <string>

#include "enemies/enemy_table.h"
#include "enemies/object_pool.h"
#include "persistence/replay.h"
#include "player/player.h"
#include "scoring/score.h"
#include "session/world.h"
#include "shell/program_state.h"
#include "support/headless_env.h"

namespace {

constexpr int kSlot = 20;

std::string Str(const ScoreText& t) { return std::string(t.digits, kScoreDigits); }

void SetBarrier(int present, int barrier) {
  world.boss.bossPresent = present;
  world.boss.bossBarrier = barrier;
}

class WeaponsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadlessPlatform();
    world.Reset();
    SetBarrier(0, 0);
    program.difficulty = kNormal;
    program.playMode = 1;
    replay.playbackInputByte = 0;
    LoadPlayerParameters(world.player);
    ResetRunState();
  }
  void TearDown() override {
    program.playMode = 0;
    SetBarrier(0, 0);
  }

  // A small stage enemy (type 10: a 22 x 22 box around its centre, bottom edge 11 below it).
  Enemy& PlaceEnemy(double x, double y, int hp = 100) {
    Enemy& e = world.enemies.records[kSlot];
    e = Enemy{};
    e.state = 3;
    e.type = 10;
    e.hp = hp;
    e.hittable = 10;
    e.width = e.height = 29;
    e.x = x;
    e.y = y;
    return e;
  }

  // Play update, collision pass and the draws that belong to the weapons.
  void Frame(int bits) {
    replay.playbackInputByte = bits;
    UpdatePlayer();
    CollisionPass();
    DrawWeapons();
    DrawPlayer();
    DrawBomb();
  }
};

TEST_F(WeaponsTest, ScorePerHitTable) {
  struct Case {
    int weapon, power, bombs, boosting, score;
  } cases[] = {
      {kHitShot, 0, 2, 0, 10},         {kHitShot, 2, 3, 0, 60},
      {kHitShot, 2, 3, 1, 60},         {kHitLaserClose, 0, 2, 0, 250},
      {kHitLaserClose, 1, 3, 0, 1000}, {kHitLaserClose, 0, 2, 1, 750},
      {kHitLaserClose, 0, 3, 1, 1500}, {kHitLaserSegment, 0, 2, 0, 50},
      {kHitLaserSegment, 4, 3, 0, 500}, {kHitLaserSegment, 0, 2, 1, 100},
      {kHitLaserSegment, 1, 3, 1, 600},  // boosted with a full stock: 300 per power step
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScorePerHit(c.weapon, c.power, c.bombs, c.boosting), c.score)
        << c.weapon << " P" << c.power << " bombs " << c.bombs << " boost " << c.boosting;
  }
}

TEST_F(WeaponsTest, BoostedLaserOnABossTruncatesTowardZero) {
  struct Case {
    int hp, power, difficulty, stageState, after;
  } cases[] = {
      {100, 0, kHard, 35, 99},     // 5/5
      {100, 1, kHard, 35, 98},     // 10/5
      {100, 0, kNormal, 35, 97},   // 97.5
      {1, 0, kNormal, 35, -1},     // -1.5
      {2, 0, kNormal, 35, 0},      // -0.5 toward zero
      {100, 0, kManiacs, 45, 99},  // 99.5
      {100, 0, kManiacs, 35, 97},  // outside the extra boss: the plain half
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BoostedLaserBossHp(c.hp, c.power, c.difficulty, c.stageState), c.after)
        << c.hp << " P" << c.power << " d" << c.difficulty << " s" << c.stageState;
  }
}

TEST_F(WeaponsTest, VolleyFillsOnlyTheFreeSlots) {
  PlayerState& p = world.player;
  for (PlayerShot& s : p.playerShotPool) s.active = 1;
  p.playerShotPool[10].active = 0;
  p.playerShotPool[60].active = 0;
  FireShotVolley();
  EXPECT_EQ(p.playerShotPool[10].angle, 0.75);
  EXPECT_EQ(p.playerShotPool[60].angle, 0.7);
  EXPECT_EQ(p.playerShotPool[60].y, 385.0);
}

TEST_F(WeaponsTest, ShotDamagesAndFillsTheGauge) {
  Enemy& e = PlaceEnemy(320, 200);
  world.player.powerLevel = 2;
  world.player.playerShotPool[0] = PlayerShot{1, 320, 200, 0.75, 15};
  CollisionPass();
  EXPECT_EQ(e.hp, 97);
  EXPECT_EQ(e.hitFlag, 1);
  EXPECT_EQ(world.player.boostGauge, 1);
  EXPECT_EQ(world.player.playerShotPool[0].active, 0);
  EXPECT_EQ(Str(world.score.score), "000000000030");

  // Boosting: triple damage, no gauge.
  world.player.boosting = 1;
  world.player.playerShotPool[0] = PlayerShot{1, 320, 200, 0.75, 15};
  CollisionPass();
  EXPECT_EQ(e.hp, 88);
  EXPECT_EQ(world.player.boostGauge, 1);

  // Behind a boss's barrier: no damage, but the gauge still fills.
  world.player.boosting = 0;
  SetBarrier(1, 1);
  world.player.playerShotPool[0] = PlayerShot{1, 320, 200, 0.75, 15};
  CollisionPass();
  EXPECT_EQ(e.hp, 88);
  EXPECT_EQ(world.player.boostGauge, 2);

  // The hit flag is cleared by the next pass.
  CollisionPass();
  EXPECT_EQ(e.hitFlag, 0);
}

TEST_F(WeaponsTest, LaserSegmentsStopAtTheEnemy) {
  Enemy& e = PlaceEnemy(320, 200);
  // Segments start at 370 and rise 30 a frame; the sixth frame's front segment reaches the box.
  for (int i = 0; i < 5; ++i) Frame(kReplayLaser);
  EXPECT_EQ(e.hp, 100);
  Frame(kReplayLaser);
  EXPECT_EQ(e.hp, 95);
  EXPECT_EQ(world.player.laserHitY, 211.0);  // the box's bottom edge
  EXPECT_EQ(world.player.laserLength, 400.0 - 223.0);
  EXPECT_EQ(world.player.laserFramesHeld, 5);
  EXPECT_EQ(world.player.boostGauge, 2);
  EXPECT_EQ(Str(world.score.score), "000000000050");

  // Releasing the laser empties the segments and the beam.
  Frame(0);
  EXPECT_EQ(world.player.laserLength, 0.0);
  for (const LaserSegment& s : world.player.laserSegmentPool) EXPECT_EQ(s.active, 0);
}

TEST_F(WeaponsTest, LaserCloseRange) {
  Enemy& e = PlaceEnemy(320, 370, 1000);
  world.player.laserFramesHeld = 1;
  CollisionPass();
  EXPECT_EQ(e.hp, 995);
  EXPECT_EQ(world.player.boostGauge, 10);
  EXPECT_EQ(world.player.dyingFlag, 0);

  // Boosting against a boss on Hard: the fraction rule, through the barrier.
  program.difficulty = kHard;
  world.player.boosting = 1;
  SetBarrier(1, 1);
  CollisionPass();
  EXPECT_EQ(e.hp, 994);
  EXPECT_EQ(world.player.boostGauge, 10);
}

TEST_F(WeaponsTest, BodyTouchMakesHerMissOnlyWhenHittable) {
  PlaceEnemy(320, 400);
  world.player.playerControl = 1;
  CollisionPass();
  EXPECT_EQ(world.player.dyingFlag, 0);
  world.player.playerControl = 2;
  CollisionPass();
  EXPECT_EQ(world.player.dyingFlag, 1);
}

TEST_F(WeaponsTest, BombTimeline) {
  Enemy& e = PlaceEnemy(320, 100, 1000);
  world.player.powerLevel = 1;
  Frame(kReplayBomb);
  EXPECT_EQ(world.player.bombs, 1);
  EXPECT_EQ(world.player.playerControl, 1);
  EXPECT_EQ(world.boss.bossBarrier, 1);
  for (int i = 0; i < 200; ++i) Frame(0);
  EXPECT_EQ(e.hp, 1000 - 19 * 10);  // timer 81..99, 5·(P+1) each
  EXPECT_EQ(world.player.bombActive, 0);
  EXPECT_EQ(world.player.playerControl, 2);
  EXPECT_EQ(world.boss.bossBarrier, 2);

  // During a boss fight the bomb harms nothing.
  SetUp();
  Enemy& boss = PlaceEnemy(320, 100, 1000);
  SetBarrier(1, 0);
  for (int i = 0; i < 200; ++i) Frame(i == 0 ? kReplayBomb : 0);
  EXPECT_EQ(boss.hp, 1000);
}

TEST_F(WeaponsTest, BoostedLaserCancelsBullets) {
  PlayerState& p = world.player;
  p.boosting = 1;
  p.boostGauge = 1500;
  p.laserFramesHeld = 4;  // the beam reaches 150 up after this frame
  auto bullet = [](int slot, double x, double y) {
    PoolObject& o = world.pool.objects[slot];
    o = PoolObject{};
    o.active = 1;
    NoteInUse(slot);
    o.type = 5;
    o.radius = 5;
    o.x = x;
    o.y = y;
  };
  bullet(100, 320, 300);  // in the beam
  bullet(101, 300, 390);  // in the left circle
  bullet(102, 400, 300);  // clear of both
  Frame(kReplayLaser);
  EXPECT_EQ(p.laserLength, 150.0);
  int items = 0;
  for (const PoolObject& o : world.pool.objects) items += o.active && o.kind == kPoolHomingDropItem;
  EXPECT_EQ(items, 2);
  EXPECT_EQ(world.pool.objects[102].active, 1);
  EXPECT_EQ(world.pool.objects[102].kind, kPoolBullet);
}

}  // namespace
