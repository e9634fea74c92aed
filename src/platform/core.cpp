// Start-up and shut-down of both back ends, the window, window messages and the headless
// controls. The present's pacing and the frame log are in pacing.cpp.
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/audio_backend.h"
#include "platform/platform_internal.h"

using plat::S;
using plat::State;

namespace {

// Heap the first frame takes: the back buffer and its texture, the loading picture, and
// SDL's own start-up allocations (about 3.6 MB of pixels in all).
constexpr size_t kFirstFrameHeap = 4 << 20;
// Presents after a mode change before the window's real size is checked: a window manager
// carries the change out in its own time.
constexpr int kMatchWindowDelay = 30;
// The window class and application id the desktop entry and icon share.
constexpr const char* kAppId = "io.github.ostrel.Quenmark";

// Where no window manager carries out a full-screen request, the window keeps its size
// while SDL takes it to be the display's, and keeps that belief after returning to a
// window: the frame, scaled for the size SDL reports, showed cropped. So the window is made
// the size its mode means: the display's at full screen, its size before that in a window.
void MatchWindowToItsMode() {
  State& s = S();
  int realW = 0;
  int realH = 0;
  if (!plat::RealWindowSize(s.window, &realW, &realH)) return;
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(s.window, &w, &h);
  if (!s.windowed) {
    if (realW != w || realH != h) plat::ResizeRealWindow(s.window, 0, 0, w, h);
    return;
  }
  if (s.windowedW <= 0 || s.windowedH <= 0) return;
  if (realW == s.windowedW && realH == s.windowedH && w == realW && h == realH) return;
  SDL_SetWindowSize(s.window, s.windowedW, s.windowedH);
  SDL_DisplayMode desktop{};
  int x = 0;
  int y = 0;
  if (SDL_GetDesktopDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(s.window)), &desktop) == 0) {
    x = std::max(0, (desktop.w - s.windowedW) / 2);
    y = std::max(0, (desktop.h - s.windowedH) / 2);
  }
  plat::ResizeRealWindow(s.window, x, y, s.windowedW, s.windowedH);
}

void ApplyWindowMode() {
  State& s = S();
  if (s.window == nullptr) return;
  const bool wasFull = (SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN) != 0;
  if (!wasFull) SDL_GetWindowSize(s.window, &s.windowedW, &s.windowedH);
  SDL_SetWindowFullscreen(s.window, s.windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  s.matchWindowAt = s.presentCount + kMatchWindowDelay;
  SDL_ShowCursor(s.windowed ? SDL_ENABLE : SDL_DISABLE);
  plat::UpdateVsync();
}

void ApplyWindowIcon() {
  State& s = S();
  if (s.window == nullptr) return;
  SDL_Surface* icon = plat::DecodeSurface(DataPath("graphic/icon.png"));
  if (icon == nullptr) return;
  SDL_SetWindowIcon(s.window, icon);
  SDL_FreeSurface(icon);
}

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0';
}

void NoteInitFailure(const char* why) {
  SDL_snprintf(S().initFailure, sizeof S().initFailure, "cannot open a window: %s", why);
}

// No display to be found is the usual reason, so it gets a message of its own.
void NoteNoDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) {
    NoteInitFailure("no display (is DISPLAY or WAYLAND_DISPLAY set?)");
    return;
  }
  char why[200];
  SDL_snprintf(why, sizeof why, "cannot reach the display (DISPLAY=%s, WAYLAND_DISPLAY=%s)",
               x11 != nullptr ? x11 : "", wayland != nullptr ? wayland : "");
  NoteInitFailure(why);
}

// Wayland needs its runtime folder (or a display path of its own); without either SDL's try
// of it only makes libwayland print an error of its own. With no X display either, there is
// nothing to try.
bool SkipWayland() {
  return !Set("SDL_VIDEODRIVER") && !Set("WAYLAND_DISPLAY") && !Set("XDG_RUNTIME_DIR");
}

