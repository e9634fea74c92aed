// The talk and menu controller: the screens shown while play is suspended (pause, the
// continue prompt, game over, tally, name entry, replay saving, the end of a replay) and
// the talk scenes.
#pragma once

void ResetController();
// Runs the screen of the current game mode.
void RunController();
// Draws it (called whenever the game mode is not play).
void DrawMenuScreen();

// Game modes 36 and 46: on to the tally, the stage state taking the mode's value.
void FinishLastFight();

// Name entry: one frame of cursor movement, then what the keys do.
void RunNameEntry();
// The name-entry cursor after one held direction (bit as in input.h).
int MoveNameCursor(int cursor, unsigned direction);
// The character at a name-entry cursor ('@' is the end key).
char NameGridCharacter(int cursor);
