// State shared by the platform's source files. Both back ends draw into a 640 x 480 back
// buffer: a target texture of an SDL_Renderer on a graphics card, or pixels the platform
// draws itself (soft_blit.h) when the drawing is done on the processor anyway. The back
// ends differ only in the window, the present, the clock and where input comes from.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless.h"
#include "platform/image_header.h"
#include "platform/platform.h"

namespace plat {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kMaxPads = 4;

struct State {
  BackendKind kind = BackendKind::Sdl;
  bool running = false;
  bool quitRequested = false;

  // Recorded before PlatformInit, applied live after it.
  bool windowed = false;  // full screen unless ChangeWindowMode asks for a window
  int windowedW = 0;      // the window's size before it last went full screen
  int windowedH = 0;
  int matchWindowAt = -1;  // the present after which the window's real size is checked
  char title[256] = "";

  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* screen = nullptr;    // the back buffer every draw lands in (soft: its copy
                                    // on the way to the window)
  SDL_Texture* target = nullptr;    // the current draw target (screen or an image)
  bool soft = false;                // draws go to `canvas`, not through the renderer
  SDL_Surface* canvas = nullptr;    // soft: the back buffer
  SDL_Surface* canvasTarget = nullptr;  // soft: the current draw target
  SDL_Surface* snapshot = nullptr;  // headless: the last presented frame
  bool vsync = false;

  // The window in the background: the game waits inside PumpMessages while it is.
  bool focusPause = true;
  bool focusLost = false;
  bool minimized = false;
  bool modeToggleAsked = false;  // F11 or Alt+Enter since the game last asked
  char initFailure[256] = "";    // why the last PlatformInit failed

  // Headless controls.
  headless::DrawMode drawMode = headless::DrawMode::Off;
  int64_t clock = 0;
  unsigned char keys[256] = {};
  uint32_t pads[kMaxPads] = {};
  int presentCount = 0;

