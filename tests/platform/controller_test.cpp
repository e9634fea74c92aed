// Game controllers plugged in, pulled out and plugged back during play, with SDL's virtual
// joysticks as the hardware and the desktop back end on SDL's dummy video and audio drivers.
//
// Each case runs in a child process: ending the desktop back end releases every picture and
// sound loaded so far, which the other tests in this process keep using.
#include <SDL.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace {

using Pads = std::array<uint32_t, 4>;  // what PollJoypad(1..4) read

constexpr Sint16 kTriggerRest = -32768;

struct VirtualPad {
  SDL_JoystickID id = -1;
  SDL_Joystick* joystick = nullptr;  // the test's own handle, to move buttons and sticks
};

void Button(const VirtualPad& pad, SDL_GameControllerButton button, bool down) {
  ASSERT_NE(pad.joystick, nullptr);
  // A virtual controller's buttons and axes are numbered as SDL's controller enums.
  EXPECT_EQ(SDL_JoystickSetVirtualButton(pad.joystick, button, down ? 1 : 0), 0) << SDL_GetError();
}

void Axis(const VirtualPad& pad, SDL_GameControllerAxis axis, Sint16 value) {
  ASSERT_NE(pad.joystick, nullptr);
  EXPECT_EQ(SDL_JoystickSetVirtualAxis(pad.joystick, axis, value), 0) << SDL_GetError();
}

// Attaches a controller; the game only learns of it at its next PumpMessages.
VirtualPad Plug() {
  SDL_VirtualJoystickDesc desc;
  SDL_zero(desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Test pad";
  VirtualPad pad;
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  if (index < 0) {
    ADD_FAILURE() << "virtual joystick: " << SDL_GetError();
    return pad;
  }
  EXPECT_EQ(SDL_IsGameController(index), SDL_TRUE) << "no controller mapping for the virtual pad";
  pad.id = SDL_JoystickGetDeviceInstanceID(index);
  pad.joystick = SDL_JoystickOpen(index);
  EXPECT_NE(pad.joystick, nullptr) << SDL_GetError();
  // A raw 0 on a trigger axis is a trigger pulled half way; real triggers rest at the bottom.
  if (pad.joystick != nullptr) {
    Axis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, kTriggerRest);
    Axis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, kTriggerRest);
  }
  return pad;
}

// Detaches a controller as a pulled cable would: the game still holds it open.
void Unplug(VirtualPad& pad) {
  if (pad.joystick != nullptr) SDL_JoystickClose(pad.joystick);
  pad.joystick = nullptr;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_JoystickGetDeviceInstanceID(i) == pad.id) {
      EXPECT_EQ(SDL_JoystickDetachVirtual(i), 0) << SDL_GetError();
      break;
    }
  }
  pad.id = -1;
}

// One frame of the game's input: the message pump, then the four pads.
Pads Frame() {
  EXPECT_EQ(PumpMessages(), 0);
  return Pads{PollJoypad(1), PollJoypad(2), PollJoypad(3), PollJoypad(4)};
}

bool StartDesktop() {
  SelectBackend(BackendKind::Sdl);
  ChangeWindowMode(true);
  if (PlatformInit() != 0) {
    ADD_FAILURE() << "desktop back end on the dummy drivers: " << SDL_GetError();
    return false;
  }
  return true;
}

// Runs in the child: the desktop back end around one case. The child's own failures are
// not reported by gtest, so they go to stderr, which the parent shows when the exit code is not 0.
using Case = void (*)();
[[noreturn]] void RunOnDesktop(Case body) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // Real controllers on the machine running the tests are ignored (virtual ones never are),
  // so none of them can take a slot: only a made-up vendor and product are let through.
  SDL_SetHint(SDL_HINT_GAMECONTROLLER_IGNORE_DEVICES_EXCEPT, "0x7e57/0x0001");
  // The dummy driver's window never gets the focus, and SDL drops controller presses
  // while no window of the program has it.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  ::testing::TestPartResultArray results;
  {
    const ::testing::ScopedFakeTestPartResultReporter catcher(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &results);
    body();
    PlatformEnd();
  }
  int failures = 0;
  for (int i = 0; i < results.size(); ++i) {
    const ::testing::TestPartResult& r = results.GetTestPartResult(i);
    if (!r.failed()) continue;
    ++failures;
    std::fprintf(stderr, "%s:%d: %s\n", r.file_name() != nullptr ? r.file_name() : "?",
                 r.line_number(), r.message());
  }
  std::fflush(stderr);
  std::_Exit(failures == 0 ? 0 : 1);
}

