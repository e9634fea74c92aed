// The key configuration screen: joypad buttons of Shot, Laser, Bomb, Boost and Start.
#include <cstdio>

#include "assets/images.h"
#include "menus/option_scene.h"
#include "platform/platform.h"
#include "shell/input.h"
#include "shell/program_state.h"
#include "shell/settings.h"

namespace {

// Rows 0..4 are also the indices into scene.keyRows; row 5 is END.
constexpr int kRowShot = 0;
constexpr int kRowLaser = 1;
constexpr int kRowBomb = 2;
constexpr int kRowBoost = 3;
constexpr int kRowStart = 4;
constexpr int kRowEnd = 5;

// Button bits in the order they are tested, with the pad-button number each assigns.
struct ButtonNumber {
  uint32_t bit;
  int number;
};
// Each pressed bit calls AssignPadNumber in table order. If several buttons are pressed in one
// frame, the last one in this table decides the row's number.
constexpr ButtonNumber kButtonNumbers[] = {
    {0x0010, 1}, {0x0020, 2}, {0x0040, 3}, {0x0080, 4},  {0x0100, 5},
    {0x0200, 6}, {0x1000, 7}, {0x0800, 8}, {0x0400, 9}, {0x2000, 10},
};

// The pad letter each function takes from its row.
struct FunctionRow {
  PadFunction function;
  int row;
};
// Each function reads its own row, so the order of this table does not change the result.
constexpr FunctionRow kFunctionRows[] = {
    {PadFunction::Shot, kRowShot},   {PadFunction::Bomb, kRowBomb},
    {PadFunction::Boost, kRowBoost}, {PadFunction::Laser, kRowLaser},
    {PadFunction::Start, kRowStart},
};

}  // namespace

// A swap keeps the five numbers distinct if they were distinct before. For example, rows
// {1,2,3,4,5} with number 3 put into row 0: row 2 takes the old 1, giving {3,2,1,4,5}. Giving a
// row the number it already has changes nothing.
void AssignPadNumber(int rows[5], int number, int row) {
  for (int other = 0; other < 5; ++other) {
    if (other != row && rows[other] == number) rows[other] = rows[row];
  }
  rows[row] = number;
}

void KeyConfigUpdate(scOption& scene) {
  if (Pressed(kBtnDown) && ++scene.cursor > kRowEnd) scene.cursor = kRowShot;
  if (Pressed(kBtnUp) && --scene.cursor < kRowShot) scene.cursor = kRowEnd;
  // While a button row is selected, Shot is held at pad letter 'a'; on END it follows the number
  // chosen in the Shot row.
  if (scene.cursor <= kRowStart) {
    for (const ButtonNumber& button : kButtonNumbers) {
      if (Pressed(button.bit)) AssignPadNumber(scene.keyRows, button.number, scene.cursor);
    }
    SetPadLetter(PadFunction::Shot, 'a');
    return;
  }
  // On END the newly chosen Shot button is the one that confirms.
  SetPadLetter(PadFunction::Shot, PadLetterOfNumber(scene.keyRows[kRowShot]));
  // Confirming on END applies all five letters, saves them with the two volumes, and returns to
  // the options screen (playMode 0) with the cursor on KeyConfig (3).
  if (Pressed(kBtnShot)) {
    program.playMode = 0;
    scene.cursor = 3;
    for (const FunctionRow& entry : kFunctionRows) {
      SetPadLetter(entry.function, PadLetterOfNumber(scene.keyRows[entry.row]));
    }
    WriteSettings(scene.keyRows, scene.musicSetting, scene.effectSetting);
  }
}

void KeyConfigDraw(scOption& scene) {
  static constexpr const char* kLabels[] = {"Shot", "Laser", "Bomb", "Boost", "Start", "END"};
  ClearScreen();
  DrawImage(0, 0, img.screen_title_pic, false);
  // All six labels are drawn 40 pixels apart from y 100; the numbers below are drawn only for rows
  // 0..4, on the same y.
  for (int row = kRowShot; row <= kRowEnd; ++row) {
    if (row == scene.cursor) {
      SetDrawBrightness(255, 0, 0);
    } else {
      SetDrawBrightness(255, 255, 255);
    }
    DrawSpriteText(30, 100 + 40 * row, kLabels[row], 1);
  }
  SetDrawBrightness(255, 255, 255);
  for (int row = kRowShot; row <= kRowStart; ++row) {
    char text[16];
    // "%02d" shows pad number 1 as "01" and 10 as "10".
    std::snprintf(text, sizeof text, "%02d", scene.keyRows[row]);
    DrawSpriteText(135, 100 + 40 * row, text, 1);
  }
  scene.fps.draw(616, 468);
  PresentFrame();
}
