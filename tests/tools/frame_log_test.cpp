#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "frame_log.h"

namespace {

struct LogCase {
  const char* text;
  std::vector<double> ms, updateMs, drawMs;
  long skipped;
};

class FrameLogTest : public ::testing::TestWithParam<LogCase> {};

TEST_P(FrameLogTest, ReadsIntervalsAndPhases) {
  const LogCase& c = GetParam();
  // One file per case: ctest runs the cases as parallel processes.
  std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  for (char& ch : name) {
    if (ch == '/') ch = '_';
  }
  const std::string path = ::testing::TempDir() + "frame_log_test_" + name + ".log";
  std::ofstream(path, std::ios::binary) << c.text;
  frame_plot::FrameLog log;
  ASSERT_TRUE(frame_plot::ReadFrameLog(path, &log));
  EXPECT_EQ(log.ms, c.ms);
  EXPECT_EQ(log.updateMs, c.updateMs);
  EXPECT_EQ(log.drawMs, c.drawMs);
  EXPECT_EQ(log.skippedLines, c.skipped);
  std::remove(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Logs, FrameLogTest,
    ::testing::Values(
        // The game's log: a comment, then interval, update and draw.
        LogCase{"# interval update draw (microseconds)\n16667 200 3000\n16000 100 1000\r\n",
                {16.667, 16.0}, {0.2, 0.1}, {3.0, 1.0}, 0},
        // An older log of intervals only.
        LogCase{"16667\n\n 17000 \n", {16.667, 17.0}, {}, {}, 0},
        // Mixed lines keep the intervals, and nothing is paired with the wrong frame.
        LogCase{"16667 200 3000\n17000\n", {16.667, 17.0}, {}, {}, 0},
        // Two numbers, four numbers, signs, letters and overflow are skipped and counted.
        LogCase{"1 2\n1 2 3 4\n-5\n12ab\n99999999999999999999\n16667 1 2\n",
                {16.667}, {0.001}, {0.002}, 5}));

TEST(FrameLog, MissingFileIsReported) {
  frame_plot::FrameLog log;
  EXPECT_FALSE(frame_plot::ReadFrameLog(::testing::TempDir() + "no-such-frame-log", &log));
}

}  // namespace
