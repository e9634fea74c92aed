// The bare back end: platform.h and headless.h on the C++ standard library alone, for
// programs that run the game's logic and nothing else (ostrel-replay, the browser's and
// other machines' replay checks). It behaves as the SDL back end's headless mode with
// drawing off: draws only check their handle, pictures are measured from their headers,
// sounds are handles that play logically and never end (no device pulls them), and the
// clock moves only with presents and waits. Handles are numbered as there, since the game
// keeps some of them in its state.
#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/image_header.h"
#include "platform/platform.h"

namespace {

constexpr int64_t kFrame3 = 50000;  // one frame in thirds of a microsecond

struct State {
  bool running = false;
  bool quitRequested = false;
  int64_t clock = 0;
  int64_t nextDue3 = 0;
  int presentCount = 0;
  unsigned char keys[256] = {};
  uint32_t pads[4] = {};
};

State& S() {
  static State state;
  return state;
}

void RestartPacing() { S().nextDue3 = S().clock * 3 + kFrame3; }

// ---------------------------------------------------------------- pictures
struct Sheet {
  int refs = 0;
  bool target = false;  // made by CreateRenderTarget: the screen can be copied into it
};
struct Image {
  int sheet = -1;
  int w = 0;
  int h = 0;
};
std::vector<Sheet> sheets;
std::vector<Image> images;

int AddSheet(bool target) {
  size_t i = 0;
  while (i < sheets.size() && sheets[i].refs > 0) ++i;
  if (i == sheets.size()) sheets.emplace_back();
  sheets[i] = Sheet{0, target};
  return static_cast<int>(i);
}

int AddImage(int sheet, int w, int h) {
  size_t i = 0;
  while (i < images.size() && images[i].sheet >= 0) ++i;
  if (i == images.size()) images.emplace_back();
  images[i] = Image{sheet, w, h};
  sheets[static_cast<size_t>(sheet)].refs++;
  return static_cast<int>(i) + 1;
}

Image* FindImage(int handle) {
  if (handle < 1 || static_cast<size_t>(handle) > images.size()) return nullptr;
  Image& image = images[static_cast<size_t>(handle) - 1];
  return image.sheet >= 0 ? &image : nullptr;
}

// Only PNG and JPEG pictures, which are all the game has: without a decoder, a picture of
// another kind cannot be measured.
int LoadSheet(const char* path, int* w, int* h) {
  if (path == nullptr) return -1;
  const std::string p = DataPath(path);
  if (plat::ReadImageSize(p.c_str(), w, h) != plat::HeaderResult::Ok) return -1;
  return AddSheet(false);
}

// ---------------------------------------------------------------- fonts
std::vector<bool> fonts;  // in use

bool FontExists(int handle) {
  return handle >= 1 && static_cast<size_t>(handle) <= fonts.size() &&
         fonts[static_cast<size_t>(handle) - 1];
}

// ---------------------------------------------------------------- sounds
constexpr int kSlotBits = 16;
constexpr int kSlotMask = (1 << kSlotBits) - 1;
constexpr int kMaxGeneration = 0x7FFF;

struct Sound {
  bool playing = false;
  int volume = 255;
};
struct Slot {
  std::unique_ptr<Sound> sound;
  int generation = 1;
};
std::vector<Slot> slots;

Sound* FindSound(int handle) {
  if (handle < 0) return nullptr;
  const size_t index = static_cast<size_t>(handle & kSlotMask);
  if (index >= slots.size()) return nullptr;
  Slot& slot = slots[index];
  if (!slot.sound || slot.generation != handle >> kSlotBits) return nullptr;
  return slot.sound.get();
}

void DropSlot(Slot& slot) {
  slot.sound.reset();
  slot.generation = slot.generation >= kMaxGeneration ? 1 : slot.generation + 1;
}

// An Ogg stream by its first page's capture pattern: the sounds are never decoded here.
bool LooksLikeOgg(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  char magic[4] = {};
  const bool ok = std::fread(magic, 1, 4, f) == 4 && std::memcmp(magic, "OggS", 4) == 0;
  std::fclose(f);
  return ok;
}

}  // namespace

// ---------------------------------------------------------------- start / end
void SelectBackend(BackendKind) {}
BackendKind CurrentBackend() { return BackendKind::Headless; }

