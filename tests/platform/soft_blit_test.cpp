// The software blitters on plain buffers: blend arithmetic, clipping, turned and scaled
// copies, and the vector kernels against the plain ones.
#include "platform/soft_blit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/soft_blit_detail.h"

namespace {

using soft::Blend;
using soft::Canvas;
using soft::Paint;
using soft::Rect;

// Any pixel that still holds this value after a draw counts as untouched; Window prints it as '.',
// and the clipping checks expect it everywhere outside the drawn area, row padding included.
constexpr uint32_t kGuard = 0x5A5A5A5Au;  // what the target holds before a draw

// A buffer of pixels with a canvas over it; rows may be longer than the canvas is wide,
// and the extra pixels must never change.
struct Buffer {
  std::vector<uint32_t> pixels;
  Canvas canvas;
  // pitch is the row length in pixels; the vector holds pitch*h pixels, so any padding past w
  // exists and starts at the fill value.
  Buffer(int w, int h, int pitch, uint32_t fill = kGuard) : pixels(size_t(pitch) * h, fill) {
    canvas = {pixels.data(), w, h, pitch};
  }
  // Repoints the canvas at this buffer's own vector; a memberwise copy would leave it pointing
  // into the other buffer, so a "before" snapshot would change along with the target.
  Buffer(const Buffer& other) : pixels(other.pixels), canvas(other.canvas) {
    canvas.pixels = pixels.data();
  }
  // Assignment would alias the same way, so it is removed.
  Buffer& operator=(const Buffer&) = delete;
  // Indexes by pitch, not width, so x may reach into the row padding.
  uint32_t& at(int x, int y) { return pixels[size_t(y) * canvas.pitch + x]; }
  const uint32_t& at(int x, int y) const { return pixels[size_t(y) * canvas.pitch + x]; }
};

// A source whose pixels are all different and opaque, so a copy shows where each came from.
Buffer NumberedSource(int w, int h) {
  Buffer b(w, h, w);
  for (int y = 0; y < h; ++y) {
    // Packs y into bits 8-15 and x into bits 0-7 under full alpha, so sizes up to 256 give
    // distinct labels that Window and the sampling checks decode back.
    for (int x = 0; x < w; ++x) b.at(x, y) = 0xFF000000u | uint32_t(y << 8 | x);
  }
  return b;
}

// Defaults give an opaque, untinted paint; each value is truncated to 8 bits.
Paint MakePaint(Blend blend, int alpha = 255, int r = 255, int g = 255, int b = 255) {
  Paint p;
  p.blend = blend;
  p.alpha = uint8_t(alpha);
  p.r = uint8_t(r);
  p.g = uint8_t(g);
  p.b = uint8_t(b);
  return p;
}

// ---------------------------------------------------------------------------------------
// The blend arithmetic on chosen pixels.

TEST(SoftBlit, BlendsFollowTheIntegerFormulas) {
  struct Case {
    const char* name;
    Paint paint;
    uint32_t src;
    uint32_t dst;
    uint32_t want;
  };
  // Copy with a tint scales each channel by paint/255, so 0xFF at 128 gives 0x80, 0x80 at 255
  // stays 0x80 and 0x40 at 0 becomes 0, and alpha becomes 0xFF. Alpha mixes by source alpha times
  // paint alpha over 255 and keeps the target's alpha byte: 0x80 red over 0xFF blue gives 0x80 red
  // and 0x7F blue. Add scales the source the same way and saturates each channel. Paint alpha 1
  // with source alpha 100 rounds to zero weight and leaves the target unchanged.
  const Case cases[] = {
      {"copy ignores alpha", MakePaint(Blend::Copy), 0x10112233, 0x00445566, 0xFF112233},
      {"copy ignores paint alpha", MakePaint(Blend::Copy, 0), 0x10112233, 0, 0xFF112233},
      {"copy tints", MakePaint(Blend::Copy, 255, 128, 255, 0), 0x00FF8040, 0, 0xFF808000},
      {"alpha opaque", MakePaint(Blend::Alpha), 0xFF102030, 0x7F405060, 0x7F102030},
      {"alpha clear", MakePaint(Blend::Alpha), 0x00FFFFFF, 0x7F405060, 0x7F405060},
      {"alpha half", MakePaint(Blend::Alpha), 0x80FF0000, 0xFF0000FF, 0xFF80007F},
      {"alpha from paint", MakePaint(Blend::Alpha, 128), 0xFFFF0000, 0xFF0000FF, 0xFF80007F},
      {"alpha rounds to none", MakePaint(Blend::Alpha, 1), 0x64FFFFFF, 0x12345678, 0x12345678},
      {"alpha tinted", MakePaint(Blend::Alpha, 255, 0, 128, 255), 0xFFFFFFFF, 0, 0x000080FF},
      {"add opaque", MakePaint(Blend::Add), 0xFF102030, 0x00010203, 0x00112233},
      {"add saturates", MakePaint(Blend::Add), 0xFF202020, 0x80F0F0F0, 0x80FFFFFF},
      {"add half", MakePaint(Blend::Add), 0x80FF4000, 0x10101010, 0x10903010},
      {"add clear", MakePaint(Blend::Add), 0x00FFFFFF, 0x10101010, 0x10101010},
      {"add paint alpha 0", MakePaint(Blend::Add, 0), 0xFFFFFFFF, 0x10101010, 0x10101010},
      {"add tinted", MakePaint(Blend::Add, 255, 0, 255, 64), 0xFFFFFFFF, 0x10101010, 0x1010FF50},
  };
  for (const Case& c : cases) {
    // Through a draw, and through every kernel: one pixel takes the plain loop, a row of
    // nine the vector loop too.
    Buffer src(9, 1, 9, c.src);
    Buffer dst(9, 1, 9, c.dst);
    // Every source pixel and every target pixel in the row is the same, so each of the nine
    // results must equal the single expected value.
    soft::CopyPlain(dst.canvas, src.canvas, {0, 0, 9, 1}, 0, 0, c.paint);
    for (int x = 0; x < 9; ++x) EXPECT_EQ(dst.at(x, 0), c.want) << c.name << " at " << x;
    uint32_t one = c.dst;
    // The plain one-pixel loop on the same inputs ties the draw to the reference that the
    // randomized checks compare against.
    soft::detail::BlendRowScalar(&one, &c.src, 1, c.paint);
    EXPECT_EQ(one, c.want) << c.name << " (plain loop)";
  }
}

TEST(SoftBlit, FillsActLikeAnOpaquePictureOfTheColour) {
  struct Case {
    const char* name;
    Paint paint;
    uint32_t dst;
    uint32_t want;
  };
  // A fill acts as a source of colour (r,g,b) at full alpha: half-alpha red over blue gives 0x80
  // red and 0x7F blue, the same as the picture case, and add at alpha 128 with (255,64,0) over
  // 0x10 channels gives 0x90, 0x30 and 0x10.
  const Case cases[] = {
      {"copy", MakePaint(Blend::Copy, 0, 1, 2, 3), 0x00FFFFFF, 0xFF010203},
      {"alpha opaque", MakePaint(Blend::Alpha, 255, 1, 2, 3), 0x44FFFFFF, 0x44010203},
      {"alpha half", MakePaint(Blend::Alpha, 128, 255, 0, 0), 0xFF0000FF, 0xFF80007F},
      {"alpha none", MakePaint(Blend::Alpha, 0, 255, 0, 0), 0xFF0000FF, 0xFF0000FF},
      {"add saturates", MakePaint(Blend::Add, 255, 0x20, 0x20, 0), 0x80F0F0F0, 0x80FFFFF0},
      {"add half", MakePaint(Blend::Add, 128, 255, 64, 0), 0x10101010, 0x10903010},
      {"add none", MakePaint(Blend::Add, 0, 255, 255, 255), 0x10101010, 0x10101010},
  };
  for (const Case& c : cases) {
    Buffer dst(11, 1, 11, c.dst);
    soft::FillRect(dst.canvas, {0, 0, 11, 1}, c.paint);
    for (int x = 0; x < 11; ++x) EXPECT_EQ(dst.at(x, 0), c.want) << c.name << " at " << x;
    uint32_t one = c.dst;
    soft::detail::FillRowScalar(&one, 1, c.paint);
    EXPECT_EQ(one, c.want) << c.name << " (plain loop)";
  }
}

// ---------------------------------------------------------------------------------------
// The kernels the draws pick give the plain loops' bytes, whatever the width, the
// alignment or the mix of clear, opaque and partly clear pixels.

TEST(SoftBlit, PickedKernelsMatchThePlainLoops) {
  // A fixed seed makes every run draw the same inputs, so the width and offset named in a failure
  // can be rerun.
  std::mt19937 rng(12345);
  // A quarter of the pixels fully clear, a quarter opaque and half with random alpha, so mixed
  // rows reach every per-pixel branch.
  const auto pixel = [&rng]() -> uint32_t {
    const uint32_t colour = rng() & 0xFFFFFF;
    switch (rng() % 4) {
      case 0:
        return colour;  // clear
      case 1:
        return 0xFF000000u | colour;  // opaque
      default:
        return rng();
    }
  };
  // Each blend at alpha 0, 1, 128 and 255, untinted, with a fixed tint and with a random tint: 36
  // paints.
  std::vector<Paint> paints;
  for (Blend blend : {Blend::Copy, Blend::Alpha, Blend::Add}) {
    for (int alpha : {0, 1, 128, 255}) {
      paints.push_back(MakePaint(blend, alpha));
      paints.push_back(MakePaint(blend, alpha, 255, 0, 17));
      paints.push_back(
          MakePaint(blend, alpha, int(rng() & 255), int(rng() & 255), int(rng() & 255)));
    }
  }
  // Rows wholly clear and wholly opaque too, which the vector loops take short cuts on.
  for (int kind = 0; kind < 3; ++kind) {
    for (const Paint& paint : paints) {
      // Widths 0 through 37 include an empty row and many lengths left over after whole blocks.
      for (int width = 0; width <= 37; ++width) {
        // Shifting the row start by whole pixels changes its address alignment for both source and
        // target.
        for (int offset = 0; offset < 4; ++offset) {
          std::vector<uint32_t> src(size_t(width + offset));
          std::vector<uint32_t> dst(size_t(width + offset));
          for (uint32_t& p : src) {
            // kind 0 mixes all three sorts of pixel, kind 1 makes the whole row clear and kind 2
            // the whole row opaque.
            p = kind == 0 ? pixel() : kind == 1 ? (rng() & 0xFFFFFF) : (rng() | 0xFF000000u);
          }
          for (uint32_t& p : dst) p = rng();
          // Each kernel pair starts from identical copies of the same random target.
          std::vector<uint32_t> plain = dst;
          std::vector<uint32_t> fill = dst;
          std::vector<uint32_t> plainFill = dst;
          soft::detail::PickBlendRow(paint)(dst.data() + offset, src.data() + offset, width, paint);
          soft::detail::BlendRowScalar(plain.data() + offset, src.data() + offset, width, paint);
          soft::detail::PickFillRow(paint)(fill.data() + offset, width, paint);
          soft::detail::FillRowScalar(plainFill.data() + offset, width, paint);
          const std::string where = "blend " + std::to_string(int(paint.blend)) + " alpha " +
                                    std::to_string(paint.alpha) + " width " +
                                    std::to_string(width) + " offset " + std::to_string(offset);
          // Comparing whole vectors includes the offset prefix, so a kernel that wrote before its
          // start or past its width also fails.
          ASSERT_EQ(dst, plain) << where;
          ASSERT_EQ(fill, plainFill) << where;
        }
      }
    }
  }
}

// Whole draws, clipped anywhere in a row, give what the plain loop gives pixel by pixel.
TEST(SoftBlit, PlainCopiesBlendLikeThePlainLoop) {
  std::mt19937 rng(2024);
  // Pitch 41 over width 37 fills the padding with random values too, so a copy that read padding
  // as source would differ from the reference.
  Buffer src(37, 9, 41);
  for (uint32_t& p : src.pixels) {
    const uint32_t kind = rng() % 4;
    p = kind == 0 ? (rng() & 0xFFFFFF) : kind == 1 ? (rng() | 0xFF000000u) : rng();
  }
  for (int round = 0; round < 400; ++round) {
    // Every fifth round uses paint alpha 255 and every fourth an untinted red, so these paths come
    // up regularly among the random paints.
    const Paint paint =
        MakePaint(Blend(round % 3), round % 5 == 0 ? 255 : int(rng() & 255),
                  round % 4 == 0 ? 255 : int(rng() & 255), int(rng() & 255), int(rng() & 255));
    // The part may start up to 2 pixels left of and 1 above the source and run past it; dx from
    // -10 to 39 and dy from -3 to 10 push the copy off every side of the 35x11 target.
    const Rect part{int(rng() % 40) - 2, int(rng() % 11) - 1, int(rng() % 40), int(rng() % 10)};
    const int dx = int(rng() % 50) - 10;
    const int dy = int(rng() % 14) - 3;
    Buffer dst(35, 11, 38);
    for (uint32_t& p : dst.pixels) p = rng();
    // The snapshot gets its own pixels through Buffer's copy constructor.
    const Buffer before = dst;
    soft::CopyPlain(dst.canvas, src.canvas, part, dx, dy, paint);
    for (int y = 0; y < 11; ++y) {
      for (int x = 0; x < 38; ++x) {
        // sx and sy are the source pixel the copy would place at (x,y): the offset from dx,dy
        // added to the part's corner.
        const int sx = part.x + x - dx;
        const int sy = part.y + y - dy;
        uint32_t want = before.pixels[size_t(y) * 38 + x];
        // A pixel changes only when it lies in the target's width, in the part and in the source;
        // padding columns 35-37 always keep their old value.
        if (x < 35 && x - dx >= 0 && y - dy >= 0 && x - dx < part.w && y - dy < part.h && sx >= 0 &&
            sy >= 0 && sx < 37 && sy < 9) {
          soft::detail::BlendRowScalar(&want, &src.pixels[size_t(sy) * 41 + sx], 1, paint);
        }
        ASSERT_EQ(dst.at(x, y), want) << "round " << round << " at " << x << "," << y;
      }
    }
  }
}

// ---------------------------------------------------------------------------------------
// Clipping of plain copies and fills.

// What a plain white copy must leave in the target: each pixel inside both the part and
// the source lands at its offset from dst, within the target; nothing else changes.
void ExpectPlainCopy(Buffer& dst, const Buffer& src, Rect part, int dx, int dy,
                     const std::string& name) {
  for (int y = 0; y < dst.canvas.height; ++y) {
    for (int x = 0; x < dst.canvas.pitch; ++x) {
      // 64-bit arithmetic, so offsets such as x minus INT_MIN and part corners near the int limits
      // cannot overflow when the expected result is worked out.
      const int64_t ox = int64_t{x} - dx;
      const int64_t oy = int64_t{y} - dy;
      const int64_t sx = part.x + ox;
      const int64_t sy = part.y + oy;
      const bool drawn = x < dst.canvas.width && ox >= 0 && oy >= 0 && ox < part.w && oy < part.h &&
                         sx >= 0 && sy >= 0 && sx < src.canvas.width && sy < src.canvas.height;
      // White copy paint leaves the opaque numbered pixels unchanged, so a drawn pixel equals its
      // source exactly.
      const uint32_t want = drawn ? src.pixels[size_t(sy) * src.canvas.pitch + size_t(sx)] : kGuard;
      ASSERT_EQ(dst.at(x, y), want) << name << " at " << x << "," << y;
    }
  }
}

TEST(SoftBlit, PlainCopiesAreClippedToSourceAndTarget) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  struct Case {
    const char* name;
    Rect part;
    int dx;
    int dy;
  };
  // The last four cases push offsets and part corners to the int limits, where part.x + w or x -
  // dx would overflow in int; the expected pixels are worked out in 64 bits by ExpectPlainCopy.
  const Case cases[] = {
      {"inside", {0, 0, 5, 4}, 1, 1},
      {"part of the source", {1, 2, 3, 2}, 2, 0},
      {"left and top off the target", {0, 0, 5, 4}, -2, -3},
      {"right and bottom off the target", {0, 0, 5, 4}, 6, 4},
      {"part starts before the source", {-2, -1, 5, 4}, 0, 0},
      {"part runs past the source", {3, 2, 9, 9}, 1, 1},
      {"part larger than the source both ways", {-3, -3, 20, 20}, -1, -1},
      {"wholly left", {0, 0, 5, 4}, -5, 0},
      {"wholly above", {0, 0, 5, 4}, 0, -4},
      {"wholly right", {0, 0, 5, 4}, 8, 0},
      {"wholly below", {0, 0, 5, 4}, 0, 6},
      {"part wholly outside the source", {5, 0, 3, 3}, 0, 0},
      {"part wholly before the source", {-3, -4, 3, 4}, 0, 0},
      {"zero width", {0, 0, 0, 4}, 0, 0},
      {"negative height", {0, 0, 5, -4}, 0, 0},
      {"far positive", {0, 0, 5, 4}, kMax, kMax},
      {"far negative", {0, 0, 5, 4}, kMin, kMin},
      {"huge part", {kMin, kMin, kMax, kMax}, 0, 0},
      {"part at the int limit", {kMax, kMax, kMax, kMax}, kMin, kMin},
  };
  const Buffer src = NumberedSource(5, 4);
  for (const Case& c : cases) {
    Buffer dst(8, 6, 11);  // rows longer than the canvas is wide
    soft::CopyPlain(dst.canvas, src.canvas, c.part, c.dx, c.dy, MakePaint(Blend::Copy));
    ExpectPlainCopy(dst, src, c.part, c.dx, c.dy, c.name);
  }
}