bool NoRealDisplay() {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (asked != nullptr && asked[0] != '\0') return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return true;
  return std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

// True when the renderer's OpenGL context rasterises on the processor (Mesa's llvmpipe under a
// virtual display or on a machine without a graphics driver).
bool CurrentGlIsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr) return false;
  if (std::strncmp(info.name, "opengl", 6) != 0) return false;  // Direct3D, Vulkan, ...
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (getString == nullptr) return true;
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name = getString(kGlRenderer);
  if (name == nullptr) return true;
  const char* text = reinterpret_cast<const char*>(name);
  for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"}) {
    if (std::strstr(text, soft) != nullptr) return true;
  }
  return false;
}

// Whether this machine has a graphics device OpenGL could draw with: a kernel graphics
// driver's render node or NVIDIA's device. Without one OpenGL can only be drawn on the
// processor, and loading it costs its shader compiler's 60 MB for nothing.
bool GraphicsDevicePresent() {
  for (const char* path : {"/dev/dri", "/dev/nvidia0", "/dev/nvidiactl"}) {
    if (access(path, F_OK) == 0) return true;
  }
  return false;
}

// The largest whole multiple of the picture that fits the desktop's usable area, so that
// the window stays crisp and is not a postage stamp on a large screen.
int WindowScale() {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  return std::max(1, std::min(usable.w / plat::kScreenWidth, usable.h / plat::kScreenHeight));
}

