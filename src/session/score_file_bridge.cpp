/*
 * Passes the session's ranking reads and writes through to the score file's scores state and
 * functions. HighScoreText chooses which 12 digits the panel shows.
 */
#include "session/score_file_bridge.h"

#include <cstring>

#include "persistence/score_file.h"

void HighScoreText(const char score[12], char best[13]) {
  if (BestScoreText(score) != 0) {
    std::memcpy(best, score, 12);
  } else {
    std::memcpy(best, scores.bestScoreText, 12);
  }
  // Both copies move exactly 12 bytes, so the terminator is always written at index 12.
  best[12] = '\0';
}

void RegisterFinishedGame(const char score[12]) { RegisterScore(score); }
int ScoreSaveFailed() { return scores.saveFailed; }

char* EntryName() { return scores.entryName; }

int ManiacsUnlocked() { return scores.maniacsUnlocked; }

int UnlockSeen() { return scores.unlockSeen; }

void SetUnlockSeen(int value) { scores.unlockSeen = value; }