TEST(SoftBlit, FillsAreClippedToTheTarget) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  // {INT_MIN, 0, INT_MAX, 1} ends at -1 exclusive and is wholly left of the target; {-5, 2,
  // INT_MAX, 1} runs far right, so row 2 fills only its 8 canvas pixels.
  const Rect cases[] = {
      {1, 1, 3, 2},
      {-2, -2, 4, 4},
      {6, 4, 9, 9},
      {-1, -1, 20, 20},
      {8, 0, 2, 2},
      {0, 6, 2, 2},
      {-2, 0, 2, 2},
      {0, 0, 0, 3},
      {0, 0, 3, -1},
      {kMin, kMin, kMax, kMax},
      {kMax, kMax, kMax, kMax},
      {kMin, 0, kMax, 1},
      {-5, 2, kMax, 1},
  };
  for (const Rect& r : cases) {
    Buffer dst(8, 6, 11);
    soft::FillRect(dst.canvas, r, MakePaint(Blend::Copy, 255, 1, 2, 3));
    for (int y = 0; y < 6; ++y) {
      for (int x = 0; x < 11; ++x) {
        // Widened to 64 bits so r.x + r.w is exact even past INT_MAX.
        const bool inside = x < 8 && x >= int64_t{r.x} && y >= int64_t{r.y} &&
                            x < int64_t{r.x} + r.w && y < int64_t{r.y} + r.h;
        ASSERT_EQ(dst.at(x, y), inside ? 0xFF010203u : kGuard)
            << r.x << "," << r.y << " " << r.w << "x" << r.h << " at " << x << "," << y;
      }
    }
  }
}

