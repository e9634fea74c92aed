// Stage scripts: CSV rows of enemies read into the enemy table at a stage's set-up.
#pragma once

constexpr int kStageCellSize = 64;

// Reads one script into the enemy slots from firstSlot on, adding timeOffset to every
// appear frame. A missing file loads nothing.
void LoadStageScript(const char* path, int firstSlot, int timeOffset);
// The largest appear frame among all 500 enemy slots.
int LargestAppearFrame();
