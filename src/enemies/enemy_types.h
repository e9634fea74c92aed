// The enemy type table: defaults applied to stage-script rows, and which types leave.
#pragma once

struct EnemyTypeInfo {
  int type;
  int score;
  int hp;      // Easy and Normal
  int hpHard;  // Hard and Maniacs
  int width, height;
  int itemCount;
  double hittable;
  bool leaves;  // flies off upwards 480 frames after appearing
};

// The table row of a type, or nullptr for a type the table does not list.
const EnemyTypeInfo* FindEnemyType(int type);

// Truncation toward zero of a path length or appear frame. A value no int can hold (a zero
// speed or scroll rate divides by zero) gives the lowest int, so the path ends at once.
int TruncToInt(double value);

// a mod m for the random offsets of items and bullets; 0 when m is not positive, so a
// record without a size never divides by zero.
int SafeMod(int a, int m);