SDL_Window* CreateGameWindow(int scale) {
  const State& s = S();
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  if (!s.windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  return SDL_CreateWindow(s.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                          plat::kScreenWidth * scale, plat::kScreenHeight * scale, flags);
}

// A graphics card's renderer when there is one. Otherwise SDL's own software renderer: an
// OpenGL drawn on the processor takes four times its processor time for this game's frames
// (and once loaded keeps its compiler's memory). SDL_RENDER_DRIVER, when set, chooses as
// SDL documents.
SDL_Renderer* CreateWindowRenderer(SDL_Window* window, bool graphicsDevice) {
  if (graphicsDevice) {
    SDL_Renderer* r =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (r != nullptr && ((asked != nullptr && asked[0] != '\0') || !CurrentGlIsSoftware(r))) {
      return r;
    }
    if (r != nullptr) SDL_DestroyRenderer(r);
  }
  // Present the software frames straight to the window, not through OpenGL after all.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

int InitDesktop() {
  State& s = S();
  plat::PrefaultHeap(kFirstFrameHeap);
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // The desktop entry and the icon are found by this name (X11 WM_CLASS, Wayland app_id).
  // SDL 2.26 reads these two from the environment, not as hints.
  setenv("SDL_VIDEO_X11_WMCLASS", kAppId, 1);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", kAppId, 1);
  SDL_SetHint(SDL_HINT_APP_NAME, "Quenmark");
  if (SkipWayland()) {
    if (!Set("DISPLAY")) {
      NoteNoDisplay();
      return -1;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  }
  if (plat::StartVideo(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    NoteNoDisplay();
    return -1;
  }
  if (NoRealDisplay()) {
    NoteNoDisplay();
    SDL_Quit();
    return -1;
  }
  // Without the controller subsystem the keyboard still works.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);

  const int scale = WindowScale();
  s.window = CreateGameWindow(scale);
  if (s.window == nullptr) {
    NoteInitFailure(SDL_GetError());
    SDL_Quit();
    return -1;
  }
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool chosen = asked != nullptr && asked[0] != '\0';
  s.renderer = CreateWindowRenderer(s.window, chosen || GraphicsDevicePresent());
  if (s.renderer == nullptr || !plat::CreateBackBuffer()) {
    NoteInitFailure(SDL_GetError());
    if (s.renderer != nullptr) SDL_DestroyRenderer(s.renderer);
    SDL_DestroyWindow(s.window);
    s.renderer = nullptr;
    s.window = nullptr;
    SDL_Quit();
    return -1;
  }
  ApplyWindowIcon();
  SDL_ShowCursor(s.windowed ? SDL_ENABLE : SDL_DISABLE);
  s.windowedW = plat::kScreenWidth * scale;
  s.windowedH = plat::kScreenHeight * scale;
  if (!s.windowed) s.matchWindowAt = kMatchWindowDelay;
  s.vsync = false;
  plat::UpdateVsync();
  s.firstFrameDue = true;
  return 0;
}

// What the loading picture need not wait for. On two cores the sound device's thread would
// take the processor that the picture's decode and the display server's first copy want.
void StartAfterFirstFrame() {
  AudioInit(true);
  plat::WarmFonts();
}

int InitHeadless() {
  State& s = S();
  if (s.drawMode != headless::DrawMode::Off && !plat::EnsureHeadlessRenderer()) return -1;
  AudioInit(false);
  return 0;
}

}  // namespace

namespace plat {

bool EnsureHeadlessRenderer() {
  State& s = S();
  const bool soft = s.drawMode != headless::DrawMode::SdlSurface;
  if (s.renderer != nullptr && s.soft == soft) return true;
  if (s.renderer != nullptr) {
    // The other renderer: every picture is made again for it on its next draw.
    ForgetRenderedText();
    DropDrawnPictures();
    ReleaseBackBuffer();
    SDL_DestroyRenderer(s.renderer);
    SDL_FreeSurface(s.snapshot);
    s.renderer = nullptr;
    s.snapshot = nullptr;
  }
  s.snapshot = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32,
                                              SDL_PIXELFORMAT_RGB888);
  if (s.snapshot == nullptr) return false;
  SDL_FillRect(s.snapshot, nullptr, 0);
  s.renderer = SDL_CreateSoftwareRenderer(s.snapshot);
  if (s.renderer == nullptr || !CreateBackBuffer()) {
    if (s.renderer != nullptr) SDL_DestroyRenderer(s.renderer);
    s.renderer = nullptr;
    SDL_FreeSurface(s.snapshot);
    s.snapshot = nullptr;
    return false;
  }
  return true;
}

}  // namespace plat

void SelectBackend(BackendKind kind) {
  if (!S().running) S().kind = kind;
}

int PlatformInit() {
  State& s = S();
  if (s.running) return 0;
  s.quitRequested = false;
  s.presentCount = 0;
  s.lastPresent = -1;
  s.workStart = -1;
  s.drawStart = -1;
  s.fastFrames = 0;
  s.frameWaited = false;
  s.focusLost = false;
  s.minimized = false;
  s.modeToggleAsked = false;
  s.matchWindowAt = -1;
  s.initFailure[0] = '\0';
  plat::ResetDrawState();
  const int result = s.kind == BackendKind::Headless ? InitHeadless() : InitDesktop();
  if (result != 0) {
    if (s.initFailure[0] == '\0') NoteInitFailure(SDL_GetError());
    return -1;
  }
  s.running = true;
  plat::RestartPacing();
  // On a display the first frame (the loading picture) goes up at once: nothing came before
  // it to keep time with.
  if (s.kind == BackendKind::Sdl) s.nextDue3 = plat::Now() * 3;
  return 0;
}

void PlatformEnd() {
  State& s = S();
  if (!s.running) return;
  AudioShutdown();
  plat::ReleaseFonts();
  plat::ReleaseTextures();
  plat::ClosePads();
  plat::ReleaseServerFrame();
  if (s.renderer != nullptr) SDL_DestroyRenderer(s.renderer);
  if (s.window != nullptr) SDL_DestroyWindow(s.window);
  if (s.snapshot != nullptr) SDL_FreeSurface(s.snapshot);
  s.renderer = nullptr;
  s.window = nullptr;
  s.snapshot = nullptr;
  plat::CloseFrameLog();
  s.firstFrameDue = false;
  s.running = false;
  if (s.kind == BackendKind::Sdl) SDL_Quit();
}

void SetScreenMode(int, int, int, int) {
  // The picture is always 640 x 480; the window scales it.
}

void ChangeWindowMode(bool windowed) {
  S().windowed = windowed;
  ApplyWindowMode();
}

void SetWindowTitle(const char* utf8) {
  State& s = S();
  SDL_strlcpy(s.title, utf8 != nullptr ? utf8 : "", sizeof s.title);
  if (s.window != nullptr) SDL_SetWindowTitle(s.window, s.title);
}

void SetWindowIcon(int) { ApplyWindowIcon(); }

namespace {

bool IsModeToggleKey(const SDL_KeyboardEvent& key) {
  if (key.repeat != 0) return false;
  const SDL_Scancode code = key.keysym.scancode;
  if (code == SDL_SCANCODE_F11) return true;
  const bool enter = code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER;
  return enter && (key.keysym.mod & KMOD_ALT) != 0;
}

void HandleEvent(const SDL_Event& event) {
  State& s = S();
  switch (event.type) {
    case SDL_QUIT:
      s.quitRequested = true;
      break;
    case SDL_KEYDOWN:
      if (IsModeToggleKey(event.key)) s.modeToggleAsked = true;
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: s.quitRequested = true; break;
        case SDL_WINDOWEVENT_DISPLAY_CHANGED: plat::UpdateVsync(); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: s.focusLost = true; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: s.focusLost = false; break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: s.minimized = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: s.minimized = false; break;
        default: break;
      }
      break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
      plat::OpenPadsFromEvent(event);
      break;
    default:
      break;
  }
}

bool InBackground() {
  const State& s = S();
  return s.focusPause && (s.focusLost || s.minimized);
}

// The game stands still while its window is in the background: no frame runs, the sound
// holds, and a quit still ends it. It comes back on a fresh schedule, not racing to catch up.
void WaitInBackground() {
  State& s = S();
  AudioPause(true);
  while (InBackground() && !s.quitRequested) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, 250) != 0) HandleEvent(event);
  }
  AudioPause(false);
  s.lastPresent = -1;
  s.fastFrames = 0;
  plat::RestartPacing();
}

}  // namespace

