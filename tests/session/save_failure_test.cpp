// A failed write after a game is told to the player and destroys nothing already saved.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "session/controller.h"
#include "session/game_driver.h"
#include "session/score_file_bridge.h"
#include "session/world.h"
#include "support/failed_writes.h"

namespace {

using namespace session_test;
using failed_writes::Failure;
using failed_writes::FailedWrites;

TEST(SaveFailureTest, ScoreAndReplayFailuresAreShownAndKeepTheOldFiles) {
  struct Case {
    Failure failure;
    bool inReplayFolder;  // else the working folder, which holds score.tav too
  };
  const Case cases[] = {
      {Failure::DiskFull, false},
      {Failure::FolderRemoved, true},
      {Failure::FolderRemoved, false},
      {Failure::ReadOnlyFolder, true},
      {Failure::ReadOnlyFolder, false},
      {Failure::FsyncFails, false},
      {Failure::CloseFails, false},
      {Failure::RenameFails, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << Name(c.failure) << (c.inReplayFolder ? " (replay)" : ""));
    TempWorkDir dir;
    ResetGameWorld();
    world.Reset();
    std::filesystem::create_directory("replay");
    WriteBytes("score.tav", "old ranking");
    WriteBytes("replay/replay1.rpy", "old replay");
    const uint8_t body[] = {0x10, 0x11, 0x12};
    SetReplayBody(body, sizeof body);
    auto run = [](std::initializer_list<int> keys) {
      HoldKeys(keys);
      RunController();
    };

    const std::string folder =
        c.inReplayFolder ? (std::filesystem::path(dir.path()) / "replay").string() : dir.path();
    FailedWrites failing(c.failure, folder);
    SessionState& s = world.session;
    s.gameMode = kModeNameEntry;
    std::memcpy(EntryName(), "AAAAAAAA", 8);
    run({kEscape});
    run({kZ});  // the default name
    run({});
    run({kZ});  // registered: the ranking is rewritten
    ASSERT_EQ(s.gameMode, kModeReplaySavePrompt);
    EXPECT_EQ(ScoreSaveFailed(), c.inReplayFolder ? 0 : 1);
    run({});
    run({kZ});  // save
    ASSERT_EQ(s.gameMode, kModeReplaySlots);
    run({});
    run({kZ});  // into slot 1
    EXPECT_EQ(s.exitRequest, kExitNone) << "the failed save must not leave the screen";
    EXPECT_EQ(replay.saveFailed, 1);
    EXPECT_EQ(replay.replayLength, sizeof body) << "the game is kept for another try";

    failing.Repair();
    std::filesystem::create_directories("replay");  // gone with a removed working folder
    if (c.failure != Failure::FolderRemoved) {
      EXPECT_EQ(ReadBytes("replay/replay1.rpy"), "old replay");
      if (!c.inReplayFolder) {
        EXPECT_EQ(ReadBytes("score.tav"), "old ranking");
      }
    }
    run({});
    run({kZ});  // the same slot again, now that it can be written
    EXPECT_EQ(s.exitRequest, kExitEnd);
    EXPECT_EQ(replay.saveFailed, 0);
    EXPECT_EQ(ReadBytes("replay/replay1.rpy").size(), 22u + sizeof body + 1);
  }
}

}  // namespace
