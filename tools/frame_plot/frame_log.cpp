#include "frame_log.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace frame_plot {

namespace {

// A whole number of microseconds with nothing but blanks around it.
bool ParseMicroseconds(const std::string& line, double* ms) {
  const char* p = line.c_str();
  while (*p == ' ' || *p == '\t') ++p;
  if (*p < '0' || *p > '9') return false;
  char* end = nullptr;
  errno = 0;
  const long long us = std::strtoll(p, &end, 10);
  if (errno == ERANGE) return false;
  while (*end == ' ' || *end == '\t' || *end == '\r') ++end;
  if (*end != '\0') return false;
  *ms = static_cast<double>(us) / 1000.0;
  return true;
}

double Percentile(const std::vector<double>& sorted, double q) {
  const size_t at = static_cast<size_t>(q * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[std::min(at, sorted.size() - 1)];
}

}  // namespace

bool ReadFrameLog(const std::string& path, FrameLog* log) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line == "\r") continue;
    double ms = 0;
    if (ParseMicroseconds(line, &ms)) {
      log->ms.push_back(ms);
    } else {
      ++log->skippedLines;
    }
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
