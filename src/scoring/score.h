// The 12-digit score, item pick-ups, the pickup chain and the end-of-game tally.
#pragma once

constexpr int kScoreDigits = 12;
constexpr int kMaxPickupChain = 2000;

// Twelve decimal digit characters, most significant first, then a 0 byte.
struct ScoreText {
  char digits[kScoreDigits + 1];
};

struct ScoreState {
  ScoreText score;
  ScoreText firstExtendScore;
  ScoreText laterExtendScore;
  ScoreText nextExtendScore;
  int pickupChain;  // score items since the chain was last cleared, 0..2000
  int enemyChain;   // destroyed type-28 enemies: their score is multiplied by it

  // End-of-game tally (the tally screen reads these).
  ScoreText tallySavedScore;  // the score when the tally started
  int tallyBonus;
  int tallySteps;     // 10-point steps counted so far
  int tallyCounting;  // 1 while the count runs

  void Reset();  // every digit record "000000000000", counters 0
};

// world.score.score += amount, digit by digit with carry; wraps modulo 10^12.
// A negative amount adds nothing.
void AddScore(int amount);
// The same on any digit record.
void AddToScoreText(ScoreText& text, int amount);
// value (non-negative) right-aligned with leading zeros.
void SetScoreText(int value, ScoreText& text);
void CopyScoreText(const ScoreText& source, ScoreText& destination);
// record := record + the score.
void AddScoreInto(ScoreText& record);
// Digits compared from the left: true when a is strictly greater than b.
bool ScoreTextGreater(const ScoreText& a, const ScoreText& b);

// Points of a score item (kinds 10, 11 small; 12 large) for the bomb stock and difficulty.
int ScoreItemValue(int kind, int bombs, int difficulty);
// Applies the touched item in pool slot `slot` (kind 2 or more) to the heroine and the
// score, and frees the record.
void CollectItem(int slot);

// The tally bonus for difficulty, lives and bombs, times the multiplier (5 after the extra
// boss with no continue, else 1); never negative.
int TallyBonus(int difficulty, int lives, int bombs, int multiplier);
// First frame of the tally: computes the bonus from world.player and saves the score.
void StartTally(int multiplier);
// One frame of the count: up to 111 steps of 10 points. Returns 1 while it still runs.
int UpdateTallyCount();
// Confirm during the count: score := saved score + bonus, the count is finished.
void FinishTallyAtOnce();
