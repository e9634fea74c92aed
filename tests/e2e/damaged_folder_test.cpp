// The game keeps running in a damaged game folder: no pictures, sounds or data, a
// truncated picture, an empty score file, a replay "folder" that is a file. It goes
// through the title, the ranking, the replay list, a game and a replay save.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "assets/images.h"
#include "assets/sounds.h"
#include "harness.h"
#include "persistence/score_file.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "session/session_state.h"
#include "session/world.h"
#include "shell/input.h"
#include "shell/program_state.h"
#include "support/headless_env.h"

namespace {

// Taps a button: one frame held, one released.
void Tap(harness::Program& prog, uint32_t bits) {
  ASSERT_TRUE(prog.Step(bits));
  ASSERT_TRUE(prog.Step(0));
}

void RunThroughEveryScreen() {
  StartGameDrawingOnSurface();
  MakeDirectory("replay");

  harness::Program prog;
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(prog.Step(0));
  // Ranking and back.
  Tap(prog, kBtnDown);
  Tap(prog, kBtnShot);
  ASSERT_EQ(prog.SceneNumber(), kSceneOption);
  Tap(prog, kBtnShot);
  ASSERT_EQ(prog.SceneNumber(), kSceneTitle);
  // Replay list (the cursor is back on Ranking) and back.
  Tap(prog, kBtnDown);
  Tap(prog, kBtnShot);
  ASSERT_EQ(prog.SceneNumber(), kSceneOption);
  Tap(prog, kBtnShot);  // an empty slot: nothing happens
  Tap(prog, kBtnBomb);
  ASSERT_EQ(prog.SceneNumber(), kSceneTitle);
  // A game on Normal: the cursor goes to Start first.
  Tap(prog, kBtnUp);
  Tap(prog, kBtnUp);
  Tap(prog, kBtnShot);
  Tap(prog, kBtnShot);
  ASSERT_EQ(prog.SceneNumber(), kSceneGame);
  for (int i = 0; i < 600; ++i) ASSERT_TRUE(prog.Step(i % 2 == 0 ? kBtnShot : 0));
  // Pause, End, then confirm through the name entry and the replay prompt.
  Tap(prog, kBtnStart);
  ASSERT_EQ(world.session.gameMode, kModePause);
  Tap(prog, kBtnDown);
  Tap(prog, kBtnDown);
  Tap(prog, kBtnShot);
  for (int i = 0; i < 2000 && prog.SceneNumber() == kSceneGame; ++i) {
    const int mode = world.session.gameMode;
    ASSERT_TRUE(prog.Step(mode == kModeNameEntry && i % 8 == 0 ? kBtnStart
                          : i % 8 == 4                         ? kBtnShot
                                                               : 0));
  }
  EXPECT_EQ(prog.SceneNumber(), kSceneTitle);
}

TEST(DamagedFolder, EmptyFolder) {
  TempWorkDir dir;
  RunThroughEveryScreen();
}

TEST(DamagedFolder, BrokenFilesAndAReplayFolderThatIsAFile) {
  TempWorkDir dir;
  std::filesystem::create_directories("graphic/screen/title");
  WriteBytes("graphic/screen/title/pic.jpg", std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10));
  WriteBytes("graphic/screen/title/title.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
  std::filesystem::create_directories("sound/SE");
  WriteBytes("sound/SE/shot.ogg", "OggS truncated");
  std::filesystem::create_directories("data/stage");
  WriteBytes("data/stage/stage11.csv", "only one header line");
  WriteBytes("data/player.txt", "\xff\xfe garbage");
  WriteBytes("score.tav", "");
  WriteBytes("replay", "not a folder");
  RunThroughEveryScreen();
  EXPECT_EQ(scores.maniacsUnlocked, 0);
}

}  // namespace
