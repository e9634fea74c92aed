/*
 * Reads the frame-time log into vectors of milliseconds and reduces one series to its mean,
 * median, 99th percentile, maximum and budget-overrun counts. ReadFrameLog passes each line
 * through ParseMicroseconds and appends the results to FrameLog. Summarise sorts a copy of the
 * series and reads percentiles from it by rounded nearest rank.
 */
#include "frame_log.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace frame_plot {

namespace {

// One to three whole numbers of microseconds separated by blanks; their count, or 0 when
// the line is anything else.
int ParseMicroseconds(const std::string& line, double ms[3]) {
  const char* p = line.c_str();
  int count = 0;
  for (;;) {
    while (*p == ' ' || *p == '\t' || *p == '\r') ++p;
    if (*p == '\0') break;
    // A leading sign or any other non-digit rejects the line, so negative values never parse, and
    // a fourth number rejects it as well.
    if (count == 3 || *p < '0' || *p > '9') return 0;
    char* end = nullptr;
    errno = 0;
    const long long us = std::strtoll(p, &end, 10);
    // strtoll stops at the first non-digit, so a value such as "12.5" leaves end on the '.' and
    // the whole line is rejected.
    if (errno == ERANGE || (*end != '\0' && *end != ' ' && *end != '\t' && *end != '\r')) return 0;
    ms[count++] = static_cast<double>(us) / 1000.0;
    p = end;
  }
  // Two numbers fit neither the older one-number format nor the three-number one, so such a line
  // counts as malformed.
  return count == 2 ? 0 : count;
}

double Percentile(const std::vector<double>& sorted, double q) {
  // The caller must pass a non-empty vector, and Summarise makes sure it does. For example, with 5
  // values and q = 0.99, 0.99 * 4 + 0.5 = 4.46 truncates to index 4, which is the largest value.
  const size_t at = static_cast<size_t>(q * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[std::min(at, sorted.size() - 1)];
}

}  // namespace

bool ReadFrameLog(const std::string& path, FrameLog* log) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  bool phases = true;  // every frame so far had its update and draw times
  while (std::getline(in, line)) {
    if (line.empty() || line == "\r" || line[0] == '#') continue;
    double ms[3] = {};
    const int count = ParseMicroseconds(line, ms);
    if (count == 0) {
      ++log->skippedLines;
      continue;
    }
    log->ms.push_back(ms[0]);
    phases = phases && count == 3;
    if (phases) {
      log->updateMs.push_back(ms[1]);
      log->drawMs.push_back(ms[2]);
    }
  }
  if (!phases) {
    log->updateMs.clear();
    log->drawMs.clear();
  }
  return true;
}

FrameStats Summarise(const std::vector<double>& ms, double budgetMs) {
  FrameStats s;
  if (ms.empty()) return s;
  std::vector<double> sorted = ms;
  std::sort(sorted.begin(), sorted.end());
  double sum = 0;
  for (double v : ms) {
    sum += v;
    if (v > budgetMs) ++s.over;
    if (v > 1.5 * budgetMs) ++s.missed;
  }
  s.mean = sum / static_cast<double>(ms.size());
  s.median = Percentile(sorted, 0.5);
  s.p99 = Percentile(sorted, 0.99);
  s.max = sorted.back();
  return s;
}

}  // namespace frame_plot
