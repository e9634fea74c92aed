// ostrel-gallery <game folder> <output folder> [--route NAME] [--difficulty N] [--contact]
//                [--lang en|ja]
// Plays the game headless and writes NN-<moment>.png screenshots and index.txt, in Japanese
// unless --lang en asks for English.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "gallery.h"
#include "shell/program_state.h"

namespace {

void Usage() {
  std::fprintf(stderr,
               "usage: ostrel-gallery <game folder> <output folder> [--route NAME] "
               "[--difficulty easy|normal|hard|maniacs or 0..3] [--contact]\n"
               "  --route all (default: a game per ending and one to the game over),\n"
               "    menus (title and menus only),");
  for (const gallery::Route& r : gallery::Routes()) std::fprintf(stderr, " %s", r.name);
  std::fprintf(stderr, "\n  --contact also writes gallery.png, every shot as a thumbnail\n"
                       "  --lang en|ja the game's texts in English or Japanese (default: ja)\n"
                       "  OSTREL_FRAME_LOG=<file> also times every frame, drawing the tally and the\n"
                       "    ending throughout and marking the ending's first frame in the log\n");
}

// Takes a name or a single digit: "hard" and "2" both give kEasy + 2. "02" or any other text gives
// -1, which main treats as a usage error.
int DifficultyNamed(const char* name) {
  static constexpr const char* kNames[] = {"easy", "normal", "hard", "maniacs"};
  for (int i = 0; i < 4; ++i) {
    if (std::strcmp(name, kNames[i]) == 0 || (name[0] == '0' + i && name[1] == '\0')) {
      return kEasy + i;
    }
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  gallery::Options options;
  int positional = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // A value-taking option given as the last argument has no value. It then matches none of the
    // branches and ends in the usage message.
    const bool hasValue = i + 1 < argc;
    if (arg == "--route" && hasValue) {
      options.route = argv[++i];
    } else if (arg == "--difficulty" && hasValue) {
      options.difficulty = DifficultyNamed(argv[++i]);
      if (options.difficulty < 0) {
        Usage();
        return 2;
      }
    } else if (arg == "--lang" && hasValue) {
      options.lang = argv[++i];
    } else if (arg == "--contact") {
      options.contactPage = true;
    } else if (arg.rfind("--", 0) != 0 && positional < 2) {
      (positional++ == 0 ? options.gameDir : options.outDir) = arg;
    } else {
      Usage();
      return 2;
    }
  }
  // Fewer than two folders is also a usage error, checked only once every argument is read.
  if (positional != 2) {
    Usage();
    return 2;
  }
  // The time covers the whole run, including the index and the contact page.
  const auto start = std::chrono::steady_clock::now();
  const gallery::Result result = gallery::RunGallery(options);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The shot count is printed even when the run failed, so the shots written before an error are
  // still reported.
  std::printf("%zu shots in %s (%.1f s)\n", result.shots.size(), options.outDir.c_str(), seconds);
  // Exit codes: 2 for bad arguments, 1 when the run reports an error, 0 otherwise.
  if (!result.error.empty()) {
    std::fprintf(stderr, "ostrel-gallery: %s\n", result.error.c_str());
    return 1;
  }
  return 0;
}
