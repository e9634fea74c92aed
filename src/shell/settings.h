// The settings file qmk.txt: window mode, five pad buttons, two volumes.
#pragma once

// Kit volume (0..255) of a volume setting (0..100 in steps of 5).
int VolumeCurve(int setting);

// Title scene init: applies the pad letters and volumes of the file (defaults otherwise).
void ApplySettings();
// Fills the options screen's two volume settings.
void ReadOptionSettings(int* musicSetting, int* effectSetting);
// Fills the key configuration screen's five rows (pad numbers 1..10, display order
// Shot, Laser, Bomb, Boost, Start) from the pad buttons in force.
void ReadKeyLetters(int rows[5]);
// Writes the whole file from the option scene's state (rows in display order). On failure
// the old file stays, one line on stderr says why, program.settingsSaveFailed is set until
// a write succeeds (the title shows it), and the result is false.
bool WriteSettings(const int rows[5], int musicSetting, int effectSetting);
// The first byte of the file ('w' when it is missing; -1 for an empty file).
int ReadWindowModeByte();

// A window mode chosen on the command line holds for one run: until the player picks one
// in the game, the file keeps `storedByte` as its window mode.
void HoldStoredWindowMode(int storedByte);
void ReleaseStoredWindowMode();
// Stores the current window mode (F11) as the file's first byte; the rest of the file is
// kept as it is. false when the file could not be written.
bool StoreWindowMode();