  // Pacing: the next present's due time, in thirds of a microsecond so that
  // 60 frames are exactly one second.
  int64_t nextDue3 = 0;
  int64_t lastPresent = -1;
  int fastFrames = 0;  // consecutive vsync presents that came too early
  std::FILE* frameLog = nullptr;
  bool frameLogChecked = false;
  int64_t workStart = -1;  // frame log: when the last present returned
  int64_t drawStart = -1;  // frame log: the frame's first draw; the update came before it
  std::FILE* inputLog = nullptr;  // OSTREL_INPUT_LOG: a key's first read, the present after it
  bool inputLogChecked = false;
  int64_t keyReadAt = -1;         // input log: when a key newly down was first read
  unsigned char lastKeys[256] = {};
  bool frameWaited = false;  // WaitForFrame has waited for the coming present's due time
  bool windowSurfacePresent = false;  // this frame went straight into the window's pixels
  bool serverPresent = false;         // this frame goes to the X server to be scaled there
  bool rendererScalesAlways = false;  // benchmarks: scale through the renderer, for comparison
  bool firstFrameDue = false;  // the sound device and the default font start after the first present
};

// Constant-initialised, so the draws' checks of it cost no guard and no call.
inline State& S() {
  static State state;
  return state;
}

// True when draws should reach pixels (the desktop back end, or headless in Surface mode).
inline bool Drawing() {
  const State& s = S();
  if (s.renderer == nullptr) return false;
  return s.kind == BackendKind::Sdl || s.drawMode != headless::DrawMode::Off;
}

// Drawing back end set-up (draw.cpp): the back buffer on an existing renderer, and the
// release of every texture before the renderer goes.
bool CreateBackBuffer();
void ReleaseBackBuffer();
void ReleaseTextures();
void ResetDrawState();
// The present in two halves (draw.cpp): the back buffer onto the output, then the flip.
void CompositeBackBuffer();
void FinishPresent();

// Headless surface renderer (core.cpp), created on demand when a Surface mode is chosen,
// and made again when the other one is.
bool EnsureHeadlessRenderer();
// Forgets every texture and drawn pixel but keeps the pictures' records, which are decoded
// again on their next draw (draw.cpp, text.cpp): the renderer is about to change.
void DropDrawnPictures();
void ForgetRenderedText();

// A picture the platform rendered itself (text): a texture, or pixels when soft.
struct Picture {
  SDL_Texture* texture = nullptr;
  SDL_Surface* pixels = nullptr;
  int w = 0;
  int h = 0;
  bool opaque = false;  // pixels: every alpha is 255 (its decoder marked it so)
};
// Takes the surface (freed here). Empty when it cannot be made.
Picture MakePicture(SDL_Surface* surface);
void FreePicture(Picture& picture);
inline bool Ready(const Picture& picture) {
  return picture.texture != nullptr || picture.pixels != nullptr;
}
// Draws it unscaled at (x, y) with the current blend and brightness, as a picture with
// transparency.
void DrawPicture(const Picture& picture, int x, int y);

// Fonts and text cache (text.cpp).
void ReleaseFonts();
// Finds and opens the default font now, so the first text drawn does not stall a frame.
void WarmFonts();

// Game controllers (input.cpp).
void OpenPadsFromEvent(const SDL_Event& event);
void ClosePads();
uint8_t DikFromScancode(SDL_Scancode code);  // 0 for keys without a code

// Pictures larger than this are not ours: refusing them keeps a damaged header from asking
// for gigabytes.
constexpr uint64_t kMaxPicturePixels = 4096ull * 4096ull;

// Picture decoding (draw.cpp): the whole file read and checked, then decoded; nullptr when
// it cannot be. Thread-safe. AttachDecoded makes a decoded picture its sheet's picture (a
// texture or pixels) and takes the surface (nullptr: the sheet is broken and draws nothing).
SDL_Surface* DecodeSurface(const std::string& path);
void AttachDecoded(int sheet, const std::string& path, SDL_Surface* surface);

// The two decoders and the PNG writer (image_decode.cpp); the decoders take a whole file
// that DecodeSurface has already checked. nullptr or false on failure. Thread-safe.
SDL_Surface* DecodePng(const unsigned char* data, size_t size);
SDL_Surface* DecodeJpeg(const unsigned char* data, size_t size);
bool SavePng(SDL_Surface* surface, const char* path);

// Decoding on worker threads during start-up (image_batch.cpp).
bool ImageBatchOpen();
void QueueDecode(int sheet, const std::string& path);
// Attaches the decodes finished so far to their sheets; called as the loading thread passes.
void ServiceImageBatch();

// A scene's pictures decoded on a thread of their own (image_prepare.cpp): StartPreparing
// takes (sheet, path) pairs in the order they are wanted, WaitPrepared returns when that
// sheet's picture is attached, StopPreparing ends the thread and leaves the sheets that were
// not decoded yet to decode on their first draw. CancelPending (draw.cpp) is that last step.
void StartPreparing(std::vector<std::pair<int, std::string>> sheets);
void WaitPrepared(int sheet);
void StopPreparing();
void CancelPending(int sheet, const std::string& path);

// SDL_Init for the desktop, without the compose table and the session-bus autolaunch that
// a game reading only key codes has no use for (video_start.cpp). Before any other thread.
int StartVideo(Uint32 flags);
// Makes `bytes` of heap resident at once for the first frame's pictures (heap_prefault.cpp).
void PrefaultHeap(size_t bytes);

// The window's size as the display server has it, where SDL cannot be trusted to know it
// (x11_window.cpp); false when it cannot be asked (not X11). ResizeRealWindow moves and
// sizes it there directly.
bool RealWindowSize(SDL_Window* window, int* width, int* height);
void ResizeRealWindow(SDL_Window* window, int x, int y, int width, int height);
// The processor's frame scaled by the X server (x11_present.cpp). ServerFramePixels gives the
// image shared with the server, for the back buffer to be drawn in (null when the server
// cannot scale for this window). PlaceFrameForServer fits this frame to the window's size,
// false when the back buffer is not that image (the caller then scales it here);
// SendFrameToServer puts it up; ReleaseServerFrame lets go before the window goes.
void* ServerFramePixels(SDL_Window* window, int* pitch);
bool PlaceFrameForServer(SDL_Window* window, const SDL_Surface* canvas);
void SendFrameToServer();
void ReleaseServerFrame();

// Monotonic wall clock in microseconds.
int64_t RealMicroseconds();

// Pacing and the frame log (pacing.cpp). Now is the back end's clock (headless: the manual
// one). RestartPacing starts a new schedule from now; UpdateVsync turns vsync on where the
// display runs at 60 Hz. A present goes: MarkDrawEnd after the composite, WaitForPresentTime,
// the flip, then NotePresent.
int64_t Now();
void RestartPacing();
void UpdateVsync();
int64_t MarkDrawEnd(bool drawing);
void WaitForPresentTime();
void NotePresent(int64_t drawEnd);
void CloseFrameLog();
// The input log: notes a key newly down in this read, to be written at the next present.
void NoteKeysRead(const unsigned char keys[256]);

// Marks the frame's first draw for the frame log.
inline void NoteDrawStart() {
  State& s = S();
  if (s.frameLog != nullptr && s.drawStart < 0) s.drawStart = RealMicroseconds();
}

}  // namespace plat
