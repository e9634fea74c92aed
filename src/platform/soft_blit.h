// The software renderer's pixel work. Without a graphics card every draw lands here, in
// buffers the platform owns, instead of SDL's generic per-pixel blitters.
//
// Pixels are 32-bit 0xAARRGGBB, rows `pitch` pixels apart. All arithmetic is in integers
// and rounds the same way on every path (the vector loops and the plain ones give the same
// bytes), with div255(x) = (x + 128 + ((x + 128) >> 8)) >> 8:
//   cs = div255(src.c * colour.c)          each of r, g, b; colour is the paint's
//   a  = div255(src.a * paint.alpha)
//   Copy:  dst.rgb = cs, dst.a = 255        the source's alpha is ignored
//   Alpha: dst.c = div255(cs * a + dst.c * (255 - a)), dst.a unchanged
//   Add:   dst.c = min(255, dst.c + div255(cs * a)), dst.a unchanged
#pragma once

#include <cstdint>

namespace soft {

struct Canvas {
  uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;  // in pixels
};

enum class Blend : uint8_t { Copy, Alpha, Add };

struct Paint {
  Blend blend = Blend::Copy;
  uint8_t alpha = 255;
  uint8_t r = 255;
  uint8_t g = 255;
  uint8_t b = 255;
};

struct Rect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

// Draws `part` of `src` unscaled with its top-left corner at (dx, dy), clipped to the
// target. `part` is clipped to the source first. Returns the target's rectangle it drew on
// (empty when none), every pixel of which a Copy blend has written.
Rect CopyPlain(const Canvas& target, const Canvas& src, Rect part, int dx, int dy,
               const Paint& paint);

// Draws `part` of `src` scaled onto the rectangle (dx, dy, dw, dh), mirrored as asked, then
// turned clockwise by `degrees` about the point (cx, cy) of that rectangle (relative to its
// top-left corner). Each target pixel whose centre maps inside `part` takes the source pixel
// it lands on (nearest); the others are untouched. Non-finite or non-positive sizes draw
// nothing; the work is bounded by the target's area, whatever the sizes.
void CopyTransformed(const Canvas& target, const Canvas& src, Rect part, double dx, double dy,
                     double dw, double dh, double degrees, double cx, double cy, bool flipX,
                     bool flipY, const Paint& paint);

// Fills `rect`, clipped, with the paint's colour (r, g, b) at opacity `alpha`, as if it were
// a picture of that colour with alpha 255 drawn with colour 255, 255, 255.
void FillRect(const Canvas& target, Rect rect, const Paint& paint);

// The rectangle's one-pixel outline as four edges that do not overlap, so a blended outline
// is even all round.
void FillOutline(const Canvas& target, Rect rect, const Paint& paint);

// Copies the whole of `src` onto `target` with every pixel made a `scale` x `scale` block,
// the top-left one at (dx, dy): the present's whole-multiple upscale. Nothing is drawn
// unless the scaled picture lies inside the target.
void UpscaleWhole(const Canvas& target, const Canvas& src, int scale, int dx, int dy);

}  // namespace soft
