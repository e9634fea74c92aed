// The heads-up display: frame pictures, score panel, counters and the boss health bar.
#pragma once

void DrawHud();
// Length in pixels of a gauge of `full` pixels showing value / maximum (truncated).
int GaugeLength(int value, int maximum, int full);
