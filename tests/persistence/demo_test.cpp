/*
 * Tests demo selection and demo loading. `ChooseDemo` maps the clock's seconds and the unlock
 * state to a demo index and a runs-through flag. `LoadDemo(i)` reads `data/demo<i+1>.rpy` into the
 * replay buffer and sets `program.difficulty`, returning 1 on success and 0 when the file is
 * absent. Each loading test runs in a fresh temporary directory with an empty replay buffer.
 */
#include "persistence/demo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "persistence/replay.h"
#include "shell/program_state.h"
#include "support/headless_env.h"

namespace {

TEST(ChooseDemo, ClockSecondsPickTheDemo) {
  struct Case {
    int seconds;
    int unlocked;
    int demoNumber;  // file number 1..9
    int runsThrough;
  };
  // Locked, only demos 1 to 3 appear (0 and 15 seconds give 1; 14 and 59 give 3). Unlocked, the
  // range widens to 9, and demos 7 and 9 set the runs-through flag.
  const Case cases[] = {
      {14, 0, 3, 0}, {15, 0, 1, 0}, {0, 0, 1, 0},  {59, 0, 3, 0},
      {15, 1, 7, 1}, {14, 1, 6, 0}, {30, 1, 4, 0}, {59, 1, 9, 1},
  };
  for (const Case& c : cases) {
    const DemoChoice choice = ChooseDemo(c.seconds, c.unlocked);
    EXPECT_EQ(choice.index + 1, c.demoNumber) << c.seconds << " " << c.unlocked;
    EXPECT_EQ(choice.demoRunsThrough, c.runsThrough) << c.seconds << " " << c.unlocked;
  }
}

class LoadDemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadlessPlatform();
    program.Reset();
    ClearReplayBuffer();
    std::filesystem::create_directory("data");
  }
  void TearDown() override { ClearReplayBuffer(); }
  TempWorkDir dir_;
};

TEST_F(LoadDemoTest, FillsTheBufferAndTheDifficulty) {
  struct Case {
    char difficulty;
    int expected;
  };
  const Case cases[] = {{'\x06', kHard}, {'\x07', kManiacs}, {'\x00', kNormal}, {'\x08', kNormal}};
  for (const Case& c : cases) {
    // The byte at offset 21 is the difficulty: 6 is hard, 7 maniacs, and 0 or 8 fall back to
    // normal. The three bytes after it become the whole buffer. Index 2 reads `demo3.rpy`, which
    // is rewritten for each case.
    WriteBytes("data/demo3.rpy", std::string(21, 'A') + c.difficulty + "\x10\x90\xff");
    ASSERT_EQ(LoadDemo(2), 1);
    EXPECT_EQ(program.difficulty, c.expected) << int(c.difficulty);
    ASSERT_EQ(replay.replayLength, 3u);
    EXPECT_EQ(replay.replayBuffer()[1], 0x90);
    EXPECT_EQ(replay.replayBuffer()[2], 255);
  }
}

TEST_F(LoadDemoTest, MissingDemoLeavesTheBuffer) {
  const uint8_t body[] = {0x01};
  SetReplayBody(body, sizeof body);
  // When the file is absent the call returns 0 and leaves the preset one-byte body in place.
  EXPECT_EQ(LoadDemo(8), 0);
  EXPECT_EQ(replay.replayLength, 1u);
}

}  // namespace
