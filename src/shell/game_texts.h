// The few notes the menus draw in the player's language, with where each one is drawn and
// the right edge it must stay left of.
#pragma once

#include <cstdint>
#include <span>

#include "shell/program_state.h"

struct GameText {
  int x;
  int y;
  int right;
  const char* japanese;
  const char* english;

  const char* Get() const { return program.english != 0 ? english : japanese; }
};

// Draws the note in the player's language at its place.
int DrawGameText(const GameText& text, uint32_t color);

// Three lines under each difficulty, Easy to Maniacs.
extern const GameText kDifficultyNotes[4][3];
// Drawn instead of the save prompt after a continue.
extern const GameText kContinuedNotice[2];
extern const GameText kReplaySaveQuestion;
extern const GameText kReplaySaveYes;
extern const GameText kReplaySaveNo;
extern const GameText kOptionsQuitHint;

// Every note above, for checking that each fits.
std::span<const GameText* const> AllGameTexts();
