// Where each picture draw lands: the parts clipped, corners swapped into mirrors, turned draws
// placed about their pivot. The back end copies the pixels (plat::CopyCell).
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/draw_front.h"
#include "platform/platform.h"

namespace {

constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;

// The picture point (cx, cy) lands on (x, y); the picture is scaled and turned about it.
int DrawTurned(int x, int y, double cx, double cy, double scale, double angle, int image,
               const plat::Cell& cell, bool trans, bool mirror) {
  if (!DrawingEnabled()) return 0;  // replays and tools: skip the geometry too
  const double w = cell.w * scale;
  const double h = cell.h * scale;
  // A turned copy of a huge picture (a damaged or foreign file, or a wild scale) would
  // stall; the game's own turned pictures stay far below this.
  constexpr double kMaxTurnedSide = 2048;
  if (!(std::fabs(w) <= kMaxTurnedSide && std::fabs(h) <= kMaxTurnedSide)) return 0;
  // (cx, cy) is a point of the picture as drawn, the flipped one when mirrored: a figure's
  // right half passes the mirror image (w - cx, cy) of its left half's pivot.
  const double centre[2] = {cx * scale, cy * scale};
  return plat::CopyCell(image, trans, nullptr, x - centre[0], y - centre[1], w, h,
                        angle * kDegreesPerRadian, centre, mirror, false);
}

}  // namespace

int GetImageSize(int image, int* width, int* height) {
  plat::Cell cell;
  if (!plat::FindCell(image, &cell)) return -1;
  if (width != nullptr) *width = cell.w;
  if (height != nullptr) *height = cell.h;
  return 0;
}

int DrawImage(int x, int y, int image, bool trans) {
  plat::Cell cell;
  if (!plat::FindCell(image, &cell)) return -1;
  return plat::CopyCell(image, trans, nullptr, x, y, cell.w, cell.h, 0, nullptr, false, false);
}

int DrawImageStretched(int x1, int y1, int x2, int y2, int image, bool trans) {
  plat::Cell cell;
  if (!plat::FindCell(image, &cell)) return -1;
  // Reversed corners mirror the picture.
  const bool flipX = x2 < x1;
  const bool flipY = y2 < y1;
  if (flipX) std::swap(x1, x2);
  if (flipY) std::swap(y1, y2);
  return plat::CopyCell(image, trans, nullptr, x1, y1, x2 - x1, y2 - y1, 0, nullptr, flipX, flipY);
}

int DrawImageRotated(int x, int y, double scale, double angle, int image, bool trans, bool mirror) {
  plat::Cell cell;
  if (!plat::FindCell(image, &cell)) return -1;
  return DrawTurned(x, y, cell.w / 2.0, cell.h / 2.0, scale, angle, image, cell, trans, mirror);
}

int DrawImageRotatedAbout(int x, int y, int cx, int cy, double scale, double angle, int image,
                          bool trans, bool mirror) {
  plat::Cell cell;
  if (!plat::FindCell(image, &cell)) return -1;
  return DrawTurned(x, y, cx, cy, scale, angle, image, cell, trans, mirror);
}

int DrawImageMirrored(int x, int y, int image, bool trans) {
  plat::Cell cell;
  if (!plat::FindCell(image, &cell)) return -1;
  return plat::CopyCell(image, trans, nullptr, x, y, cell.w, cell.h, 0, nullptr, true, false);
}

int DrawImagePart(int dx, int dy, int sx, int sy, int w, int h, int image, bool trans) {
  plat::Cell cell;
  if (!plat::FindCell(image, &cell)) return -1;
  // Clip the part to the picture, moving the destination with it.
  const int x0 = std::max(sx, 0);
  const int y0 = std::max(sy, 0);
  const int x1 = std::min(sx + w, cell.w);
  const int y1 = std::min(sy + h, cell.h);
  if (x1 <= x0 || y1 <= y0) return 0;
  const plat::Cell part{x0, y0, x1 - x0, y1 - y0};
  return plat::CopyCell(image, trans, &part, dx + (x0 - sx), dy + (y0 - sy), part.w, part.h, 0,
                        nullptr, false, false);
}
