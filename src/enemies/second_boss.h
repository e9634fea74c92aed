// State of the stage-2 boss.
#pragma once

struct SecondBossState {
  void Reset() { *this = SecondBossState{}; }
};
