// ostrel-replay's reading of its input: whatever it is given, a one-line reason or the bytes,
// and what the command answers when it cannot play its file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "harness.h"
#include "persistence/replay.h"
#include "support/headless_env.h"
#include "support/owner_permissions.h"

namespace {

// A folder where a replay is asked for, and a file longer than any replay.
void MakeFolderAndHugeInputs() {
  std::filesystem::create_directory("folder.rpy");
  WriteBytes("huge.rpy", "");
  ASSERT_EQ(truncate("huge.rpy", static_cast<off_t>(kReplayHeaderSize + kReplayCapacity + 2)), 0);
}

TEST(ReplayInput, UnreadableInputsGiveOneLineReasons) {
  TempWorkDir dir;
  MakeFolderAndHugeInputs();
  WriteBytes("locked.rpy", "x");
  chmod("locked.rpy", 0);
  owner_permissions::OwnerPermissionsOnly asAPlayer;  // root reads locked files otherwise
  for (const char* path : {"folder.rpy", "missing.rpy", "huge.rpy", "locked.rpy"}) {
    std::vector<uint8_t> bytes = {1, 2, 3};
    const std::string reason = harness::ReadReplayInput(path, &bytes);
    EXPECT_FALSE(reason.empty()) << path;
    EXPECT_EQ(reason.find('\n'), std::string::npos) << path;
    EXPECT_TRUE(bytes.empty()) << path;
  }
}

TEST(ReplayInput, AFileIsReadWhole) {
  TempWorkDir dir;
  std::string content(100000, '\x05');
  content[99999] = '\xFF';
  WriteBytes("r.rpy", content);
  std::vector<uint8_t> bytes;
  EXPECT_EQ(harness::ReadReplayInput("r.rpy", &bytes), "");
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), content);
}

// The score a file was saved with is what a divergence is told against.
TEST(ReplayInput, RecordedScoreComesFromTheHeader) {
  const char name[8] = {'T', 'E', 'S', 'T', ' ', ' ', ' ', ' '};
  const std::vector<uint8_t> file = harness::BuildReplayFile(name, "000001234560", 5, {1, 2, 3});
  EXPECT_EQ(harness::RecordedScore(file), "000001234560");
  std::vector<uint8_t> damaged = file;
  damaged[12] = 0;  // not a digit
  EXPECT_EQ(harness::RecordedScore(damaged), "");
  EXPECT_EQ(harness::RecordedScore(std::vector<uint8_t>(file.begin(), file.begin() + 10)), "");
}

// The exit status a script checks, and one line on stderr naming the file and the reason.
TEST(ReplayCommand, AFileItCannotPlayFailsWithOneLine) {
  TempWorkDir dir;
  MakeFolderAndHugeInputs();
  WriteBytes("junk.rpy", "not a replay");
  const struct {
    const char* args;
    int status;
    const char* says;  // how stderr starts
  } cases[] = {
      {"missing.rpy", 1, "ostrel-replay: cannot read missing.rpy: "},
      {"folder.rpy", 1, "ostrel-replay: cannot read folder.rpy: "},
      {"huge.rpy", 1, "ostrel-replay: cannot read huge.rpy: "},
      {"junk.rpy", 1, "ostrel-replay: junk.rpy: "},
      {"", 2, "usage: ostrel-replay "},
      {"a.rpy b.rpy", 2, "usage: ostrel-replay "},
      {"--lang fr junk.rpy", 2, "usage: ostrel-replay "},
  };
  const std::string program = std::string(OSTREL_GAME_DIR) + "/ostrel-replay";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const std::string command = "'" + program + "' " + c.args + " >out.txt 2>err.txt";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), c.status);
    const std::string said = ReadBytes("err.txt");
    EXPECT_EQ(said.rfind(c.says, 0), 0u) << said;
    if (c.status == 1) {
      EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
    }
    EXPECT_EQ(ReadBytes("out.txt"), "");
  }
}

}  // namespace
