// The difficulty select opened from the title's Start entry.
#include "assets/images.h"
#include "menus/title_scene.h"
#include "persistence/score_file.h"
#include "platform/platform.h"
#include "shell/game_texts.h"
#include "shell/input.h"
#include "shell/program_state.h"

namespace {

// One row of the select: the cursor value that picks it, the difficulty it sets, its label, and
// its screen y.
struct DifficultyEntry {
  int cursor;
  int difficulty;
  const char* label;
  int y;
};

// Cursor values run from -1 to 2, the same values the title's cursor field uses while the select
// is open.
constexpr DifficultyEntry kEntries[] = {
    {-1, kEasy, "EASY", 150},
    {0, kNormal, "NORMAL", 200},
    {1, kHard, "HARD", 250},
    {2, kManiacs, "MANIACS", 300},
};

constexpr int kFirstEntry = -1;

// The highest reachable cursor. It is 2 (MANIACS) only when maniacsUnlocked is exactly 1;
// otherwise it is 1 (HARD).
int LastEntry() { return scores.maniacsUnlocked == 1 ? 2 : 1; }

// Searches the four rows in order and returns nullptr when no row has this cursor.
const DifficultyEntry* EntryAt(int cursor) {
  for (const DifficultyEntry& entry : kEntries) {
    if (entry.cursor == cursor) return &entry;
  }
  return nullptr;
}

}  // namespace

void DifficultySelectUpdate(scTitle& title) {
  if (Pressed(kBtnShot)) {
    // Any other cursor keeps the previous difficulty; the game starts regardless.
    if (const DifficultyEntry* entry = EntryAt(title.cursor)) program.difficulty = entry->difficulty;
    program.nextScene = kSceneGame;
    title.endFlag = true;
  }
  // Down past the last row wraps to EASY (-1), and Up past EASY wraps to LastEntry, so a locked
  // MANIACS is skipped in both directions.
  if (Pressed(kBtnDown) && ++title.cursor > LastEntry()) title.cursor = kFirstEntry;
  if (Pressed(kBtnUp) && --title.cursor < kFirstEntry) title.cursor = LastEntry();
  // Bomb or Start closes the select and puts the main-menu cursor back on Start (0).
  if (Pressed(kBtnBomb) || Pressed(kBtnStart)) {
    title.selectOpen = 0;
    title.cursor = 0;
  }
}

void DifficultySelectDraw(scTitle& title) {
  ClearScreen();
  DrawImage(0, 0, img.screen_title_pic, true);
  for (const DifficultyEntry& entry : kEntries) {
    // Rows past LastEntry are hidden, for example MANIACS while it is locked.
    if (entry.cursor > LastEntry()) continue;
    if (entry.cursor == title.cursor) {
      SetDrawBrightness(255, 0, 0);
    } else {
      SetDrawBrightness(255, 255, 255);
    }
    DrawSpriteText(50, entry.y, entry.label, 1);
  }
  SetDrawBrightness(255, 255, 255);
  if (const DifficultyEntry* entry = EntryAt(title.cursor)) {
    // The notes table is indexed from kEasy, so each row's difficulty picks its own block of
    // lines.
    for (const GameText& line : kDifficultyNotes[entry->difficulty - kEasy]) {
      DrawGameText(line, title.white);
    }
  }
  title.fps.draw(616, 468);
  PresentFrame();
}
