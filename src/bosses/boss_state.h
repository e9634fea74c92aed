// State of the third boss and the extra boss.
#pragma once

struct BossState {
  void Reset() { *this = BossState{}; }
};