TEST(SoftBlit, UnusableCanvasesDrawNothing) {
  Buffer src = NumberedSource(4, 4);
  Buffer dst(4, 4, 4);
  // Null pixels, zero width, negative height and pitch below width; three of these point into
  // dst's own memory, so a draw that ignored their bad sizes would show in dst.
  const Canvas broken[] = {
      {nullptr, 4, 4, 4},
      {dst.pixels.data(), 0, 4, 4},
      {dst.pixels.data(), 4, -1, 4},
      {dst.pixels.data(), 4, 4, 3},  // rows shorter than the canvas is wide
  };
  const Paint paint = MakePaint(Blend::Copy);
  for (const Canvas& c : broken) {
    soft::CopyPlain(c, src.canvas, {0, 0, 4, 4}, 0, 0, paint);
    soft::CopyPlain(dst.canvas, c, {0, 0, 4, 4}, 0, 0, paint);
    soft::CopyTransformed(c, src.canvas, {0, 0, 4, 4}, 0, 0, 4, 4, 30, 2, 2, false, false, paint);
    soft::CopyTransformed(dst.canvas, c, {0, 0, 4, 4}, 0, 0, 4, 4, 30, 2, 2, false, false, paint);
    soft::FillRect(c, {0, 0, 4, 4}, paint);
  }
  // Every call used a broken canvas as target or source, so valid dst must keep its guard value
  // everywhere.
  for (uint32_t p : dst.pixels) EXPECT_EQ(p, kGuard);
}

