// score.tav: the ranking, the unlock and the last name.
#include "fuzz_common.h"
#include "persistence/score_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSetUp();
  FuzzWriteFile("score.tav", data, size);
  LoadScoreFile();
  bool seen[kRankingEntries] = {};
  for (const RankingEntry& e : scores.ranking) {
    // Every rank must lie in range and appear at most once; anything else traps.
    if (e.rank < 0 || e.rank >= kRankingEntries || seen[e.rank]) __builtin_trap();
    seen[e.rank] = true;
  }
  // The unlock flag must be exactly 0 or 1.
  if (scores.maniacsUnlocked != 0 && scores.maniacsUnlocked != 1) __builtin_trap();
  char score[kScoreDigits + 1] = "000000000000";
  BestScoreText(score);
  return 0;
}
