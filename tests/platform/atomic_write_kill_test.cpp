// A writer killed at random moments never leaves a half-written or empty file: the file
// always holds either the old or the new content.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include "platform/platform.h"
#include "support/headless_env.h"

namespace {

TEST(AtomicWriteKill, FileIsAlwaysOldOrNew) {
  TempWorkDir dir;
  const std::string oldContent(173, 'o');
  const std::string newContent(40000, 'n');  // big enough to be caught mid-write
  ASSERT_TRUE(WriteFileAtomic("score.tav", oldContent.data(), oldContent.size()));

  std::mt19937 rng(12345);
  for (int round = 0; round < 60; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (;;) {
        WriteFileAtomic("score.tav", newContent.data(), newContent.size());
        WriteFileAtomic("score.tav", oldContent.data(), oldContent.size());
      }
    }
    usleep(std::uniform_int_distribution<int>(0, 3000)(rng));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    const std::string now = ReadBytes("score.tav");
    ASSERT_TRUE(now == oldContent || now == newContent)
        << "round " << round << ": " << now.size() << " bytes";
  }
}

}  // namespace
