// State of the stage-1 boss.
#pragma once

struct FirstBossState {
  void Reset() { *this = FirstBossState{}; }
};
