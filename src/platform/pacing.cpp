// The clock, the paced present (vsync or a timer, never faster than 60 frames a second)
// and the frame log.
#include <SDL.h>
#include <sys/prctl.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "platform/platform_internal.h"

namespace {

using plat::S;
using plat::State;

// One frame is 16666.67 us: 50000 thirds of a microsecond.
constexpr int64_t kFrame3 = 50000;
// A vsync present that returns sooner than this did not wait for a 60 Hz retrace.
constexpr int64_t kVsyncTooFast = 15000;
constexpr int kVsyncTooFastFrames = 30;

// Sleeps until the deadline on the monotonic clock. The timer slack is cut to a microsecond
// first: the default 50 us would make every wake-up late by that much. Yielding through the
// last millisecond instead, as this did, kept a core busy for most of it every frame.
void SleepUntil(int64_t due) {
  State& s = S();
  if (s.kind == BackendKind::Headless) {
    if (due > s.clock) s.clock = due;
    return;
  }
  static bool slackCut = false;
  if (!slackCut) {
    prctl(PR_SET_TIMERSLACK, 1000UL, 0, 0, 0);
    slackCut = true;
  }
  const timespec at{static_cast<time_t>(due / 1000000), static_cast<long>(due % 1000000) * 1000};
  while (plat::RealMicroseconds() < due) {
    const int result = clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr);
    if (result != 0 && result != EINTR) return;
  }
}

// The due time of this present; advances the schedule by one frame. A present that is
// late goes up at once and starts a new schedule from now: catching up would show the
// next frames faster than 60 a second.
int64_t NextPresentTime() {
  State& s = S();
  const int64_t now3 = plat::Now() * 3;
  if (now3 > s.nextDue3) s.nextDue3 = now3;
  const int64_t due = (s.nextDue3 + 2) / 3;
  s.nextDue3 += kFrame3;
  return due;
}

// The log file the variable names, opened on first use (line-buffered, appended to) with its
// heading; nullptr when the variable is unset or the file cannot be opened.
std::FILE* OpenLogOnce(const char* variable, const char* heading, bool& checked, std::FILE*& log) {
  if (!checked) {
    checked = true;
    const char* path = std::getenv(variable);
    if (path != nullptr && path[0] != '\0') {
      log = std::fopen(path, "a");
      if (log != nullptr) {
        setvbuf(log, nullptr, _IOLBF, 0);
        std::fputs(heading, log);
      }
    }
  }
  return log;
}

// One line a frame, in microseconds: the time since the previous present, then the
// update (from that present's return to the first draw) and the draw (from there to this
// present). The present's own wait for the frame's due time is what is left.
void LogFrame(int64_t now, int64_t drawEnd) {
  State& s = S();
  OpenLogOnce("OSTREL_FRAME_LOG", "# interval update draw (microseconds)\n", s.frameLogChecked,
              s.frameLog);
  if (s.frameLog != nullptr && s.lastPresent >= 0 && s.workStart >= 0) {
    const int64_t drawStart = s.drawStart >= 0 ? s.drawStart : drawEnd;
    std::fprintf(s.frameLog, "%lld %lld %lld\n", static_cast<long long>(now - s.lastPresent),
                 static_cast<long long>(drawStart - s.workStart),
                 static_cast<long long>(drawEnd - drawStart));
  }
  s.drawStart = -1;
  s.workStart = plat::RealMicroseconds();
}

// OSTREL_INPUT_LOG=<file>: one line for each present that follows a read finding a key newly
// down: the read's time and the present's, in microseconds on the monotonic clock, which
// tools/bench/measure_input_latency.py compares with the time it sent the key.
std::FILE* InputLog() {
  State& s = S();
  return OpenLogOnce("OSTREL_INPUT_LOG", "# key read, present after it (microseconds)\n",
                     s.inputLogChecked, s.inputLog);
}

}  // namespace

namespace plat {

void NoteKeysRead(const unsigned char keys[256]) {
  State& s = S();
  if (InputLog() == nullptr) return;
  for (int i = 0; i < 256; ++i) {
    if (keys[i] != 0 && s.lastKeys[i] == 0 && s.keyReadAt < 0) s.keyReadAt = RealMicroseconds();
    s.lastKeys[i] = keys[i];
  }
}

int64_t RealMicroseconds() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t{ts.tv_sec} * 1000000 + ts.tv_nsec / 1000;
}

int64_t Now() {
  const State& s = S();
  return s.kind == BackendKind::Headless ? s.clock : plat::RealMicroseconds();
}

void RestartPacing() {
  State& s = S();
  s.nextDue3 = Now() * 3 + kFrame3;
}

// Vsync paces the frames only on a display that runs at 60 Hz; anywhere else
// (120 or 144 Hz, or a refresh of 0 as under a virtual X display) the timer does.
void UpdateVsync() {
  State& s = S();
  if (s.window == nullptr || s.renderer == nullptr) return;
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(s.window);
  bool want = false;
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0) {
    want = mode.refresh_rate >= 59 && mode.refresh_rate <= 61;
  }
  if (want == s.vsync) return;
  if (SDL_RenderSetVSync(s.renderer, want ? 1 : 0) == 0) s.vsync = want;
  s.fastFrames = 0;
  RestartPacing();
}

int64_t MarkDrawEnd(bool drawing) {
  State& s = S();
  // The renderer queues draws until the present: the log times them done.
  if (s.frameLog != nullptr && drawing) SDL_RenderFlush(s.renderer);
  return s.frameLog != nullptr ? plat::RealMicroseconds() : 0;
}

void WaitForPresentTime() {
  State& s = S();
  if (s.frameWaited) {
    s.frameWaited = false;
    return;
  }
  if (!s.vsync) SleepUntil(NextPresentTime());
}

void NotePresent(int64_t drawEnd) {
  State& s = S();
  const int64_t now = Now();
  if (s.vsync) {
    // A driver that ignores the vsync request would run the game too fast: fall back to the timer.
    s.fastFrames = s.lastPresent >= 0 && now - s.lastPresent < kVsyncTooFast ? s.fastFrames + 1 : 0;
    if (s.fastFrames >= kVsyncTooFastFrames && SDL_RenderSetVSync(s.renderer, 0) == 0) {
      s.vsync = false;
      RestartPacing();
    }
  }
  LogFrame(now, drawEnd);
  if (s.inputLog != nullptr && s.keyReadAt >= 0) {
    std::fprintf(s.inputLog, "%lld %lld\n", static_cast<long long>(s.keyReadAt),
                 static_cast<long long>(plat::RealMicroseconds()));
    s.keyReadAt = -1;
  }
  s.lastPresent = now;
  s.presentCount++;
}

void CloseFrameLog() {
  State& s = S();
  if (s.frameLog != nullptr) std::fclose(s.frameLog);
  s.frameLog = nullptr;
  s.frameLogChecked = false;
  if (s.inputLog != nullptr) std::fclose(s.inputLog);
  s.inputLog = nullptr;
  s.inputLogChecked = false;
}

}  // namespace plat

void WaitForFrame() {
  State& s = S();
  if (!s.running || s.kind != BackendKind::Sdl || s.vsync || s.frameWaited) return;
  SleepUntil(NextPresentTime());
  s.frameWaited = true;
  // The frame log's update starts when the frame does, not at the last present.
  if (s.frameLog != nullptr) s.workStart = plat::RealMicroseconds();
}
