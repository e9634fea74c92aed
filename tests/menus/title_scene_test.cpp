/*
 * Tests the title scene by driving it a frame at a time with scripted keys. The tests cover
 * main-menu wrapping over entries 0 to 4, cancel and quit, each entry's next scene and play mode,
 * the difficulty select, the idle demo and the reset of shared play state on start. Each test
 * resets the platform, input, `program`, `scores` and the replay buffer, then builds the scene
 * through `StartTitle`. `finish()` is called only after `endFlag` is set, and the tests read
 * `program.nextScene` after it.
 */
#include "menus/title_scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "menus/menu_driver.h"
#include "persistence/demo.h"
#include "persistence/replay.h"
#include "persistence/score_file.h"

namespace {

using namespace menu_test;

class TitleSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetMenuWorld();
    scores.Reset();
    ClearReplayBuffer();
  }
  void TearDown() override { ClearReplayBuffer(); }

  // Builds and starts a title whose cursor starts on `entry`.
  void StartTitle(int entry) {
    // This must be set before `init`/`start`, because the started scene takes its cursor from
    // `program.titleCursor`: entry 3 opens on cursor 3.
    program.titleCursor = entry;
    title_.init();
    title_.start();
  }

  // Members are built in declaration order, so this exists before `title_` is built and is
  // destroyed after it.
  TempWorkDir dir_;
  scTitle title_;
};

TEST_F(TitleSceneTest, MainMenuCursorWraps) {
  struct Case {
    int from;
    int key;
    int taps;
    int to;
  };
  // Up from 0 wraps to 4 and down from 4 wraps to 0. Four ups from 3 go 2, 1, 0, then 4, and five
  // downs from 2 make a full cycle back to 2.
  const Case cases[] = {
      {0, kUp, 1, 4}, {4, kDown, 1, 0}, {0, kDown, 2, 2}, {3, kUp, 4, 4}, {2, kDown, 5, 2}};
  for (const Case& c : cases) {
    StartTitle(c.from);
    for (int i = 0; i < c.taps; ++i) Tap(title_, c.key);
    EXPECT_EQ(title_.cursor, c.to) << c.from << " " << c.key << " x" << c.taps;
    EXPECT_FALSE(title_.endFlag);
  }
}

TEST_F(TitleSceneTest, BombMovesToExitAndStartQuitsFromIt) {
  StartTitle(1);
  Tap(title_, kX);
  // The first cancel jumps to Exit (4), and the second leaves the cursor there without ending the
  // scene.
  Tap(title_, kX);
  EXPECT_EQ(title_.cursor, 4);
  EXPECT_FALSE(title_.endFlag);

  Tap(title_, kEscape);
  EXPECT_TRUE(title_.endFlag);
  title_.finish();
  EXPECT_EQ(program.nextScene, kSceneQuit);
}

TEST_F(TitleSceneTest, ShotOnAnEntryChoosesTheNextScene) {
  struct Case {
    int entry;
    int nextScene;
    int playMode;
    int titleCursor;
  };
  // Entries 1 to 3 all open the option scene, in play modes 2, 1 and 0, which that scene treats as
  // ranking, replay list and options. Entry 4 quits, and each choice is stored in `titleCursor`.
  const Case cases[] = {{1, kSceneOption, 2, 1},
                        {2, kSceneOption, 1, 2},
                        {3, kSceneOption, 0, 3},
                        {4, kSceneQuit, 0, 4}};
  for (const Case& c : cases) {
    // `title_` is reused across cases, so its end flag is cleared by hand.
    title_.endFlag = false;
    StartTitle(c.entry);
    Step(title_, {kZ});
    ASSERT_TRUE(title_.endFlag) << c.entry;
    title_.finish();
    EXPECT_EQ(program.nextScene, c.nextScene) << c.entry;
    EXPECT_EQ(program.playMode, c.playMode) << c.entry;
    EXPECT_EQ(program.titleCursor, c.titleCursor) << c.entry;
    // An empty frame releases Z, so the next case's Z counts as a new press.
    Step(title_);
  }
}