class Controller : public ::testing::Test {
 protected:
  // Re-executed children: a fork would inherit whatever threads this process has started.
  static void SetUpTestSuite() {
    style_ = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
  }
  static void TearDownTestSuite() { GTEST_FLAG_SET(death_test_style, style_); }

 private:
  static inline std::string style_;
};

TEST_F(Controller, WithoutAnyEveryPadReadsZero) {
  const Case body = [] {
    if (!StartDesktop()) return;
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(Frame(), (Pads{0, 0, 0, 0}));
    for (int pad : {-1, 0, 5, 100}) EXPECT_EQ(PollJoypad(pad), 0u) << "pad " << pad;
    PlatformEnd();
    EXPECT_EQ(PollJoypad(1), 0u);
  };
  EXPECT_EXIT(RunOnDesktop(body), ::testing::ExitedWithCode(0), "");
}

TEST_F(Controller, ButtonsMapToTheirBits) {
  const Case body = [] {
    if (!StartDesktop()) return;
    VirtualPad pad = Plug();
    ASSERT_EQ(Frame(), (Pads{0, 0, 0, 0})) << "a pad at rest reads nothing";
    struct Row {
      SDL_GameControllerButton button;
      uint32_t bit;
    };
    const Row rows[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0x0001},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0x0002},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0x0004},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, 0x0008},
        {SDL_CONTROLLER_BUTTON_A, 0x0010},
        {SDL_CONTROLLER_BUTTON_B, 0x0020},
        {SDL_CONTROLLER_BUTTON_X, 0x0040},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 0x0080},
        {SDL_CONTROLLER_BUTTON_Y, 0x0100},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 0x0200},
        {SDL_CONTROLLER_BUTTON_START, 0x1000},
        {SDL_CONTROLLER_BUTTON_BACK, 0x2000},
        // Buttons the game has no use for.
        {SDL_CONTROLLER_BUTTON_GUIDE, 0},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, 0},
        {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 0},
        {SDL_CONTROLLER_BUTTON_MISC1, 0},
    };
    for (const Row& row : rows) {
      Button(pad, row.button, true);
      EXPECT_EQ(Frame(), (Pads{row.bit, 0, 0, 0})) << "button " << row.button;
      Button(pad, row.button, false);
      EXPECT_EQ(Frame(), (Pads{0, 0, 0, 0})) << "button " << row.button << " released";
    }
    for (const Row& row : rows) Button(pad, row.button, true);
    EXPECT_EQ(Frame()[0], 0x33ffu) << "every button at once";
  };
  EXPECT_EXIT(RunOnDesktop(body), ::testing::ExitedWithCode(0), "");
}

