/*
 * Runs and draws the screens outside play: talks, pause and continue menus, game over, the score
 * tally, name entry, replay saving and the menus of a watched replay. RunController dispatches one
 * handler a frame on world.session.gameMode, and DrawMenuScreen draws the screen of the same mode.
 * Handlers move between screens by writing gameMode, and signal leaving through exitRequest, both
 * in shared session state that ResetController clears.
 */
#include "session/controller.h"

#include <cstdio>
#include <cstring>

#include "assets/images.h"
#include "assets/sounds.h"
#include "persistence/replay.h"
#include "platform/platform.h"
#include "scoring/score.h"
#include "session/ending.h"
#include "session/score_file_bridge.h"
#include "session/session.h"
#include "session/talk.h"
#include "session/world.h"
#include "shell/game_texts.h"
#include "shell/input.h"
#include "shell/program_state.h"

namespace {

// Cursor 36 is row 3, column 6 of the name grid; confirming there finishes the entry.
constexpr int kEndKey = 36;
constexpr int kNameLength = 8;
// The game over picture's y is half this counter, so it stops at y 120.
constexpr int kGameOverSlideEnd = 240;

const char kNameGrid[4][8] = {"ABCDEFG", "HIJKLMN", "OPQRSTU", "VWXYZ_@"};

bool InPlayback() { return program.playMode == 1 || program.playMode == 2; }

// The cursor wraps: with 3 items, Down from 2 gives 0 and Up from 0 gives 2.
void MoveCursor(int count) {
  SessionState& s = world.session;
  if (Pressed(kBtnDown)) {
    s.menuCursor += 1;
    if (s.menuCursor > count - 1) s.menuCursor = 0;
  }
  if (Pressed(kBtnUp)) {
    s.menuCursor -= 1;
    if (s.menuCursor < 0) s.menuCursor = count - 1;
  }
}

void Resume() {
  SessionState& s = world.session;
  replay.replayReadPosition -= 1;
  s.gameMode = kModePlay;
  // The resumed frame runs no play update, so it is not recorded either.
  s.pauseMarker = 1;
  // Music paused with the game restarts looping.
  if (s.pausedMusic != kMusicNone) PlaySound(StageMusicHandle(s.pausedMusic), kPlayLoop, false);
}

void Retry() {
  SessionState& s = world.session;
  s.gameMode = kModePlay;
  s.exitRequest = kExitRetry;
  StopStageMusics();
}

// Serves both pause and the continue prompt; only pause resumes on Start. End leaves from pause,
// but from the continue prompt it sets the game-over request, which makes RunController run
// RunGameOver and DrawPauseMenu show the game over picture.
void RunPauseMenu() {
  SessionState& s = world.session;
  MoveCursor(3);
  if (s.gameMode == kModePause && Pressed(kBtnStart)) {
    Resume();
    return;
  }
  if (!Pressed(kBtnShot)) return;
  switch (s.menuCursor) {
    case 0:
      if (s.gameMode == kModePause) {
        Resume();
      } else {
        s.gameMode = kModeContinueAccepted;
      }
      break;
    case 1: Retry(); break;
    default:
      s.exitRequest = s.gameMode == kModePause ? kExitEnd : kExitGameOverShown;
      StopEndMusics();
      break;
  }
}

void RunGameOver() {
  SessionState& s = world.session;
  if (s.gameOverSlide < kGameOverSlideEnd) s.gameOverSlide += 1;
  if (!Pressed(kBtnShot)) return;
  s.exitRequest = kExitNameAfterGameOver;
  s.gameMode = kModeNameEntry;
  int position = EntryName()[8];
  // Byte 8 of the entry name stores the last name position; values outside 0 to 8 restart at 0.
  s.namePosition = position >= 0 && position <= 8 ? position : 0;
  // RunNameEntry ignores Shot on this first frame, so the press that left game over confirms no
  // cell.
  s.nameFirstFrame = 1;
}

void RunReplayPause() {
  SessionState& s = world.session;
  MoveCursor(3);
  if (!Pressed(kBtnShot)) return;
  switch (s.menuCursor) {
    case 0: Resume(); break;
    case 1:
      LoadReplay(replay.watchedReplay);
      Retry();
      break;
    default:
      s.exitRequest = kExitEnd;
      StopEndMusics();
      break;
  }
}

void RunReplayEnded() {
  SessionState& s = world.session;
  // Play mode 2 leaves for the title with no menu.
  if (program.playMode == 2) {
    world.session.leave = kLeaveToTitle;
    return;
  }
  MoveCursor(2);
  if (!Pressed(kBtnShot)) return;
  if (s.menuCursor == 0) {
    LoadReplay(replay.watchedReplay);
    Retry();
  } else {
    s.exitRequest = kExitEnd;
    StopEndMusics();
  }
}

void EndTally() {
  SessionState& s = world.session;
  s.gameMode = kModeNameEntry;
  // A set ending index goes to the ending with its music; otherwise to name entry.
  if (s.endingIndex != 0) {
    StopStageMusics();
    SetDefaultFontType(1);
    PlayMusic(snd.bgm_summerspectrum_short);
    s.gameMode = kModeEnding;
  }
}

void RunTally() {
  SessionState& s = world.session;
  if (s.tallyStarted == 0) {
    StartTally(s.tallyMultiplier);
    s.tallyStarted = 1;
    // The ending follows this tally: its pictures decode while the tally counts, so its
    // first frame waits for none of them.
    if (s.endingIndex != 0) PrepareEndingPictures(s.endingIndex);
  }
  // The Shot that ends the count returns at once, so leaving the finished tally takes another
  // press.
  if (s.tallyDone != 0) {
    if (Pressed(kBtnShot)) EndTally();
    return;
  }
  if (Pressed(kBtnShot)) {
    FinishTallyAtOnce();
    s.tallyDone = 1;
    return;
  }
  if (UpdateTallyCount() == 0) s.tallyDone = 1;
}

bool AllCharacters(const char* name, char c) {
  for (int i = 0; i < kNameLength; ++i) {
    if (name[i] != c) return false;
  }
  return true;
}

void ConfirmNameCell() {
  SessionState& s = world.session;
  char* name = EntryName();
  if (s.nameCursor != kEndKey) {
    // The end key with a name of all 'A' or all '_' puts a fixed default name in its place;
    // otherwise the position is stored in byte 8, with 8 kept as 7, the game registered and the
    // save prompt opened.
    if (s.namePosition < kNameLength) name[s.namePosition] = NameGridCharacter(s.nameCursor);
  } else if (AllCharacters(name, 'A') || AllCharacters(name, '_')) {
    std::memcpy(name, "QORVANTE", kNameLength);
  } else {
    name[8] = static_cast<char>(s.namePosition == 8 ? 7 : s.namePosition);
    RegisterFinishedGame(world.score.score.digits);
    s.nameCursor = 0;
    s.menuCursor = 0;
    s.gameMode = kModeReplaySavePrompt;
  }
  // The position advances after the end key as well, up to 8.
  if (s.namePosition < 8) s.namePosition += 1;
}

void RunReplaySavePrompt() {
  SessionState& s = world.session;
  if (Pressed(kBtnUp) || Pressed(kBtnDown)) s.menuCursor = s.menuCursor == 0 ? 1 : 0;
  if (!Pressed(kBtnShot)) return;
  // A game that used continues is never offered a save; choosing No leaves too.
  if (s.continuesUsed > 0 || s.menuCursor == 1) {
    s.exitRequest = kExitEnd;
    return;
  }
  ReadReplayList();
  replay.saveFailed = 0;
  s.menuCursor = 0;
  s.gameMode = kModeReplaySlots;
}

void RunReplaySlots() {
  SessionState& s = world.session;
  if (Pressed(kBtnUp)) {
    s.menuCursor -= 1;
    // Ten slots, wrapping between 0 and 9; slot numbers passed to SaveReplay start at 1.
    if (s.menuCursor < 0) s.menuCursor = 9;
  }
  if (Pressed(kBtnDown)) {
    s.menuCursor += 1;
    if (s.menuCursor > 9) s.menuCursor = 0;
  }
  if (Pressed(kBtnShot)) {
    // A failed save keeps the player here, told so, with the game still in the buffer.
    if (SaveReplay(s.menuCursor + 1, world.score.score.digits) != 0) s.exitRequest = kExitEnd;
  } else if (Pressed(kBtnStart)) {
    s.exitRequest = kExitEnd;
  }
}

void RunLastFight() {
  SessionState& s = world.session;
  if (s.endingIndex != 0) {
    FinishLastFight();
  } else {
    PlayTalk();
  }
}

// ---------------------------------------------------------------- drawing

void Highlight(bool on, int r, int g, int b) {
  // The selected item gets the given tint, all others full white.
  if (on) {
    SetDrawBrightness(r, g, b);
  } else {
    SetDrawBrightness(255, 255, 255);
  }
}

void DrawItems(const char* const* items, const int* ys, int count, int r, int g, int b) {
  for (int i = 0; i < count; ++i) {
    Highlight(world.session.menuCursor == i, r, g, b);
    DrawSpriteText(165, ys[i], items[i], 1);
  }
  SetDrawBrightness(255, 255, 255);
}

void DrawPauseMenu() {
  const SessionState& s = world.session;
  if (s.exitRequest == kExitGameOverShown) {
    DrawImage(0, 0, img.screen_gameover_base, false);
    // The picture slides from y 0 to 119, then rests at y 120 once the counter reaches 240.
    int y = s.gameOverSlide >= kGameOverSlideEnd ? 120 : s.gameOverSlide / 2;
    DrawImage(100, y, img.screen_gameover_failed, true);
    return;
  }
  DrawSpriteText(165, 100, s.gameMode == kModePause ? "PAUSE" : "Continue?", 1);
  static const char* const items[] = {"Continue", "Retry", "End"};
  static const int ys[] = {200, 240, 280};
  DrawItems(items, ys, 3, 0, 0, 255);
}

void DrawReplayMenu() {
  const SessionState& s = world.session;
  if (s.gameMode == kModeReplayPause) {
    static const char* const items[] = {"Continue", "ReStart", "End"};
    static const int ys[] = {200, 240, 280};
    DrawItems(items, ys, 3, 255, 0, 0);
  } else {
    static const char* const items[] = {"ReStart", "End"};
    static const int ys[] = {240, 280};
    DrawItems(items, ys, 2, 255, 0, 0);
  }
}

void DrawTally() {
  const SessionState& s = world.session;
  const PlayerState& p = world.player;
  char number[16];
  DrawSpriteText(130, 150, "Score: ", 1);
  DrawSpriteText(260, 150, world.score.score.digits, 1);
  const struct {
    const char* label;
    int y;
    int value;
    int x;
  } rows[] = {{"Miss:", 180, p.missCount, 260},
              {"Bomb:", 210, p.bombsUsed, 260},
              {"Boost:", 240, p.boostsUsed, 260},
              {"Continue:", 270, s.continuesUsed, 300}};
  for (const auto& row : rows) {
    DrawSpriteText(130, row.y, row.label, 1);
    std::snprintf(number, sizeof number, "%d", row.value);
    DrawSpriteText(row.x, row.y, number, 1);
  }
}

void DrawEndScreenBackground() {
  int request = world.session.exitRequest;
  // Either game-over request value means name entry followed game over, so the game over picture
  // stays behind it.
  bool afterGameOver = request == kExitNameAfterGameOverFirst || request == kExitNameAfterGameOver;
  DrawImage(0, 0, afterGameOver ? img.screen_gameover_base : img.screen_title_pic, false);
}

// Writes that failed after the name entry: the player must not leave believing them saved.
void DrawSaveFailures() {
  SetDrawBrightness(255, 0, 0);
  if (ScoreSaveFailed() != 0) DrawSpriteText(20, 410, "SCORE NOT SAVED", 1);
  if (world.session.gameMode == kModeReplaySlots && replay.saveFailed != 0) {
    DrawSpriteText(20, 440, "SAVE FAILED", 1);
  }
  SetDrawBrightness(255, 255, 255);
}

void DrawNameEntry() {
  const SessionState& s = world.session;
  DrawEndScreenBackground();
  char cell[2] = {0, 0};
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 7; ++c) {
      // The cursor value is row × 10 + column, as NameGridCharacter reads it.
      Highlight(s.nameCursor == r * 10 + c, 0, 0, 255);
      cell[0] = kNameGrid[r][c];
      DrawSpriteText(200 + 30 * c, 240 + 30 * r, cell, 1);
    }
  }
  const char* name = EntryName();
  for (int i = 0; i < kNameLength; ++i) {
    Highlight(s.namePosition == i, 0, 0, 255);
    cell[0] = name[i];
    DrawSpriteText(245 + 15 * i, 160, cell, 1);
  }
  SetDrawBrightness(255, 255, 255);
}

