/*
 * Runs the title scene. Each frame shows either the main menu, with the idle demo timer, or, once
 * Start is chosen, the difficulty select; both use the same cursor field. Ending the scene with
 * Shot on another entry, or a second Bomb/Start on Exit, lets finish turn the final cursor into
 * the next scene and the playMode the option scene reads. The difficulty select and the demo set
 * nextScene themselves, so finish leaves it alone for them. start puts the cursor back where
 * program.titleCursor left it.
 */
#include "menus/title_scene.h"

#include "assets/images.h"
#include "assets/sounds.h"
#include "persistence/demo.h"
#include "persistence/replay.h"
#include "platform/platform.h"
#include "shell/input.h"
#include "shell/program_state.h"
#include "shell/settings.h"

namespace {

constexpr int kMenuStart = 0;
constexpr int kMenuRanking = 1;
constexpr int kMenuReplay = 2;
constexpr int kMenuOption = 3;
constexpr int kMenuExit = 4;

}  // namespace

// Applies the saved settings once, when the scene is first set up.
void scTitle::init() { ApplySettings(); }

void scTitle::start() {
  cursor = program.titleCursor;
  selectOpen = 0;
  idleFrames = 0;
  program.playMode = 0;
  replay.watchedReplay = 0;
  demo.demoRunsThrough = 0;
  program.switchedToFullScreen = 0;
  white = MakeColor(255, 255, 255);
  blue = MakeColor(0, 0, 255);
  if (!IsSoundPlaying(snd.bgm_deru_dazav)) PlayMusic(snd.bgm_deru_dazav);
}

void scTitle::frame() {
  // Checked before the menu update moves the cursor, so Shot acts on the entry that was
  // highlighted last frame.
  if (Pressed(kBtnShot) && cursor != kMenuStart && selectOpen == 0) endFlag = true;
  // Both branches below overwrite this cursor, so Bomb never ends the scene by itself.
  if (Pressed(kBtnBomb)) {
    if (cursor == 5) endFlag = true;
    cursor = 5;
  }
  if (selectOpen == 0) {
    TitleMenuUpdate(*this);
    TitleMenuDraw(*this);
    DemoTimer(*this);
  } else {
    DifficultySelectUpdate(*this);
    DifficultySelectDraw(*this);
  }
}

void scTitle::finish() {
  // A chosen difficulty or a started demo has set nextScene already.
  if (selectOpen != 0 || program.playMode == 2) return;
  switch (cursor) {
    case kMenuStart:
      program.nextScene = kSceneGame;
      if (IsSoundPlaying(snd.bgm_deru_dazav)) StopSound(snd.bgm_deru_dazav);
      break;
    case kMenuRanking:
      program.nextScene = kSceneOption;
      program.playMode = 2;
      // Remembered so the title reopens with the cursor on this entry.
      program.titleCursor = kMenuRanking;
      break;
    case kMenuReplay:
      program.nextScene = kSceneOption;
      program.playMode = 1;
      program.titleCursor = kMenuReplay;
      break;
    // playMode stays 0 from start, which makes the option scene open the options screen.
    case kMenuOption:
      program.nextScene = kSceneOption;
      program.titleCursor = kMenuOption;
      break;
    case kMenuExit:
      program.nextScene = kSceneQuit;
      break;
    default:
      break;
  }
}

void TitleMenuUpdate(scTitle& title) {
  if (Pressed(kBtnDown) && ++title.cursor > kMenuExit) title.cursor = kMenuStart;
  if (Pressed(kBtnUp) && --title.cursor < kMenuStart) title.cursor = kMenuExit;
  if (Pressed(kBtnShot) && title.cursor == kMenuStart) {
    program.titleCursor = kMenuStart;
    title.selectOpen = 1;  // the cursor stays 0: NORMAL in the select
  }
  // The first Bomb or Start moves the cursor to Exit; a second one on Exit ends the scene, and
  // finish then quits.
  if (Pressed(kBtnBomb) || Pressed(kBtnStart)) {
    if (title.cursor == kMenuExit) title.endFlag = true;
    title.cursor = kMenuExit;
  }
}

void TitleMenuDraw(scTitle& title) {
  ClearScreen();
  DrawImage(0, 0, img.screen_title_pic, true);
  DrawImage(200, 40, img.screen_title_title, true);
  // Entries are 31 pixels apart from y 209. A cursor outside 0..4, such as the 5 set by Bomb,
  // draws no cursor image.
  if (title.cursor >= kMenuStart && title.cursor <= kMenuExit) {
    DrawImage(52, 209 + 31 * title.cursor, img.screen_cursor_w168, true);
  }
  DrawImage(30, 190, img.screen_title_item2, true);
  DrawText(550, 440, "Ver 0.03", title.white);
  if (program.settingsSaveFailed != 0) {
    // The file read at the title's start is the old one: the choices just made are gone.
    SetDrawBrightness(255, 0, 0);
    DrawSpriteText(20, 440, "SETTINGS NOT SAVED", 1);
    SetDrawBrightness(255, 255, 255);
  }
  title.fps.draw(616, 468);
  PresentFrame();
}
