/*
 * Exercises replay recording, saving, loading and playback against shared replay and program
 * state. Each test starts with reset program and score state, an empty replay buffer and a replay
 * folder. Record feeds bytes through RecordFrame and NextFrame the way live play does, and Body
 * reads the buffer back as a string. Going by the size checks below, a saved file holds an 8-byte
 * name, 12 score bytes, byte 20 (zero here), the difficulty byte, the frame bytes and a 255 end
 * marker.
 */
#include "persistence/replay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>

#include "persistence/score_file.h"
#include "shell/program_state.h"
#include "support/headless_env.h"

namespace {

class ReplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadlessPlatform();
    program.Reset();
    scores.Reset();
    ClearReplayBuffer();
    replay.replayInputByte = 0;
    replay.replayReadPosition = 0;
    std::filesystem::create_directory("replay");
  }
  void TearDown() override { ClearReplayBuffer(); }

  // Records one frame per byte, as the session does in live play.
  void Record(const std::string& frames) {
    for (char c : frames) {
      // The cast keeps bytes 128 and up as 128..255 where char is signed, so '\xff' is recorded as
      // 255.
      replay.replayInputByte = static_cast<uint8_t>(c);
      RecordFrame();
      NextFrame();
    }
  }

  // Members are constructed before SetUp and destroyed after TearDown, so dir_ is in place for
  // every relative replay path the test touches.
  TempWorkDir dir_;
};

std::string Body() {
  return std::string(reinterpret_cast<const char*>(replay.replayBuffer()), replay.replayLength);
}

TEST_F(ReplayTest, SavedGameLoadsBackByteForByte) {
  std::memcpy(scores.entryName, "HERO____", 8);
  program.difficulty = kManiacs;
  std::string frames;
  // i % 255 cycles through 0..254, so no frame equals 255, the end marker, and the final byte
  // check cannot be matched by a frame.
  for (int i = 0; i < 3600; ++i) frames += static_cast<char>(i % 255);
  Record(frames);

  ASSERT_EQ(SaveReplay(10, "000012345678"), 1);
  // A successful save empties the buffer.
  EXPECT_EQ(replay.replayLength, 0u);
  const std::string file = ReadBytes("replay/replay10.rpy");
  // 3623 = 8 name bytes + 12 score bytes + byte 20 + the difficulty byte + 3600 frames + 1 end
  // marker.
  ASSERT_EQ(file.size(), 3623u);
  EXPECT_EQ(file.substr(0, 8), "HERO____");
  // None of the 12 stored score bytes may be 10, 13 or 26.
  for (int i = 8; i < 20; ++i) {
    const int byte = uint8_t(file[i]);
    EXPECT_TRUE(byte != 10 && byte != 13 && byte != 26) << i;
  }
  EXPECT_EQ(file[20], 0);
  EXPECT_EQ(file[21], kManiacs);
  EXPECT_EQ(file.substr(22, 3600), frames);
  EXPECT_EQ(uint8_t(file.back()), 255);

  program.difficulty = kEasy;
  ASSERT_EQ(LoadReplay(10), 1);
  EXPECT_EQ(program.difficulty, kManiacs);
  // The loaded body includes the 255 end marker.
  EXPECT_EQ(Body(), frames + '\xff');

  ReadReplayList();
  // Slot 10 appears at index 9, so list entries are indexed by slot minus one.
  const ReplayListEntry& saved = replay.replayList[9];
  EXPECT_EQ(saved.exists, 1);
  EXPECT_EQ(std::string(saved.name, 8), "HERO____");
  EXPECT_EQ(std::string(saved.score, 12), "000012345678");
  EXPECT_EQ(saved.difficulty, kManiacs);
  // The save time in local time, to the second.
  std::tm shown{};
  shown.tm_year = saved.year - 1900;
  shown.tm_mon = saved.month - 1;
  shown.tm_mday = saved.day;
  shown.tm_hour = saved.hour;
  shown.tm_min = saved.minute;
  shown.tm_sec = saved.second;
  // tm_isdst = -1 lets mktime work out daylight saving itself, and the 5-second margin covers the
  // time spent between the save and this check.
  shown.tm_isdst = -1;
  EXPECT_LE(std::abs(std::difftime(std::time(nullptr), std::mktime(&shown))), 5.0);
  // No save went to slot 1, so index 0 shows the empty entry.
  const ReplayListEntry& empty = replay.replayList[0];
  EXPECT_EQ(empty.exists, 0);
  EXPECT_EQ(std::string(empty.name, 8), "--------");
  EXPECT_EQ(std::string(empty.score, 12), "------------");
  EXPECT_EQ(empty.difficulty, 0);
  EXPECT_EQ(empty.year + empty.month + empty.day + empty.hour + empty.minute + empty.second, 0);
}

