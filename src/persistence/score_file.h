// The ranking of the ten best scores and the score file "score.tav" that keeps it,
// together with the Maniacs unlock and the last name entered.
#pragma once

#include <cstddef>
#include <cstdint>

#include "scoring/score.h"  // kScoreDigits

constexpr int kRankingEntries = 10;
constexpr int kScoreGroups = 6;     // two digits each, group 1 (index 0) least significant
constexpr int kNameLength = 8;
constexpr size_t kScoreFileSize = 173;
constexpr const char* kScoreFilePath = "score.tav";

struct RankingEntry {
  int rank = 9;                    // 0 best .. 9 worst
  int groups[kScoreGroups] = {};   // groups[0] is group 1 (digits 11-12)
  int difficulty = 5;
};

// Outlives every game: read once at start-up, rewritten after each name entry.
struct ScoreTable {
  RankingEntry ranking[kRankingEntries];
  char names[kRankingEntries][kNameLength];
  // Characters 0..7: the name (codes 64..96, '_' where empty); character 8: the
  // name-entry position when it was confirmed (0..8).
  char entryName[kNameLength + 1];
  int maniacsUnlocked = 0;
  int unlockSeen = 0;
  int topEntry = 0;
  char bestScoreText[kScoreDigits + 1] = {};
  int saveFailed = 0;  // the last rewrite of score.tav failed (the old file is kept)

  ScoreTable() { Reset(); }
  // The table of a first run: 100,000 down to 10,000, names "________", Normal.
  void Reset();
};

extern ScoreTable scores;

// Reads score.tav (the default table when it is missing or foreign).
void LoadScoreFile();
// Computes every entry's rank; equal scores go to the lower table index.
void RankEntries();
// Splits 12 score digits into six groups, group 1 (the last two digits) first.
void SplitScore(const char score[kScoreDigits], int groups[kScoreGroups]);
// Enters `score` (12 digits) with entryName and program.difficulty in place of the
// tenth entry when it is at least as high, re-ranks and rewrites score.tav (saveFailed
// tells whether that write failed).
void RegisterScore(const char score[kScoreDigits]);
// Fills bestScoreText from the top entry; 1 when `score` is at least that score.
int BestScoreText(const char score[kScoreDigits]);
// The 173 bytes of score.tav for the current table (offset 163 gets `difficulty`).
void BuildScoreFile(int difficulty, uint8_t out[kScoreFileSize]);
