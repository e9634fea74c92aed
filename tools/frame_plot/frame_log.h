// The frame-time log: one line per presented frame, the microseconds since the previous
// present. Reading it and the figures the plot prints.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace frame_plot {

struct FrameLog {
  std::vector<double> ms;  // frame times in milliseconds, in order
  long skippedLines = 0;   // lines that were not a non-negative whole number
};

// False when the file cannot be opened. Blank and malformed lines are skipped and counted.
bool ReadFrameLog(const std::string& path, FrameLog* log);

struct FrameStats {
  double mean = 0, median = 0, p99 = 0, max = 0;
  long over = 0;    // frames longer than the budget
  long missed = 0;  // frames longer than one and a half budgets: a present came a frame late
};

FrameStats Summarise(const std::vector<double>& ms, double budgetMs);

}  // namespace frame_plot
