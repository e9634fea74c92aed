// The operations the game calls on its multimedia layer. Game code includes
// this header only; SDL stays behind it. Two back ends implement it: the SDL2
// desktop back end and a headless one for tests and tools (see headless.h).
#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>

// ---------------------------------------------------------------- start / end
enum class BackendKind { Sdl, Headless };

// Chooses the back end used by PlatformInit. Default: Sdl.
void SelectBackend(BackendKind kind);

int PlatformInit();  // 0 on success, -1 when no display (or no back end) can be opened
// Why the last PlatformInit failed, as one line for the player ("" when it did not).
const char* PlatformInitFailure();
void PlatformEnd();

void SetScreenMode(int width, int height, int bits, int refreshRate);
void ChangeWindowMode(bool windowed);  // true: window, false: full screen (desktop, letterboxed)
void SetWindowTitle(const char* utf8);
void SetWindowIcon(int resourceId);  // the icon is graphic/icon.png; the id is kept for the record

int PumpMessages();  // non-zero once a quit was requested (window close, SIGINT, SIGTERM)
// While the window has lost the focus or is minimised, PumpMessages waits there with the
// sound paused until it is back (or a quit is asked), then starts a new frame schedule.
// On by default; false keeps the game running in the background.
void SetFocusPause(bool on);
// True once after F11 or Alt+Enter was pressed: the player asks for the other window mode.
bool TakeWindowModeToggle();
int64_t NowMicroseconds();
void WaitMilliseconds(int ms);  // returns early on a quit request

// ---------------------------------------------------------------- input
// 256 key states indexed by the DirectInput scan code (0xC8 up arrow, 0x2C Z, ...).
void PollKeyboard(unsigned char keys[256]);
// pad: 1..4. Bits in the joypad layout: 0x1 down, 0x2 left, 0x4 right, 0x8 up,
// buttons 0x10 .. 0x2000. A missing pad reads 0.
uint32_t PollJoypad(int pad);

// ---------------------------------------------------------------- drawing
constexpr int kBackBuffer = -2;
constexpr int kInvalidImage = -1;

constexpr int kBlendNone = 0;
constexpr int kBlendAlpha = 1;
constexpr int kBlendAdd = 2;
constexpr int kBlendFrozen = 10;  // the dimmed frozen frame under the in-game menus

// False when draws land nowhere (the headless back end with drawing off: replays and
// tools), so pure drawing code can skip its work.
bool DrawingEnabled();

void SetDrawTarget(int target);
void ClearScreen();
void PresentFrame();  // paced to exactly 60 frames per second
// Called before a frame reads its input: the wait for the frame's due time happens here
// instead of in the present, so input read after it goes up in that same frame's present
// without a frame's wait in between. The present after it goes up at once. Does nothing
// headless or where vsync paces.
void WaitForFrame();

// Pictures loaded between these two calls are decoded on worker threads while the caller
// goes on (loading sounds, say): a load returns once the picture's header is read, and
// EndImageBatch returns when every picture is drawable. A picture whose data turns out
// damaged keeps its handle and size and draws nothing. Without drawing, nothing changes.
void BeginImageBatch();
void EndImageBatch();

int LoadImage(const char* path);  // handle, or -1
// Pictures only one scene draws: loaded with their size only, decoded on a worker thread when
// PrepareImages asks (in the order given; a draw before its picture is done waits for that
// one) or else on their first draw, and given back by ReleaseImagePixels. Their handles and
// sizes stay valid throughout.
int LoadImageOnDemand(const char* path);
void PrepareImages(const int* images, int count);
void ReleaseImagePixels(const int* images, int count);
// Cuts one picture into `count` cells of cellW x cellH, `perRow` per row, row by row.
// Fills handles[0..count); returns 0, or -1 (handles all -1) on failure.
int LoadImageGrid(const char* path, int count, int perRow, int rows, int cellW, int cellH,
                  int* handles);
int GetImageSize(int image, int* width, int* height);  // 0, or -1 for an invalid handle
void DeleteImage(int image);
int CreateRenderTarget(int width, int height);  // an image that can hold a copy of the screen
int GetDrawScreenGraph(int x1, int y1, int x2, int y2, int image);  // copies the screen into image

// Every draw takes whole-pixel screen coordinates; `trans` honours the picture's alpha.
int DrawImage(int x, int y, int image, bool trans);
int DrawImageStretched(int x1, int y1, int x2, int y2, int image, bool trans);
// Centred at (x, y), scaled, rotated clockwise by `angle` radians; `mirror` flips horizontally.
int DrawImageRotated(int x, int y, double scale, double angle, int image, bool trans,
                     bool mirror = false);
