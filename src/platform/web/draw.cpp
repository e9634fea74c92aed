// Images and drawing in the browser: every picture is 0xAARRGGBB pixels drawn by soft_blit
// into the back buffer, as the desktop draws without a graphics card. Pictures are decoded
// with stb_image when they load (photographs corrected to the desktop's decode).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/draw_front.h"
#include "platform/platform.h"
#include "platform/soft_blit.h"
#include "platform/web/stb.h"
#include "platform/web/web.h"

namespace {

// One decoded picture. Grid cells share one sheet; the pixels go with the last cell.
struct Sheet {
  std::vector<uint32_t> pixels;
  int width = 0;
  int height = 0;
  int refs = 0;         // 0: free slot
  bool target = false;  // holds screen copies
};

struct Image {
  int sheet = -1;  // -1: free slot
  soft::Rect rect;
};

std::vector<Sheet> sheets;
std::vector<Image> images;  // handle = index + 1, so a zeroed handle is never valid

struct DrawState {
  int blendMode = kBlendNone;
  int blendParam = 255;
  uint8_t bright[3] = {255, 255, 255};
};
DrawState draw;

int AddSheet(int w, int h, bool target) {
  size_t i = 0;
  while (i < sheets.size() && sheets[i].refs > 0) ++i;
  if (i == sheets.size()) sheets.emplace_back();
  Sheet& sheet = sheets[i];
  sheet.pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  sheet.width = w;
  sheet.height = h;
  sheet.refs = 0;
  sheet.target = target;
  return static_cast<int>(i);
}

int AddImage(int sheet, soft::Rect rect) {
  size_t i = 0;
  while (i < images.size() && images[i].sheet >= 0) ++i;
  if (i == images.size()) images.emplace_back();
  images[i].sheet = sheet;
  images[i].rect = rect;
  sheets[static_cast<size_t>(sheet)].refs++;
  return static_cast<int>(i) + 1;
}

Image* Find(int handle) {
  if (handle < 1 || static_cast<size_t>(handle) > images.size()) return nullptr;
  Image& image = images[static_cast<size_t>(handle) - 1];
  return image.sheet >= 0 ? &image : nullptr;
}

soft::Canvas CanvasOf(Sheet& sheet) {
  return soft::Canvas{sheet.pixels.data(), sheet.width, sheet.height, sheet.width};
}

// A photograph (JPEG) comes with what turns stb_image's decode of it into the desktop's
// libjpeg decode, byte by byte modulo 256: "<file>.fix", a PNG made when the page is built
// (web/jpeg_fix.cpp). The decoders round some pixels' colours a few levels apart.
void AddJpegFix(const std::string& path, unsigned char* rgba, int w, int h) {
  if (path.size() < 4 || path.compare(path.size() - 4, 4, ".jpg") != 0) return;
  int fw = 0;
  int fh = 0;
  int channels = 0;
  unsigned char* fix = stbi_load((path + ".fix").c_str(), &fw, &fh, &channels, 3);
  if (fix == nullptr) return;  // none: both decode it alike
  if (fw == w && fh == h) {
    const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
    for (size_t i = 0; i < count; ++i) {
      for (size_t c = 0; c < 3; ++c) {
        rgba[4 * i + c] = static_cast<unsigned char>(rgba[4 * i + c] + fix[3 * i + c]);
      }
    }
  }
  stbi_image_free(fix);
}

// Reads and decodes a picture into a new sheet; -1 when it cannot be.
int LoadSheet(const char* path) {
  if (path == nullptr) return -1;
  const std::string p = DataPath(path);
  int w = 0;
  int h = 0;
  int channels = 0;
  unsigned char* rgba = stbi_load(p.c_str(), &w, &h, &channels, 4);
  if (rgba == nullptr) return -1;
  AddJpegFix(p, rgba, w, h);
  const int sheet = AddSheet(w, h, false);
  uint32_t* out = sheets[static_cast<size_t>(sheet)].pixels.data();
  const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
  for (size_t i = 0; i < count; ++i) {
    const unsigned char* px = rgba + 4 * i;
    out[i] = (uint32_t{px[3]} << 24) | (uint32_t{px[0]} << 16) | (uint32_t{px[1]} << 8) | px[2];
  }
  stbi_image_free(rgba);
  return sheet;
}

uint8_t Scale255(int value, int factor) { return static_cast<uint8_t>(value * factor / 255); }

// What the current blend mode makes of a draw in colour (r, g, b). Mode 10 draws the frozen
// frame opaque at param/255 of its brightness. `plain` is the blend when no mode is set.
soft::Paint CurrentPaint(uint8_t r, uint8_t g, uint8_t b, soft::Blend plain) {
  soft::Paint paint{plain, 255, r, g, b};
  const uint8_t param = static_cast<uint8_t>(draw.blendParam);
  switch (draw.blendMode) {
    case kBlendAlpha:
      paint.blend = soft::Blend::Alpha;
      paint.alpha = param;
      break;
    case kBlendAdd:
      paint.blend = soft::Blend::Add;
      paint.alpha = param;
      break;
    case kBlendFrozen:
      paint.blend = soft::Blend::Copy;
      paint.r = Scale255(r, param);
      paint.g = Scale255(g, param);
      paint.b = Scale255(b, param);
      break;
    default:
      break;
  }
  return paint;
}

// A screen copy is a whole opaque picture; its alpha channel means nothing.
soft::Paint PicturePaint(bool trans, bool screenCopy) {
  const soft::Blend plain = trans && !screenCopy ? soft::Blend::Alpha : soft::Blend::Copy;
  return CurrentPaint(draw.bright[0], draw.bright[1], draw.bright[2], plain);
}

// Draws `part` of a picture into (dx, dy, dw, dh), mirrored as asked, then turned by
// `degrees` about (cx, cy) of that rectangle (its centre when `centred`).
void CopyPicture(const soft::Canvas& from, const soft::Paint& paint, soft::Rect part, double dx,
                 double dy, double dw, double dh, double degrees, double cx, double cy,
                 bool flipX, bool flipY) {
  const soft::Canvas& target = web::DrawTarget();
  const bool plain = std::fmod(degrees, 360.0) == 0 && !flipX && !flipY;
  // The same float rounding of the place as the desktop's renderer path.
  const float fx = static_cast<float>(dx);
  const float fy = static_cast<float>(dy);
  constexpr float kFar = 1e9f;
  const bool whole = plain && std::fabs(fx) < kFar && std::fabs(fy) < kFar &&
                     std::floor(fx) == fx && std::floor(fy) == fy &&
                     static_cast<float>(part.w) == static_cast<float>(dw) &&
                     static_cast<float>(part.h) == static_cast<float>(dh);
  if (whole) {
    soft::CopyPlain(target, from, part, static_cast<int>(fx), static_cast<int>(fy), paint);
    return;
  }
  soft::CopyTransformed(target, from, part, fx, fy, static_cast<float>(dw),
                        static_cast<float>(dh), degrees, static_cast<float>(cx),
                        static_cast<float>(cy), flipX, flipY, paint);
}

int Copy(const Image& image, bool trans, const soft::Rect* part, double dx, double dy, double dw,
         double dh, double degrees, const double* centre, bool flipX, bool flipY) {
  Sheet& sheet = sheets[static_cast<size_t>(image.sheet)];
  soft::Rect source = image.rect;
  if (part != nullptr) {
    source.x += part->x;
    source.y += part->y;
    source.w = part->w;
    source.h = part->h;
  }
  const double cx = centre != nullptr ? centre[0] : dw / 2.0;
  const double cy = centre != nullptr ? centre[1] : dh / 2.0;
  CopyPicture(CanvasOf(sheet), PicturePaint(trans, sheet.target), source, dx, dy, dw, dh, degrees,
              cx, cy, flipX, flipY);
  return 0;
}

}  // namespace

