/*
 * Checks the twelve-digit decimal score text and the rules that add to it: carrying and wrapping
 * in AddScore, the set, copy, add-into and compare helpers, item values by difficulty and bomb
 * stock, and what collecting each item kind does to lives, power, bombs, pickup chain, boost gauge
 * and popups. It also covers the end-of-stage tally bonus and its frame-by-frame count. Every test
 * works on the shared world and program globals, which SetUp resets to Normal difficulty with
 * playMode 0 on a headless platform. PlaceItem puts an item in pool slot 7 touching the heroine,
 * and Popup reads back the popup that CollectItem spawned in the effect pool.
 */
#include "scoring/score.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "enemies/object_pool.h"
#include "session/effects.h"
#include "session/world.h"
#include "shell/program_state.h"
#include "support/headless_env.h"

namespace {

// Copies exactly kScoreDigits characters and reads no terminator; the zeroed ScoreText supplies
// the '\0' after them, which AddScoreCarriesAndWraps checks is still in place.
ScoreText Text(const char* digits) {
  ScoreText t{};
  std::memcpy(t.digits, digits, kScoreDigits);
  return t;
}

// Builds a fixed-length string from the digits, so a comparison never depends on the terminator.
std::string Str(const ScoreText& t) { return std::string(t.digits, kScoreDigits); }

class ScoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadlessPlatform();
    world.Reset();
    program.difficulty = kNormal;
    program.playMode = 0;
  }

  // An item of `kind` touching the heroine in pool slot 7.
  int PlaceItem(int kind) {
    PoolObject& o = world.pool.objects[7];
    o = PoolObject{};
    o.active = 1;
    // Slot 7 is flagged active and also passed to NoteInUse before its kind, position and radius
    // are set; the returned slot lets the test check that collection frees it.
    NoteInUse(7);
    o.kind = kind;
    o.x = 200;
    o.y = 300;
    o.radius = 25;
    return 7;
  }

  // Text of the first popup of `kind` in the effect pool, "" when none.
  std::string Popup(int kind = kEffectScorePopup) {
    // Returns the text of the first active effect of that kind in pool order, so a case expecting
    // "" passes only when no such popup exists.
    for (const Effect& e : world.effects.effects) {
      if (e.active && e.kind == kind) return e.text;
    }
    return "";
  }
};

TEST_F(ScoreTest, AddScoreCarriesAndWraps) {
  struct Case {
    const char* before;
    int amount;
    const char* after;
  } cases[] = {
      {"000000000000", 1, "000000000001"},
      {"000000000999", 1, "000000001000"},
      {"999999999999", 1, "000000000000"},
      {"999999999990", 25, "000000000015"},
      {"000000000000", INT_MAX, "002147483647"},
      {"000000000005", -3, "000000000005"},  // nothing is ever subtracted
  };
  // The score keeps twelve digits: 999999999990 plus 25 is 1000000000015 and wraps to
  // 000000000015, INT_MAX fits as 002147483647, and a negative amount leaves the score unchanged.
  for (const Case& c : cases) {
    world.score.score = Text(c.before);
    AddScore(c.amount);
    EXPECT_EQ(Str(world.score.score), c.after) << c.before << " + " << c.amount;
    EXPECT_EQ(world.score.score.digits[kScoreDigits], '\0');
  }
}

TEST_F(ScoreTest, SetCopyAndAddInto) {
  ScoreText t = Text("123456789012");
  // SetScoreText overwrites every digit, zero-padding 3000000 to 000003000000; AddScoreInto then
  // adds the current score into t (3000000 + 999999 = 3999999), and CopyScoreText copies from its
  // first argument into its second.
  SetScoreText(3000000, t);
  EXPECT_EQ(Str(t), "000003000000");
  world.score.score = Text("000000999999");
  AddScoreInto(t);
  EXPECT_EQ(Str(t), "000003999999");
  CopyScoreText(world.score.score, t);
  EXPECT_EQ(Str(t), "000000999999");
  // The comparison is strict: equal texts give false.
  EXPECT_TRUE(ScoreTextGreater(Text("000003000001"), Text("000003000000")));
  EXPECT_FALSE(ScoreTextGreater(Text("000003000000"), Text("000003000000")));
  EXPECT_FALSE(ScoreTextGreater(Text("000002999999"), Text("000003000000")));
}

