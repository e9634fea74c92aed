// The ranking values the session reads and writes, reached through one small file so the
// session's own files need not include the score file's header beside the score's.
#pragma once

// Fills best[0..12] with the panel's high score: the score itself when it is at least
// the top entry's, else the top entry's 12 digits.
void HighScoreText(const char score[12], char best[13]);
// Enters the finished game into the ranking and rewrites the score file.
void RegisterFinishedGame(const char score[12]);
// 1 when the last rewrite of the score file failed (the old file is kept).
int ScoreSaveFailed();
// The 9 characters of the entry name: 0..7 the name, 8 the name position.
char* EntryName();
int ManiacsUnlocked();
int UnlockSeen();
void SetUnlockSeen(int value);
