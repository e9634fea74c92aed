/*
 * Tests how polling merges keyboard keys and pad buttons into per-slot button bits. Held reports
 * the current state, while Pressed reports only the frame a button went down. Pad functions can be
 * moved to other pad letters, and pad numbers, letters and bits must agree in both directions.
 * Each test starts with no keys held, no pads pressed and the default key setup.
 */
#include <gtest/gtest.h>

#include "platform/headless.h"
#include "shell/input.h"
#include "support/headless_env.h"

namespace {

constexpr int kKeyZ = 0x2C;
constexpr int kKeyNumpad1 = 0x4F;

class InputTest : public ::testing::Test {
 protected:
  // Polling twice leaves both the current and the previous state empty, so the first key a test
  // holds counts as a new press.
  void SetUp() override {
    StartHeadlessPlatform();
    headless::ReleaseAllKeys();
    for (int pad = 1; pad <= 4; ++pad) headless::SetPad(pad, 0);
    ResetKeyConfiguration();
    PollInput();
    PollInput();
  }
  // Keys and pads are released again so that nothing held here reaches a later test.
  void TearDown() override {
    headless::ReleaseAllKeys();
    for (int pad = 1; pad <= 4; ++pad) headless::SetPad(pad, 0);
  }
};

// Key Z and pad bit 0x10 (letter 'a', number 1) both set Shot. While either one is held, Shot
// stays held without a second press.
TEST_F(InputTest, KeyAndPadMergeIntoOneShotBit) {
  headless::SetKey(kKeyZ, true);
  headless::SetPad(1, 0x10);
  PollInput();
  EXPECT_TRUE(Held(kBtnShot));
  EXPECT_TRUE(Pressed(kBtnShot));

  headless::SetKey(kKeyZ, false);  // the pad still holds it
  PollInput();
  EXPECT_TRUE(Held(kBtnShot));
  EXPECT_FALSE(Pressed(kBtnShot));

  headless::SetPad(1, 0);
  PollInput();
  EXPECT_FALSE(Held(kBtnShot));
}

TEST_F(InputTest, PressedFiresForOneFrameOnly) {
  headless::SetKey(kKeyZ, true);
  int pressedFrames = 0;
  // Holding the key through ten polls must yield exactly one Pressed.
  for (int i = 0; i < 10; ++i) {
    PollInput();
    pressedFrames += Pressed(kBtnShot) ? 1 : 0;
  }
  EXPECT_EQ(pressedFrames, 1);
}

TEST_F(InputTest, ReassignedPadButtonKeepsTheKeyboardKey) {
  // Shot moves to pad letter 'b', whose bit is 0x20, the same bit that Bomb keeps.
  ASSERT_TRUE(SetPadLetter(PadFunction::Shot, 'b'));
  headless::SetPad(1, 0x20);
  PollInput();
  EXPECT_TRUE(Held(kBtnShot));
  EXPECT_TRUE(Held(kBtnBomb));  // Bomb still answers to its own pad bit

  headless::SetPad(1, 0);
  headless::SetKey(kKeyZ, true);
  PollInput();
  EXPECT_TRUE(Held(kBtnShot));

  // An unknown letter is refused, just as PadNumberOfLetter gives 0 for it.
  EXPECT_FALSE(SetPadLetter(PadFunction::Shot, 'q'));
}

// Keypad 1 and the second pad feed only input.buttons[1], so Held on the first slot sees no Shot.
TEST_F(InputTest, NumericKeypadAndSecondPadOnlyReachSlotOne) {
  headless::SetKey(kKeyNumpad1, true);
  headless::SetPad(2, 0x10);
  PollInput();
  EXPECT_FALSE(Held(kBtnShot));
  EXPECT_EQ(input.buttons[1] & kBtnShot, kBtnShot);
}

// Numbers 7 to 10 do not map to rising bits, so each pairing is listed. An unknown letter gives 0,
// and number 11 gives no bit.
TEST(PadLetters, NumbersLettersAndBitsAgree) {
  const struct {
    int number;
    int letter;
    uint32_t bit;
  } cases[] = {{1, 'a', 0x10},  {2, 'b', 0x20},  {3, 'c', 0x40},   {4, 'x', 0x80},
               {5, 'y', 0x100}, {6, 'z', 0x200}, {7, 's', 0x1000}, {8, 'r', 0x800},
               {9, 'l', 0x400}, {10, 'm', 0x2000}};
  for (const auto& c : cases) {
    EXPECT_EQ(PadLetterOfNumber(c.number), c.letter);
    EXPECT_EQ(PadNumberOfLetter(c.letter), c.number);
    EXPECT_EQ(PadBitOfNumber(c.number), c.bit);
  }
  EXPECT_EQ(PadNumberOfLetter('q'), 0);
  EXPECT_EQ(PadBitOfNumber(11), 0u);
}

}  // namespace