TEST_F(ScoreTest, ScoreItemValueTable) {
  struct Case {
    int difficulty;
    int small, large, smallFull, largeFull;
  } cases[] = {
      {kEasy, 500, 750, 1000, 1500},
      {kNormal, 500, 1500, 1000, 3000},
      {kHard, 500, 2250, 1000, 4500},
      {kManiacs, 500, 3000, 1000, 6000},
      {9, 500, 1500, 1000, 3000},  // out of range scores as Normal
  };
  // Small items are worth 500 on every difficulty and large ones 750, 1500, 2250 and 3000 from
  // Easy to Maniacs; a full stock of 3 bombs doubles both, and difficulty 9 falls back to Normal.
  for (const Case& c : cases) {
    EXPECT_EQ(ScoreItemValue(kPoolDropItem, 2, c.difficulty), c.small) << c.difficulty;
    EXPECT_EQ(ScoreItemValue(kPoolHomingDropItem, 2, c.difficulty), c.small) << c.difficulty;
    EXPECT_EQ(ScoreItemValue(kPoolScoreItem, 2, c.difficulty), c.large) << c.difficulty;
    EXPECT_EQ(ScoreItemValue(kPoolDropItem, 3, c.difficulty), c.smallFull) << c.difficulty;
    EXPECT_EQ(ScoreItemValue(kPoolScoreItem, 3, c.difficulty), c.largeFull) << c.difficulty;
  }
}

TEST_F(ScoreTest, CollectItemKinds) {
  struct Case {
    const char* name;
    int kind, difficulty, lives, power, bombs, boosting, chain, gauge;
    // expected
    int score, lives2, power2, bombs2, chain2, gauge2;
    const char* popup;
  } cases[] = {
      {"extend", kPoolExtendItem, kNormal, 2, 0, 2, 0, 0, 0, 10000, 3, 0, 2, 0, 0, "+10000"},
      {"power", kPoolPowerItem, kNormal, 2, 1, 2, 0, 0, 0, 5000, 2, 2, 2, 0, 0, "+5000"},
      {"power at 5", kPoolPowerItem, kNormal, 2, 5, 2, 0, 0, 0, 5000, 2, 5, 2, 0, 0, "+5000"},
      {"bomb", kPoolBombItem, kNormal, 2, 0, 1, 0, 0, 0, 8000, 2, 0, 2, 0, 0, "+8000"},
      {"bomb at 3", kPoolBombItem, kNormal, 2, 0, 3, 0, 0, 0, 8000, 2, 0, 3, 0, 0, "+8000"},
      {"full power", kPoolFullPowerItem, kNormal, 2, 1, 2, 0, 0, 0, 0, 2, 5, 2, 0, 0, ""},
      {"small item fills the gauge", kPoolDropItem, kNormal, 2, 0, 2, 0, 4, 1998, 500, 2, 0, 2, 5,
       2000, ""},
      {"large on Hard, full stock, boosting", kPoolScoreItem, kHard, 2, 0, 3, 1, 41, 100, 4920, 2, 0,
       3, 42, 100, "*42"},
      {"chain capped at 2000", kPoolHomingDropItem, kNormal, 2, 0, 0, 1, 2000, 100, 20500, 2, 0, 0,
       2000, 100, "*2000"},
  };
  for (const Case& c : cases) {
    // The world is reset for each case because collection changes lives, power, bombs, chain and
    // gauge, which the next case would otherwise inherit.
    world.Reset();
    program.difficulty = c.difficulty;
    PlayerState& p = world.player;
    p.lives = c.lives, p.powerLevel = c.power, p.bombs = c.bombs, p.boosting = c.boosting;
    p.boostGauge = c.gauge;
    world.score.pickupChain = c.chain;
    const int slot = PlaceItem(c.kind);
    CollectItem(slot);
    SCOPED_TRACE(c.name);
    ScoreText expected{};
    // The expected score goes through SetScoreText, so both sides are compared in the same
    // twelve-digit form.
    SetScoreText(c.score, expected);
    EXPECT_EQ(Str(world.score.score), Str(expected));
    EXPECT_EQ(p.lives, c.lives2);
    EXPECT_EQ(p.powerLevel, c.power2);
    EXPECT_EQ(p.bombs, c.bombs2);
    EXPECT_EQ(world.score.pickupChain, c.chain2);
    EXPECT_EQ(p.boostGauge, c.gauge2);
    // Fixed-value items pop up "+" and their score, boosted pickups pop up "*" and the new chain,
    // and full power and the unboosted small item show none.
    EXPECT_EQ(Popup(), c.popup);
    EXPECT_EQ(world.pool.objects[slot].active, 0);
  }
}

