/*
 * Keeps the ten-entry score ranking in the global `scores`, loading it from the score file at
 * start-up and rewriting it after each registered score. LoadScoreFile resets the default table,
 * checks the two header bytes, reads the entries and then the trailer, and finally ranks the
 * entries and records the top one. RegisterScore splits a score into six two-digit groups and puts
 * it over the worst entry when it is at least as high. It then re-ranks the table and writes the
 * 173-byte image built by BuildScoreFile. topEntry and IndexOfRank depend on RankEntries having
 * run after every change.
 */
#include "persistence/score_file.h"

#include <cstdio>
#include <cstring>

#include "platform/platform.h"
#include "shell/program_state.h"

ScoreTable scores;

namespace {

constexpr int kEndOfFile = -1;
// Ends each entry in the file; group bytes are read raw, so a 255 among them also stops the group
// loop early.
constexpr int kSeparator = 255;

// The bytes of score.tav read one at a time; -1 at the end.
class ByteReader {
 public:
  explicit ByteReader(std::FILE* file) : file_(file) {}
  int Next() { return std::fgetc(file_); }

 private:
  std::FILE* file_;
};

// 1 when a beats b, -1 when b beats a, 0 when equal (from group 6 down).
int CompareGroups(const int a[kScoreGroups], const int b[kScoreGroups]) {
  // Compares the most significant group first: {0,0,0,0,0,1} beats {99,99,99,99,99,0}.
  for (int g = kScoreGroups - 1; g >= 0; --g) {
    if (a[g] != b[g]) return a[g] > b[g] ? 1 : -1;
  }
  return 0;
}

bool IsNameCharacter(int c) { return c >= 64 && c <= 96; }

int IndexOfRank(int rank) {
  for (int k = 0; k < kRankingEntries; ++k) {
    if (scores.ranking[k].rank == rank) return k;
  }
  // Falls back to index 0 when no entry holds that rank.
  return 0;
}

void ReadEntries(ByteReader& in) {
  for (int k = 0; k < kRankingEntries; ++k) {
    // Each later entry first skips to the next separator, which consumes the previous entry's
    // closing byte.
    if (k > 0) {
      int c = in.Next();
      while (c != kSeparator && c != kEndOfFile) c = in.Next();
      if (c == kEndOfFile) return;
    }
    RankingEntry& entry = scores.ranking[k];
    bool ended = false;
    for (int g = 0; g < kScoreGroups; ++g) {
      int c = in.Next();
      if (c == kEndOfFile) {
        ended = true;
        break;
      }
      entry.groups[g] = c;
      // The byte after an early separator is skipped, and the remaining groups keep their reset
      // values.
      if (c == kSeparator) {
        in.Next();
        break;
      }
    }
    for (int i = 0; i < kNameLength; ++i) {
      int c = in.Next();
      if (c == kEndOfFile) {
        ended = true;
        break;
      }
      scores.names[k][i] = static_cast<char>(c);
    }
    int difficulty = in.Next();
    if (difficulty == kEndOfFile) {
      ended = true;
    } else {
      entry.difficulty = difficulty;
    }
    // Entries after the one cut short keep the default table's values.
    if (ended) return;
  }
}

void ReadTrailer(ByteReader& in) {
  // When ReadEntries stopped at end of file, these reads all return -1: unlocked becomes 0 and the
  // name becomes "________".
  in.Next();  // the last entry's separator
  int unlocked = in.Next();
  scores.maniacsUnlocked = (unlocked == 0 || unlocked == 1) ? unlocked : 0;
  scores.unlockSeen = scores.maniacsUnlocked;
  in.Next();  // the last game's difficulty: nothing uses it
  for (int i = 0; i < kNameLength; ++i) {
    int c = in.Next();
    scores.entryName[i] = IsNameCharacter(c) ? static_cast<char>(c) : '_';
  }
  int position = in.Next();
  if (position != kEndOfFile) scores.entryName[kNameLength] = static_cast<char>(position);
}

}  // namespace

void ScoreTable::Reset() {
  for (int k = 0; k < kRankingEntries; ++k) {
    ranking[k] = RankingEntry{};
    ranking[k].rank = k;
    // Group index 2 weighs 10,000, so k=0 gives 100,000 and k=9 gives 10,000.
    ranking[k].groups[2] = 10 - k;
    ranking[k].difficulty = kNormal;
    std::memset(names[k], '_', kNameLength);
  }
  std::memset(entryName, '_', kNameLength);
  entryName[kNameLength] = 0;
  maniacsUnlocked = 0;
  unlockSeen = 0;
  topEntry = 0;
  std::memset(bestScoreText, 0, sizeof bestScoreText);
}

