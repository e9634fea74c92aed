// A bot that plays through the heroine's inputs only. It looks ahead by running copies
// of the game state forward (the game is deterministic) and picks the move that survives
// longest, shooting what is above it, bombing when no move survives and boosting when
// the gauge is full. Outside play (talks, prompts, end screens) it confirms its way on.
#pragma once

#include <cstdint>
#include <vector>

namespace autopilot {

struct Options {
  bool lookAhead = true;
  int horizon = 12;     // frames simulated per candidate move
  int decideEvery = 3;  // frames between decisions when nothing is near
};

class Pilot {
 public:
  explicit Pilot(Options options = {});
  // The joypad bits to hold this frame, read from the current game state.
  uint32_t Next();

 private:
  uint32_t PlayInput();
  uint32_t MenuInput();
  int ChooseMove(bool* doomed);

  Options options_;
  long frame_ = 0;
  int move_ = 0;  // index into the move table
  uint32_t lastBits_ = 0;
  int lastMode_ = -1;
  int modeFrames_ = 0;
};

// Test-only help, applied between frames and never inside the game's code: a hit
// recorded this frame is forgotten before the next update turns it into a miss, so the
// heroine cannot be hit. A game played with it cannot be replayed.
void ForgetHit();

// The presses that pick `difficulty` (kEasy..kManiacs) once the difficulty select is open:
// it opens on Normal; Up for Easy, Down for Hard and Maniacs, then Shot.
std::vector<uint32_t> DifficultyTaps(int difficulty);

}  // namespace autopilot
