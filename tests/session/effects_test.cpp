/*
 * Checks the effect pool, background particles and wrapping background layers through their spawn,
 * move and draw calls on the shared world. Lifetime spawns one effect in a cleared pool and counts
 * DrawEffects passes until it frees its slot, which pins down each kind's duration. Other tests
 * cover a full pool, popup text length, screen-clear effects that cancel bullets or turn them into
 * items while they run, and particles that end at a screen edge or after a fixed number of draws.
 */
#include <gtest/gtest.h>

#include "enemies/object_pool.h"
#include "session/background.h"
#include "session/effects.h"
#include "session/world.h"
#include "session/game_driver.h"

namespace {

class EffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    session_test::ResetGameWorld();
    world.Reset();
  }
};

// Number of DrawEffects passes an effect survives.
int Lifetime(int kind, double x, double y, int param, int limit) {
  world.effects.ClearEffects();
  int slot = SpawnEffect(kind, x, y, param);
  for (int n = 0; n < limit; ++n) {
    DrawEffects();
    // Returns how many passes left the effect active: an effect cleared by the second pass gives
    // 1, and a return of limit means it never ended.
    if (world.effects.effects[slot].active == 0) return n;
  }
  return limit;
}

TEST_F(EffectsTest, LifetimesByKind) {
  struct Case {
    int kind, param, lifetime;
  };
  const Case cases[] = {
      {3, 1, 52},      // 13 pictures once over 52 frames
      {3, 2, 104},     // twice
      {9, -1, 5000},   // loops for ever
      {1, 1, 92},
      {13, 30, 30},    // growing shock wave
      {18, 7, 1},      // one frame only
      {30, 1, 1},
      {32, 20, 30},    // delay 10 (its y) + 20
      {60, 10, 110},   // fade in 10, hold 50, fade out 50
      {61, 10, 210},
      {40, 20, 20},
      {77, 1, 5000},   // no rule: holds its slot
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // y is 10 in every case, which kind 32 reads as its delay.
    EXPECT_EQ(Lifetime(c.kind, 0, 10, c.param, 5000), c.lifetime);
  }
}

TEST_F(EffectsTest, FullPoolDropsTheSpawn) {
  // Kind 77 never expires, so these spawns take slots 0 to kEffectSlots - 1 in order; a further
  // spawn returns -1, and freeing slot 17 lets the next spawn take it.
  for (int i = 0; i < kEffectSlots; ++i) ASSERT_EQ(SpawnEffect(77, 0, 0, 1), i);
  EXPECT_EQ(SpawnEffect(kEffectClearSparks, 0, 0, 1), -1);
  world.effects.effects[17].active = 0;
  EXPECT_EQ(SpawnEffect(3, 0, 0, 1), 17);
}

TEST_F(EffectsTest, PopupKeepsAtMostFifteenCharacters) {
  int slot = SpawnScorePopup(200, 100, "+1234567890123456789");
  ASSERT_GE(slot, 0);
  // The 20-character text keeps only its first 15, and the popup's param starts at 20.
  EXPECT_STREQ(world.effects.effects[slot].text, "+12345678901234");
  EXPECT_EQ(world.effects.effects[slot].kind, kEffectScorePopup);
  EXPECT_EQ(world.effects.effects[slot].param, 20);
}

int LiveBullets() {
  int n = 0;
  for (int i = 0; i < kPoolSize; ++i) n += IsCancellableBullet(world.pool.objects[i]);
  return n;
}

