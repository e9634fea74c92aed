// Talk scenes: dialogue lines with faces, played while play is suspended.
#pragma once

#include <cstddef>

// Byte length of a talk text's first line: 32 bytes, or 31 when byte 32 would start a
// two-byte Shift-JIS character. Texts of at most 32 bytes stay on one line.
size_t TalkSplitPoint(const char* sjis, size_t length);
bool IsSjisLeadByte(unsigned char c);

// The talk part of the controller: runs in the talk game modes.
void PlayTalk();
// The message window, face and text over the play field.
void DrawTalk();
// Closes an open script (scene end).
void CloseTalk();
// Lines each talk mode plays; 0 for a mode without a talk.
int TalkLineCount(int gameMode);
