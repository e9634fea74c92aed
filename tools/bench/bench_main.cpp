// ostrel-bench: the game's worst cases timed with Google Benchmark.
//   ostrel-bench [--game_dir=DIR] [benchmark flags]
// The play-draw and start-up benchmarks need a game folder with generated pictures
// (a build with OSTREL_ASSETS=ON has one in <build>/game); without it they are skipped.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench_common.h"

int main(int argc, char** argv) {
  // The start-up benchmark re-runs this program as a fresh process for each measurement.
  if (argc == 3 && std::strcmp(argv[1], "--startup-child") == 0) {
    return bench::RunStartupChild(argv[2]);
  }
  if (argc == 5 && std::strcmp(argv[1], "--present-child") == 0) {
    return bench::RunPresentChild(argv[2], std::atoi(argv[3]), argv[4]);
  }
  std::vector<char*> rest;
  const std::string flag = "--game_dir=";
  for (int i = 0; i < argc; ++i) {
    if (i > 0 && std::strncmp(argv[i], flag.c_str(), flag.size()) == 0) {
      bench::SetGameDir(argv[i] + flag.size());
    } else {
      rest.push_back(argv[i]);
    }
  }
  int count = static_cast<int>(rest.size());
  benchmark::Initialize(&count, rest.data());
  if (benchmark::ReportUnrecognizedArguments(count, rest.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
