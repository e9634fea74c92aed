// The frame-time log: one line per presented frame, in microseconds: the time since the
// previous present, then the frame's update and draw times (older logs have the first
// only). Lines starting with '#' are comments. Reading it and the figures the plot prints.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace frame_plot {

struct FrameLog {
  std::vector<double> ms;        // frame times in milliseconds, in order
  std::vector<double> updateMs;  // per frame when the log has them, else empty
  std::vector<double> drawMs;
  long skippedLines = 0;  // lines that were not one or three non-negative whole numbers
};

// False when the file cannot be opened. Blank, comment and malformed lines are skipped
// (malformed ones counted); a log whose lines mix one and three numbers keeps the
// intervals only.
bool ReadFrameLog(const std::string& path, FrameLog* log);

struct FrameStats {
  double mean = 0, median = 0, p99 = 0, max = 0;
  long over = 0;    // frames longer than the budget
  long missed = 0;  // frames longer than one and a half budgets: a present came a frame late
};

FrameStats Summarise(const std::vector<double>& ms, double budgetMs);

}  // namespace frame_plot
