#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>

#include "shell/input.h"
#include "shell/program_state.h"
#include "shell/settings.h"
#include "support/failed_writes.h"
#include "support/headless_env.h"

namespace {

uint32_t PadBitOf(int logicalIndex) {
  return static_cast<uint32_t>(input.keyConfig[0].padMap[logicalIndex].padBit);
}

// What `run` writes to stderr, through a pipe: a full disk cannot cut it short.
template <typename F>
std::string StderrOf(F run) {
  int ends[2];
  if (pipe(ends) != 0) return "no pipe";
  std::fflush(stderr);
  const int saved = dup(2);
  dup2(ends[1], 2);
  run();
  std::fflush(stderr);
  dup2(saved, 2);
  close(saved);
  close(ends[1]);
  std::string out;
  char buffer[256];
  ssize_t n;
  while ((n = read(ends[0], buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<size_t>(n));
  close(ends[0]);
  return out;
}

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadlessPlatform();
    ResetKeyConfiguration();
    program.Reset();
  }
  TempWorkDir dir_;
};

TEST(VolumeCurve, MapsSettingsToKitVolume) {
  // setting x setting x 255 / 10000, truncated; 5 is lifted to 2 so it stays audible.
  const int cases[][2] = {{0, 0},   {5, 2},    {10, 2},   {20, 10},
                          {50, 63}, {80, 163}, {100, 255}};
  for (const auto& c : cases) EXPECT_EQ(VolumeCurve(c[0]), c[1]) << c[0];
}

TEST_F(SettingsTest, FullFileAppliesEveryValue) {
  WriteBytes("qmk.txt", std::string("fabcys") + char(100) + char(0));
  EXPECT_EQ(ReadWindowModeByte(), 'f');

  SetPadLetter(PadFunction::Shot, 'm');  // must be overwritten by the file
  ApplySettings();
  EXPECT_EQ(PadBitOf(4), 0x10u);
  EXPECT_EQ(PadBitOf(5), 0x20u);
  EXPECT_EQ(PadBitOf(6), 0x40u);
  EXPECT_EQ(PadBitOf(8), 0x100u);
  EXPECT_EQ(PadBitOf(10), 0x1000u);
  EXPECT_EQ(program.musicVolume, 255);

  int music = -1, effects = -1;
  ReadOptionSettings(&music, &effects);
  EXPECT_EQ(music, 100);
  EXPECT_EQ(effects, 0);
}

TEST_F(SettingsTest, BadLetterResetsKeysButKeepsReadingVolumes) {
  WriteBytes("qmk.txt", std::string("wzbqys") + char(20) + char(5));
  ApplySettings();
  // 'z' for Shot was applied, then 'q' reset everything to the defaults.
  EXPECT_EQ(PadBitOf(4), 0x10u);
  EXPECT_EQ(PadBitOf(8), 0x100u);  // Laser 'y' applied after the reset
  EXPECT_EQ(program.musicVolume, 10);
}

TEST_F(SettingsTest, ShortFileResetsKeysAndSkipsVolumes) {
  WriteBytes("qmk.txt", "wm");
  ApplySettings();
  EXPECT_EQ(PadBitOf(4), 0x10u);
  EXPECT_EQ(program.musicVolume, 63);

  int rows[5];
  ReadKeyLetters(rows);
  // The file's 'm' for Shot was undone by the reset: the screen shows what is in force.
  const int expected[5] = {1, 5, 2, 3, 7};
  for (int r = 0; r < 5; ++r) EXPECT_EQ(rows[r], expected[r]) << r;
}

TEST_F(SettingsTest, MissingFileGivesDefaults) {
  EXPECT_EQ(ReadWindowModeByte(), 'w');
  ApplySettings();
  EXPECT_EQ(program.musicVolume, 63);
  int music = -1, effects = -1;
  ReadOptionSettings(&music, &effects);
  EXPECT_EQ(music, 50);
  EXPECT_EQ(effects, 50);
  int rows[5];
  ReadKeyLetters(rows);
  // Shot a, Laser y, Bomb b, Boost c, Start s: the buttons that really fire them.
  const int expected[5] = {1, 5, 2, 3, 7};
  for (int r = 0; r < 5; ++r) EXPECT_EQ(rows[r], expected[r]) << r;
}

TEST_F(SettingsTest, WrittenValuesReadBackUnchanged) {
  const int rows[5] = {2, 5, 1, 3, 7};  // Shot b, Laser y, Bomb a, Boost c, Start s
  program.windowed = 0;
  WriteSettings(rows, 10, 95);
  EXPECT_EQ(ReadBytes("qmk.txt"), std::string("fbacys") + char(10) + char(95));

  int music = -1, effects = -1;
  ReadOptionSettings(&music, &effects);
  EXPECT_EQ(music, 10);
  EXPECT_EQ(effects, 95);
  int back[5];
  ApplySettings();
  ReadKeyLetters(back);
  for (int r = 0; r < 5; ++r) EXPECT_EQ(back[r], rows[r]) << r;
}

// F11 rewrites only the window-mode byte; a mode chosen on the command line is not stored
// until the player picks one in the game.
TEST_F(SettingsTest, WindowModeIsStoredAloneAndACommandLineChoiceIsNot) {
  program.windowed = 0;
  EXPECT_TRUE(StoreWindowMode());
  EXPECT_EQ(ReadBytes("qmk.txt"), "f");  // no file yet: the byte alone, the rest defaults

  WriteBytes("qmk.txt", std::string("wbacys\r\n") + char(95));
  EXPECT_TRUE(StoreWindowMode());
  EXPECT_EQ(ReadBytes("qmk.txt"), std::string("fbacys\r\n") + char(95));

  const int rows[5] = {1, 2, 3, 4, 5};
  HoldStoredWindowMode('w');  // started with --fullscreen over a stored window
  WriteSettings(rows, 50, 50);
  EXPECT_EQ(ReadBytes("qmk.txt")[0], 'w');
  EXPECT_TRUE(StoreWindowMode());
  EXPECT_EQ(ReadBytes("qmk.txt")[0], 'w');
  ReleaseStoredWindowMode();  // the player switched in the game
  WriteSettings(rows, 50, 50);
  EXPECT_EQ(ReadBytes("qmk.txt")[0], 'f');
}

TEST_F(SettingsTest, FailedWriteKeepsTheOldFileAndSaysWhy) {
  using failed_writes::Failure;
  const Failure failures[] = {Failure::DiskFull,   Failure::ReadOnlyFolder, Failure::FolderRemoved,
                              Failure::FsyncFails, Failure::CloseFails,     Failure::RenameFails};
  const int rows[5] = {1, 5, 2, 3, 7};
  for (Failure failure : failures) {
    SCOPED_TRACE(Name(failure));
    WriteBytes("qmk.txt", "wabcys\x05\x05");
    failed_writes::FailedWrites failing(failure, dir_.path());
    bool written = true;
    const std::string said = StderrOf([&] { written = WriteSettings(rows, 100, 100); });
    EXPECT_FALSE(written);
    EXPECT_EQ(program.settingsSaveFailed, 1) << "the title tells the player";
    EXPECT_EQ(said.rfind("ostrel: could not save qmk.txt: ", 0), 0u) << said;
    EXPECT_EQ(said.back(), '\n');
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line";
    failing.Repair();
    if (failure != Failure::FolderRemoved) {
      EXPECT_EQ(ReadBytes("qmk.txt"), "wabcys\x05\x05");
      const auto entries = std::distance(std::filesystem::directory_iterator("."), {});
      EXPECT_EQ(entries, 1) << "no temporary file is left";
    }
    EXPECT_TRUE(WriteSettings(rows, 100, 100));
    EXPECT_EQ(program.settingsSaveFailed, 0);
  }
}

TEST_F(SettingsTest, CarriageReturnBeforeLineFeedReadsAsOneByte) {
  // A file written in text mode elsewhere stores the volume 10 as 13 10.
  WriteBytes("qmk.txt", std::string("wabcys\r\n") + char(40));
  int music = -1, effects = -1;
  ReadOptionSettings(&music, &effects);
  EXPECT_EQ(music, 10);
  EXPECT_EQ(effects, 40);
}

}  // namespace