namespace web {

void DrawPixels(const soft::Canvas& pixels, int x, int y) {
  CopyPicture(pixels, PicturePaint(true, false), soft::Rect{0, 0, pixels.width, pixels.height},
              x, y, pixels.width, pixels.height, 0, 0, 0, false, false);
}

}  // namespace web

namespace plat {

bool FindCell(int image, Cell* cell) {
  const Image* found = Find(image);
  if (found == nullptr) return false;
  *cell = Cell{found->rect.x, found->rect.y, found->rect.w, found->rect.h};
  return true;
}

int CopyCell(int image, bool trans, const Cell* part, double dx, double dy, double dw, double dh,
             double degrees, const double* centre, bool flipX, bool flipY) {
  const Image* found = Find(image);
  if (found == nullptr) return -1;
  const soft::Rect cut = part != nullptr ? soft::Rect{part->x, part->y, part->w, part->h}
                                         : soft::Rect{};
  return Copy(*found, trans, part != nullptr ? &cut : nullptr, dx, dy, dw, dh, degrees, centre,
              flipX, flipY);
}

}  // namespace plat

bool DrawingEnabled() { return true; }

void SetDrawTarget(int target) {
  if (target == kBackBuffer) {
    web::DrawTarget() = web::BackBuffer();
    return;
  }
  const Image* image = Find(target);
  if (image == nullptr || !sheets[static_cast<size_t>(image->sheet)].target) return;
  web::DrawTarget() = CanvasOf(sheets[static_cast<size_t>(image->sheet)]);
}

