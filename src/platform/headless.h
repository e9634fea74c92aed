// Test and tool controls of the headless back end. Game code never includes this.
#pragma once

#include <cstdint>

namespace headless {

// Drawing: Off skips every draw (fastest, for replays and bots); Surface renders into
// a 640 x 480 off-screen surface whose pixels tests can read, as a machine without a
// graphics card draws; SdlSurface does the same through SDL's renderer, the path a
// graphics card takes.
enum class DrawMode { Off, Surface, SdlSurface };
void SetDrawMode(DrawMode mode);

// The clock only moves when a test moves it (PresentFrame and WaitMilliseconds advance it
// by exactly what they would wait).
void SetClock(int64_t microseconds);
void AdvanceClock(int64_t microseconds);

void SetKey(int scanCode, bool down);
void ReleaseAllKeys();
void SetPad(int pad, uint32_t bits);  // pad 1..4
void RequestQuit();                   // the next PumpMessages returns non-zero

uint32_t ReadPixel(int x, int y);  // 0xAARRGGBB of the last presented frame (Surface mode)
bool SaveScreenshot(const char* pngPath);
int PresentCount();  // frames presented since PlatformInit
int SoundVolume(int sound);  // the volume a sound was last given (0..255), -1 for an invalid handle

// Makes one step of every WriteFileAtomic fail with EIO, as a failing disk would, until
// it is set back to Off (a failing rename is not attempted at all).
enum class WriteStep { Off, Fsync, Close, Rename };
void FailWriteStep(WriteStep step);

}  // namespace headless