TEST_F(Controller, SticksAndTriggersCountPastTheirThresholds) {
  const Case body = [] {
    if (!StartDesktop()) return;
    VirtualPad pad = Plug();
    Frame();
    struct Row {
      SDL_GameControllerAxis axis;
      Sint16 value;
      uint32_t bits;
    };
    const Row rows[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, -32768, 0x2},
        {SDL_CONTROLLER_AXIS_LEFTX, 32767, 0x4},
        {SDL_CONTROLLER_AXIS_LEFTY, -32768, 0x8},
        {SDL_CONTROLLER_AXIS_LEFTY, 32767, 0x1},
        // The dead zone ends at 12000 either way.
        {SDL_CONTROLLER_AXIS_LEFTX, 12000, 0},
        {SDL_CONTROLLER_AXIS_LEFTX, 12001, 0x4},
        {SDL_CONTROLLER_AXIS_LEFTX, -12000, 0},
        {SDL_CONTROLLER_AXIS_LEFTX, -12001, 0x2},
        {SDL_CONTROLLER_AXIS_LEFTY, 12000, 0},
        {SDL_CONTROLLER_AXIS_LEFTY, 12001, 0x1},
        {SDL_CONTROLLER_AXIS_LEFTY, -12001, 0x8},
        // The right stick moves nothing.
        {SDL_CONTROLLER_AXIS_RIGHTX, 32767, 0},
        {SDL_CONTROLLER_AXIS_RIGHTY, -32768, 0},
        // Raw trigger axes run from -32768 (rest) to 32767 (fully pulled); one counts
        // from just under half way.
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, 0x400},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, -16384, 0},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, -2000, 0},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 2000, 0x400},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, 0x800},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -2000, 0},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 2000, 0x800},
    };
    for (const Row& row : rows) {
      const bool trigger = row.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ||
                           row.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
      Axis(pad, row.axis, row.value);
      EXPECT_EQ(Frame(), (Pads{row.bits, 0, 0, 0})) << "axis " << row.axis << " at " << row.value;
      Axis(pad, row.axis, trigger ? kTriggerRest : 0);
      EXPECT_EQ(Frame(), (Pads{0, 0, 0, 0})) << "axis " << row.axis << " back at rest";
    }
    // A diagonal gives both directions; the d-pad and the stick share the direction bits.
    Axis(pad, SDL_CONTROLLER_AXIS_LEFTX, -20000);
    Axis(pad, SDL_CONTROLLER_AXIS_LEFTY, -20000);
    EXPECT_EQ(Frame()[0], 0x2u | 0x8u);
    Button(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    Button(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    EXPECT_EQ(Frame()[0], 0x1u | 0x2u | 0x8u);
  };
  EXPECT_EXIT(RunOnDesktop(body), ::testing::ExitedWithCode(0), "");
}

