// Pictures written by tests, for the drawing tests to load.
#pragma once

#include <cstdint>

// Writes a PNG (or a JPEG) whose pixels are given as 0xAARRGGBB, row by row. False on failure.
bool WritePicture(const char* path, int w, int h, const uint32_t* pixels, bool jpeg = false);