// ---------------------------------------------------------------------------------------
// Turned, mirrored and scaled copies.

// Reads a window of the target as text: '.' where nothing was drawn, else the source
// pixel's index in a source of up to 36 pixels ('0'-'9', then 'a'-'z').
std::string Window(Buffer& dst, int x0, int y0, int w, int h, int srcWidth) {
  std::string out;
  for (int y = y0; y < y0 + h; ++y) {
    if (y > y0) out += '|';
    for (int x = x0; x < x0 + w; ++x) {
      const uint32_t p = dst.at(x, y);
      if (p == kGuard) {
        out += '.';
        continue;
      }
      // Turns the packed label back into y*srcWidth+x; past 9 the labels use letters, so a source
      // of up to 36 pixels needs one character each.
      const int index = int((p >> 8) & 0xFF) * srcWidth + int(p & 0xFF);
      out += index < 10 ? char('0' + index) : char('a' + index - 10);
    }
  }
  return out;
}

TEST(SoftBlit, TurnedAndMirroredCopiesLandWhereExpected) {
  // The source, 4x2:  0 1 2 3
  //                   4 5 6 7
  struct Case {
    const char* name;
    double dx, dy, dw, dh, degrees, cx, cy;
    bool flipX, flipY;
    const char* want;  // the window (216, 96) .. (223, 103)
  };
  // In the quarter turn the 4x2 picture, with its centre (2,1) placed at (220,100), turns into 2
  // wide and 4 tall, filling columns 219-220 and rows 98-101; source pixel 4 (bottom-left) ends up
  // top-left. At half size, target centres 218.5 and 219.5 map to source points (1,1) and (3,1),
  // which gives 5 and 7.
  const Case cases[] = {
      {"unturned", 218, 99, 4, 2, 0, 2, 1, false, false,
       "........|........|........|..0123..|..4567..|........|........|........"},
      {"quarter turn clockwise", 218, 99, 4, 2, 90, 2, 1, false, false,
       "........|........|...40...|...51...|...62...|...73...|........|........"},
      {"half turn", 218, 99, 4, 2, 180, 2, 1, false, false,
       "........|........|........|..7654..|..3210..|........|........|........"},
      {"three quarters", 218, 99, 4, 2, 270, 2, 1, false, false,
       "........|........|...37...|...26...|...15...|...04...|........|........"},
      {"a quarter back", 218, 99, 4, 2, -90, 2, 1, false, false,
       "........|........|...37...|...26...|...15...|...04...|........|........"},
      {"a turn and a quarter", 218, 99, 4, 2, 450, 2, 1, false, false,
       "........|........|...40...|...51...|...62...|...73...|........|........"},
      {"mirrored", 218, 99, 4, 2, 0, 2, 1, true, false,
       "........|........|........|..3210..|..7654..|........|........|........"},
      {"flipped", 218, 99, 4, 2, 0, 2, 1, false, true,
       "........|........|........|..4567..|..0123..|........|........|........"},
      {"mirrored then turned", 218, 99, 4, 2, 90, 2, 1, true, false,
       "........|........|...73...|...62...|...51...|...40...|........|........"},
      {"about the corner", 218, 99, 4, 2, 90, 0, 0, false, false,
       "........|........|........|40......|51......|62......|73......|........"},
      {"twice the size", 216, 98, 8, 4, 0, 4, 2, false, false,
       "........|........|00112233|00112233|44556677|44556677|........|........"},
      {"twice the size mirrored", 216, 98, 8, 4, 0, 4, 2, true, false,
       "........|........|33221100|33221100|77665544|77665544|........|........"},
      {"half the size", 218, 99, 2, 1, 0, 1, 0.5, false, false,
       "........|........|........|..57....|........|........|........|........"},
      {"between pixels", 218.6, 99, 4, 2, 0, 2, 1, false, false,
       "........|........|........|...0123.|...4567.|........|........|........"},
      {"centres on the edges", 218.5, 99, 4, 2, 0, 2, 1, false, false,
       "........|........|........|..0123..|..4567..|........|........|........"},
      {"a quarter turn, centres on the edges", 218.5, 99, 4, 2, 90, 2, 1, false, false,
       "........|........|....40..|....51..|....62..|....73..|........|........"},
  };
  const Buffer src = NumberedSource(4, 2);
  for (const Case& c : cases) {
    Buffer dst(240, 120, 240);
    // A target pixel is drawn when its centre lies in the half-open picture. At x 218.6 the centre
    // 218.5 misses and drawing starts at 219. At 218.5 that centre sits on the left edge and
    // counts, while 222.5 on the right edge does not.
    soft::CopyTransformed(dst.canvas, src.canvas, {0, 0, 4, 2}, c.dx, c.dy, c.dw, c.dh, c.degrees,
                          c.cx, c.cy, c.flipX, c.flipY, MakePaint(Blend::Copy));
    EXPECT_EQ(Window(dst, 216, 96, 8, 8, 4), c.want) << c.name;
    // Counting drawn pixels over the whole target and comparing with the digits in want catches
    // stray pixels outside the 8x8 window.
    int drawn = 0;
    for (uint32_t p : dst.pixels) drawn += p != kGuard;
    const std::string want = c.want;
    const auto marks =
        std::count(want.begin(), want.end(), '.') + std::count(want.begin(), want.end(), '|');
    EXPECT_EQ(drawn, int(want.size() - size_t(marks)))
        << c.name << ": pixels drawn outside the window";
  }
}

