#include "session/stage_script.h"

#include <cstdlib>

#include "enemies/enemy_table.h"
#include "platform/platform.h"
#include "session/world.h"

namespace {

constexpr int kCellsPerRow = 7;

// Reads bytes up to a comma or line feed (not stored), at most 64 of them; a longer cell
// leaves its remaining bytes for the next cell. False at the end of the file.
bool ReadCell(int file, char (&cell)[kStageCellSize + 1]) {
  int length = 0;
  while (length < kStageCellSize) {
    int c = ReadByte(file);
    if (c < 0 || c == 255) return false;
    if (c == ',' || c == '\n') break;
    cell[length++] = static_cast<char>(c);
  }
  cell[length] = '\0';
  return true;
}

bool SkipHeader(int file) {
  int lineFeeds = 0;
  while (lineFeeds < 2) {
    int c = ReadByte(file);
    if (c < 0 || c == 255) return false;
    if (c == '\n') ++lineFeeds;
  }
  return true;
}

void StoreCell(Enemy& e, int index, const char* cell, int timeOffset) {
  switch (index) {
    case 0: e.appearFrame = std::atoi(cell) + timeOffset; break;
    case 1: e.type = std::atoi(cell); break;
    case 2: e.pathFromX = std::atof(cell); break;
    case 3: e.pathFromY = std::atof(cell); break;
    case 4: e.pathToX = std::atof(cell); break;
    case 5: e.pathToY = std::atof(cell); break;
    default: e.speed = std::atoi(cell); break;
  }
}

}  // namespace

void LoadStageScript(const char* path, int firstSlot, int timeOffset) {
  int file = OpenFile(path);
  if (file == 0) return;
  if (SkipHeader(file)) {
    char cell[kStageCellSize + 1];
    // A script longer than the table stops at its end rather than writing past it.
    for (int slot = firstSlot; slot >= 0 && slot < kEnemyCount; ++slot) {
      Enemy& e = world.enemies.records[slot];
      bool ended = false;
      for (int index = 0; index < kCellsPerRow; ++index) {
        if (!ReadCell(file, cell)) {
          ended = true;
          break;
        }
        StoreCell(e, index, cell, timeOffset);
      }
      if (ended) break;
      ApplyEnemyTypeDefaults(slot);
      e.x = e.pathFromX;
      e.y = e.pathFromY;
    }
  }
  CloseFile(file);
}

int LargestAppearFrame() {
  int largest = world.enemies.records[0].appearFrame;
  for (const Enemy& e : world.enemies.records) {
    if (e.appearFrame > largest) largest = e.appearFrame;
  }
  return largest;
}
