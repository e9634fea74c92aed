// ostrel-replay's reading of its input: whatever it is given, a one-line reason or the bytes.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "harness.h"
#include "persistence/replay.h"
#include "support/headless_env.h"

namespace {

TEST(ReplayInput, UnreadableInputsGiveOneLineReasons) {
  TempWorkDir dir;
  std::filesystem::create_directory("folder.rpy");
  WriteBytes("huge.rpy", "");
  ASSERT_EQ(truncate("huge.rpy", static_cast<off_t>(kReplayHeaderSize + kReplayCapacity + 2)), 0);
  WriteBytes("locked.rpy", "x");
  chmod("locked.rpy", 0);
  struct Case {
    const char* path;
    bool readable;  // as root nothing is locked
  } cases[] = {
      {"folder.rpy", false},
      {"missing.rpy", false},
      {"huge.rpy", false},
      {"locked.rpy", geteuid() == 0},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = {1, 2, 3};
    const std::string reason = harness::ReadReplayInput(c.path, &bytes);
    if (c.readable) {
      EXPECT_EQ(reason, "") << c.path;
      continue;
    }
    EXPECT_FALSE(reason.empty()) << c.path;
    EXPECT_EQ(reason.find('\n'), std::string::npos) << c.path;
    EXPECT_TRUE(bytes.empty()) << c.path;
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

}  // namespace