// The picture point (cx, cy) lands on (x, y); scale and rotation about it. With `mirror`
// the point is one of the flipped picture as it appears on screen: (w - cx, cy) mirrors
// the draw about (cx, cy), so a figure's two halves pass mirror-image pivots.
int DrawImageRotatedAbout(int x, int y, int cx, int cy, double scale, double angle, int image,
                          bool trans, bool mirror = false);
int DrawImageMirrored(int x, int y, int image, bool trans);
// The sub-rectangle (sx, sy, w, h) of the picture drawn with its top left at (dx, dy).
int DrawImagePart(int dx, int dy, int sx, int sy, int w, int h, int image, bool trans);
int DrawRect(int x1, int y1, int x2, int y2, uint32_t color, bool filled);  // x2, y2 exclusive

void SetBlendMode(int mode, int param);  // param clamped to 0..255
void SetDrawBrightness(int r, int g, int b);
uint32_t MakeColor(int r, int g, int b);

// ---------------------------------------------------------------- text (UTF-8)
int DrawText(int x, int y, const char* utf8, uint32_t color);
int DrawTextFormatted(int x, int y, uint32_t color, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
int DrawTextWithFont(int x, int y, const char* utf8, uint32_t color, int font,
                     uint32_t edgeColor = 0);
// face nullptr: the default face. Returns a font handle or -1.
int CreateFontToHandle(const char* face, int size, int thickness, int type);
int DeleteFont(int font);
void SetDefaultFontType(int type);  // 0 normal; 1 antialiased
// The story's text (talks, endings, the menus' notes): in the default font, or with
// SetStoryFontLatin(true) in a Latin face for English. Same size and default font type.
void SetStoryFontLatin(bool latin);
int DrawStoryText(int x, int y, const char* utf8, uint32_t color);
// Width in pixels of one line in the story font; -1 when no font can be opened.
int MeasureStoryText(const char* utf8);

// ---------------------------------------------------------------- sound
constexpr int kPlayOnce = 1;  // in the background
constexpr int kPlayLoop = 3;

void SetSoundLoadMode(int mode);
int LoadSound(const char* path, int buffers);  // handle, or -1 for a missing or bad file
int DeleteSound(int sound);
int PlaySound(int sound, int type, bool fromStart);
int StopSound(int sound);
int IsSoundPlaying(int sound);  // 1 playing, 0 not (also for an invalid handle)
int SetSoundVolume(int volume, int sound);  // 0..255, 0 silent
int SetSoundLoopStart(int milliseconds, int sound);

// ---------------------------------------------------------------- data files
// Reads files below the data root. "data\1-1.txt" and "data/1-1.txt" are the same.
int OpenFile(const char* path);  // handle > 0, or 0 when the file cannot be opened
int ReadByte(int file);          // 0..255, or -1 at the end of the file
int SeekFile(int file, long offset, int origin);  // origin SEEK_SET / SEEK_CUR / SEEK_END
long FileSize(const char* path);                   // -1 when missing
int IsEndOfFile(int file);
int CloseFile(int file);
void SetArchiveExtension(const char* ext);  // recorded; the game folder is plain files
void SetArchiveKey(const char* key);

// ---------------------------------------------------------------- local files
// Backslash paths become slash paths here, once, for every file the game touches.
std::string NormalizePath(std::string_view path);
// The folders relative paths are taken from: the game's data (pictures, sounds, data files)
// and the player's own files (settings, scores, replays). Empty, as at start: the working
// folder. An absolute path stays as it is.
void SetDataRoot(std::string folder);
void SetUserRoot(std::string folder);
std::string DataPath(std::string_view path);  // normalised, below the data root
std::string UserPath(std::string_view path);  // normalised, below the user root
// The player's files: every call below takes its path from the user root.
std::FILE* OpenLocalFile(const char* path, const char* mode);
// Writes the whole file through a temporary file in the same folder and a rename,
// so a crash never leaves it half written. false when it could not be written (errno
// then holds the cause, and the old file is untouched).
bool WriteFileAtomic(const char* path, const void* data, size_t size);
int MakeDirectory(const char* path);  // 0 created, -1 otherwise (also when it exists)
// The file's modification time in local time; false when the file is missing.
bool FileModifiedLocalTime(const char* path, std::tm* out);

// ---------------------------------------------------------------- text encoding
// Data files are Shift-JIS (CP932); drawn text is UTF-8.
std::string SjisToUtf8(std::string_view sjis);
