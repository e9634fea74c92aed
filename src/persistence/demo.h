// Demo playback from the title after ten idle seconds.
#pragma once

class scTitle;

struct DemoState {
  int demoRunsThrough = 0;  // 1: the demo goes on through talks and prompts
};

extern DemoState demo;

// Idle frames before a demo starts: the 601st idle frame starts it.
constexpr int kDemoIdleFrames = 600;

struct DemoChoice {
  int index;            // 0..8 (file demo<index + 1>.rpy)
  int demoRunsThrough;  // 0 or 1
};
// Which demo the clock's seconds (0..59) choose.
DemoChoice ChooseDemo(int seconds, int maniacsUnlocked);

// Once per title frame while the main menu shows.
void DemoTimer(scTitle& title);
// Loads "data\demo<index + 1>.rpy" into the replay buffer and sets the difficulty.
// 1, or 0 when the file does not exist.
int LoadDemo(int index);
