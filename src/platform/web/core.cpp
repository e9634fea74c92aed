// The browser back end: start and end, the present onto the page's canvas, the frame
// pacing on requestAnimationFrame, the clock and input. The game's loop stays a plain loop:
// the present suspends the program until the browser's frame it is due in (Asyncify).
#include <emscripten.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstring>

#include "platform/audio_backend.h"
#include "platform/platform.h"
#include "platform/web/web.h"

// ---------------------------------------------------------------- the page's side

// Puts the RGBA frame (its place in the heap) on the canvas.
EM_JS(void, ostrel_show, (const uint32_t* rgba, int frames), {
  Module.ostrelShow(rgba, frames);
});

// Suspends the program until a browser frame whose time is at least `dueMs` (less a few
// milliseconds of vsync jitter) and returns that frame's time. A test may hold the game at
// a frame number (Module.ostrelHoldAt) to look at the canvas, or run it as fast as it goes
// up to one (Module.ostrelFastUntil) to reach a late moment of a replay: each frame then only
// yields to the page's other work, and the wait returns -1 (the page still times the work).
EM_JS(double, ostrel_wait_frame, (double dueMs, int frames), {
  return Asyncify.handleSleep(function(wakeUp) {
    if (frames < (Module.ostrelFastUntil || 0)) {
      Module.ostrelWokeAt = performance.now();
      // One channel for the whole run: a new one a frame is garbage the browser's heap
      // collects later in one long pause.
      var channel = Module.ostrelFastChannel || (Module.ostrelFastChannel = new MessageChannel());
      channel.port1.onmessage = function() { wakeUp(-1); };
      channel.port2.postMessage(0);
      return;
    }
    function step(t) {
      var hold = Module.ostrelHoldAt;
      if (t >= dueMs - 4 && !(hold !== undefined && hold !== null && frames >= hold)) {
        Module.ostrelWokeAt = performance.now();
        wakeUp(t);
      } else {
        requestAnimationFrame(step);
      }
    }
    requestAnimationFrame(step);
  });
});

EM_JS(void, ostrel_read_keys, (uint8_t* keys), {
  HEAPU8.set(Module.ostrelKeys, keys);
});

EM_JS(int, ostrel_read_pad, (int pad), { return Module.ostrelPad(pad); });

EM_JS(void, ostrel_persist, (void), { Module.ostrelPersist(); });

namespace {

// 60 frames are exactly one second: the schedule is kept in thirds of a microsecond.
constexpr int64_t kFrame3 = 50000;
// A frame this far past its due time starts a new schedule rather than racing to catch up.
constexpr double kLateMs = 8.0;

struct Core {
  bool running = false;
  int presentCount = 0;
  int64_t nextDue3 = 0;  // the next frame's due time, thirds of a microsecond
};
Core core;

// The browser's C library starts with a umask that leaves a new file no permissions at all,
// and a file saved so could not be read back after a reload: the usual one instead.
[[maybe_unused]] const bool usualUmask = [] {
  umask(022);
  return true;
}();

soft::Canvas backBuffer;
soft::Canvas drawTarget;
uint32_t rgba[web::kScreenWidth * web::kScreenHeight];  // little-endian: R, G, B, A bytes

}  // namespace

namespace web {

soft::Canvas& BackBuffer() { return backBuffer; }
soft::Canvas& DrawTarget() { return drawTarget; }

void PersistUserFiles() { ostrel_persist(); }

}  // namespace web

void SelectBackend(BackendKind) {}
BackendKind CurrentBackend() { return BackendKind::Sdl; }

int PlatformInit() {
  if (core.running) return 0;
  static uint32_t pixels[web::kScreenWidth * web::kScreenHeight];
  for (uint32_t& p : pixels) p = 0xFF000000u;
  backBuffer = soft::Canvas{pixels, web::kScreenWidth, web::kScreenHeight, web::kScreenWidth};
  drawTarget = backBuffer;
  AudioInit(true);
  core.running = true;
  core.presentCount = 0;
  core.nextDue3 = 0;
  return 0;
}

const char* PlatformInitFailure() { return ""; }

void PlatformEnd() {
  AudioShutdown();
  web::ReleaseFonts();
  core.running = false;
}

// The page is the window: its size, title bar and full screen are the browser's.
void SetScreenMode(int, int, int, int) {}
void ChangeWindowMode(bool) {}
void SetWindowTitle(const char*) {}
void SetWindowIcon(int) {}
void SetFocusPause(bool) {}
bool TakeWindowModeToggle() { return false; }

// A hidden tab gets no browser frames, so the game waits in PresentFrame meanwhile.
int PumpMessages() { return 0; }

int64_t NowMicroseconds() { return static_cast<int64_t>(emscripten_get_now() * 1000.0); }

void WaitMilliseconds(int ms) {
  if (ms > 0) emscripten_sleep(static_cast<unsigned>(ms));
}

void PollKeyboard(unsigned char keys[256]) { ostrel_read_keys(keys); }

uint32_t PollJoypad(int pad) {
  if (pad < 1 || pad > 4) return 0;
  return static_cast<uint32_t>(ostrel_read_pad(pad));
}

void BeginImageBatch() {}
void EndImageBatch() {}

// The page's frames are paced in the present, by the browser's own frame callbacks.
void WaitForFrame() {}

void PresentFrame() {
  if (!core.running) return;
  // 0xAARRGGBB to the canvas's R, G, B, A bytes: red and blue change places, whole words at
  // a time (which the compiler turns into vector code).
  const uint32_t* from = backBuffer.pixels;
  for (int i = 0; i < web::kScreenWidth * web::kScreenHeight; ++i) {
    const uint32_t p = from[i];
    rgba[i] = 0xFF000000u | (p & 0x0000FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
  }
  core.presentCount++;
  ostrel_show(rgba, core.presentCount);
  // The first frame (the loading picture) goes up at once.
  const double dueMs = core.nextDue3 == 0 ? 0.0 : static_cast<double>(core.nextDue3) / 3000.0;
  const double at = ostrel_wait_frame(dueMs, core.presentCount);
  if (at < 0) {
    core.nextDue3 = 0;  // run fast: the next frame goes up at once, on a new schedule
  } else if (core.nextDue3 == 0 || at > dueMs + kLateMs) {
    core.nextDue3 = static_cast<int64_t>(at * 3000.0) + kFrame3;
  } else {
    core.nextDue3 += kFrame3;
  }
}
