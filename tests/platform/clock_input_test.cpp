// The headless clock, frame pacing, quit requests and injected input.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "support/headless_env.h"

namespace {

class HeadlessClock : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadlessPlatform();
    // Each test starts the headless clock at 1,000,000 µs.
    headless::SetClock(1000000);
  }
};

TEST_F(HeadlessClock, SixtyPresentsTakeExactlyOneSecond) {
  const int before = headless::PresentCount();
  for (int i = 0; i < 60; ++i) PresentFrame();
  // Sixty presents end at exactly 2,000,000 µs. Deadlines are n sixtieths of a second after the
  // schedule start, rounded up (1,016,667, then 1,033,334), so rounding does not add up over the
  // frames.
  EXPECT_EQ(NowMicroseconds(), 2000000);
  EXPECT_EQ(headless::PresentCount(), before + 60);
}

TEST_F(HeadlessClock, ALatePresentStartsANewScheduleFromNow) {
  // The clock starts at 1,000,000 us: the first present is due at 1,016,667.
  struct Case {
    const char* label;
    int64_t work;     // the frame's update and draw before its present
    int64_t present;  // when that present goes up
    int64_t next;     // when the following one does
  };
  // When work runs past the due time the present goes up at once, and the next one comes 16,667 µs
  // later. For example, 33,332 µs of work presents at 1,033,332 and then 1,049,999, while 5,000 µs
  // of work waits for 1,016,667.
  const Case cases[] = {
      {"on time", 5000, 1016667, 1033334},
      {"one frame late", 33332, 1033332, 1049999},
      {"two frames late", 49999, 1049999, 1066666},
      {"three frames late", 66666, 1066666, 1083333},
      {"very late", 500000, 1500000, 1516667},
  };
  for (const Case& c : cases) {
    headless::SetClock(1000000);
    headless::AdvanceClock(c.work);
    PresentFrame();
    EXPECT_EQ(NowMicroseconds(), c.present) << c.label;
    PresentFrame();
    EXPECT_EQ(NowMicroseconds(), c.next) << c.label;
    // Three more frames check that a late frame does not let later ones come sooner than 16,666 µs
    // apart.
    for (int i = 0; i < 3; ++i) {
      const int64_t before = NowMicroseconds();
      PresentFrame();
      EXPECT_GE(NowMicroseconds() - before, 16666) << c.label << ": frame " << i << " raced";
    }
  }
}

TEST_F(HeadlessClock, FarBehindStartsANewScheduleInsteadOfRacing) {
  PresentFrame();
  headless::AdvanceClock(500000);  // a stall of half a second
  const int64_t stalled = NowMicroseconds();
  PresentFrame();
  // PresentFrame returns at the stalled time without waiting.
  EXPECT_EQ(NowMicroseconds(), stalled);  // no wait: it is late already
  for (int i = 1; i <= 3; ++i) {
    const int64_t before = NowMicroseconds();
    PresentFrame();
    EXPECT_GE(NowMicroseconds() - before, 16666) << "frame " << i << " raced";
  }
}

TEST_F(HeadlessClock, WaitAdvancesTheClockUnlessAQuitIsPending) {
  // A headless wait moves the clock by exactly its length, so 250 ms takes it to 1,250,000 µs.
  // Zero and negative waits do nothing.
  WaitMilliseconds(250);
  EXPECT_EQ(NowMicroseconds(), 1250000);
  WaitMilliseconds(0);
  WaitMilliseconds(-5);
  EXPECT_EQ(NowMicroseconds(), 1250000);
  EXPECT_EQ(PumpMessages(), 0);
  headless::RequestQuit();
  // With a quit pending, the wait returns without moving the clock.
  WaitMilliseconds(100);
  EXPECT_EQ(NowMicroseconds(), 1250000);
  EXPECT_NE(PumpMessages(), 0);
  EXPECT_EQ(PumpMessages(), 0);  // answered once
}

TEST(HeadlessInput, InjectedKeysAndPadsAreWhatThePollsRead) {
  StartHeadlessPlatform();
  headless::ReleaseAllKeys();
  headless::SetKey(0x2C, true);
  headless::SetKey(0xC8, true);
  // The later release of 0xC8 wins over its earlier press.
  headless::SetKey(0xC8, false);
  // Codes outside the 256-entry keyboard array are dropped.
  headless::SetKey(300, true);  // out of range: ignored
  unsigned char keys[256];
  PollKeyboard(keys);
  EXPECT_NE(keys[0x2C], 0);
  EXPECT_EQ(keys[0xC8], 0);
  EXPECT_EQ(keys[0], 0);
  headless::ReleaseAllKeys();
  PollKeyboard(keys);
  EXPECT_EQ(keys[0x2C], 0);

  // Pad 2 reads back the mask set for it, and pad 1, never set, reads 0.
  headless::SetPad(2, 0x1010);
  EXPECT_EQ(PollJoypad(2), 0x1010u);
  EXPECT_EQ(PollJoypad(1), 0u);
  // Pad numbers 0, 5 and -1 read as 0.
  for (const int bad : {0, 5, -1}) EXPECT_EQ(PollJoypad(bad), 0u);
  // Pad 2 is cleared so the injected state does not outlive this test.
  headless::SetPad(2, 0);
}

TEST(KeyboardMap, TheGamesKeysHaveTheirScanCodes) {
  struct Case {
    SDL_Scancode key;
    int code;
  };
  const Case cases[] = {
      {SDL_SCANCODE_UP, 0xC8},     {SDL_SCANCODE_DOWN, 0xD0},   {SDL_SCANCODE_LEFT, 0xCB},
      {SDL_SCANCODE_RIGHT, 0xCD},  {SDL_SCANCODE_Z, 0x2C},      {SDL_SCANCODE_X, 0x2D},
      {SDL_SCANCODE_C, 0x2E},      {SDL_SCANCODE_A, 0x1E},      {SDL_SCANCODE_LSHIFT, 0x2A},
      {SDL_SCANCODE_Q, 0x10},      {SDL_SCANCODE_ESCAPE, 0x01}, {SDL_SCANCODE_J, 0x24},
      {SDL_SCANCODE_K, 0x25},      {SDL_SCANCODE_SPACE, 0x39},  {SDL_SCANCODE_KP_8, 0x48},
      {SDL_SCANCODE_KP_2, 0x50},   {SDL_SCANCODE_KP_4, 0x4B},   {SDL_SCANCODE_KP_6, 0x4D},
      {SDL_SCANCODE_KP_1, 0x4F},   {SDL_SCANCODE_KP_3, 0x51},   {SDL_SCANCODE_RETURN, 0x1C},
      {SDL_SCANCODE_UNKNOWN, 0},
  };
  // Z and Up map to 0x2C and 0xC8, the codes injected in the input test, and an unknown scancode
  // gives 0.
  for (const Case& c : cases) EXPECT_EQ(plat::DikFromScancode(c.key), c.code) << c.key;
}

}  // namespace
