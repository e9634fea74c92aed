/*
 * The score is twelve decimal digit characters rather than an integer, and every change goes
 * through the digit helpers on ScoreText. Item pick-ups add their points, raise power, bombs or
 * lives, grow the pickup chain or feed the boost gauge, then free their pool slot. The tally runs
 * in order: StartTally computes the bonus and saves the score, UpdateTallyCount adds it in
 * 10-point steps each frame, and FinishTallyAtOnce can jump straight to saved score plus bonus.
 */
#include "scoring/score.h"

#include <climits>
#include <cstdint>
#include <cstdio>

#include "assets/sounds.h"
#include "enemies/object_pool.h"
#include "platform/platform.h"
#include "session/effects.h"
#include "session/world.h"
#include "shell/program_state.h"

// Zero-initialising leaves 0 bytes in the records, so each one is rewritten as twelve '0'
// characters.
void ScoreState::Reset() {
  *this = ScoreState{};
  SetScoreText(0, score);
  SetScoreText(0, firstExtendScore);
  SetScoreText(0, laterExtendScore);
  SetScoreText(0, nextExtendScore);
  SetScoreText(0, tallySavedScore);
}

// Adds from the last digit leftwards with a 64-bit carry: "000000000995" plus 10 gives 5, 0 and 0
// with carries, then 1, so "000000001005". A carry past the first digit is dropped.
void AddToScoreText(ScoreText& text, int amount) {
  if (amount < 0) return;  // the digit arithmetic only adds
  int64_t carry = amount;
  for (int i = kScoreDigits - 1; i >= 0; --i) {
    int digit = text.digits[i] - '0';
    // A non-digit character counts as 0.
    if (digit < 0 || digit > 9) digit = 0;
    int64_t t = carry + digit;
    text.digits[i] = static_cast<char>('0' + t % 10);
    carry = t / 10;
  }
  text.digits[kScoreDigits] = '\0';
}

void AddScore(int amount) { AddToScoreText(world.score.score, amount); }

void SetScoreText(int value, ScoreText& text) {
  // INT_MAX has ten digits, so any int fits in twelve.
  int64_t v = value < 0 ? 0 : value;
  for (int i = kScoreDigits - 1; i >= 0; --i) {
    text.digits[i] = static_cast<char>('0' + v % 10);
    v /= 10;
  }
  text.digits[kScoreDigits] = '\0';
}

void CopyScoreText(const ScoreText& source, ScoreText& destination) {
  for (int i = 0; i < kScoreDigits; ++i) destination.digits[i] = source.digits[i];
  destination.digits[kScoreDigits] = '\0';
}

void AddScoreInto(ScoreText& record) {
  const ScoreText& score = world.score.score;
  int carry = 0;
  for (int i = kScoreDigits - 1; i >= 0; --i) {
    int t = (record.digits[i] - '0') + (score.digits[i] - '0') + carry;
    record.digits[i] = static_cast<char>('0' + t % 10);
    carry = t / 10;
  }
  record.digits[kScoreDigits] = '\0';
}

// Fixed width with leading zeros makes character order match numeric order.
bool ScoreTextGreater(const ScoreText& a, const ScoreText& b) {
  for (int i = 0; i < kScoreDigits; ++i) {
    if (a.digits[i] != b.digits[i]) return a.digits[i] > b.digits[i];
  }
  return false;
}

// Kinds other than the large score item give 500, or 1000 with full bombs; the large item's value
// depends on difficulty and doubles with full bombs, so 2250 on Hard becomes 4500.
int ScoreItemValue(int kind, int bombs, int difficulty) {
  const bool full = bombs >= kMaxBombs;
  if (kind != kPoolScoreItem) return full ? 1000 : 500;
  int large;
  switch (difficulty) {
    case kEasy: large = 750; break;
    case kHard: large = 2250; break;
    case kManiacs: large = 3000; break;
    default: large = 1500; break;  // Normal, and anything out of range
  }
  return full ? large * 2 : large;
}

