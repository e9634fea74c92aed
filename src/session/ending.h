// The ending pages (a picture and text four lines at a time) and the staff roll.
#pragma once

void ResetEnding();
// The pictures of ending 1..4 and the staff roll are decoded as the ending starts (the first
// page first) and given back when the staff roll ends: no other scene draws them.
void PrepareEndingPictures(int endingIndex);
void ReleaseEndingPictures();
void RunEnding();
void DrawEnding();
void RunStaffRoll();
void DrawStaffRoll();
// Pages of ending 1..4 (0 for any other index).
int EndingPageCount(int endingIndex);
