// Talk scenes: dialogue lines with faces, played while play is suspended.
#pragma once

#include <cstddef>

// Byte length of a talk text's first line: 32 bytes, or 31 when byte 32 would start a
// two-byte Shift-JIS character. Texts of at most 32 bytes stay on one line.
size_t TalkSplitPoint(const char* sjis, size_t length);
bool IsSjisLeadByte(unsigned char c);

// English texts break at words instead: the width in pixels a talk line may take beside
// the speaker's face, and the byte length of the first line of a UTF-8 text so that it
// fits `width` in the story font (the whole length when it fits; a word wider than the
// line is cut between characters).
int TalkTextWidth(int speaker);
// The width in pixels of the first `length` bytes of a UTF-8 text in the story font, from the
// game's own table of the font's advances.
int StoryLineWidth(const char* utf8, size_t length);
size_t WordWrapPoint(const char* utf8, size_t length, int width);

// Opens a talk script or ending page by file name ("1-1.txt"): the English one from
// data/en/ when the game is in English and it is there, else the Japanese one. 0 when neither opens.
int OpenStoryFile(const char* name);

// The talk part of the controller: runs in the talk game modes.
void PlayTalk();
// The message window, face and text over the play field.
void DrawTalk();
// Closes an open script (scene end).
void CloseTalk();
// Lines each talk mode plays; 0 for a mode without a talk.
int TalkLineCount(int gameMode);
