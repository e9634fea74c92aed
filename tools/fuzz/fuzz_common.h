// Shared set-up of the fuzz targets: each input is written as the file a reader reads,
// in a private working folder, then the game's own reader runs on it.
#pragma once

#include <cstddef>
#include <cstdint>

// Once per process: a temporary working folder with data/ and replay/, the headless
// platform (drawing into its surface, so pictures really decode).
void FuzzSetUp();
// Replaces `path` (relative to the working folder) with the bytes.
void FuzzWriteFile(const char* path, const uint8_t* data, size_t size);
// Joypad bits for the next frames of a scene-driven reader.
void FuzzHoldPad(uint32_t bits);
