// The bosses' attack patterns. Each keeps its counters in the pattern ints and doubles of
// the slot it runs from (fireTimer, fireTimer2, aim, aim2, aim3), so a pattern reset starts
// it afresh. Patterns that end return 1 on the frame they are done, else 0.
#pragma once

#include "shell/program_state.h"

// Small helpers shared by the pattern files.
namespace boss_pattern {
// Value for the current difficulty from {Easy, Normal, Hard, Maniacs}.
template <typename T>
T ByDifficulty(T easy, T normal, T hard, T maniacs) {
  switch (program.difficulty) {
    case kEasy: return easy;
    case kHard: return hard;
    case kManiacs: return maniacs;
    default: return normal;
  }
}
// Direction from (x, y) to the heroine, in turns.
double AimFrom(double x, double y);
// A fan with spin and acceleration 0.
void Fan(double x, double y, double centre, double spread, double speed, int count, int type);
// n bullets evenly around the circle.
void Ring(double x, double y, double centre, double speed, int n, int type);
// A fan of count 1: a single bullet.
void Single(double x, double y, double angle, double speed, int type);
}  // namespace boss_pattern

// Third boss.
void PatternT1_1(int slot);
void PatternT1_2(int wing, double x, double y);
void PatternT1_3(int wing, double x, double y, double swing);
void PatternT1_4();
int PatternT2_1();
void PatternT2_2();
void PatternT2_3();
void PatternT2_4();
int PatternT3_1();
void PatternT3_2();
void PatternT3_3();
void PatternT3_4();
void PatternT3_5(int slot, double phase);
void PatternT3_6();
void PatternT3_7();
void PatternT3_8(int slot);
void PatternT3_9();
void PatternT3_10(int slot, double centreX);
void PatternT4_1(int wing);
void PatternT4_2();

// Extra boss.
int PatternX1_1();
void PatternX1_2();
int PatternX1_3(int slot);
int PatternX1_4();
int PatternX1_5();
void PatternX1_6();
void PatternX1_7(int slot);
int PatternX1_8();
int PatternX1_9();
void PatternX1_10();
int PatternX1_11();
int PatternX1_12();
void PatternX2_1(int cycle);
void PatternX2_2();
void PatternX2_3();
void PatternX2_4();
void PatternX2_5();