void DrawReplaySavePrompt() {
  const SessionState& s = world.session;
  DrawEndScreenBackground();
  DrawSaveFailures();
  uint32_t white = MakeColor(255, 255, 255);
  if (s.continuesUsed > 0) {
    for (const GameText& line : kContinuedNotice) DrawGameText(line, white);
    return;
  }
  DrawGameText(kReplaySaveQuestion, white);
  Highlight(s.menuCursor == 0, 255, 0, 0);
  DrawGameText(kReplaySaveYes, white);
  Highlight(s.menuCursor == 1, 255, 0, 0);
  DrawGameText(kReplaySaveNo, white);
  SetDrawBrightness(255, 255, 255);
}

const char* ReplayDifficultyName(int difficulty) {
  switch (difficulty) {
    case 4: return "Easy";
    case 5: return "Normal";
    case 6: return "Hard";
    case 7: return "Maniacs";
    // Other values draw no name.
    default: return "";
  }
}

void DrawReplaySlots() {
  const SessionState& s = world.session;
  DrawEndScreenBackground();
  char cell[2] = {0, 0};
  char date[64];
  for (int i = 0; i < kReplaySlots; ++i) {
    const ReplayListEntry& e = replay.replayList[i];
    // Rows are 35 apart from y 40, so slot 9 lands at y 355.
    int y = 40 + 35 * i;
    Highlight(s.menuCursor == i, 255, 0, 0);
    for (int k = 0; k < 8; ++k) {
      cell[0] = e.name[k];
      DrawSpriteText(20 + 8 * k, y, cell, 0);
    }
    std::snprintf(date, sizeof date, "%d/%d/%d %02d:%02d:%02d", e.year, e.month, e.day, e.hour,
                  e.minute, e.second);
    DrawSpriteText(100, y, date, 0);
    for (int k = 0; k < 12; ++k) {
      cell[0] = e.score[k];
      DrawSpriteText(280 + 8 * k, y, cell, 0);
    }
    DrawSpriteText(390, y, ReplayDifficultyName(e.difficulty), 0);
  }
  DrawSaveFailures();
}

}  // namespace