int PumpMessages() {
  State& s = S();
  if (s.running && s.kind == BackendKind::Sdl) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) HandleEvent(event);
    if (InBackground() && !s.quitRequested) WaitInBackground();
  }
  if (!s.quitRequested) return 0;
  // Headless, a quit request is answered once, so one test's quit does not end the next.
  if (s.kind == BackendKind::Headless) s.quitRequested = false;
  return 1;
}

void SetFocusPause(bool on) { S().focusPause = on; }

bool TakeWindowModeToggle() {
  State& s = S();
  const bool asked = s.modeToggleAsked;
  s.modeToggleAsked = false;
  return asked;
}

const char* PlatformInitFailure() { return S().initFailure; }

int64_t NowMicroseconds() { return plat::Now(); }

void WaitMilliseconds(int ms) {
  State& s = S();
  if (s.kind == BackendKind::Headless) {
    if (ms > 0 && !s.quitRequested) s.clock += int64_t{ms} * 1000;
    return;
  }
  if (ms <= 0 || PumpMessages() != 0) return;
  const int64_t end = plat::RealMicroseconds() + int64_t{ms} * 1000;
  while (plat::RealMicroseconds() < end) {
    SDL_Delay(1);
    if (PumpMessages() != 0) return;
  }
}

void PresentFrame() {
  State& s = S();
  if (!s.running) return;
  const bool drawing = plat::Drawing();
  if (drawing) plat::CompositeBackBuffer();
  const int64_t drawEnd = plat::MarkDrawEnd(drawing);
  plat::WaitForPresentTime();
  if (drawing) plat::FinishPresent();
  plat::NotePresent(drawEnd);
  if (s.window != nullptr && s.presentCount == s.matchWindowAt) MatchWindowToItsMode();
  if (s.firstFrameDue) {
    // After the first frame (the loading picture) is up, not before it.
    s.firstFrameDue = false;
    StartAfterFirstFrame();
  }
}

namespace headless {

void SetDrawMode(DrawMode mode) {
  State& s = S();
  s.drawMode = mode;
  if (s.running && s.kind == BackendKind::Headless && mode != DrawMode::Off) {
    plat::EnsureHeadlessRenderer();
  }
}

void SetClock(int64_t microseconds) {
  S().clock = microseconds;
  plat::RestartPacing();
}

void AdvanceClock(int64_t microseconds) { S().clock += microseconds; }

void SetKey(int scanCode, bool down) {
  if (scanCode >= 0 && scanCode < 256) S().keys[scanCode] = down ? 0x80 : 0;
}

void ReleaseAllKeys() {
  std::memset(S().keys, 0, sizeof S().keys);
}

void SetPad(int pad, uint32_t bits) {
  if (pad >= 1 && pad <= plat::kMaxPads) S().pads[pad - 1] = bits;
}

void RequestQuit() { S().quitRequested = true; }

int PresentCount() { return S().presentCount; }

}  // namespace headless