void RankEntries() {
  // Every entry starts at the worst rank and drops one place for each entry it beats. Ties favour
  // the lower index, so the ranks are a permutation of 0..9. With ten equal scores, entry 0 beats
  // nine entries and gets rank 0.
  for (RankingEntry& entry : scores.ranking) entry.rank = kRankingEntries - 1;
  for (int l = 0; l < kRankingEntries; ++l) {
    for (int m = 0; m < kRankingEntries; ++m) {
      if (l == m) continue;
      int order = CompareGroups(scores.ranking[l].groups, scores.ranking[m].groups);
      if (order > 0 || (order == 0 && l < m)) --scores.ranking[l].rank;
    }
  }
}

void LoadScoreFile() {
  scores.Reset();
  std::FILE* file = OpenLocalFile(kScoreFilePath, "rb");
  if (file == nullptr) return;
  ByteReader in(file);
  int first = in.Next();
  int second = in.Next();
  if (first != 255 || second != 244) {  // a foreign file counts as none
    std::fclose(file);
    return;
  }
  ReadEntries(in);
  ReadTrailer(in);
  std::fclose(file);
  RankEntries();
  scores.topEntry = IndexOfRank(0);
}

void SplitScore(const char score[kScoreDigits], int groups[kScoreGroups]) {
  for (int g = 0; g < kScoreGroups; ++g) {
    // Group g takes digit pairs from the right: "000000123456" gives {56,34,12,0,0,0}.
    int tens = score[kScoreDigits - 2 - 2 * g] - '0';
    int ones = score[kScoreDigits - 1 - 2 * g] - '0';
    groups[g] = tens * 10 + ones;
  }
}

void BuildScoreFile(int difficulty, uint8_t out[kScoreFileSize]) {
  out[0] = 255;
  out[1] = 244;
  for (int k = 0; k < kRankingEntries; ++k) {
    // Each entry takes 16 bytes: 6 groups, 8 name bytes, difficulty, separator. The ten entries
    // end at offset 161, and the trailer fills offsets 162 to 172.
    uint8_t* entry = out + 2 + 16 * k;
    for (int g = 0; g < kScoreGroups; ++g) entry[g] = static_cast<uint8_t>(scores.ranking[k].groups[g]);
    std::memcpy(entry + 6, scores.names[k], kNameLength);
    entry[14] = static_cast<uint8_t>(scores.ranking[k].difficulty);
    entry[15] = kSeparator;
  }
  out[162] = static_cast<uint8_t>(scores.maniacsUnlocked);
  out[163] = static_cast<uint8_t>(difficulty);
  std::memcpy(out + 164, scores.entryName, kNameLength + 1);
}

void RegisterScore(const char score[kScoreDigits]) {
  int groups[kScoreGroups];
  SplitScore(score, groups);

  int last = IndexOfRank(kRankingEntries - 1);
  // An equal score also replaces the worst entry, and that entry then wins ties by index alone.
  if (CompareGroups(groups, scores.ranking[last].groups) >= 0) {
    RankingEntry& entry = scores.ranking[last];
    std::memcpy(entry.groups, groups, sizeof groups);
    std::memcpy(scores.names[last], scores.entryName, kNameLength);
    entry.difficulty = program.difficulty;
  }
  RankEntries();

  uint8_t bytes[kScoreFileSize];
  BuildScoreFile(program.difficulty, bytes);
  // A failed write leaves the old file whole; the ranking in memory still holds the score.
  scores.saveFailed = WriteFileAtomic(kScoreFilePath, bytes, sizeof bytes) ? 0 : 1;

  scores.topEntry = IndexOfRank(0);
}

int BestScoreText(const char score[kScoreDigits]) {
  const RankingEntry& best = scores.ranking[scores.topEntry];
  // Writes group 6 first, so the text reads most significant digit first, like `score`.
  for (int g = kScoreGroups - 1, i = 0; g >= 0; --g, i += 2) {
    scores.bestScoreText[i] = static_cast<char>('0' + best.groups[g] / 10);
    scores.bestScoreText[i + 1] = static_cast<char>('0' + best.groups[g] % 10);
  }
  scores.bestScoreText[kScoreDigits] = 0;
  for (int i = 0; i < kScoreDigits; ++i) {
    // A digit-by-digit comparison is enough because both strings are fixed-length zero-padded
    // decimals; a full match returns 1 below.
    if (score[i] != scores.bestScoreText[i]) return score[i] > scores.bestScoreText[i] ? 1 : 0;
  }
  return 1;
}
