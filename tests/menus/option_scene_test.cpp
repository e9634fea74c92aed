#include "menus/option_scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "menus/menu_driver.h"
#include "persistence/replay.h"
#include "persistence/score_file.h"
#include "shell/settings.h"

namespace {

using namespace menu_test;

class OptionSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetMenuWorld();
    ClearReplayBuffer();
  }
  void TearDown() override {
    ClearReplayBuffer();
    ResetKeyConfiguration();
  }

  void StartOption(int playMode) {
    program.playMode = playMode;
    scene_.init();
    scene_.start();
  }

  TempWorkDir dir_;
  scOption scene_;
};

TEST_F(OptionSceneTest, HeldVolumeStepsOnPressAndEveryFifteenFrames) {
  struct Case {
    int entry;  // 1 BGM, 2 SE
    int key;
    int frames;
    int setting;
  };
  const Case cases[] = {
      {1, kRight, 60, 70},  // steps at frames 0, 15, 30, 45
      {1, kRight, 1, 55},   {1, kRight, 16, 60}, {2, kLeft, 60, 30},
      {1, kRight, 300, 100}, {2, kLeft, 300, 0},
  };
  for (const Case& c : cases) {
    StartOption(0);
    ASSERT_EQ(scene_.musicSetting, 50);
    for (int i = 0; i < c.entry; ++i) Tap(scene_, kDown);
    for (int frame = 0; frame < c.frames; ++frame) Step(scene_, {c.key});
    Step(scene_);
    const int setting = c.entry == 1 ? scene_.musicSetting : scene_.effectSetting;
    EXPECT_EQ(setting, c.setting) << c.entry << " " << c.frames;
    if (c.entry == 1) {
      EXPECT_EQ(program.musicVolume, VolumeCurve(c.setting));
    }
  }
}

TEST_F(OptionSceneTest, OptionsOpenOnFullAndCursorWraps) {
  StartOption(0);
  EXPECT_EQ(scene_.windowChoice, 0);
  Tap(scene_, kRight);
  EXPECT_EQ(scene_.windowChoice, 1);
  Tap(scene_, kUp);
  EXPECT_EQ(scene_.cursor, 4);
  Tap(scene_, kDown);
  EXPECT_EQ(scene_.cursor, 0);
}

TEST_F(OptionSceneTest, ShotOnWindowmodeSwitchesToTheChoice) {
  program.windowed = 1;
  StartOption(0);
  Tap(scene_, kZ);  // the screen opens on FULL, also in a window
  EXPECT_EQ(program.windowed, 0);
  EXPECT_EQ(program.switchedToFullScreen, 1);
  Tap(scene_, kLeft);
  Tap(scene_, kZ);
  EXPECT_EQ(program.windowed, 1);
}

TEST_F(OptionSceneTest, EndWritesTheSettingsAndReturnsToTheTitle) {
  StartOption(0);
  Tap(scene_, kDown);
  Step(scene_, {kRight});
  Step(scene_);
  Tap(scene_, kX);  // cancel moves to End
  EXPECT_EQ(scene_.cursor, 4);
  EXPECT_FALSE(scene_.endFlag);
  Step(scene_, {kZ});
  EXPECT_TRUE(scene_.endFlag);
  scene_.finish();
  EXPECT_EQ(program.nextScene, kSceneTitle);
  const std::string file = ReadBytes("qmk.txt");
  ASSERT_EQ(file.size(), 8u);
  EXPECT_EQ(file[6], 55);
}

TEST_F(OptionSceneTest, LeavingOptionsOnAFreshInstallKeepsThePadButtons) {
  // No settings file: the title applies the defaults, then Options is opened and left.
  ApplySettings();
  KeyConfig live = input.keyConfig[0];
  StartOption(0);
  Tap(scene_, kUp);  // End
  Tap(scene_, kZ);
  ASSERT_TRUE(scene_.endFlag);
  ASSERT_EQ(ReadBytes("qmk.txt").size(), 8u);
  ApplySettings();  // the next visit to the title reads what was stored
  for (int i = 0; i < kLogicalButtons; ++i) {
    EXPECT_EQ(input.keyConfig[0].padMap[i].padBit, live.padMap[i].padBit) << i;
    EXPECT_EQ(input.keyConfig[0].padMap[i].padIndex, live.padMap[i].padIndex) << i;
  }
}

