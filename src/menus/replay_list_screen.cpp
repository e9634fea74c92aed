// The replay list: the ten replay slots; a saved one is played back when chosen.
#include <cstdio>

#include "assets/images.h"
#include "menus/difficulty_names.h"
#include "menus/option_scene.h"
#include "persistence/replay.h"
#include "platform/platform.h"
#include "shell/input.h"
#include "shell/program_state.h"

namespace {

// Cursor value of the Back row, below the slot rows 0..9.
constexpr int kBack = 10;

// Used by both the Back row and Bomb/Start. Setting playMode 0 means the next game started from
// the title is a live game.
void BackToTitle(scOption& scene) {
  scene.endFlag = true;
  program.nextScene = kSceneTitle;
  program.playMode = 0;
  // A replay chosen in this same frame must not stay in the buffer: the next live game
  // would record behind it.
  ClearReplayBuffer();
}

void SetRowColour(bool highlighted) {
  if (highlighted) {
    SetDrawBrightness(255, 0, 0);
  } else {
    SetDrawBrightness(255, 255, 255);
  }
}

// Draws exactly count characters, 8 pixels apart, so name and score arrays without a terminator
// can be drawn.
void DrawCharacters(int x, int y, const char* text, int count) {
  for (int i = 0; i < count; ++i) {
    const char letter[2] = {text[i], 0};
    DrawSpriteText(x + 8 * i, y, letter, 0);
  }
}

}  // namespace

void ReplayListUpdate(scOption& scene) {
  if (Pressed(kBtnShot)) {
    // Only a slot whose file ReadReplayList found can be chosen; Shot on an empty slot does
    // nothing. Slot files are numbered from 1, hence cursor + 1.
    if (scene.cursor >= 0 && scene.cursor < kReplaySlots &&
        replay.replayList[scene.cursor].exists != 0) {
      program.playMode = 1;
      LoadReplay(scene.cursor + 1);  // a vanished file plays with no input
      program.nextScene = kSceneGame;
      scene.endFlag = true;
      replay.watchedReplay = scene.cursor + 1;
    } else if (scene.cursor == kBack) {
      BackToTitle(scene);
    }
  }
  if (Pressed(kBtnDown) && ++scene.cursor > kBack) scene.cursor = 0;
  if (Pressed(kBtnUp) && --scene.cursor < 0) scene.cursor = kBack;
  // Runs after the Shot handling, so Bomb or Start in the same frame overrides a replay just
  // chosen: nextScene becomes the title and playMode becomes 0.
  if (Pressed(kBtnBomb) || Pressed(kBtnStart)) BackToTitle(scene);
}

void ReplayListDraw(scOption& scene) {
  ClearScreen();
  SetDrawBrightness(255, 255, 255);
  DrawImage(0, 0, img.screen_title_pic, true);
  for (int k = 0; k < kReplaySlots; ++k) {
    const ReplayListEntry& entry = replay.replayList[k];
    // Rows are 35 pixels apart from y 40, so slot 9 sits at y 355, above Back at 425.
    int y = 40 + 35 * k;
    SetRowColour(k == scene.cursor);
    DrawCharacters(20, y, entry.name, 8);
    char date[64];
    // A slot without a file shows 0000/00/00 00:00:00, because ReadReplayDates zeroes its date.
    std::snprintf(date, sizeof date, "%04d/%02d/%02d %02d:%02d:%02d", entry.year, entry.month,
                  entry.day, entry.hour, entry.minute, entry.second);
    DrawSpriteText(100, y, date, 0);
    DrawCharacters(280, y, entry.score, 12);
    if (const char* name = DifficultyName(entry.difficulty)) DrawSpriteText(390, y, name, 0);
  }
  SetRowColour(scene.cursor == kBack);
  DrawSpriteText(20, 425, "Back", 0);
  SetDrawBrightness(255, 255, 255);
  scene.fps.draw(616, 468);
  PresentFrame();
}
