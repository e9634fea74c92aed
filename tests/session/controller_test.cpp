/*
 * Drives the session controller one frame at a time, with HoldKeys choosing the keys for each
 * RunController call, through name entry, the end-of-stage tally and talk scripts. The name-entry
 * tests cover cursor movement and wrapping on the character grid, key repeat, the default name and
 * cancel. The tally tests count its frames and try the confirm key. The talk tests check the
 * 32-byte line split, line timing, face codes, skipping and a missing script. SetUp resets the
 * shared world before every fixture test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "session/controller.h"
#include "session/score_file_bridge.h"
#include "session/talk.h"
#include "session/world.h"
#include "shell/input.h"
#include "session/game_driver.h"

namespace {

using namespace session_test;

class ControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameWorld();
    world.Reset();
  }
  // One controller frame with these keys held.
  void Run(std::initializer_list<int> keys = {}) {
    // Tests insert an empty Run() between two presses of the same key before expecting a second
    // action from it.
    HoldKeys(keys);
    RunController();
  }
  // Held for the whole test, while talk scripts are written under relative data/ paths.
  TempWorkDir dir_;
};

TEST(NameCursorTest, MovesAndWraps) {
  struct Case {
    int cursor;
    unsigned direction;
    int expected;
  };
  const Case cases[] = {
      {0, kBtnDown, 10},  {36, kBtnDown, 6},   {3, kBtnUp, 33},    {16, kBtnRight, 10},
      {12, kBtnRight, 13}, {0, kBtnLeft, 6},   {10, kBtnLeft, 16}, {35, kBtnLeft, 34},
  };
  // Cursor 36 is the end key. Rows wrap sideways, so right from 16 returns to 10 and left from 10
  // goes to 16, and up from 3 wraps to 33.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cursor << " dir " << c.direction);
    EXPECT_EQ(MoveNameCursor(c.cursor, c.direction), c.expected);
  }
  EXPECT_EQ(NameGridCharacter(36), '@');
  EXPECT_EQ(NameGridCharacter(35), '_');
  EXPECT_EQ(NameGridCharacter(14), 'L');
}

TEST_F(ControllerTest, HoldingADirectionRepeatsEveryTenFrames) {
  world.session.gameMode = kModeNameEntry;
  // A held direction moves on its first frame and then every ten frames: frames 1, 11 and 21 of 25
  // leave the cursor at 3.
  for (int i = 0; i < 25; ++i) Run({kRight});
  EXPECT_EQ(world.session.nameCursor, 3);
}

TEST_F(ControllerTest, EndKeyOnAnEmptyNameFillsInTheDefault) {
  SessionState& s = world.session;
  s.gameMode = kModeNameEntry;
  char* name = EntryName();
  std::memcpy(name, "AAAAAAAA", 8);
  Run({kEscape});  // the cursor jumps to the end key
  EXPECT_EQ(s.nameCursor, 36);
  // On the end key, Z fills in the default name but stays in name entry; the empty Run() releases
  // Z, so the next press registers the name and moves to the replay save prompt.
  Run({kZ});
  EXPECT_EQ(std::string(name, 8), "QORVANTE");
  EXPECT_EQ(s.gameMode, kModeNameEntry);
  Run();
  Run({kZ});  // registers that name
  EXPECT_EQ(s.gameMode, kModeReplaySavePrompt);
  EXPECT_EQ(std::string(name, 8), "QORVANTE");
}

TEST_F(ControllerTest, CharactersAndCancelEditTheName) {
  SessionState& s = world.session;
  s.gameMode = kModeNameEntry;
  char* name = EntryName();
  std::memcpy(name, "________", 8);
  Run({kDown});  // H
  Run({kZ});
  // The release between presses lets the second Z enter another character; X then moves
  // namePosition back to 1 but leaves the entered characters in place.
  Run();
  Run({kZ});
  EXPECT_EQ(std::string(name, 8), "HH______");
  EXPECT_EQ(s.namePosition, 2);
  Run({kX});
  EXPECT_EQ(s.namePosition, 1);
  EXPECT_EQ(std::string(name, 8), "HH______");
}

TEST_F(ControllerTest, TallyCountsSevenMillionIn6307Frames) {
  SessionState& s = world.session;
  program.difficulty = kNormal;
  world.player.lives = 2;
  world.player.bombs = 1;
  world.score.Reset();
  s.gameMode = kModeTally;
  s.tallyMultiplier = 1;
  int frames = 0;
  // The 10000-frame cap ends the loop if the tally never finishes; from a zero score it takes 6307
  // frames to count 7000000.
  while (s.tallyDone == 0 && frames < 10000) {
    Run();
    ++frames;
  }
  EXPECT_EQ(frames, 6307);
  EXPECT_STREQ(world.score.score.digits, "000007000000");
  Run({kZ});
  EXPECT_EQ(s.gameMode, kModeNameEntry);
}

TEST_F(ControllerTest, ConfirmFinishesTheTallyAtOnce) {
  SessionState& s = world.session;
  program.difficulty = kNormal;
  world.player.lives = 2;
  world.player.bombs = 1;
  world.score.Reset();
  std::memcpy(world.score.score.digits, "000000123456", 12);
  s.gameMode = kModeTally;
  s.tallyMultiplier = 1;
  Run();
  Run();
  // Z during counting finishes the tally at once but keeps the tally mode; after a frame with no
  // keys, another Z moves on to name entry.
  Run({kZ});
  EXPECT_STREQ(world.score.score.digits, "000007123456");
  EXPECT_EQ(s.gameMode, kModeTally);
  Run();
  Run({kZ});
  EXPECT_EQ(s.gameMode, kModeNameEntry);
}

TEST(TalkSplitTest, SplitsAfterThirtyTwoBytesWithoutCuttingACharacter) {
  struct Case {
    const char* name;
    std::string text;
    size_t split;
  };
  const std::string kanji = "\x88\x9f";  // one two-byte character
  const Case cases[] = {
      {"32 bytes stay on one line", std::string(32, 'a'), 32},
      {"40 bytes", std::string(40, 'a'), 32},
      {"a character across byte 32", std::string(31, 'a') + kanji + "bcd", 31},
      {"characters ending at 32", kanji + std::string(30, 'a') + kanji, 32},
      {"only characters", kanji + kanji + kanji + kanji + kanji + kanji + kanji + kanji + kanji +
                              kanji + kanji + kanji + kanji + kanji + kanji + kanji + kanji,
       32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A line holds at most 32 bytes and never splits a two-byte character: one starting at byte 31
    // moves the split to 31, while seventeen of them split after sixteen, at 32.
    EXPECT_EQ(TalkSplitPoint(c.text.data(), c.text.size()), c.split);
  }
}

TEST_F(ControllerTest, TalkLineAdvancesAlone) {
  std::filesystem::create_directories("data");
  // Each line is a two-digit face code followed by its text, ended by CR LF.
  WriteBytes("data/1-1.txt", "04\x82\xa0\x82\xa2\r\n10second line\r\n");
  SessionState& s = world.session;
  s.gameMode = kModeTalkBeforeFirstBoss;
  Run();
  EXPECT_NE(s.talk.file, 0);
  EXPECT_EQ(s.talk.faceCode, 4);
  EXPECT_STREQ(s.talk.text, "あい");
  // A line stays for 421 frames and advances on the 422nd; the next line's face and text are
  // loaded one frame later.
  for (int i = 1; i < 421; ++i) Run();
  EXPECT_EQ(s.talk.currentLine, 0);
  Run();  // the 422nd frame: more than 420 frames shown
  EXPECT_EQ(s.talk.currentLine, 1);
  Run();
  EXPECT_EQ(s.talk.faceCode, 10);
  EXPECT_STREQ(s.talk.text, "second line");
  Run({kX});  // skip
  // Skipping returns to play and closes the script file.
  EXPECT_EQ(s.gameMode, kModePlay);
  EXPECT_EQ(s.talk.file, 0);
}

TEST_F(ControllerTest, MissingTalkScriptIsSkipped) {
  SessionState& s = world.session;
  s.gameMode = kModeExtraBossBeaten;
  // With no script, the extra-boss-beaten mode goes straight to the tally, stores itself in
  // stageState and sets the multiplier to 5.
  Run();
  EXPECT_EQ(s.gameMode, kModeTally);
  EXPECT_EQ(s.stageState, kModeExtraBossBeaten);
  EXPECT_EQ(s.tallyMultiplier, 5);
}

}  // namespace
