// The options screen: window mode, the two volumes, key configuration, back.
#include <algorithm>
#include <cstdio>

#include "assets/images.h"
#include "assets/sounds.h"
#include "menus/option_scene.h"
#include "platform/platform.h"
#include "shell/game_texts.h"
#include "shell/input.h"
#include "shell/program_state.h"
#include "shell/settings.h"
#include "shell/startup.h"

namespace {

// The screen's rows from top to bottom, also used as indices into the label table.
constexpr int kWindowmode = 0;
constexpr int kBgm = 1;
constexpr int kSe = 2;
constexpr int kKeyConfig = 3;
constexpr int kEnd = 4;

// A held volume key steps once on the press and again every 15 frames.
constexpr int kVolumeRepeat = 15;

// The volume steps only when repeatCounter is a multiple of 15. A new Left or Right press resets
// the counter to 0 in the same frame, so the press itself steps. For example, holding Right from
// 50 gives 55 on the press and 60 on the 16th held frame. The clamp keeps the value within 0..100.
void StepVolume(scOption& scene, int step) {
  if (scene.repeatCounter % kVolumeRepeat == 0) {
    if (scene.cursor == kBgm) {
      scene.musicSetting = std::clamp(scene.musicSetting + step, 0, 100);
      SetMusicVolume(scene.musicSetting);
      SetSoundVolume(program.musicVolume, snd.bgm_deru_dazav);
    } else if (scene.cursor == kSe) {
      scene.effectSetting = std::clamp(scene.effectSetting + step, 0, 100);
      SetEffectVolume(scene.effectSetting);
      // Plays a sound at the new effect level so the change can be heard.
      PlaySound(snd.boost_full, kPlayOnce, true);
    }
  }
  ++scene.repeatCounter;
}

// Ends the scene, after which finish sends it to the title. The key rows are saved along with both
// volumes.
void LeaveOptions(scOption& scene) {
  scene.endFlag = true;
  WriteSettings(scene.keyRows, scene.musicSetting, scene.effectSetting);
}

void SetEntryColour(bool highlighted) {
  if (highlighted) {
    SetDrawBrightness(255, 0, 0);
  } else {
    SetDrawBrightness(255, 255, 255);
  }
}

}  // namespace

void OptionsUpdate(scOption& scene) {
  if (Pressed(kBtnShot)) {
    switch (scene.cursor) {
      case kEnd:
        LeaveOptions(scene);
        break;
      case kWindowmode:
        // Switches only when the choice differs from program.windowed, so confirming the current
        // mode does nothing.
        if (scene.windowChoice != program.windowed) SwitchWindowMode(scene.windowChoice, &scene);
        break;
      case kKeyConfig:
        // The scene changes screens in place and start does not run again, so the key rows are
        // read here.
        program.playMode = 3;
        scene.cursor = 0;
        ReadKeyLetters(scene.keyRows);
        // Every pad button reports its own bit while buttons are being assigned.
        ResetKeyConfiguration();
        break;
      default:
        break;
    }
  }
  if (Pressed(kBtnDown) && ++scene.cursor > kEnd) scene.cursor = kWindowmode;
  if (Pressed(kBtnUp) && --scene.cursor < kWindowmode) scene.cursor = kEnd;
  // A Left or Right press toggles FULL/WINDOW only on the Windowmode row. On every row it resets
  // the repeat counter, so StepVolume below steps at once in this same frame.
  if (Pressed(kBtnLeft) || Pressed(kBtnRight)) {
    if (scene.cursor == kWindowmode) scene.windowChoice = scene.windowChoice == 0 ? 1 : 0;
    scene.repeatCounter = 0;
  }
  if (Held(kBtnRight)) StepVolume(scene, 5);
  if (Held(kBtnLeft)) StepVolume(scene, -5);
  // The first Bomb or Start moves the cursor to End; a second one while on End leaves the screen.
  if (Pressed(kBtnBomb) || Pressed(kBtnStart)) {
    if (scene.cursor == kEnd) LeaveOptions(scene);
    scene.cursor = kEnd;
  }
}

void OptionsDraw(scOption& scene) {
  static constexpr const char* kLabels[] = {"Windowmode ", "BGM ", "SE ", "KeyConfig", "End"};
  ClearScreen();
  DrawImage(0, 0, img.screen_title_pic, false);
  for (int entry = kWindowmode; entry <= kEnd; ++entry) {
    SetEntryColour(entry == scene.cursor);
    DrawSpriteText(30, 100 + 40 * entry, kLabels[entry], 1);
  }
  SetDrawBrightness(255, 255, 255);
  char text[16];
  // The volumes are drawn beside the BGM and SE rows, at y 140 and 180.
  std::snprintf(text, sizeof text, "%d%%", scene.musicSetting);
  DrawSpriteText(100, 140, text, 1);
  std::snprintf(text, sizeof text, "%d%%", scene.effectSetting);
  DrawSpriteText(100, 180, text, 1);
  // FULL and WINDOW are highlighted only while the cursor is on Windowmode.
  bool choosing = scene.cursor == kWindowmode;
  SetEntryColour(choosing && scene.windowChoice == 0);
  DrawSpriteText(200, 100, "FULL", 1);
  SetEntryColour(choosing && scene.windowChoice == 1);
  DrawSpriteText(270, 100, "WINDOW", 1);
  SetDrawBrightness(255, 255, 255);
  DrawGameText(kOptionsQuitHint, scene.white);
  scene.fps.draw(616, 468);
  PresentFrame();
}