namespace {

void Popup(const PoolObject& item, const char* text) { SpawnScorePopup(item.x, item.y, text); }

// Outside boost the gauge gains 5, up to full; during boost the pick-up instead adds 10 points per
// chain link, 370 at a chain of 37, shown as a popup.
void CollectScoreItem(const PoolObject& item) {
  PlayerState& p = world.player;
  ScoreState& s = world.score;
  AddScore(ScoreItemValue(item.kind, p.bombs, program.difficulty));
  if (p.bombs >= kMaxBombs) {
    ++p.doubledPickupTally;
  } else {
    ++p.plainPickupTally;
  }
  if (s.pickupChain < kMaxPickupChain) ++s.pickupChain;
  p.framesSinceLastPickup = 0;
  if (!p.boosting) {
    p.boostGauge += 5;
    if (p.boostGauge > kBoostGaugeFull) p.boostGauge = kBoostGaugeFull;
  } else {
    AddScore(10 * s.pickupChain);
    char text[16];
    std::snprintf(text, sizeof text, "*%d", s.pickupChain);
    Popup(item, text);
  }
}

}  // namespace

// Every in-range slot is deactivated and reported freed after the switch, even for kinds the
// switch ignores.
void CollectItem(int slot) {
  if (slot < 0 || slot >= kPoolSize) return;
  PoolObject& item = world.pool.objects[slot];
  PlayerState& p = world.player;
  switch (item.kind) {
    case kPoolExtendItem:
      PlaySound(snd.extend_item, kPlayOnce, true);
      ++p.lives;
      AddScore(10000);
      Popup(item, "+10000");
      break;
    case kPoolPowerItem:
      PlaySound(snd.power_item, kPlayOnce, true);
      if (++p.powerLevel > kMaxPowerLevel) p.powerLevel = kMaxPowerLevel;
      AddScore(5000);
      Popup(item, "+5000");
      break;
    case kPoolBombItem:
      PlaySound(snd.power_item, kPlayOnce, true);
      AddScore(8000);
      Popup(item, "+8000");
      if (++p.bombs > kMaxBombs) p.bombs = kMaxBombs;
      break;
    case kPoolFullPowerItem:
      PlaySound(snd.power_item, kPlayOnce, true);
      p.powerLevel = kMaxPowerLevel;
      break;
    case kPoolDropItem:
    case kPoolHomingDropItem:
    case kPoolScoreItem:
      PlaySound(snd.score_item, kPlayOnce, true);
      CollectScoreItem(item);
      break;
    default:
      break;
  }
  item.active = 0;
  NoteFreed(slot);
}

// Up to Hard a life weighs three bombs. Normal with 2 lives and 1 bomb: (6 + 1) × 1000000 =
// 7000000; times 5, 35000000.
int TallyBonus(int difficulty, int lives, int bombs, int multiplier) {
  int64_t bonus;
  const int64_t l = lives, b = bombs;
  if (difficulty <= kEasy) {
    bonus = (3 * l + b) * 500000;
  } else if (difficulty == kNormal) {
    bonus = (3 * l + b) * 1000000;
  } else if (difficulty == kHard) {
    bonus = (3 * l + b) * 1500000;
  } else {
    bonus = l * 6000000 + b * 2500000;
  }
  bonus *= multiplier;
  // The bonus is a 32-bit int: a wrapped negative value would corrupt the digits, and
  // a count that never reaches it would never end.
  if (bonus < 0) return 0;
  // Rounding down to a multiple of 10 lets the 10-point steps add exactly the bonus.
  if (bonus > INT_MAX) return INT_MAX / 10 * 10;
  return static_cast<int>(bonus);
}

void StartTally(int multiplier) {
  ScoreState& s = world.score;
  s.tallyBonus = TallyBonus(program.difficulty, world.player.lives, world.player.bombs,
                            multiplier);
  // Zero plus the score copies the score into the saved record.
  SetScoreText(0, s.tallySavedScore);
  AddScoreInto(s.tallySavedScore);
  s.tallySteps = 0;
  s.tallyCounting = 1;
}

int UpdateTallyCount() {
  ScoreState& s = world.score;
  if (!s.tallyCounting) return 0;
  // At 111 steps a frame the count adds 1110 points a frame, so a 7000000 bonus takes about 6307
  // frames.
  for (int i = 0; i < 111 && int64_t{10} * s.tallySteps < s.tallyBonus; ++i) {
    AddScore(10);
    ++s.tallySteps;
  }
  if (int64_t{10} * s.tallySteps >= s.tallyBonus) s.tallyCounting = 0;
  return s.tallyCounting;
}

void FinishTallyAtOnce() {
  ScoreState& s = world.score;
  // Starting again from the saved score drops the steps already counted, so no part of the bonus
  // is added twice.
  CopyScoreText(s.tallySavedScore, s.score);
  AddScore(s.tallyBonus);
  s.tallySteps = s.tallyBonus / 10;
  s.tallyCounting = 0;
}