TEST_F(Controller, UnpluggedDuringPlayReadsZeroAndComesBackInItsSlot) {
  const Case body = [] {
    if (!StartDesktop()) return;
    VirtualPad pad = Plug();
    Frame();
    Button(pad, SDL_CONTROLLER_BUTTON_A, true);
    Axis(pad, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    ASSERT_EQ(Frame(), (Pads{0x12, 0, 0, 0}));

    // Pulled out with the button and the stick held; read once before the pump sees it.
    Unplug(pad);
    EXPECT_EQ(PollJoypad(1), 0u) << "before the unplug message";
    for (int frame = 0; frame < 5; ++frame) EXPECT_EQ(Frame(), (Pads{0, 0, 0, 0}));

    // Plugged back: the same slot, and nothing held over from before.
    pad = Plug();
    EXPECT_EQ(Frame(), (Pads{0, 0, 0, 0}));
    Button(pad, SDL_CONTROLLER_BUTTON_START, true);
    EXPECT_EQ(Frame(), (Pads{0x1000, 0, 0, 0}));

    // Out and in again between two frames, several times over: always slot 1.
    for (int round = 0; round < 6; ++round) {
      Unplug(pad);
      pad = Plug();
      Button(pad, SDL_CONTROLLER_BUTTON_B, true);
      EXPECT_EQ(Frame(), (Pads{0x20, 0, 0, 0})) << "round " << round;
    }
    Unplug(pad);
    EXPECT_EQ(Frame(), (Pads{0, 0, 0, 0}));
  };
  EXPECT_EXIT(RunOnDesktop(body), ::testing::ExitedWithCode(0), "");
}

TEST_F(Controller, PluggedBeforeStartIsPadOne) {
  const Case body = [] {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    VirtualPad pad = Plug();
    if (!StartDesktop()) return;
    Button(pad, SDL_CONTROLLER_BUTTON_Y, true);
    EXPECT_EQ(Frame(), (Pads{0x100, 0, 0, 0}));
  };
  EXPECT_EXIT(RunOnDesktop(body), ::testing::ExitedWithCode(0), "");
}

// Each pad holds something different, so a pad reading another's input shows.
constexpr SDL_GameControllerButton kOwnButton[] = {
    SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y, SDL_CONTROLLER_BUTTON_START};
constexpr uint32_t kOwnBit[] = {0x10, 0x20, 0x40, 0x100, 0x1000};

TEST_F(Controller, SecondAndThirdPadsReadTheirOwnInput) {
  const Case body = [] {
    if (!StartDesktop()) return;
    std::vector<VirtualPad> pads;
    pads.push_back(Plug());
    Frame();
    pads.push_back(Plug());  // two at once, within one frame
    pads.push_back(Plug());
    Frame();
    for (size_t i = 0; i < pads.size(); ++i) Button(pads[i], kOwnButton[i], true);
    EXPECT_EQ(Frame(), (Pads{0x10, 0x20, 0x40, 0}));

    Button(pads[1], SDL_CONTROLLER_BUTTON_B, false);
    Axis(pads[1], SDL_CONTROLLER_AXIS_LEFTY, -32768);
    Axis(pads[2], SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    EXPECT_EQ(Frame(), (Pads{0x10, 0x08, 0x840, 0}));

    // A fourth fills the last slot; a fifth finds none and changes nothing.
    pads.push_back(Plug());
    pads.push_back(Plug());
    Button(pads[3], kOwnButton[3], true);
    Button(pads[4], kOwnButton[4], true);
    EXPECT_EQ(Frame(), (Pads{0x10, 0x08, 0x840, 0x100}));
    // Once a slot is free the waiting fifth takes it.
    Unplug(pads[1]);
    EXPECT_EQ(Frame(), (Pads{0x10, 0x1000, 0x840, 0x100}));
    for (VirtualPad& pad : pads) Unplug(pad);
    EXPECT_EQ(Frame(), (Pads{0, 0, 0, 0}));
  };
  EXPECT_EXIT(RunOnDesktop(body), ::testing::ExitedWithCode(0), "");
}

TEST_F(Controller, UnpluggingOnePadKeepsTheOthersInTheirSlots) {
  const Case body = [] {
    if (!StartDesktop()) return;
    VirtualPad pads[3];
    for (int i = 0; i < 3; ++i) {
      pads[i] = Plug();
      Frame();
      Button(pads[i], kOwnButton[i], true);
    }
    ASSERT_EQ(Frame(), (Pads{0x10, 0x20, 0x40, 0}));

    Unplug(pads[0]);
    EXPECT_EQ(Frame(), (Pads{0, 0x20, 0x40, 0}));
    pads[0] = Plug();
    Button(pads[0], SDL_CONTROLLER_BUTTON_Y, true);
    EXPECT_EQ(Frame(), (Pads{0x100, 0x20, 0x40, 0})) << "the new pad takes slot 1";

    // The middle one: the pad behind it keeps its slot though its device number moves up.
    Unplug(pads[1]);
    EXPECT_EQ(Frame(), (Pads{0x100, 0, 0x40, 0}));
    Button(pads[2], SDL_CONTROLLER_BUTTON_X, false);
    Button(pads[2], SDL_CONTROLLER_BUTTON_BACK, true);
    EXPECT_EQ(Frame(), (Pads{0x100, 0, 0x2000, 0}));
    pads[1] = Plug();
    Button(pads[1], SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
    EXPECT_EQ(Frame(), (Pads{0x100, 0x200, 0x2000, 0})) << "the new pad takes slot 2";
  };
  EXPECT_EXIT(RunOnDesktop(body), ::testing::ExitedWithCode(0), "");
}

// Plugged in and pulled out between two frames (or during a load that pumps no messages):
// the pull renumbers the devices after it before the game hears of the new pad, and the
// pulled pad's removal is still waiting behind the new pad's arrival.
TEST_F(Controller, PadPluggedJustBeforeAnotherIsPulledTakesTheFreedSlot) {
  const Case body = [] {
    if (!StartDesktop()) return;
    VirtualPad first = Plug();
    VirtualPad second = Plug();
    Frame();
    VirtualPad third = Plug();
    Unplug(first);
    Button(second, SDL_CONTROLLER_BUTTON_B, true);
    Button(third, SDL_CONTROLLER_BUTTON_X, true);
    EXPECT_EQ(Frame(), (Pads{0x40, 0x20, 0, 0}));

    // A controller swapped for another during a load: the game reads the new one as pad 1.
    Unplug(second);
    Unplug(third);
    Frame();
    VirtualPad old = Plug();
    Frame();
    VirtualPad replacement = Plug();
    Unplug(old);
    Button(replacement, SDL_CONTROLLER_BUTTON_START, true);
    EXPECT_EQ(Frame(), (Pads{0x1000, 0, 0, 0}));
    Unplug(replacement);
    EXPECT_EQ(Frame(), (Pads{0, 0, 0, 0}));
  };
  EXPECT_EXIT(RunOnDesktop(body), ::testing::ExitedWithCode(0), "");
}

}  // namespace