TEST(AssignPadNumber, SwapsWithTheRowThatHeldTheNumber) {
  struct Case {
    int rows[5];
    int number;
    int row;
    int expected[5];
  };
  const Case cases[] = {
      {{1, 5, 2, 3, 7}, 2, 0, {2, 5, 1, 3, 7}},  // Bomb held 2: it takes Shot's 1
      {{1, 2, 3, 4, 5}, 9, 4, {1, 2, 3, 4, 9}},  // a free number just moves in
      {{1, 2, 3, 4, 5}, 3, 2, {1, 2, 3, 4, 5}},  // its own number changes nothing
  };
  for (const Case& c : cases) {
    int rows[5];
    std::copy(std::begin(c.rows), std::end(c.rows), rows);
    AssignPadNumber(rows, c.number, c.row);
    for (int r = 0; r < 5; ++r) EXPECT_EQ(rows[r], c.expected[r]) << c.number << " row " << r;
  }
}

TEST_F(OptionSceneTest, KeyConfigurationAssignsSwapsAndStores) {
  StartOption(0);
  for (int i = 0; i < 3; ++i) Tap(scene_, kDown);
  Tap(scene_, kZ);
  ASSERT_EQ(program.playMode, 3);
  EXPECT_EQ(scene_.cursor, 0);
  const int inForce[5] = {1, 5, 2, 3, 7};  // Shot a, Laser y, Bomb b, Boost c, Start s
  for (int r = 0; r < 5; ++r) EXPECT_EQ(scene_.keyRows[r], inForce[r]);

  Tap(scene_, kX);  // X fires button 2, the Bomb row's number: Shot and Bomb swap
  EXPECT_EQ(scene_.keyRows[0], 2);
  EXPECT_EQ(scene_.keyRows[2], 1);

  Tap(scene_, kUp);  // Shot wraps to END
  EXPECT_EQ(scene_.cursor, 5);
  Tap(scene_, kZ);  // Z stays the Shot key whatever the pad says
  EXPECT_EQ(program.playMode, 0);
  EXPECT_EQ(scene_.cursor, 3);
  EXPECT_EQ(input.keyConfig[0].padMap[4].padBit, 0x20);   // Shot on pad button b
  EXPECT_EQ(input.keyConfig[0].padMap[5].padBit, 0x10);   // Bomb on pad button a
  EXPECT_EQ(ReadBytes("qmk.txt").substr(1, 5), "bacys");  // Shot Bomb Boost Laser Start
}

TEST_F(OptionSceneTest, RankingLeavesOnlyOnShot) {
  StartOption(2);
  Tap(scene_, kX);
  Tap(scene_, kEscape);
  EXPECT_FALSE(scene_.endFlag);
  Step(scene_, {kZ});
  EXPECT_TRUE(scene_.endFlag);
  scene_.finish();
  EXPECT_EQ(program.nextScene, kSceneTitle);
}

TEST_F(OptionSceneTest, ReplayListWrapsAndPlaysOnlySavedSlots) {
  std::filesystem::create_directory("replay");
  WriteBytes("replay/replay2.rpy", std::string("ABCDEFGH") + std::string(12, 'P') +
                                       std::string("\x00\x06", 2) + "\x18\xff");
  StartOption(1);
  EXPECT_EQ(replay.replayList[1].exists, 1);
  Tap(scene_, kUp);
  EXPECT_EQ(scene_.cursor, 10);
  Tap(scene_, kDown);
  EXPECT_EQ(scene_.cursor, 0);
  Tap(scene_, kZ);  // slot 1 is empty
  EXPECT_FALSE(scene_.endFlag);

  Tap(scene_, kDown);
  Step(scene_, {kZ});
  EXPECT_TRUE(scene_.endFlag);
  EXPECT_EQ(program.nextScene, kSceneGame);
  EXPECT_EQ(program.playMode, 1);
  EXPECT_EQ(replay.watchedReplay, 2);
  EXPECT_EQ(program.difficulty, kHard);
  EXPECT_EQ(replay.replayLength, 2u);
  scene_.finish();
  EXPECT_EQ(program.nextScene, kSceneGame);
}

TEST_F(OptionSceneTest, ReplayListCancelReturnsToTheTitleWithAnEmptyBuffer) {
  std::filesystem::create_directory("replay");
  WriteBytes("replay/replay1.rpy", std::string(21, 'A') + "\x05\x10\xff");
  StartOption(1);
  // Confirm and cancel in one frame: the cancel wins, and the replay it loaded must not
  // stay in front of the next live game's recording.
  Step(scene_, {kZ, kX});
  EXPECT_TRUE(scene_.endFlag);
  EXPECT_EQ(program.nextScene, kSceneTitle);
  EXPECT_EQ(program.playMode, 0);
  EXPECT_EQ(replay.replayLength, 0u);
}

}  // namespace
