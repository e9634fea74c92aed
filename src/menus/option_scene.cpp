/*
 * Each frame runs one of four screens, chosen by program.playMode: 0 options, 1 replay list, 2
 * ranking, 3 key configuration. start loads what the chosen screen needs. finish sends every
 * screen except the replay list back to the title.
 */
#include "menus/option_scene.h"

#include "persistence/replay.h"
#include "platform/platform.h"
#include "shell/input.h"
#include "shell/program_state.h"
#include "shell/settings.h"

void scOption::start() {
  cursor = 0;
  windowChoice = 0;
  repeatCounter = 0;
  white = MakeColor(255, 255, 255);
  blue = MakeColor(0, 0, 255);
  if (program.playMode == 0) {
    ReadKeyLetters(keyRows);
    ReadOptionSettings(&musicSetting, &effectSetting);
  }
  // Only the replay list needs the slot headers and dates; every other mode reads the key rows
  // again.
  if (program.playMode == 1) {
    ReadReplayList();
  } else {
    ReadKeyLetters(keyRows);
  }
}

void scOption::finish() {
  // The replay list sets nextScene itself.
  if (program.playMode != 1) program.nextScene = kSceneTitle;
}

void scOption::frame() {
  switch (program.playMode) {
    case 0:
      OptionsUpdate(*this);
      OptionsDraw(*this);
      break;
    case 1:
      ReplayListUpdate(*this);
      ReplayListDraw(*this);
      break;
    case 2:
      RankingUpdate(*this);
      RankingDraw(*this);
      break;
    case 3:
      KeyConfigUpdate(*this);
      KeyConfigDraw(*this);
      break;
    default:
      break;
  }
}
