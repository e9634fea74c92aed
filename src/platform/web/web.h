// What the browser back end's files share. The page (web/index.html) owns the canvas, the
// keyboard and pad state, the audio context and the saved-files store; these calls reach it.
#pragma once

#include <cstdint>

#include "platform/soft_blit.h"

namespace web {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// The 640 x 480 back buffer every draw lands in, and the current draw target.
soft::Canvas& BackBuffer();
soft::Canvas& DrawTarget();

// Draws `pixels` (0xAARRGGBB, its own pitch) with its top left at (x, y) as a picture with
// transparency, in the current blend and brightness (web/draw.cpp).
void DrawPixels(const soft::Canvas& pixels, int x, int y);

// Writes the player's files from memory to the browser's store (IndexedDB).
void PersistUserFiles();

// Frees the fonts and their rendered strings (web/text.cpp).
void ReleaseFonts();

}  // namespace web
