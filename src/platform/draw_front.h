// The picture draws' geometry, shared by the back ends that draw (the desktop's and the
// browser's): draw_front.cpp works out where a draw lands; each back end copies the pixels.
#pragma once

namespace plat {

// A picture's cell in its sheet, or a part of it relative to the cell.
struct Cell {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

// Back end: the cell of a live image handle; false for an invalid one.
bool FindCell(int image, Cell* cell);
// Back end: draws `part` of the image (nullptr: all of it) scaled onto (dx, dy, dw, dh),
// mirrored as asked, then turned clockwise by `degrees` about `centre` (relative to that
// rectangle; nullptr: its middle). 0, or -1 when the picture cannot be drawn.
int CopyCell(int image, bool trans, const Cell* part, double dx, double dy, double dw, double dh,
             double degrees, const double* centre, bool flipX, bool flipY);

}  // namespace plat