TEST_F(ReplayTest, SecondSaveOfTheSameGameHasAnEmptyBody) {
  Record("abc");
  ASSERT_EQ(SaveReplay(1, "000000000000"), 1);
  ASSERT_EQ(SaveReplay(2, "000000000000"), 1);
  // 26 = 22 header bytes + "abc" + the end marker. The first save emptied the buffer, so the
  // second file is only header plus marker (23).
  EXPECT_EQ(ReadBytes("replay/replay1.rpy").size(), 26u);
  const std::string second = ReadBytes("replay/replay2.rpy");
  ASSERT_EQ(second.size(), 23u);
  EXPECT_EQ(uint8_t(second[22]), 255);
}

TEST_F(ReplayTest, SaveWithoutTheFolderFailsAndKeepsTheBuffer) {
  std::filesystem::remove("replay");
  Record("xyz");
  // A failed save returns 0 and leaves the recorded frames in the buffer.
  EXPECT_EQ(SaveReplay(3, "000000000000"), 0);
  EXPECT_EQ(Body(), "xyz");
}

TEST_F(ReplayTest, MissingFileDoesNotLoad) {
  Record("keep");
  // A load that fails leaves the current buffer untouched.
  EXPECT_EQ(LoadReplay(4), 0);
  EXPECT_EQ(Body(), "keep");
}

TEST_F(ReplayTest, ShortOrDamagedHeadersLoadSafely) {
  struct Case {
    std::string file;
    int difficulty;
    std::string body;
  };
  // File sizes 0, 21, 22, 24 and 23 label the cases in failure messages. A file cut before byte 21
  // gives kNormal and an empty body, and a 22-byte file takes its difficulty from byte 21 with no
  // frames. In the last two cases byte 21 holds a value the load does not take, which gives
  // kNormal even right after the kHard case. The frames after that byte still load, with or
  // without a marker.
  const Case cases[] = {
      {"", kNormal, ""},
      {std::string(21, 'A'), kNormal, ""},
      {std::string(21, 'A') + '\x06', kHard, ""},
      {std::string(21, 'A') + '\x09' + "\x11\xff", kNormal, "\x11\xff"},
      {std::string(21, 'A') + '\x03' + "\x01", kNormal, "\x01"},
  };
  for (const Case& c : cases) {
    WriteBytes("replay/replay5.rpy", c.file);
    // Each round records "old" first, so a body without it shows the load replaced the buffer.
    Record("old");
    ASSERT_EQ(LoadReplay(5), 1) << c.file.size();
    EXPECT_EQ(program.difficulty, c.difficulty) << c.file.size();
    EXPECT_EQ(Body(), c.body) << c.file.size();
  }
}

TEST_F(ReplayTest, PlaybackStopsAtTheEndMarker) {
  // The byte after the 255 marker is never returned.
  const uint8_t body[] = {0x11, 0x80, 255, 0x01};
  SetReplayBody(body, sizeof body);
  program.playMode = 1;
  replay.replayReadPosition = 0;
  EXPECT_EQ(PlaybackInput(), 0);
  EXPECT_EQ(replay.playbackInputByte, 0x11);
  NextFrame();
  EXPECT_EQ(PlaybackInput(), 0);
  EXPECT_EQ(replay.playbackInputByte, 0x80);
  NextFrame();
  // At the marker PlaybackInput returns 1 and gives no input byte.
  EXPECT_EQ(PlaybackInput(), 1);
  EXPECT_EQ(replay.playbackInputByte, 0);

  program.playMode = 0;  // live play never reads the buffer
  replay.replayReadPosition = 0;
  EXPECT_EQ(PlaybackInput(), 0);
  EXPECT_EQ(replay.playbackInputByte, 0);
}

TEST_F(ReplayTest, ReplayWithoutEndMarkerRunsOutIntoNoInput) {
  const uint8_t body[] = {0x04, 0x08};
  SetReplayBody(body, sizeof body);
  program.playMode = 2;
  replay.replayReadPosition = 0;
  for (int frame = 0; frame < 5; ++frame) {
    // With no marker, reads past the last byte give input 0 and never report the end.
    EXPECT_EQ(PlaybackInput(), 0) << frame;
    EXPECT_EQ(replay.playbackInputByte, frame < 2 ? body[frame] : 0) << frame;
    NextFrame();
  }
}

TEST_F(ReplayTest, RecordingNeverGrowsPastTheBuffer) {
  // This starts one short of capacity. The first RecordFrame fills the last slot, the second is
  // dropped, and the length stays at kReplayCapacity.
  replay.replayLength = kReplayCapacity - 1;
  replay.replayInputByte = 0x42;
  RecordFrame();
  RecordFrame();
  EXPECT_EQ(replay.replayLength, kReplayCapacity);
  EXPECT_EQ(replay.replayBuffer()[kReplayCapacity - 1], 0x42);
}

}  // namespace