int PlatformInit() {
  State& s = S();
  if (s.running) return 0;
  s.quitRequested = false;
  s.presentCount = 0;
  for (Slot& slot : slots) {
    if (slot.sound) DropSlot(slot);
  }
  s.running = true;
  RestartPacing();
  return 0;
}

const char* PlatformInitFailure() { return ""; }

void PlatformEnd() {
  State& s = S();
  if (!s.running) return;
  for (Slot& slot : slots) {
    if (slot.sound) DropSlot(slot);
  }
  s.running = false;
}

void SetScreenMode(int, int, int, int) {}
void ChangeWindowMode(bool) {}
void SetWindowTitle(const char*) {}
void SetWindowIcon(int) {}

int PumpMessages() {
  State& s = S();
  if (!s.quitRequested) return 0;
  s.quitRequested = false;  // answered once, as headless
  return 1;
}

void SetFocusPause(bool) {}
bool TakeWindowModeToggle() { return false; }
int64_t NowMicroseconds() { return S().clock; }

void WaitMilliseconds(int ms) {
  State& s = S();
  if (ms > 0 && !s.quitRequested) s.clock += int64_t{ms} * 1000;
}

// ---------------------------------------------------------------- input
void PollKeyboard(unsigned char keys[256]) { std::memcpy(keys, S().keys, 256); }

uint32_t PollJoypad(int pad) { return pad >= 1 && pad <= 4 ? S().pads[pad - 1] : 0; }

// ---------------------------------------------------------------- drawing
bool DrawingEnabled() { return false; }
void SetDrawTarget(int) {}
void ClearScreen() {}

// Paced as the other back end paces: the clock moves to each frame's due time.
void PresentFrame() {
  State& s = S();
  if (!s.running) return;
  const int64_t now3 = s.clock * 3;
  if (now3 > s.nextDue3) s.nextDue3 = now3;
  const int64_t due = (s.nextDue3 + 2) / 3;
  s.nextDue3 += kFrame3;
  if (due > s.clock) s.clock = due;
  s.presentCount++;
}

void BeginImageBatch() {}
void EndImageBatch() {}

int LoadImage(const char* path) {
  int w = 0, h = 0;
  const int sheet = LoadSheet(path, &w, &h);
  return sheet < 0 ? -1 : AddImage(sheet, w, h);
}

// Nothing is drawn here, so a picture only one scene draws loads like any other.
int LoadImageOnDemand(const char* path) { return LoadImage(path); }
void PrepareImages(const int*, int) {}
void ReleaseImagePixels(const int*, int) {}
void WaitForFrame() {}

int LoadImageGrid(const char* path, int count, int perRow, int rows, int cellW, int cellH,
                  int* handles) {
  if (handles == nullptr || count <= 0) return -1;
  std::fill(handles, handles + count, -1);
  if (perRow <= 0 || rows <= 0 || cellW <= 0 || cellH <= 0 || count > perRow * rows) return -1;
  int w = 0, h = 0;
  const int sheet = LoadSheet(path, &w, &h);
  if (sheet < 0) return -1;
  for (int i = 0; i < count; ++i) handles[i] = AddImage(sheet, cellW, cellH);
  return 0;
}

int GetImageSize(int image, int* width, int* height) {
  const Image* found = FindImage(image);
  if (found == nullptr) return -1;
  if (width != nullptr) *width = found->w;
  if (height != nullptr) *height = found->h;
  return 0;
}

void DeleteImage(int image) {
  Image* found = FindImage(image);
  if (found == nullptr) return;
  Sheet& sheet = sheets[static_cast<size_t>(found->sheet)];
  if (--sheet.refs == 0) sheet = Sheet{};
  found->sheet = -1;
}

int CreateRenderTarget(int width, int height) {
  if (width <= 0 || height <= 0) return -1;
  return AddImage(AddSheet(true), width, height);
}

int GetDrawScreenGraph(int x1, int y1, int x2, int y2, int image) {
  const Image* found = FindImage(image);
  if (found == nullptr) return -1;
  return sheets[static_cast<size_t>(found->sheet)].target && x2 > x1 && y2 > y1 ? 0 : -1;
}