// With no turn, no mirror, the part's own size and a whole-pixel position, the transformed
// copy is the plain copy, clipping and every blend included.
TEST(SoftBlit, AnUnturnedTransformedCopyIsThePlainCopy) {
  std::mt19937 rng(7);
  Buffer src(23, 17, 29);
  // A third of the source pixels are fully clear and the rest random, so alpha and add meet clear
  // pixels.
  for (uint32_t& p : src.pixels) p = (rng() % 3 == 0) ? (rng() & 0xFFFFFF) : rng();
  struct Case {
    Rect part;
    int dx, dy;
    double degrees, cx, cy;
  };
  // Turns of 360, -720 and 3600 degrees, with centres anywhere (even outside the part), must act
  // as no turn; the part {-2,-2,30,30} overhangs the source on every side.
  const Case cases[] = {
      {{0, 0, 23, 17}, 5, 6, 0, 11.5, 8.5},       {{3, 2, 9, 7}, -4, 10, 360, 0.3, 7.9},
      {{-2, -2, 30, 30}, 30, -3, -720, 100, -50}, {{5, 5, 16, 16}, 50, 40, 3600, 8, 8},
      {{1, 0, 1, 1}, 0, 0, 0, 0.5, 0.5},
  };
  for (const Case& c : cases) {
    for (Blend blend : {Blend::Copy, Blend::Alpha, Blend::Add}) {
      const Paint paint = MakePaint(blend, 200, 250, 128, 9);
      Buffer plain(61, 47, 64);
      for (uint32_t& p : plain.pixels) p = rng();
      // Both targets start from the same random bytes, so the comparison covers every pixel,
      // padding included.
      Buffer turned = plain;
      soft::CopyPlain(plain.canvas, src.canvas, c.part, c.dx, c.dy, paint);
      soft::CopyTransformed(turned.canvas, src.canvas, c.part, c.dx, c.dy, c.part.w, c.part.h,
                            c.degrees, c.cx, c.cy, false, false, paint);
      EXPECT_EQ(turned.pixels, plain.pixels) << "part " << c.part.x << "," << c.part.y << " at "
                                             << c.dx << "," << c.dy << " blend " << int(blend);
    }
  }
}