char NameGridCharacter(int cursor) {
  int row = cursor / 10, column = cursor % 10;
  // Cursor values outside the four rows and seven columns give '@'.
  if (row < 0 || row > 3 || column < 0 || column > 6) return '@';
  return kNameGrid[row][column];
}

int MoveNameCursor(int cursor, unsigned direction) {
  int row = cursor / 10;
  switch (direction) {
    // Down adds a row and wraps past row 3: 36 becomes 46, then 6.
    case kBtnDown:
      cursor += 10;
      if (cursor > 39) cursor -= 40;
      break;
    case kBtnUp:
      cursor -= 10;
      if (cursor < 0) cursor += 40;
      break;
    case kBtnRight:
      cursor += 1;
      // Right past column 6 returns to column 0 of the same row: 16 becomes 17, then 10.
      if (cursor % 10 > 6) cursor = row * 10;
      break;
    case kBtnLeft:
      cursor -= 1;
      // Left from column 0 goes to column 6 of the same row: 10 becomes 9, then 16; 0 becomes 6.
      if (cursor < 0) {
        cursor = 6;
      } else if (cursor % 10 == 9) {
        cursor = row * 10 + 6;
      }
      break;
    default: break;
  }
  return cursor;
}

void RunNameEntry() {
  SessionState& s = world.session;
  // A fresh press resets the repeat counter, so the first move happens at once and a held key
  // repeats every 10 counts.
  if (Pressed(kBtnUp) || Pressed(kBtnLeft) || Pressed(kBtnDown) || Pressed(kBtnRight)) s.keyRepeat = 0;
  for (unsigned direction : {kBtnDown, kBtnUp, kBtnRight, kBtnLeft}) {
    if (!Held(direction)) continue;
    if (s.keyRepeat % 10 == 0) s.nameCursor = MoveNameCursor(s.nameCursor, direction);
    s.keyRepeat += 1;
  }
  // A full name puts the cursor on the end key.
  if (s.namePosition == 8) s.nameCursor = kEndKey;
  bool firstFrame = s.nameFirstFrame != 0;
  s.nameFirstFrame = 0;
  if (s.exitRequest == kExitNameAfterGameOver) s.exitRequest = kExitNameAfterGameOverFirst;
  if (Pressed(kBtnShot) && !firstFrame) ConfirmNameCell();
  // ConfirmNameCell may leave name entry; Bomb and Start are then not handled.
  if (s.gameMode != kModeNameEntry) return;
  if (Pressed(kBtnBomb)) {
    EntryName()[s.namePosition] = '_';
    // Bomb blanks the current cell and steps back, stopping at position 0.
    if (s.namePosition > 0) s.namePosition -= 1;
  }
  if (Pressed(kBtnStart)) s.nameCursor = kEndKey;
}

