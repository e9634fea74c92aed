// Keyboard and joypads folded through the key configuration into one button set.
#pragma once

#include <cstdint>

// Button bits (the joypad layout).
constexpr uint32_t kBtnDown = 0x0001;
constexpr uint32_t kBtnLeft = 0x0002;
constexpr uint32_t kBtnRight = 0x0004;
constexpr uint32_t kBtnUp = 0x0008;
constexpr uint32_t kBtnShot = 0x0010;   // confirm in menus
constexpr uint32_t kBtnBomb = 0x0020;   // cancel in menus
constexpr uint32_t kBtnBoost = 0x0040;
constexpr uint32_t kBtnLaser = 0x0100;
constexpr uint32_t kBtnStart = 0x1000;  // pause; cancel in menus

constexpr int kLogicalButtons = 14;

struct KeyConfig {
  struct PadBinding {
    int32_t padBit;
    int32_t padIndex;  // 0..3 = pads 1..4
  };
  PadBinding padMap[kLogicalButtons];
  int32_t keyCodes[kLogicalButtons];
};

struct InputState {
  unsigned char previousKeys[256];
  unsigned char keys[256];
  uint32_t pads[4];
  uint32_t previousButtons[2];
  uint32_t buttons[2];
  KeyConfig keyConfig[2];
};

extern InputState input;

// The five reassignable functions, in settings-file order.
enum class PadFunction { Shot = 0, Bomb = 1, Boost = 2, Laser = 3, Start = 4 };

void ResetKeyConfiguration();
void PollInput();
bool Held(uint32_t bit);
bool Pressed(uint32_t bit);
// letter: one of a b c x y z s r l m. Returns false (and changes nothing) for any other byte.
bool SetPadLetter(PadFunction function, int letter);

// Pad-button numbers 1..10 <-> letters and bits. 0 / -1 / 0 for anything outside the table.
uint32_t PadBitOfNumber(int number);
// The number of the pad button that fires `function` now (slot 0); 0 if it has none.
int PadNumberOfFunction(PadFunction function);
int PadLetterOfNumber(int number);
int PadNumberOfLetter(int letter);