TEST_F(ScoreTest, ScoreItemsCountIntoTheTallies) {
  // With 2 bombs a large item counts in the plain tally; with 3 bombs both the large and the small
  // item count in the doubled tally, and framesSinceLastPickup, set to 15, ends at 0.
  world.player.bombs = 2;
  CollectItem(PlaceItem(kPoolScoreItem));
  world.player.bombs = 3;
  world.player.framesSinceLastPickup = 15;
  CollectItem(PlaceItem(kPoolScoreItem));
  CollectItem(PlaceItem(kPoolDropItem));
  EXPECT_EQ(world.player.plainPickupTally, 1);
  EXPECT_EQ(world.player.doubledPickupTally, 2);
  EXPECT_EQ(world.player.framesSinceLastPickup, 0);
}

TEST_F(ScoreTest, TallyBonusByDifficulty) {
  struct Case {
    int difficulty, lives, bombs, multiplier, bonus;
  } cases[] = {
      {kEasy, 2, 1, 1, 3500000},
      {kNormal, 2, 1, 1, 7000000},
      {kHard, 2, 1, 1, 10500000},
      {kManiacs, 2, 1, 1, 14500000},
      {kManiacs, 2, 1, 5, 72500000},
      {kNormal, 0, 0, 1, 0},
      {kManiacs, 100, 3, 5, 2147483640},  // beyond 32 bits: held at the largest count
  };
  // Normal with 2 lives and 1 bomb gives 7000000; Easy halves it, Hard is one and a half times it
  // and Maniacs gives 14500000. The multiplier scales the result linearly, no lives and no bombs
  // give 0, and a result past 32 bits is held at 2147483640 instead of wrapping.
  for (const Case& c : cases) {
    EXPECT_EQ(TallyBonus(c.difficulty, c.lives, c.bombs, c.multiplier), c.bonus)
        << c.difficulty << " " << c.lives << " " << c.bombs << " x" << c.multiplier;
  }
}

TEST_F(ScoreTest, TallyCountsUpOrFinishesAtOnce) {
  world.score.score = Text("000000123450");
  world.player.lives = 2;
  world.player.bombs = 1;
  StartTally(1);
  EXPECT_EQ(world.score.tallyBonus, 7000000);
  int frames = 0;
  while (UpdateTallyCount()) ++frames;
  ++frames;  // the frame that finished the count
  EXPECT_EQ(frames, 6307);
  EXPECT_EQ(Str(world.score.score), "000007123450");
  EXPECT_EQ(UpdateTallyCount(), 0);

  world.score.score = Text("000000123450");
  StartTally(1);
  for (int i = 0; i < 10; ++i) UpdateTallyCount();
  // Ten frames add 1110 each: 123450 + 11100 = 134550.
  EXPECT_EQ(Str(world.score.score), "000000134550");  // 1110 points a frame
  // Adds whatever is left of the 7000000 in one step and stops the count.
  FinishTallyAtOnce();
  EXPECT_EQ(Str(world.score.score), "000007123450");
  EXPECT_EQ(world.score.tallyCounting, 0);
}

}  // namespace