// Any turn, scale and mirror against the geometry worked out directly for every target
// pixel in doubles; only pixel centres within a hair of a source pixel's edge may differ.
TEST(SoftBlit, TransformedCopiesSampleThePixelUnderEachCentre) {
  std::mt19937 rng(99);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const Buffer src = NumberedSource(13, 9);
  const Rect parts[] = {{0, 0, 13, 9}, {2, 1, 7, 5}, {-3, -2, 10, 8}, {10, 6, 6, 6}};
  for (int round = 0; round < 300; ++round) {
    const Rect part = parts[round % 4];
    const double dw = 0.5 + unit(rng) * 40;
    const double dh = 0.5 + unit(rng) * 40;
    const double dx = -20 + unit(rng) * 80;
    const double dy = -20 + unit(rng) * 80;
    const double cx = unit(rng) * dw;
    const double cy = unit(rng) * dh;
    // Every tenth round takes 0, 90, 180 or 270 in turn, where centres often land on source edges;
    // the other rounds pick a random angle from -360 to 360.
    const double degrees = round % 10 == 0 ? 90.0 * (round / 10 % 4) : unit(rng) * 720 - 360;
    const bool flipX = rng() % 2 != 0;
    const bool flipY = rng() % 2 != 0;
    Buffer dst(64, 48, 70);
    soft::CopyTransformed(dst.canvas, src.canvas, part, dx, dy, dw, dh, degrees, cx, cy, flipX,
                          flipY, MakePaint(Blend::Copy));
    const double rad = degrees * M_PI / 180;
    const double c = std::cos(rad);
    const double s = std::sin(rad);
    int near = 0;
    for (int y = 0; y < 48; ++y) {
      for (int x = 0; x < 70; ++x) {
        // The target pixel's centre relative to the turning point dx+cx, dy+cy.
        const double px = x + 0.5 - (dx + cx);
        const double py = y + 0.5 - (dy + cy);
        // Turns back by the angle into the unturned picture's frame: at 90 degrees c is 0 and s is
        // 1, so lx = cx + py and ly = cy - px.
        double lx = cx + c * px + s * py;
        double ly = cy - s * px + c * py;
        // Mirroring is undone after the turn, in picture space, which matches the "mirrored then
        // turned" case.
        if (flipX) lx = dw - lx;
        if (flipY) ly = dh - ly;
        // Maps local coordinates to part pixels: lx 0 gives part.x and lx dw gives part.x +
        // part.w.
        const double u = part.x + lx * part.w / dw;
        const double v = part.y + ly * part.h / dh;
        // Within 1e-6 of a whole number the draw's rounding may pick either neighbour, so such
        // pixels are only counted and skipped.
        const auto onEdge = [](double t) { return std::fabs(t - std::round(t)) < 1e-6; };
        if (onEdge(u) || onEdge(v)) {
          ++near;
          continue;
        }
        // The part is cut to the 13x9 source, so parts starting at -3 or running past the edge
        // draw only their overlap.
        const bool inPart = u >= std::max(part.x, 0) && v >= std::max(part.y, 0) &&
                            u < std::min(part.x + part.w, 13) && v < std::min(part.y + part.h, 9);
        const uint32_t want =
            x < 64 && inPart ? 0xFF000000u | uint32_t(int(v) << 8 | int(u)) : kGuard;
        ASSERT_EQ(dst.at(x, y), want) << "round " << round << " at " << x << "," << y;
      }
    }
    // The limit stops a round from passing by skipping most of its pixels.
    EXPECT_LT(near, 200) << "round " << round;
  }
}

// A turned draw in each blend gives what the plain loop gives for the source pixel a copy
// of the same draw puts there.
TEST(SoftBlit, TransformedCopiesBlendLikeThePlainLoop) {
  std::mt19937 rng(4242);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  Buffer picture(12, 10, 12);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 12; ++x) {
      // Round and soft-edged, like a bullet, with some colour noise.
      const double d = std::hypot(x - 5.5, y - 4.5);
      // Alpha is 255 within radius 3.5, 0 beyond 5.5, and falls as (5.5 - d) * 127 in between; at
      // d 4.5 that is 127.
      const uint32_t a = d > 5.5 ? 0 : d < 3.5 ? 255 : uint32_t((5.5 - d) * 127);
      picture.at(x, y) = a << 24 | (rng() & 0xFFFFFF);
    }
  }
  const Buffer numbers = NumberedSource(12, 10);
  for (int round = 0; round < 300; ++round) {
    const Paint paint =
        MakePaint(Blend(round % 3), round % 4 == 0 ? 255 : int(rng() & 255),
                  round % 2 == 0 ? 255 : int(rng() & 255), int(rng() & 255), int(rng() & 255));
    const double size = 3 + unit(rng) * 30;
    const double dx = -8 + unit(rng) * 44;
    const double dy = -8 + unit(rng) * 30;
    const double degrees = unit(rng) * 360;
    const bool flip = rng() % 2 != 0;
    Buffer dst(37, 23, 37);
    for (uint32_t& p : dst.pixels) p = rng();
    const Buffer before = dst;
    Buffer where(37, 23, 37);
    // The same geometry drawn twice: the real blended picture, and a numbered copy into a
    // guard-filled buffer that records which source pixel the draw chose for each target pixel.
    soft::CopyTransformed(dst.canvas, picture.canvas, {0, 0, 12, 10}, dx, dy, size, size * 0.8,
                          degrees, size / 2, size * 0.4, flip, false, paint);
    soft::CopyTransformed(where.canvas, numbers.canvas, {0, 0, 12, 10}, dx, dy, size, size * 0.8,
                          degrees, size / 2, size * 0.4, flip, false, MakePaint(Blend::Copy));
    for (int y = 0; y < 23; ++y) {
      for (int x = 0; x < 37; ++x) {
        uint32_t want = before.at(x, y);
        const uint32_t from = where.at(x, y);
        if (from != kGuard) {
          // Reads x from the low byte and y from the next, then blends that picture pixel over the
          // old target with the plain loop.
          soft::detail::BlendRowScalar(&want, &picture.at(int(from & 0xFF), int(from >> 8 & 0xFF)),
                                       1, paint);
        }
        ASSERT_EQ(dst.at(x, y), want) << "round " << round << " at " << x << "," << y;
      }
    }
  }
}

