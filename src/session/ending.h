// The ending pages (a picture and text four lines at a time) and the staff roll.
#pragma once

void ResetEnding();
void RunEnding();
void DrawEnding();
void RunStaffRoll();
void DrawStaffRoll();
// Pages of ending 1..4 (0 for any other index).
int EndingPageCount(int endingIndex);