TEST_F(EffectsTest, ScreenClearsCancelBulletsWhileTheyRun) {
  struct Case {
    int kind;
    double y;
    int param;
    int spawnAt;  // pass before which a bullet is fired
    bool cleared;
  };
  const Case cases[] = {
      {30, 0, 1, 0, true},     {30, 0, 1, 1, false},   {30, 0, 120, 119, true},
      {30, 0, 120, 120, false}, {32, 10, 20, 9, true}, {32, 10, 20, 29, true},
      {32, 10, 20, 30, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " param " << c.param << " at " << c.spawnAt);
    // Resetting per case keeps bullets and effects from carrying over.
    world.Reset();
    SpawnEffect(c.kind, 0, c.y, c.param);
    // The bullet is fired before pass spawnAt and sees that pass and one more. Kind 30 with param
    // 120 still cancels it at 119 but not at 120; kind 32 with delay 10 and param 20 cancels it at
    // 9 and 29 but not at 30.
    for (int pass = 0; pass <= c.spawnAt + 1; ++pass) {
      if (pass == c.spawnAt) SpawnBullet(300, 200, 0.25, 0, 0, 0, 1);
      DrawEffects();
    }
    EXPECT_EQ(LiveBullets(), c.cleared ? 0 : 1);
  }
}

TEST_F(EffectsTest, ClearToItemsLeavesScoreItemsAndBulletLikeEnemies) {
  SpawnBullet(300, 200, 0.25, 0, 0, 0, 1);
  Enemy& missile = world.enemies.records[7];
  missile.state = 3;
  missile.type = 115;
  missile.x = 250;
  missile.y = 150;
  // One pass removes both the bullet and the type-115 enemy and leaves two drop items.
  SpawnEffect(kEffectClearToItems, 0, 0, 1);
  DrawEffects();
  EXPECT_EQ(LiveBullets(), 0);
  EXPECT_EQ(missile.state, 0);
  int items = 0;
  for (const PoolObject& o : world.pool.objects) items += o.active != 0 && o.kind == kPoolDropItem;
  EXPECT_EQ(items, 2);
}

TEST_F(EffectsTest, DebrisStartsAndEndsByTheUpperLayer) {
  world.background.upperSpeed = 2.0;
  SpawnDebrisParticle();
  BackgroundParticle& p = world.effects.particles[0];
  EXPECT_EQ(p.active, 1);
  EXPECT_DOUBLE_EQ(p.y, -40.0);
  // Each MoveParticles moves the particle by upperSpeed: 496 to 498 keeps it, and 500 ends it.
  // With a negative speed it spawns at 520 instead.
  p.y = 496;
  MoveParticles();
  EXPECT_EQ(p.active, 1);  // 498
  MoveParticles();
  EXPECT_EQ(p.active, 0);  // 500

  world.background.upperSpeed = -10.0;
  SpawnDebrisParticle();
  EXPECT_DOUBLE_EQ(world.effects.particles[0].y, 520.0);
}

TEST_F(EffectsTest, FlashParticleEndsAfterThirtyTwoDraws) {
  SpawnFlashParticle();
  // It is still active after 32 draws and ended by the 33rd.
  for (int i = 0; i < 32; ++i) DrawParticles();
  EXPECT_EQ(world.effects.particles[0].active, 1);
  DrawParticles();
  EXPECT_EQ(world.effects.particles[0].active, 0);
}

TEST(BackgroundTest, WrappingLayerPositions) {
  struct Case {
    double speed;
    double start;
    int steps;
    double y;
  };
  const Case cases[] = {
      {1.0, 0, 480, 480},  // reaches 480
      {1.0, 0, 481, 0},    // 481 becomes 0: the pattern repeats every 481 frames
      {-5.0, 0, 1, 480},   // backwards wraps from below 0 to 480
      {-5.0, 480, 2, 470},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.speed << " x" << c.steps);
    LayerPosition pos{300.0, c.start};
    // At speed 1 from 0 the layer reaches 480 at step 480 and wraps to 0 at step 481. At -5 it
    // wraps from 0 to 480, and from 480 two steps reach 470. x ends at 120 although it starts at
    // 300.
    for (int i = 0; i < c.steps; ++i) AdvanceWrappingLayer(pos, c.speed);
    EXPECT_DOUBLE_EQ(pos.y, c.y);
    EXPECT_DOUBLE_EQ(pos.x, 120.0);
  }
}

}  // namespace
