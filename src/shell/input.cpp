/*
 * Maps keyboard keys and joypad buttons onto fourteen logical buttons, for two configuration
 * slots. ResetKeyConfiguration fills both slots from the default table, and SetPadLetter rebinds
 * slot 0's pad button for one of five functions. PollInput, called once a frame, saves the
 * previous state, reads the devices and ORs the bit of every bound key or pad button into its
 * slot's mask. Held and Pressed read slot 0 only; Pressed compares against the mask the previous
 * poll left.
 */
#include "shell/input.h"

#include <cstring>

#include "platform/platform.h"

InputState input;

namespace {

struct ButtonDefault {
  uint32_t bit;
  int key0;  // slot 0 key; its pad bit is `bit` on pad 1
  int key1;  // slot 1 key (numeric keypad); 0 = none
};

// Index order of the logical buttons. Their bits are what the game reads.
constexpr ButtonDefault kDefaults[kLogicalButtons] = {
    {0x0008, 0xC8, 0x48}, {0x0001, 0xD0, 0x50}, {0x0002, 0xCB, 0x4B}, {0x0004, 0xCD, 0x4D},
    {0x0010, 0x2C, 0x4F}, {0x0020, 0x2D, 0x51}, {0x0040, 0x2E, 0},    {0x0080, 0x1E, 0},
    {0x0100, 0x2A, 0},    {0x0200, 0x10, 0},    {0x1000, 0x01, 0},    {0x0400, 0x24, 0},
    {0x0800, 0x25, 0},    {0x2000, 0x39, 0},
};

// Logical button index of each reassignable function, in settings-file order.
constexpr int kFunctionIndex[5] = {4, 5, 6, 8, 10};

struct PadLetter {
  int letter;
  uint32_t bit;
};
// Pad-button number n (1..10) is entry n - 1, which pairs the settings-file letter with its pad
// bit; for example number 4 is 'x', bit 0x0080.
constexpr PadLetter kPadLetters[10] = {
    {'a', 0x0010}, {'b', 0x0020}, {'c', 0x0040}, {'x', 0x0080}, {'y', 0x0100},
    {'z', 0x0200}, {'s', 0x1000}, {'r', 0x0800}, {'l', 0x0400}, {'m', 0x2000},
};

}  // namespace

void ResetKeyConfiguration() {
  for (int i = 0; i < kLogicalButtons; ++i) {
    KeyConfig& s0 = input.keyConfig[0];
    s0.keyCodes[i] = kDefaults[i].key0;
    // Slot 0 binds every logical button on pad 1 (index 0) to that button's own bit.
    s0.padMap[i] = {static_cast<int32_t>(kDefaults[i].bit), 0};
    KeyConfig& s1 = input.keyConfig[1];
    // Slot 1 binds only the first six buttons (the four directions, shot and bomb) to keypad keys
    // and to pad 2. The rest get key 0 and pad bit 0, and neither can ever fire.
    const bool bound = i <= 5;
    s1.keyCodes[i] = bound ? kDefaults[i].key1 : 0;
    s1.padMap[i] = {bound ? static_cast<int32_t>(kDefaults[i].bit) : 0, 1};
  }
}

void PollInput() {
  // The old keys and masks are saved before the new read so Pressed can find edges; each mask is
  // then rebuilt from zero.
  std::memcpy(input.previousKeys, input.keys, sizeof input.keys);
  for (int slot = 0; slot < 2; ++slot) {
    input.previousButtons[slot] = input.buttons[slot];
    input.buttons[slot] = 0;
  }
  // PollJoypad numbers pads from 1, so pads[k] holds pad k + 1.
  for (int k = 0; k < 4; ++k) input.pads[k] = PollJoypad(k + 1);
  PollKeyboard(input.keys);
  for (int slot = 0; slot < 2; ++slot) {
    const KeyConfig& config = input.keyConfig[slot];
    for (int i = 0; i < kLogicalButtons; ++i) {
      // The bit reported comes from the default table, not from the binding. Rebinding changes
      // which input fires a logical button, never which bit it sets.
      const uint32_t bit = kDefaults[i].bit;
      const int key = config.keyCodes[i];
      // Key code 0 means "none" and never fires.
      if (key > 0 && key < 256 && input.keys[key] != 0) input.buttons[slot] |= bit;
      const int pad = config.padMap[i].padIndex;
      // A padIndex outside 0..3 turns the pad binding off.
      if (pad >= 0 && pad < 4 &&
          (input.pads[pad] & static_cast<uint32_t>(config.padMap[i].padBit)) != 0) {
        input.buttons[slot] |= bit;
      }
    }
  }
}

bool Held(uint32_t bit) { return (input.buttons[0] & bit) != 0; }

bool Pressed(uint32_t bit) {
  return (input.previousButtons[0] & bit) == 0 && (input.buttons[0] & bit) != 0;
}

bool SetPadLetter(PadFunction function, int letter) {
  const int f = static_cast<int>(function);
  if (f < 0 || f >= 5) return false;
  for (const PadLetter& p : kPadLetters) {
    if (p.letter == letter) {
      // Only slot 0's pad binding changes; its key code and all of slot 1 stay as they were.
      input.keyConfig[0].padMap[kFunctionIndex[f]] = {static_cast<int32_t>(p.bit), 0};
      return true;
    }
  }
  return false;
}

uint32_t PadBitOfNumber(int number) {
  return number >= 1 && number <= 10 ? kPadLetters[number - 1].bit : 0;
}

int PadNumberOfFunction(PadFunction function) {
  const int f = static_cast<int>(function);
  if (f < 0 || f >= 5) return 0;
  // The bound bit is looked up in the letter table; a bit absent from the table gives 0.
  const uint32_t bit = static_cast<uint32_t>(input.keyConfig[0].padMap[kFunctionIndex[f]].padBit);
  for (int i = 0; i < 10; ++i) {
    if (kPadLetters[i].bit == bit) return i + 1;
  }
  return 0;
}

int PadLetterOfNumber(int number) {
  return number >= 1 && number <= 10 ? kPadLetters[number - 1].letter : -1;
}

int PadNumberOfLetter(int letter) {
  for (int i = 0; i < 10; ++i) {
    if (kPadLetters[i].letter == letter) return i + 1;
  }
  return 0;
}