// Sources too wide for the short-coordinate path take the long one: a part far along a
// wide source draws just as the same pixels on their own do.
TEST(SoftBlit, APartOfAWideSourceDrawsLikeThePartAlone) {
  std::mt19937 rng(5);
  // The 8x3 picture sits in columns 39991 to 39998, near the end of each row, so every source
  // coordinate is large.
  const int kWide = 40000;
  Buffer wide(kWide, 3, kWide);
  Buffer alone(8, 3, 8);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 8; ++x) {
      const uint32_t p = rng();
      alone.at(x, y) = p;
      wide.at(kWide - 9 + x, y) = p;
    }
  }
  struct Case {
    double degrees, w, h;
    bool flipX;
  };
  const Case cases[] = {{0, 8, 3, false},    {37, 8, 3, false}, {90, 8, 3, false},
                        {200, 20, 9, false}, {311, 5, 2, true}, {15, 30, 30, true}};
  for (const Case& c : cases) {
    for (Blend blend : {Blend::Copy, Blend::Alpha, Blend::Add}) {
      Buffer a(40, 40, 40);
      Buffer b(40, 40, 40);
      // Same position, size and turn with part offsets 39991 apart; any error from the large
      // coordinates shows as a pixel mismatch.
      soft::CopyTransformed(a.canvas, wide.canvas, {kWide - 9, 0, 8, 3}, 10.3, 12.6, c.w, c.h,
                            c.degrees, c.w / 2, c.h / 2, c.flipX, false, MakePaint(blend));
      soft::CopyTransformed(b.canvas, alone.canvas, {0, 0, 8, 3}, 10.3, 12.6, c.w, c.h, c.degrees,
                            c.w / 2, c.h / 2, c.flipX, false, MakePaint(blend));
      EXPECT_EQ(a.pixels, b.pixels) << c.degrees << " blend " << int(blend);
      // 1600 is every pixel of the 40x40 target, so something must have been drawn.
      EXPECT_NE(std::count(a.pixels.begin(), a.pixels.end(), kGuard), 1600) << c.degrees;
    }
  }
}

// Sheets hold many pictures side by side: a draw of one part never shows a pixel of its
// neighbours, even where pixel centres fall exactly on the part's edges.
TEST(SoftBlit, TransformedCopiesNeverSampleOutsideThePart) {
  constexpr uint32_t kNeighbour = 0xFFABCDEFu;
  // The whole sheet holds the neighbour colour and only the part is overwritten, so that colour in
  // a target means a sample from outside the part.
  Buffer sheet(30, 30, 30, kNeighbour);
  const Rect part{6, 5, 12, 9};
  for (int y = 0; y < part.h; ++y) {
    for (int x = 0; x < part.w; ++x)
      sheet.at(part.x + x, part.y + y) = 0xFF000000u | uint32_t(y << 8 | x);
  }
  std::mt19937 rng(77);
  // Scales such as 0.5, 2 and 7/3, with positions and centres in half-pixel steps, put many target
  // centres exactly on the part's edges.
  const double scales[] = {0.5, 1, 1.5, 2, 3, 7.0 / 3, 0.3, 1.1};
  const double turns[] = {0, 90, 180, 270, -90, 45, 30, 135};
  for (int round = 0; round < 2000; ++round) {
    const double kx = scales[rng() % 8];
    const double ky = scales[rng() % 8];
    const double dw = part.w * kx;
    const double dh = part.h * ky;
    // dx and dy run from -5 to 24.5 in half steps; cx and cy run from -5 to 14.5.
    const double dx = int(rng() % 60) * 0.5 - 5;
    const double dy = int(rng() % 60) * 0.5 - 5;
    const double cx = int(rng() % 40) * 0.5 - 5;
    const double cy = int(rng() % 40) * 0.5 - 5;
    const double degrees = turns[rng() % 8];
    const bool flipX = rng() % 2 != 0;
    const bool flipY = rng() % 2 != 0;
    Buffer dst(32, 32, 32);
    soft::CopyTransformed(dst.canvas, sheet.canvas, part, dx, dy, dw, dh, degrees, cx, cy, flipX,
                          flipY, MakePaint(Blend::Copy));
    for (uint32_t p : dst.pixels) {
      ASSERT_NE(p, kNeighbour) << "round " << round << ": " << dx << "," << dy << " " << dw << "x"
                               << dh << " turned " << degrees;
    }
  }
}

// Rows longer than the kernels' row buffer are done in pieces.
TEST(SoftBlit, LongTransformedRowsAreCompleteAndInOrder) {
  const Buffer src = NumberedSource(3, 1);
  Buffer dst(9000, 2, 9000);
  // Three source pixels stretched to 9000 and mirrored: each covers 3000 target pixels, so x /
  // 3000 gives the third and the mirror reverses it to 2, 1, 0.
  soft::CopyTransformed(dst.canvas, src.canvas, {0, 0, 3, 1}, 0, 0, 9000, 1, 0, 4500, 0.5, true,
                        false, MakePaint(Blend::Copy));
  // Checking all 9000 in order catches a piece that was skipped or written in the wrong place.
  for (int x = 0; x < 9000; ++x) {
    ASSERT_EQ(dst.at(x, 0), 0xFF000000u | uint32_t(2 - x / 3000)) << x;
    ASSERT_EQ(dst.at(x, 1), kGuard) << x;
  }
}

