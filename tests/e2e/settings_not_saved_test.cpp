// Options written to a folder that cannot take them: the title, which reads the old file
// again, tells the player that what they chose was not kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "harness.h"
#include "platform/headless.h"
#include "shell/input.h"
#include "shell/program_state.h"
#include "support/failed_writes.h"
#include "support/headless_env.h"

namespace {

void Tap(harness::Program& prog, uint32_t bits) {
  ASSERT_TRUE(prog.Step(bits));
  ASSERT_TRUE(prog.Step(0));
}

// Red pixels where the title shows a failed save.
int RedPixelsOfTheNotice() {
  int red = 0;
  for (int y = 436; y < 470; ++y) {
    for (int x = 16; x < 320; ++x) {
      const uint32_t p = headless::ReadPixel(x, y);
      if (((p >> 16) & 255) >= 200 && ((p >> 8) & 255) < 80 && (p & 255) < 80) ++red;
    }
  }
  return red;
}

TEST(SettingsNotSaved, TheTitleSaysSoUntilAWriteSucceeds) {
  namespace fs = std::filesystem;
  const fs::path game = OSTREL_GAME_DIR;
  if (!fs::exists(game / "graphic")) GTEST_SKIP() << "no pictures in " << game;
  TempWorkDir dir;
  for (const char* folder : {"data", "graphic", "sound"}) fs::create_directory_symlink(game / folder, folder);
  StartGameDrawingOnSurface();

  harness::Program prog;
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(prog.Step(0));
  const int plain = RedPixelsOfTheNotice();
  auto visitOptions = [&](int downs) {
    for (int i = 0; i < downs; ++i) Tap(prog, kBtnDown);
    Tap(prog, kBtnShot);
    ASSERT_EQ(prog.SceneNumber(), kSceneOption);
    Tap(prog, kBtnUp);  // onto END
    Tap(prog, kBtnShot);
    ASSERT_EQ(prog.SceneNumber(), kSceneTitle);
    ASSERT_TRUE(prog.Step(0));
  };
  {
    failed_writes::FailedWrites failing(failed_writes::Failure::RenameFails, dir.path());
    visitOptions(3);  // Start, Ranking, Replay, Option
  }
  EXPECT_EQ(program.settingsSaveFailed, 1);
  EXPECT_GT(RedPixelsOfTheNotice(), plain + 100) << "no notice on the title";
  visitOptions(0);  // the title's cursor came back on Option; this time the file is written
  EXPECT_EQ(program.settingsSaveFailed, 0);
  EXPECT_EQ(RedPixelsOfTheNotice(), plain);
}

}  // namespace