int DrawImage(int, int, int image, bool) { return FindImage(image) ? 0 : -1; }
int DrawImageStretched(int, int, int, int, int image, bool) { return FindImage(image) ? 0 : -1; }
int DrawImageRotated(int, int, double, double, int image, bool, bool) {
  return FindImage(image) ? 0 : -1;
}
int DrawImageRotatedAbout(int, int, int, int, double, double, int image, bool, bool) {
  return FindImage(image) ? 0 : -1;
}
int DrawImageMirrored(int, int, int image, bool) { return FindImage(image) ? 0 : -1; }
int DrawImagePart(int, int, int, int, int, int, int image, bool) {
  return FindImage(image) ? 0 : -1;
}
int DrawRect(int, int, int, int, uint32_t, bool) { return 0; }

void SetBlendMode(int, int) {}
void SetDrawBrightness(int, int, int) {}

// ---------------------------------------------------------------- text
int DrawText(int, int, const char*, uint32_t) { return 0; }
int DrawTextFormatted(int, int, uint32_t, const char* format, ...) {
  return format == nullptr ? -1 : 0;
}
int DrawTextWithFont(int, int, const char*, uint32_t, int font, uint32_t) {
  return FontExists(font) ? 0 : -1;
}

int CreateFontToHandle(const char*, int, int, int) {
  size_t i = 0;
  while (i < fonts.size() && fonts[i]) ++i;
  if (i == fonts.size()) fonts.push_back(false);
  fonts[i] = true;
  return static_cast<int>(i) + 1;
}

int DeleteFont(int font) {
  if (!FontExists(font)) return -1;
  fonts[static_cast<size_t>(font) - 1] = false;
  return 0;
}

void SetDefaultFontType(int) {}
void SetStoryFontLatin(bool) {}
int DrawStoryText(int, int, const char*, uint32_t) { return 0; }
// No font to measure with: the callers' fallback widths apply.
int MeasureStoryText(const char* utf8) {
  if (utf8 == nullptr) return -1;
  return utf8[0] == '\0' ? 0 : -1;
}

// ---------------------------------------------------------------- sound
void SetSoundLoadMode(int) {}

int LoadSound(const char* path, int) {
  if (path == nullptr || !LooksLikeOgg(DataPath(path))) return -1;
  size_t index = 0;
  while (index < slots.size() && slots[index].sound) ++index;
  if (index > static_cast<size_t>(kSlotMask)) return -1;
  if (index == slots.size()) slots.emplace_back();
  Slot& slot = slots[index];
  slot.sound = std::make_unique<Sound>();
  return (slot.generation << kSlotBits) | static_cast<int>(index);
}

int DeleteSound(int sound) {
  if (FindSound(sound) == nullptr) return -1;
  DropSlot(slots[static_cast<size_t>(sound & kSlotMask)]);
  return 0;
}

int PlaySound(int sound, int, bool) {
  Sound* found = FindSound(sound);
  if (found == nullptr) return -1;
  found->playing = true;
  return 0;
}

int StopSound(int sound) {
  Sound* found = FindSound(sound);
  if (found == nullptr) return -1;
  found->playing = false;
  return 0;
}

int IsSoundPlaying(int sound) {
  const Sound* found = FindSound(sound);
  return found != nullptr && found->playing ? 1 : 0;
}

int SetSoundVolume(int volume, int sound) {
  Sound* found = FindSound(sound);
  if (found == nullptr) return -1;
  found->volume = std::clamp(volume, 0, 255);
  return 0;
}

int SetSoundLoopStart(int, int sound) { return FindSound(sound) == nullptr ? -1 : 0; }

// ---------------------------------------------------------------- headless controls
namespace headless {

void SetDrawMode(DrawMode) {}  // nothing to draw with: always Off

void SetClock(int64_t microseconds) {
  S().clock = microseconds;
  RestartPacing();
}

void AdvanceClock(int64_t microseconds) { S().clock += microseconds; }

void SetKey(int scanCode, bool down) {
  if (scanCode >= 0 && scanCode < 256) S().keys[scanCode] = down ? 0x80 : 0;
}

void ReleaseAllKeys() { std::memset(S().keys, 0, sizeof S().keys); }

void SetPad(int pad, uint32_t bits) {
  if (pad >= 1 && pad <= 4) S().pads[pad - 1] = bits;
}

void RequestQuit() { S().quitRequested = true; }
uint32_t ReadPixel(int, int) { return 0; }
bool SaveScreenshot(const char*) { return false; }
int PresentCount() { return S().presentCount; }

int SoundVolume(int sound) {
  const Sound* found = FindSound(sound);
  return found == nullptr ? -1 : found->volume;
}

}  // namespace headless