TEST(SoftBlit, BrokenOrExtremeTransformsStayBounded) {
  const double kNan = std::numeric_limits<double>::quiet_NaN();
  const double kInf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    Rect part;
    double dx, dy, dw, dh, degrees, cx, cy;
    bool drawsNothing;
  };
  // Non-finite inputs, zero or negative sizes, empty or off-source parts and far or vast
  // placements must draw nothing. The last four must draw: a sliver 1e-3 wide from 10.4999 still
  // holds the centre 10.5 of column 10.
  const Case cases[] = {
      {"nan position", {0, 0, 4, 4}, kNan, 0, 4, 4, 0, 2, 2, true},
      {"infinite position", {0, 0, 4, 4}, 0, -kInf, 4, 4, 0, 2, 2, true},
      {"nan size", {0, 0, 4, 4}, 0, 0, kNan, 4, 0, 2, 2, true},
      {"infinite size", {0, 0, 4, 4}, 0, 0, 4, kInf, 0, 2, 2, true},
      {"nan turn", {0, 0, 4, 4}, 0, 0, 4, 4, kNan, 2, 2, true},
      {"infinite turn", {0, 0, 4, 4}, 0, 0, 4, 4, kInf, 2, 2, true},
      {"nan centre", {0, 0, 4, 4}, 0, 0, 4, 4, 30, kNan, 2, true},
      {"zero width", {0, 0, 4, 4}, 0, 0, 0, 4, 30, 2, 2, true},
      {"negative height", {0, 0, 4, 4}, 0, 0, 4, -4, 30, 2, 2, true},
      {"empty part", {0, 0, 0, 4}, 0, 0, 4, 4, 30, 2, 2, true},
      {"part outside the source", {4, 0, 4, 4}, 0, 0, 4, 4, 30, 2, 2, true},
      {"far away", {0, 0, 4, 4}, 1e300, -1e300, 4, 4, 30, 2, 2, true},
      {"vast", {0, 0, 4, 4}, -1e300, -1e300, 1e300, 1e300, 30, 5e299, 5e299, true},
      {"centre far off", {0, 0, 4, 4}, 0, 0, 4, 4, 30, 1e200, 0, true},
      {"far too small", {0, 0, 4, 4}, 5, 5, 1e-300, 1e-300, 30, 0, 0, true},
      {"int-limit part",
       {-2147483647 - 1, -2147483647 - 1, 2147483647, 2147483647},
       0,
       0,
       4,
       4,
       30,
       2,
       2,
       true},
      {"large but allowed", {0, 0, 4, 4}, -1e6, -1e6, 2e6, 2e6, 33, 1e6, 1e6, false},
      {"turned a great many times", {0, 0, 4, 4}, 10, 10, 8, 8, 1e300, 4, 4, false},
      {"a sliver", {0, 0, 4, 4}, 10.4999, 10, 1e-3, 30, 0, 0, 0, false},
      {"nearly a quarter turn", {0, 0, 4, 4}, 10, 10, 16, 16, 90 + 1e-12, 8, 8, false},
  };
  Buffer src = NumberedSource(4, 4);
  src.at(0, 0) = 0x00000000;  // clear: Alpha and Add skip it
  for (const Case& c : cases) {
    for (Blend blend : {Blend::Copy, Blend::Alpha, Blend::Add}) {
      Buffer dst(40, 30, 45);
      // flipY is set for every case, so the flipped path meets the same extremes.
      soft::CopyTransformed(dst.canvas, src.canvas, c.part, c.dx, c.dy, c.dw, c.dh, c.degrees, c.cx,
                            c.cy, false, true, MakePaint(blend));
      int drawn = 0;
      for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 45; ++x) {
          if (dst.at(x, y) == kGuard) continue;
          ++drawn;
          // Columns 40-44 are row padding.
          ASSERT_LT(x, 40) << c.name << ": drew into the row padding";
        }
      }
      // Each case must draw exactly when its flag says so, in every blend.
      EXPECT_EQ(drawn == 0, c.drawsNothing) << c.name << ", blend " << int(blend);
    }
  }
}

}  // namespace

namespace {

// Every target pixel inside the scaled picture is the source pixel above it; every other
// one, rows' padding included, is untouched. Odd widths reach the vector loop's tail.
TEST(SoftBlit, WholeUpscaleMakesBlocksInPlaceAndNothingElse) {
  struct Case {
    int w, h, scale, dx, dy, targetW, targetH;
    bool drawn;
    int pad = 3;  // pixels past each target row; 4 with dx 0 puts rows on 16-byte lines
  };
  // A picture that does not fit draws nothing at all rather than a clipped part: 9 wide at scale 2
  // from dx 1 needs 19 columns of an 18-wide target. Scale 0 also draws nothing.
  const Case cases[] = {
      {9, 5, 2, 0, 0, 18, 10, true},  {9, 5, 2, 3, 1, 24, 13, true},
      // Rows on 16-byte lines take the stores that pass the cache.
      {10, 5, 2, 0, 1, 20, 11, true, 4}, {9, 5, 1, 0, 0, 12, 5, true, 4},
      {7, 4, 3, 2, 5, 25, 18, true},  {8, 3, 1, 1, 1, 10, 5, true},
      {9, 5, 2, 1, 0, 18, 10, false},  // one column too wide
      {9, 5, 2, 0, 1, 18, 10, false},  // one row too tall
      {9, 5, 0, 0, 0, 18, 10, false},
  };
  for (const Case& c : cases) {
    const Buffer src = NumberedSource(c.w, c.h);
    // Pitch is the target width plus pad, so padding lies right of every row.
    Buffer target(c.targetW, c.targetH, c.targetW + c.pad);
    soft::UpscaleWhole(target.canvas, src.canvas, c.scale, c.dx, c.dy);
    for (int y = 0; y < c.targetH; ++y) {
      for (int x = 0; x < c.targetW + c.pad; ++x) {
        // Integer division maps a target pixel to its source pixel: at scale 3 with dx 2, columns
        // 2-4 read source column 0.
        const int sx = c.scale > 0 ? (x - c.dx) / c.scale : -1;
        const int sy = c.scale > 0 ? (y - c.dy) / c.scale : -1;
        // x >= dx is checked on its own because (x - dx) / scale truncates toward zero, so dx - 1
        // would map to column 0; sx < w leaves columns past the scaled picture untouched, such as
        // 21-23 in the 24-wide case.
        const bool inside = c.drawn && x >= c.dx && y >= c.dy && sx < c.w && sy < c.h;
        const uint32_t want = inside ? src.at(sx, sy) : kGuard;
        ASSERT_EQ(target.at(x, y), want) << c.w << "x" << c.h << " x" << c.scale << " at " << x
                                         << "," << y;
      }
    }
  }
}

}  // namespace
