/*
 * Covers the stage script loader, the random sequence, and the checks that end stage parts or
 * clear the field. The loader reads CSV rows into enemy slots from an offset, adding a frame
 * offset to each appear frame. Most tests reset the world and clear every enemy slot first, so a
 * type of 0 in a slot means that no row reached it. The end checks are driven by setting the stage
 * frame and state by hand, then reading the mode, the state and the count of active effects.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "enemies/enemy_table.h"
#include "session/background.h"
#include "session/effects.h"
#include "session/random.h"
#include "session/session.h"
#include "session/stage_script.h"
#include "session/world.h"
#include "support/headless_env.h"
#include "session/game_driver.h"

namespace {

using session_test::GameDriver;
using session_test::ResetGameWorld;

// The first three values after seeding with 0 are pinned, so any change to the generator shows up
// here before it can shift a recorded game.
TEST(RandomTest, FirstValuesAfterSeedZero) {
  SeedRandom(0);
  int a = Random();
  int b = Random();
  int c = Random();
  EXPECT_EQ(a, 38);
  EXPECT_EQ(b, 7719);
  EXPECT_EQ(c, 21238);
}

// Two header lines start every script. The loader is expected to skip both, so a file with only
// one header line yields no rows.
const char kHeader[] = "appear,type,x,y,tox,toy,speed\r\nheader line two\r\n";

class StageScriptTest : public ::testing::Test {
 protected:
  // Each slot is cleared so that later checks on type 0 or state 0 can only mean the loader or
  // spawner left that slot alone.
  void SetUp() override {
    ResetGameWorld();
    std::filesystem::create_directories("data/stage");
    world.Reset();
    for (int i = 0; i < kEnemyCount; ++i) ClearEnemy(i);
  }
  // As a member it is built before SetUp runs, so the folder exists before SetUp creates
  // data/stage inside it.
  TempWorkDir dir_;
};

// Both rows land from slot 100 onward, and each appear frame is the cell plus the offset: 5 + 1200
// = 1205.
TEST_F(StageScriptTest, RowsGoIntoSlotsWithTheOffset) {
  WriteBytes("data/stage/s.csv", std::string(kHeader) +
                                     "5,10,200,-20,200,100,3\r\n"
                                     "5,10,240.5,-20,240,100,2\r\n");
  LoadStageScript("data/stage/s.csv", 100, 1200);
  const Enemy& a = world.enemies.records[100];
  const Enemy& b = world.enemies.records[101];
  EXPECT_EQ(a.appearFrame, 1205);
  EXPECT_EQ(b.appearFrame, 1205);
  EXPECT_EQ(a.type, 10);
  EXPECT_DOUBLE_EQ(b.x, 240.5);
  EXPECT_DOUBLE_EQ(b.pathToY, 100.0);
  EXPECT_DOUBLE_EQ(a.speed, 3.0);
  // The row holds no hp cell, so the 2 can only come from the type's defaults.
  EXPECT_EQ(a.hp, 2);  // the type's defaults were applied
  EXPECT_EQ(world.enemies.records[102].type, 0);
  // Both rows share 1205, which makes it the largest appear frame.
  EXPECT_EQ(LargestAppearFrame(), 1205);
}

TEST_F(StageScriptTest, ByteLevelEdgeCases) {
  struct Case {
    const char* name;
    std::string body;
    int type0, hp0;    // slot 0 after loading
    double x0;
    int type1;         // slot 1
  };
  const Case cases[] = {
      // A cell of 70 bytes is cut after 64: the last 6 bytes ("000007") become cell 1.
      {"long cell", std::string(64, ' ') + "000007,10,200,0,200,100,3\r\n", 7, 0, 10.0, 0},
      // No final line feed: the end of the file ends loading inside the row.
      {"no final line feed", "1,10,200,0,200,100,3", 10, 0, 0.0, 0},
      // A byte 255 ends loading as the end of the file does.
      {"byte 255", "1,10,200,0,200,100,3\r\n2,10\xff,5,5,5,5,5\r\n", 10, 2, 200.0, 0},
  };
  // World and slots are reset per case, because a row left by an earlier case would satisfy a
  // later one's checks.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world.Reset();
    for (int i = 0; i < kEnemyCount; ++i) ClearEnemy(i);
    WriteBytes("data/stage/s.csv", std::string(kHeader) + c.body);
    LoadStageScript("data/stage/s.csv", 0, 0);
    // In the long-cell case the cut shifts every later cell one place, so the type reads 7 and x
    // reads 10. Without a final line feed only the type is stored, with no x or defaults. In the
    // byte-255 case the first row loads fully and the second never reaches slot 1.
    EXPECT_EQ(world.enemies.records[0].type, c.type0);
    EXPECT_EQ(world.enemies.records[0].hp, c.hp0);
    EXPECT_DOUBLE_EQ(world.enemies.records[0].x, c.x0);
    EXPECT_EQ(world.enemies.records[1].type, c.type1);
  }
}

// A missing file and a header-only file must both leave slot 0 empty and the largest appear frame
// at 0.
TEST_F(StageScriptTest, MissingFileAndShortHeaderLoadNothing) {
  LoadStageScript("data/stage/none.csv", 0, 0);
  WriteBytes("data/stage/h.csv", "only one header line\r\n");
  LoadStageScript("data/stage/h.csv", 0, 0);
  EXPECT_EQ(world.enemies.records[0].type, 0);
  EXPECT_EQ(LargestAppearFrame(), 0);
}

TEST_F(StageScriptTest, AScriptNeverWritesPastTheTable) {
  std::string body = kHeader;
  for (int i = 0; i < 5; ++i) body += "3,10,200,0,200,100,3\r\n";
  WriteBytes("data/stage/s.csv", body);
  // Five rows start at slot 498, so the last slot, 499, is filled and the remaining rows must not
  // go beyond the table.
  LoadStageScript("data/stage/s.csv", 498, 0);
  EXPECT_EQ(world.enemies.records[499].type, 10);
}

// This runs the real game scene, which loads stage11.csv from the fixture's folder. Within six
// frames the row at frame 3 has spawned, while the row at frame 0 stays unspawned.
TEST_F(StageScriptTest, AppearFrameZeroIsNeverSeen) {
  WriteBytes("data/stage/stage11.csv", std::string(kHeader) +
                                           "0,10,200,50,200,100,3\r\n"
                                           "3,10,240,50,240,100,3\r\n");
  GameDriver game;
  game.Frames(6);
  EXPECT_EQ(world.session.stageState, 10);
  EXPECT_EQ(world.enemies.records[0].state, 0);
  EXPECT_GE(world.enemies.records[1].state, 1);
}

// Adding the comparison result counts each active effect of the kind once.
int CountEffects(int kind) {
  int n = 0;
  for (const Effect& e : world.effects.effects) n += e.active != 0 && e.kind == kind;
  return n;
}

// With the part ending at 700, sparks appear only at 1180 (700 + 480). The mode becomes 10 only at
// 1181, and the state moves from 10 to 14 only at 1221. The frames just before each of these
// change nothing.
TEST(StagePartEndTest, StageOneEndsByTime) {
  ResetGameWorld();
  world.Reset();
  const int e = 700;
  struct Case {
    int frame;
    int clears, mode, state;
  };
  const Case cases[] = {
      {e + 479, 0, 0, 10}, {e + 480, 1, 0, 10}, {e + 481, 0, 10, 10},
      {e + 520, 0, 0, 10}, {e + 521, 0, 0, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    // Effects, mode and state are restored per case because the check itself changes all three.
    world.effects.ClearEffects();
    world.session.gameMode = 0;
    world.session.stageState = 10;
    world.session.stage1End = e;
    world.session.stageFrame = c.frame;
    CheckStagePartEnd();
    EXPECT_EQ(CountEffects(kEffectClearSparks), c.clears);
    EXPECT_EQ(world.session.gameMode, c.mode);
    EXPECT_EQ(world.session.stageState, c.state);
  }
}

TEST(StagePartEndTest, StageTwoEndsByTheStripHeights) {
  ResetGameWorld();
  world.Reset();
  BackgroundState& b = world.background;
  b.heightA = 1000;
  b.heightB = 2000;
  b.heightBase = 1339;
  b.scrollRate = 0.5;
  // The expected end is computed as 1000 + 2000 + 1339 = 4339, less 339 gives 4000, doubled gives
  // 8000.
  EXPECT_EQ(StageTwoEnd(), (4339 - 339) * 2);
  world.session.stageState = 20;
  world.session.stageFrame = 8000;
  CheckStagePartEnd();
  EXPECT_EQ(world.session.stageState, 20);
  // Only the frame past that end moves the state from 20 to 24 and adds one spark effect.
  world.session.stageFrame = 8001;
  CheckStagePartEnd();
  EXPECT_EQ(world.session.stageState, 24);
  EXPECT_EQ(CountEffects(kEffectClearSparks), 1);
}

TEST(StagePartEndTest, ClearingTheFieldSparesTypeTwentyFive) {
  ResetGameWorld();
  world.Reset();
  Enemy& a = world.enemies.records[3];
  a.state = 3;
  a.type = 10;
  a.hp = 5;
  Enemy& b = world.enemies.records[4];
  b.state = 3;
  b.type = 25;
  b.hp = 50;
  // The type-10 enemy is removed, while the type-25 enemy keeps its state and loses its hp. Two
  // medium bomb effects and one spark effect result.
  ClearField();
  EXPECT_EQ(a.state, 0);
  EXPECT_EQ(b.state, 3);
  EXPECT_EQ(b.hp, 0);
  EXPECT_EQ(CountEffects(kEffectBombMedium), 2);
  EXPECT_EQ(CountEffects(kEffectClearSparks), 1);
}

}  // namespace