TEST_F(TitleSceneTest, DifficultySelectOpensOnNormalAndHidesManiacsUntilUnlocked) {
  struct Case {
    int unlocked;
    int key;
    int taps;
    int cursor;
  };
  // Cursor −1 is EASY, 0 NORMAL, 1 HARD and 2 MANIACS. Locked, two downs go 1 then −1, and two ups
  // go −1 then 1. Unlocked, MANIACS joins the cycle: three downs give 1, 2, −1.
  const Case cases[] = {
      {0, kDown, 2, -1},  // HARD wraps to EASY
      {0, kUp, 2, 1},     // EASY wraps to HARD
      {1, kDown, 2, 2},   // MANIACS after HARD
      {1, kUp, 2, 2},     // EASY wraps to MANIACS
      {1, kDown, 3, -1},
  };
  for (const Case& c : cases) {
    scores.maniacsUnlocked = c.unlocked;
    StartTitle(0);
    Tap(title_, kZ);
    ASSERT_EQ(title_.selectOpen, 1);
    EXPECT_EQ(title_.cursor, 0);
    EXPECT_FALSE(title_.endFlag);
    for (int i = 0; i < c.taps; ++i) Tap(title_, c.key);
    EXPECT_EQ(title_.cursor, c.cursor) << c.unlocked << " " << c.key << " x" << c.taps;
  }
}

TEST_F(TitleSceneTest, ChoosingADifficultyStartsTheGame) {
  StartTitle(0);
  Tap(title_, kZ);
  // One step down from NORMAL lands on HARD, which Shot then confirms.
  Tap(title_, kDown);
  Step(title_, {kZ});
  EXPECT_TRUE(title_.endFlag);
  EXPECT_EQ(program.difficulty, kHard);
  title_.finish();
  EXPECT_EQ(program.nextScene, kSceneGame);
}

TEST_F(TitleSceneTest, CancelClosesTheSelectOntoStart) {
  StartTitle(0);
  Tap(title_, kZ);
  // Up first moves to EASY, so the cancel is shown to reset the cursor to Start (0), not just
  // close the window.
  Tap(title_, kUp);
  Tap(title_, kX);
  EXPECT_EQ(title_.selectOpen, 0);
  EXPECT_EQ(title_.cursor, 0);
  EXPECT_FALSE(title_.endFlag);
}

TEST_F(TitleSceneTest, DemoStartsAfterSixHundredIdleFrames) {
  StartTitle(0);
  // Idle frames counted from a fresh start: this many alone does not start the demo.
  for (int frame = 0; frame < kDemoIdleFrames; ++frame) Step(title_);
  EXPECT_FALSE(title_.endFlag);
  // Input holds it off; its last frame already counts as the first idle one.
  for (int frame = 0; frame < 700; ++frame) Step(title_, {kLeft});
  for (int frame = 0; frame < kDemoIdleFrames - 1; ++frame) Step(title_);
  EXPECT_FALSE(title_.endFlag);
  Step(title_);
  EXPECT_TRUE(title_.endFlag);
  EXPECT_EQ(program.playMode, 2);
  EXPECT_EQ(program.nextScene, kSceneGame);
  EXPECT_GE(title_.demoIndex, 0);
  EXPECT_LE(title_.demoIndex, 2);  // no unlock: demos 1 to 3
  EXPECT_EQ(demo.demoRunsThrough, 0);
  title_.finish();
  EXPECT_EQ(program.nextScene, kSceneGame);
}

TEST_F(TitleSceneTest, StartResetsTheSharedPlayState) {
  program.playMode = 1;
  replay.watchedReplay = 4;
  demo.demoRunsThrough = 1;
  program.switchedToFullScreen = 1;
  StartTitle(3);
  EXPECT_EQ(title_.cursor, 3);
  // Starting clears the play mode, the watched replay, the demo flag and the full-screen switch,
  // while the cursor still comes from `titleCursor`.
  EXPECT_EQ(program.playMode, 0);
  EXPECT_EQ(replay.watchedReplay, 0);
  EXPECT_EQ(demo.demoRunsThrough, 0);
  EXPECT_EQ(program.switchedToFullScreen, 0);
}

}  // namespace