void ClearScreen() {
  const soft::Canvas& target = web::DrawTarget();
  soft::FillRect(target, soft::Rect{0, 0, target.width, target.height},
                 soft::Paint{soft::Blend::Copy, 255, 0, 0, 0});
}

int LoadImage(const char* path) {
  const int sheet = LoadSheet(path);
  if (sheet < 0) return -1;
  const Sheet& s = sheets[static_cast<size_t>(sheet)];
  return AddImage(sheet, soft::Rect{0, 0, s.width, s.height});
}

// The page decodes every picture as it loads: the ending's pages are a small share of its
// memory, and a decode mid-scene would cost a frame on the browser's one thread.
int LoadImageOnDemand(const char* path) { return LoadImage(path); }
void PrepareImages(const int*, int) {}
void ReleaseImagePixels(const int*, int) {}

int LoadImageGrid(const char* path, int count, int perRow, int rows, int cellW, int cellH,
                  int* handles) {
  if (handles == nullptr || count <= 0) return -1;
  std::fill(handles, handles + count, -1);
  if (perRow <= 0 || rows <= 0 || cellW <= 0 || cellH <= 0 || count > perRow * rows) return -1;
  const int sheet = LoadSheet(path);
  if (sheet < 0) return -1;
  for (int i = 0; i < count; ++i) {
    handles[i] = AddImage(sheet, soft::Rect{(i % perRow) * cellW, (i / perRow) * cellH, cellW, cellH});
  }
  return 0;
}

void DeleteImage(int image) {
  Image* found = Find(image);
  if (found == nullptr) return;
  Sheet& sheet = sheets[static_cast<size_t>(found->sheet)];
  if (web::DrawTarget().pixels == sheet.pixels.data()) SetDrawTarget(kBackBuffer);
  if (--sheet.refs == 0) sheet = Sheet{};
  found->sheet = -1;
}

int CreateRenderTarget(int width, int height) {
  if (width <= 0 || height <= 0) return -1;
  return AddImage(AddSheet(width, height, true), soft::Rect{0, 0, width, height});
}

int GetDrawScreenGraph(int x1, int y1, int x2, int y2, int image) {
  const Image* found = Find(image);
  if (found == nullptr) return -1;
  Sheet& sheet = sheets[static_cast<size_t>(found->sheet)];
  if (!sheet.target || x2 <= x1 || y2 <= y1) return -1;
  soft::CopyPlain(CanvasOf(sheet), web::BackBuffer(), soft::Rect{x1, y1, x2 - x1, y2 - y1},
                  found->rect.x, found->rect.y, soft::Paint{});
  return 0;
}

int DrawRect(int x1, int y1, int x2, int y2, uint32_t color, bool filled) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  if (x2 == x1 || y2 == y1) return 0;
  const soft::Paint paint =
      CurrentPaint(Scale255(static_cast<int>((color >> 16) & 0xFF), draw.bright[0]),
                   Scale255(static_cast<int>((color >> 8) & 0xFF), draw.bright[1]),
                   Scale255(static_cast<int>(color & 0xFF), draw.bright[2]), soft::Blend::Copy);
  const soft::Canvas& target = web::DrawTarget();
  const soft::Rect rect{x1, y1, x2 - x1, y2 - y1};
  if (filled) {
    soft::FillRect(target, rect, paint);
  } else {
    soft::FillOutline(target, rect, paint);
  }
  return 0;
}

void SetBlendMode(int mode, int param) {
  draw.blendMode = mode;
  draw.blendParam = std::clamp(param, 0, 255);
}

void SetDrawBrightness(int r, int g, int b) {
  draw.bright[0] = static_cast<uint8_t>(std::clamp(r, 0, 255));
  draw.bright[1] = static_cast<uint8_t>(std::clamp(g, 0, 255));
  draw.bright[2] = static_cast<uint8_t>(std::clamp(b, 0, 255));
}