void ResetController() {
  SessionState& s = world.session;
  CloseTalk();
  s.talk = TalkState{};
  s.menuCursor = 0;
  s.exitRequest = kExitNone;
  s.keyRepeat = 0;
  s.nameCursor = 0;
  s.namePosition = 0;
  s.nameFirstFrame = 0;
  s.tallyMultiplier = 1;
  s.tallyStarted = 0;
  s.tallyDone = 0;
  s.gameOverSlide = 0;
}

void FinishLastFight() {
  SessionState& s = world.session;
  int mode = s.gameMode;
  CloseTalk();
  s.stageState = mode;
  // The multiplier is 5 only after the extra boss with no continue used.
  s.tallyMultiplier = mode == kModeExtraBossBeaten && s.continuesUsed == 0 ? 5 : 1;
  s.gameMode = kModeTally;
}

void RunController() {
  SessionState& s = world.session;
  // A frame flagged by Resume handles no menu.
  if (s.pauseMarker != 0) return;
  // A watched replay stops where the live game asked for a continue or a tally.
  if (InPlayback() && (s.gameMode == kModeContinuePrompt || s.gameMode == kModeTally)) {
    s.gameMode = kModeReplayEnded;
  }
  switch (s.gameMode) {
    case kModeTalkBeforeFirstBoss:
    case kModeTalkAfterFirstBoss:
    case kModeTalkAfterSecondBoss:
    case kModeTalkBeforeThirdBoss: PlayTalk(); break;
    case kModeThirdBossBeaten:
    case kModeExtraBossBeaten: RunLastFight(); break;
    case kModePause: RunPauseMenu(); break;
    case kModeContinuePrompt:
      if (s.exitRequest == kExitGameOverShown) {
        RunGameOver();
      } else {
        RunPauseMenu();
      }
      break;
    case kModeTally: RunTally(); break;
    case kModeNameEntry: RunNameEntry(); break;
    case kModeReplaySavePrompt: RunReplaySavePrompt(); break;
    case kModeReplayEnded: RunReplayEnded(); break;
    case kModeReplayPause: RunReplayPause(); break;
    case kModeReplaySlots: RunReplaySlots(); break;
    default: break;
  }
}

void DrawMenuScreen() {
  switch (world.session.gameMode) {
    case kModeTalkBeforeFirstBoss:
    case kModeTalkAfterFirstBoss:
    case kModeTalkAfterSecondBoss:
    case kModeTalkBeforeThirdBoss:
    case kModeThirdBossBeaten:
    case kModeExtraBossBeaten:
      if (world.session.talk.file != 0) DrawTalk();
      break;
    case kModePause:
    case kModeContinuePrompt: DrawPauseMenu(); break;
    case kModeTally: DrawTally(); break;
    case kModeNameEntry: DrawNameEntry(); break;
    case kModeReplaySavePrompt: DrawReplaySavePrompt(); break;
    case kModeReplayEnded:
    case kModeReplayPause: DrawReplayMenu(); break;
    case kModeReplaySlots: DrawReplaySlots(); break;
    default: break;
  }
}
