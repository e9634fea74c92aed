// Images and drawing. Every draw lands in the 640 x 480 back buffer, which the present
// scales onto the window (or copies into the headless snapshot); a copy of the screen is
// then a plain picture copy. On a graphics card the pictures are textures of the renderer;
// otherwise (`soft`) they are pixels drawn by soft_blit, and the renderer only shows the
// finished frame.
#include <SDL.h>
#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cmath>
#include <string>
#include <vector>

#include "platform/draw_front.h"
#include "platform/platform_internal.h"
#include "platform/soft_blit.h"

using plat::S;
using plat::State;

namespace {

// One decoded picture. Grid cells share one sheet; the picture goes with the last cell.
struct Sheet {
  std::string path;
  plat::Picture pic;
  int width = 0;
  int height = 0;
  int refs = 0;         // 0: free slot
  bool target = false;   // holds screen copies
  bool broken = false;   // could not be decoded or made into a texture
  bool pending = false;  // being decoded on a worker thread
};

struct Image {
  int sheet = -1;  // -1: free slot
  SDL_Rect rect{};
};

// Never destroyed: at exit its pictures stay reachable (they are freed by PlatformEnd).
std::vector<Sheet>& sheets = *new std::vector<Sheet>();
std::vector<Image> images;  // handle = index + 1, so a zeroed handle is never valid

struct DrawState {
  int blendMode = kBlendNone;
  int blendParam = 255;
  Uint8 bright[3] = {255, 255, 255};
};
DrawState draw;

int AddSheet(const std::string& path, const plat::Picture& pic, int w, int h, bool target) {
  size_t i = 0;
  while (i < sheets.size() && sheets[i].refs > 0) ++i;
  if (i == sheets.size()) sheets.emplace_back();
  Sheet& sheet = sheets[i];
  sheet.path = path;
  sheet.pic = pic;
  sheet.width = w;
  sheet.height = h;
  sheet.refs = 0;
  sheet.target = target;
  sheet.broken = false;
  sheet.pending = false;
  return static_cast<int>(i);
}

int AddImage(int sheet, SDL_Rect rect) {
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

void ReleaseSheet(Sheet& sheet) {
  if (sheet.pending && !plat::ImageBatchOpen()) plat::StopPreparing();
  plat::FreePicture(sheet.pic);
  sheet = Sheet{};
}

soft::Canvas CanvasOf(SDL_Surface* surface) {
  return soft::Canvas{static_cast<uint32_t*>(surface->pixels), surface->w, surface->h,
                      surface->pitch / 4};
}

// The back buffer's clear is put off until something other than a plain copy draws on it or
// it is read. The copies that come first (a full-screen picture, the play field's
// background) cover their part of it, and the clear then fills only what they left: the same
// pixels, with a fifth less memory written in a play frame and none on the title.
struct DeferredClear {
  static constexpr int kMost = 32;
  bool pending = false;
  soft::Rect left[kMost];  // still to be cleared, not overlapping
  int count = 0;
};
DeferredClear deferred;

const soft::Paint kClearPaint{soft::Blend::Copy, 255, 0, 0, 0};

void ClearLater(const soft::Canvas& canvas) {
  deferred.pending = true;
  deferred.left[0] = soft::Rect{0, 0, canvas.width, canvas.height};
  deferred.count = 1;
}

// Fills what is left of a put-off clear; before anything but a plain copy draws or reads.
void SettleClear() {
  if (!deferred.pending) return;
  deferred.pending = false;
  const soft::Canvas canvas = CanvasOf(S().canvas);
  for (int i = 0; i < deferred.count; ++i) soft::FillRect(canvas, deferred.left[i], kClearPaint);
  deferred.count = 0;
}

// A plain copy has written every pixel of `done`: nothing there is left to clear.
void CoveredByCopy(const soft::Rect& done) {
  if (!deferred.pending || done.w <= 0 || done.h <= 0) return;
  soft::Rect pieces[DeferredClear::kMost * 4];
  int n = 0;
  const int dx1 = done.x + done.w, dy1 = done.y + done.h;
  for (int i = 0; i < deferred.count; ++i) {
    const soft::Rect& a = deferred.left[i];
    const int ax1 = a.x + a.w, ay1 = a.y + a.h;
    const int x0 = std::max(a.x, done.x), y0 = std::max(a.y, done.y);
    const int x1 = std::min(ax1, dx1), y1 = std::min(ay1, dy1);
    if (x1 <= x0 || y1 <= y0) {
      pieces[n++] = a;
      continue;
    }
    // What of `a` lies above, below, left and right of the copy.
    if (y0 > a.y) pieces[n++] = soft::Rect{a.x, a.y, a.w, y0 - a.y};
    if (ay1 > y1) pieces[n++] = soft::Rect{a.x, y1, a.w, ay1 - y1};
    if (x0 > a.x) pieces[n++] = soft::Rect{a.x, y0, x0 - a.x, y1 - y0};
    if (ax1 > x1) pieces[n++] = soft::Rect{x1, y0, ax1 - x1, y1 - y0};
  }
  if (n > DeferredClear::kMost) {
    // Too scattered to keep: clear the pieces now (none of them overlaps the copy).
    const soft::Canvas canvas = CanvasOf(S().canvas);
    for (int i = 0; i < n; ++i) soft::FillRect(canvas, pieces[i], kClearPaint);
    deferred.pending = false;
    deferred.count = 0;
    return;
  }
  std::copy(pieces, pieces + n, deferred.left);
  deferred.count = n;
  if (n == 0) deferred.pending = false;
}

// Fills what is left of a put-off clear within `area` only, before a draw there that is not a
// plain copy; the rest stays put off. In play the blended sky then leaves the side panels to
// the panel pictures that cover them later, instead of clearing them first.
void SettleClearIn(const soft::Rect& area) {
  if (!deferred.pending) return;
  const soft::Canvas canvas = CanvasOf(S().canvas);
  const int ax1 = area.x + area.w, ay1 = area.y + area.h;
  for (int i = 0; i < deferred.count; ++i) {
    const soft::Rect& a = deferred.left[i];
    const int x0 = std::max(a.x, area.x), y0 = std::max(a.y, area.y);
    const int x1 = std::min(a.x + a.w, ax1), y1 = std::min(a.y + a.h, ay1);
    if (x1 > x0 && y1 > y0) soft::FillRect(canvas, soft::Rect{x0, y0, x1 - x0, y1 - y0}, kClearPaint);
  }
  CoveredByCopy(area);
}

// Every pixel a turned or scaled copy of `dst` about `centre` can reach, with a margin.
soft::Rect TurnedBounds(const SDL_FRect& dst, double degrees, double cx, double cy) {
  const double r = degrees * (M_PI / 180.0);
  const double c = std::cos(r), sn = std::sin(r);
  double x0 = 1e18, y0 = 1e18, x1 = -1e18, y1 = -1e18;
  for (const double u : {-cx, dst.w - cx}) {
    for (const double v : {-cy, dst.h - cy}) {
      const double x = dst.x + cx + u * c - v * sn;
      const double y = dst.y + cy + u * sn + v * c;
      x0 = std::min(x0, x), x1 = std::max(x1, x);
      y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  }
  static constexpr double kFar = 1e8;  // beyond the canvas either way; ints hold it
  const auto clamp = [](double v) { return static_cast<int>(std::min(std::max(v, -kFar), kFar)); };
  const int left = clamp(std::floor(x0)) - 2, top = clamp(std::floor(y0)) - 2;
  return soft::Rect{left, top, clamp(std::ceil(x1)) + 2 - left, clamp(std::ceil(y1)) + 2 - top};
}

SDL_Surface* NewPixels(int w, int h) {
  return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
}

// A blank picture to draw into: a target texture, or zeroed pixels when soft.
plat::Picture MakeTarget(int w, int h) {
  plat::Picture pic;
  if (S().soft) {
    pic.pixels = NewPixels(w, h);
  } else {
    pic.texture = SDL_CreateTexture(S().renderer, SDL_PIXELFORMAT_ARGB8888,
                                    SDL_TEXTUREACCESS_TARGET, w, h);
  }
  pic.w = w;
  pic.h = h;
  return pic;
}

uint32_t ReadBigEndian32(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// A PNG whose chunks run past the end of the file would have libpng checksum data that is
// not there, which can take minutes: every chunk must fit and IEND must be reached.
bool PngIsWhole(const std::vector<unsigned char>& data) {
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (data.size() < 8 || std::memcmp(data.data(), kSignature, 8) != 0) return true;  // not PNG
  size_t at = 8;
  bool first = true;
  while (at + 12 <= data.size()) {
    const uint32_t length = ReadBigEndian32(&data[at]);
    if (length > data.size() - at - 12) return false;
    const unsigned char* type = &data[at + 4];
    if (first) {
      if (std::memcmp(type, "IHDR", 4) != 0 || length < 8) return false;
      const uint64_t w = ReadBigEndian32(&data[at + 8]);
      const uint64_t h = ReadBigEndian32(&data[at + 12]);
      if (w == 0 || h == 0 || w * h > plat::kMaxPicturePixels) return false;
      first = false;
    }
    if (std::memcmp(type, "IEND", 4) == 0) return true;
    at += 12 + length;
  }
  return false;
}

// A picture without a single see-through pixel gets the blend mode "none": drawn with its
// alpha onto the back buffer it is then a plain copy, a good deal cheaper (the title's and
// the ending's full-screen pictures). Checked here, on the decoding threads.
void MarkIfOpaque(SDL_Surface* surface) {
  if (surface == nullptr || surface->format->format != SDL_PIXELFORMAT_ARGB8888 ||
      SDL_HasColorKey(surface)) {
    return;
  }
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                        static_cast<size_t>(y) * static_cast<size_t>(surface->pitch));
    uint32_t all = 0xFF000000;
    for (int x = 0; x < surface->w; ++x) all &= row[x];
    if ((all & 0xFF000000) != 0xFF000000) return;
  }
  SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
}

// Reads and decodes a picture, refusing damaged or outsized ones before the decoder sees
// them. nullptr on failure.
SDL_Surface* ReadAndDecode(const std::string& path) {
  std::vector<unsigned char> data;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return nullptr;
  unsigned char buffer[65536];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
    data.insert(data.end(), buffer, buffer + n);
  }
  std::fclose(f);
  // Only the two formats the game ships. A PNG's size is checked with its chunks here; the
  // JPEG decoder checks the frame it reads before it allocates it.
  const bool png = data.size() >= 8 && data[0] == 0x89 && data[1] == 'P';
  const bool jpeg = data.size() >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
  SDL_Surface* surface = nullptr;
  if (png) surface = PngIsWhole(data) ? plat::DecodePng(data.data(), data.size()) : nullptr;
  if (jpeg) surface = plat::DecodeJpeg(data.data(), data.size());
  MarkIfOpaque(surface);
  return surface;
}

// The sheet's picture, decoded or created on first use when it was loaded with drawing off
// (or dropped for a change of renderer). A picture that is fine but too large for the
// renderer keeps its size and is marked broken: it draws nothing. False when broken.
bool EnsurePicture(Sheet& sheet) {
  if (sheet.pending && !plat::ImageBatchOpen()) {
    plat::WaitPrepared(static_cast<int>(&sheet - sheets.data()));
  }
  if (plat::Ready(sheet.pic) || sheet.broken || sheet.pending) return plat::Ready(sheet.pic);
  if (sheet.target) {
    sheet.pic = MakeTarget(sheet.width, sheet.height);
  } else {
    SDL_Surface* surface = ReadAndDecode(sheet.path);
    // The file may have changed since its size was read: the size stays the first one.
    if (surface != nullptr && surface->w == sheet.width && surface->h == sheet.height) {
      sheet.pic = plat::MakePicture(surface);
    } else if (surface != nullptr) {
      SDL_FreeSurface(surface);
    }
  }
  sheet.broken = !plat::Ready(sheet.pic);
  return !sheet.broken;
}

// Loads one sheet: decoded at once while drawing, else (or `onDemand`) only its size from
// the header.
int LoadSheet(const char* path, bool onDemand = false) {
  if (path == nullptr) return -1;
  const std::string p = DataPath(path);
  int w = 0;
  int h = 0;
  plat::Picture pic;
  const bool queue = !onDemand && plat::ImageBatchOpen() &&
                     plat::ReadImageSize(p.c_str(), &w, &h) == plat::HeaderResult::Ok &&
                     static_cast<uint64_t>(w) * static_cast<uint64_t>(h) <= plat::kMaxPicturePixels;
  if (queue) {
    const int sheet = AddSheet(p, plat::Picture{}, w, h, false);
    sheets[static_cast<size_t>(sheet)].pending = true;
    plat::QueueDecode(sheet, p);
    return sheet;
  }
  if (plat::Drawing() && !onDemand) {
    plat::ServiceImageBatch();
    SDL_Surface* surface = ReadAndDecode(p);
    if (surface == nullptr) return -1;
    w = surface->w;
    h = surface->h;
    pic = plat::MakePicture(surface);
  } else {
    const plat::HeaderResult header = plat::ReadImageSize(p.c_str(), &w, &h);
    if (header == plat::HeaderResult::Bad) return -1;
    if (header == plat::HeaderResult::Unknown) {
      SDL_Surface* surface = ReadAndDecode(p);
      if (surface == nullptr) return -1;
      w = surface->w;
      h = surface->h;
      SDL_FreeSurface(surface);
    }
  }
  const int sheet = AddSheet(p, pic, w, h, false);
  sheets[static_cast<size_t>(sheet)].broken = plat::Drawing() && !onDemand && !plat::Ready(pic);
  return sheet;
}

Uint8 Scale255(int value, int factor) { return static_cast<Uint8>(value * factor / 255); }

// What the current blend mode makes of a draw in colour (r, g, b): the SDL blend, the alpha
// and the colour. Mode 10 draws the frozen frame opaque at param/255 of its brightness: a
// darkened copy of the paused game. `plain` is the blend when no mode is set.
struct Look {
  SDL_BlendMode blend;
  Uint8 alpha, r, g, b;
};

Look CurrentLook(Uint8 r, Uint8 g, Uint8 b, SDL_BlendMode plain) {
  Look look{plain, 255, r, g, b};
  const Uint8 param = static_cast<Uint8>(draw.blendParam);
  switch (draw.blendMode) {
    case kBlendAlpha:
      look.blend = SDL_BLENDMODE_BLEND;
      look.alpha = param;
      break;
    case kBlendAdd:
      look.blend = SDL_BLENDMODE_ADD;
      look.alpha = param;
      break;
    case kBlendFrozen:
      look.blend = SDL_BLENDMODE_NONE;
      look.r = Scale255(r, param);
      look.g = Scale255(g, param);
      look.b = Scale255(b, param);
      break;
    default:
      break;
  }
  return look;
}

// The look of a picture draw. A screen copy is a whole opaque picture; its alpha channel
// means nothing.
Look PictureLook(bool trans, bool screenCopy) {
  const SDL_BlendMode plain = trans && !screenCopy ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
  return CurrentLook(draw.bright[0], draw.bright[1], draw.bright[2], plain);
}

soft::Paint SoftPaint(const Look& look) {
  soft::Paint paint;
  paint.blend = look.blend == SDL_BLENDMODE_BLEND ? soft::Blend::Alpha
                : look.blend == SDL_BLENDMODE_ADD ? soft::Blend::Add
                                                  : soft::Blend::Copy;
  paint.alpha = look.alpha;
  paint.r = look.r;
  paint.g = look.g;
  paint.b = look.b;
  return paint;
}

// Blend, alpha and colour for the next texture draw.
void ApplyLook(SDL_Texture* texture, const Look& look) {
  SDL_SetTextureBlendMode(texture, look.blend);
  SDL_SetTextureAlphaMod(texture, look.alpha);
  SDL_SetTextureColorMod(texture, look.r, look.g, look.b);
}

// Draws `source` of a picture into `dst`, mirrored by `flip`, then turned by `degrees`
// about `centre` (dst's own centre when null).
void CopyPicture(const plat::Picture& pic, const Look& look, const SDL_Rect& source,
                 const SDL_FRect& dst, double degrees, const SDL_FPoint* centre, int flip) {
  // Unturned (a whole turn included) and unflipped, the plain copy: the software renderer
  // turns every other copy into a temporary surface first.
  const bool plain = std::fmod(degrees, 360.0) == 0 && flip == SDL_FLIP_NONE;
  if (pic.pixels != nullptr) {
    const bool onBackBuffer = S().canvasTarget == S().canvas;
    const soft::Canvas target = CanvasOf(S().canvasTarget);
    const soft::Canvas from = CanvasOf(pic.pixels);
    const soft::Rect part{source.x, source.y, source.w, source.h};
    constexpr float kFar = 1e9f;  // beyond this an int cannot hold the place
    const bool whole = plain && std::fabs(dst.x) < kFar && std::fabs(dst.y) < kFar &&
                       std::floor(dst.x) == dst.x && std::floor(dst.y) == dst.y &&
                       static_cast<float>(source.w) == dst.w &&
                       static_cast<float>(source.h) == dst.h;
    if (whole) {
      soft::Paint paint = SoftPaint(look);
      // An opaque picture blended at full strength is a copy; the back buffer's alpha is 255
      // either way (a picture target's is not, so it keeps the blend).
      if (pic.opaque && paint.blend == soft::Blend::Alpha && paint.alpha == 255 && onBackBuffer) {
        paint.blend = soft::Blend::Copy;
      }
      if (onBackBuffer && paint.blend != soft::Blend::Copy) {
        SettleClearIn(soft::Rect{static_cast<int>(dst.x), static_cast<int>(dst.y), source.w, source.h});
      }
      const soft::Rect done =
          soft::CopyPlain(target, from, part, static_cast<int>(dst.x), static_cast<int>(dst.y), paint);
      if (onBackBuffer && paint.blend == soft::Blend::Copy) CoveredByCopy(done);
    } else {
      const double cx = centre != nullptr ? centre->x : dst.w / 2.0;
      const double cy = centre != nullptr ? centre->y : dst.h / 2.0;
      if (onBackBuffer) {
        if (std::isfinite(dst.x) && std::isfinite(dst.y) && std::isfinite(dst.w) &&
            std::isfinite(dst.h) && std::isfinite(degrees) && std::isfinite(cx) && std::isfinite(cy)) {
          SettleClearIn(TurnedBounds(dst, degrees, cx, cy));
        } else {
          SettleClear();
        }
      }
      soft::CopyTransformed(target, from, part, dst.x, dst.y, dst.w, dst.h, degrees, cx, cy,
                            (flip & SDL_FLIP_HORIZONTAL) != 0, (flip & SDL_FLIP_VERTICAL) != 0,
                            SoftPaint(look));
    }
    return;
  }
  ApplyLook(pic.texture, look);
  if (plain) {
    SDL_RenderCopyF(S().renderer, pic.texture, &source, &dst);
  } else {
    SDL_RenderCopyExF(S().renderer, pic.texture, &source, &dst, degrees, centre,
                      static_cast<SDL_RendererFlip>(flip));
  }
}

// Draws a found picture (or its sub-rectangle `part`) into `dst`. Returns 0, or -1 when the
// picture cannot be drawn (too large or damaged); with drawing off, 0 at once.
int Copy(const Image& image, bool trans, const SDL_Rect* part, const SDL_FRect& dst,
         double degrees, const SDL_FPoint* centre, int flip) {
  if (!plat::Drawing()) return 0;
  plat::NoteDrawStart();
  Sheet& sheet = sheets[static_cast<size_t>(image.sheet)];
  if (!EnsurePicture(sheet)) return -1;
  SDL_Rect source = image.rect;
  if (part != nullptr) {
    source.x += part->x;
    source.y += part->y;
    source.w = part->w;
    source.h = part->h;
  }
  CopyPicture(sheet.pic, PictureLook(trans, sheet.target), source, dst, degrees, centre, flip);
  return 0;
}

SDL_FRect Rect(double x, double y, double w, double h) {
  return SDL_FRect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                   static_cast<float>(h)};
}

}  // namespace

namespace plat {

SDL_Surface* DecodeSurface(const std::string& path) { return ReadAndDecode(path); }

void AttachDecoded(int sheet, const std::string& path, SDL_Surface* surface) {
  const bool known = sheet >= 0 && static_cast<size_t>(sheet) < sheets.size();
  Sheet* s = known ? &sheets[static_cast<size_t>(sheet)] : nullptr;
  if (s == nullptr || !s->pending || s->path != path) {  // deleted while it was decoded
    if (surface != nullptr) SDL_FreeSurface(surface);
    return;
  }
  s->pending = false;
  // The header promised this size; a decoder that disagrees leaves the picture undrawn.
  if (surface != nullptr && surface->w == s->width && surface->h == s->height) {
    s->pic = MakePicture(surface);
  } else if (surface != nullptr) {
    SDL_FreeSurface(surface);
  }
  s->broken = !Ready(s->pic);
}

Picture MakePicture(SDL_Surface* surface) {
  Picture pic;
  if (surface == nullptr) return pic;
  pic.w = surface->w;
  pic.h = surface->h;
  if (S().soft) {
    // One layout for every picture: the blitters read 0xAARRGGBB, with any colour key
    // turned into transparency. Most pictures are decoded in it already.
    if (surface->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_HasColorKey(surface)) {
      SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
      pic.opaque = SDL_GetSurfaceBlendMode(surface, &mode) == 0 && mode == SDL_BLENDMODE_NONE;
      pic.pixels = surface;
      return pic;
    }
    pic.pixels = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  } else {
    pic.texture = SDL_CreateTextureFromSurface(S().renderer, surface);
  }
  SDL_FreeSurface(surface);
  return pic;
}

void FreePicture(Picture& picture) {
  if (picture.texture != nullptr) SDL_DestroyTexture(picture.texture);
  if (picture.pixels != nullptr) SDL_FreeSurface(picture.pixels);
  picture = Picture{};
}

void DrawPicture(const Picture& picture, int x, int y) {
  const SDL_Rect source{0, 0, picture.w, picture.h};
  const SDL_FRect dst = Rect(x, y, picture.w, picture.h);
  CopyPicture(picture, PictureLook(true, false), source, dst, 0, nullptr, SDL_FLIP_NONE);
}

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
  const SDL_Rect cut = part != nullptr ? SDL_Rect{part->x, part->y, part->w, part->h} : SDL_Rect{};
  const SDL_FPoint pivot = centre != nullptr ? SDL_FPoint{static_cast<float>(centre[0]),
                                                          static_cast<float>(centre[1])}
                                             : SDL_FPoint{};
  const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  return Copy(*found, trans, part != nullptr ? &cut : nullptr, Rect(dx, dy, dw, dh), degrees,
              centre != nullptr ? &pivot : nullptr, flip);
}

bool CreateBackBuffer() {
  State& s = S();
  // Drawn on the processor either way, the platform's own blitters are the faster.
  if (s.kind == BackendKind::Headless) {
    s.soft = s.drawMode != headless::DrawMode::SdlSurface;
  } else {
    SDL_RendererInfo info{};
    s.soft = SDL_GetRendererInfo(s.renderer, &info) == 0 &&
             (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  }
  if (s.soft) {
    int pitch = 0;
    void* shared = s.kind == BackendKind::Sdl && s.window != nullptr && !s.rendererScalesAlways
                       ? ServerFramePixels(s.window, &pitch)
                       : nullptr;
    s.canvas = shared != nullptr
                   ? SDL_CreateRGBSurfaceWithFormatFrom(shared, kScreenWidth, kScreenHeight, 32,
                                                        pitch, SDL_PIXELFORMAT_ARGB8888)
                   : NewPixels(kScreenWidth, kScreenHeight);
    if (s.canvas == nullptr) return false;
    SDL_FillRect(s.canvas, nullptr, 0xFF000000u);
    deferred = DeferredClear{};
    s.canvasTarget = s.canvas;
    s.target = nullptr;
    if (s.kind == BackendKind::Headless) return true;  // presented into the snapshot
    s.screen = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888,
                                 SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight);
    return s.screen != nullptr;
  }
  s.screen = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                               kScreenWidth, kScreenHeight);
  if (s.screen == nullptr) return false;
  s.target = s.screen;
  SDL_SetRenderTarget(s.renderer, s.screen);
  SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
  SDL_RenderClear(s.renderer);
  return true;
}

void ReleaseBackBuffer() {
  State& s = S();
  if (s.screen != nullptr) SDL_DestroyTexture(s.screen);
  if (s.canvas != nullptr) SDL_FreeSurface(s.canvas);
  s.screen = nullptr;
  s.target = nullptr;
  s.canvas = nullptr;
  s.canvasTarget = nullptr;
  s.soft = false;
  deferred = DeferredClear{};
}

void ReleaseTextures() {
  StopPreparing();
  for (Sheet& sheet : sheets) ReleaseSheet(sheet);
  sheets.clear();
  images.clear();
  ReleaseBackBuffer();
}

void CancelPending(int sheet, const std::string& path) {
  const bool known = sheet >= 0 && static_cast<size_t>(sheet) < sheets.size();
  if (known && sheets[static_cast<size_t>(sheet)].path == path) {
    sheets[static_cast<size_t>(sheet)].pending = false;
  }
}

void DropDrawnPictures() {
  StopPreparing();
  for (Sheet& sheet : sheets) {
    FreePicture(sheet.pic);
    sheet.broken = false;
  }
}

void ResetDrawState() { draw = DrawState{}; }

namespace {

// Drawn on the processor at a whole multiple, the frame is scaled straight into the window's
// own pixels: SDL's software renderer would first copy it into a texture and then scale it
// pixel by pixel. False when the window's size or format does not allow it; the renderer
// then scales.
bool CompositeIntoWindowSurface() {
  State& s = S();
  SDL_Surface* out = SDL_GetWindowSurface(s.window);
  if (out == nullptr || out->format->BytesPerPixel != 4 || out->format->Rmask != 0x00FF0000u ||
      out->format->Gmask != 0x0000FF00u || out->format->Bmask != 0x000000FFu) {
    return false;
  }
  const int scale = std::min(out->w / kScreenWidth, out->h / kScreenHeight);
  if (scale < 1) return false;
  // Letterboxed as the renderer would: only a whole scale of the picture fills the window.
  const double fit = std::min(static_cast<double>(out->w) / kScreenWidth,
                              static_cast<double>(out->h) / kScreenHeight);
  if (fit != scale) return false;
  if (SDL_MUSTLOCK(out) && SDL_LockSurface(out) != 0) return false;
  const int dx = (out->w - kScreenWidth * scale) / 2;
  const int dy = (out->h - kScreenHeight * scale) / 2;
  const soft::Canvas target = CanvasOf(out);
  soft::Paint black;
  black.r = black.g = black.b = 0;
  const int right = dx + kScreenWidth * scale;
  const int bottom = dy + kScreenHeight * scale;
  soft::FillRect(target, {0, 0, out->w, dy}, black);
  soft::FillRect(target, {0, bottom, out->w, out->h - bottom}, black);
  soft::FillRect(target, {0, dy, dx, bottom - dy}, black);
  soft::FillRect(target, {right, dy, out->w - right, bottom - dy}, black);
  soft::UpscaleWhole(target, CanvasOf(s.canvas), scale, dx, dy);
  if (SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
  return true;
}

}  // namespace

void CompositeBackBuffer() {
  State& s = S();
  s.windowSurfacePresent = false;
  s.serverPresent = false;
  if (s.soft) SettleClear();
  if (s.soft && s.kind == BackendKind::Headless) {
    for (int y = 0; y < kScreenHeight; ++y) {
      std::memcpy(static_cast<uint8_t*>(s.snapshot->pixels) + y * s.snapshot->pitch,
                  static_cast<const uint8_t*>(s.canvas->pixels) + y * s.canvas->pitch,
                  kScreenWidth * 4);
    }
    return;
  }
  if (s.soft && s.window != nullptr && !s.rendererScalesAlways &&
      PlaceFrameForServer(s.window, s.canvas)) {
    s.serverPresent = true;
    return;
  }
  if (s.soft && s.window != nullptr && !s.rendererScalesAlways && CompositeIntoWindowSurface()) {
    s.windowSurfacePresent = true;
    return;
  }
  if (s.soft) SDL_UpdateTexture(s.screen, nullptr, s.canvas->pixels, s.canvas->pitch);
  SDL_SetRenderTarget(s.renderer, nullptr);
  int ow = kScreenWidth;
  int oh = kScreenHeight;
  if (s.window != nullptr) SDL_GetRendererOutputSize(s.renderer, &ow, &oh);
  // Letterboxed to the largest size that fits; crisp at whole multiples, smooth between.
  const double scale = std::min(static_cast<double>(ow) / kScreenWidth,
                                static_cast<double>(oh) / kScreenHeight);
  const bool whole = scale >= 1.0 && scale == std::floor(scale);
  SDL_SetTextureScaleMode(s.screen, whole ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  SDL_SetTextureBlendMode(s.screen, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(s.screen, 255, 255, 255);
  SDL_SetTextureAlphaMod(s.screen, 255);
  const double w = kScreenWidth * scale;
  const double h = kScreenHeight * scale;
  const SDL_FRect dst = Rect((ow - w) / 2, (oh - h) / 2, w, h);
  SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
  SDL_RenderClear(s.renderer);
  SDL_RenderCopyF(s.renderer, s.screen, nullptr, &dst);
}

void FinishPresent() {
  State& s = S();
  if (s.soft && s.kind == BackendKind::Headless) return;
  if (s.serverPresent) {
    SendFrameToServer();
    return;
  }
  if (s.windowSurfacePresent) {
    SDL_UpdateWindowSurface(s.window);
    return;
  }
  SDL_RenderPresent(s.renderer);
  SDL_SetRenderTarget(s.renderer, s.target);
}

}  // namespace plat

void SetDrawTarget(int target) {
  State& s = S();
  plat::Picture screen;
  screen.texture = s.screen;
  screen.pixels = s.canvas;
  const plat::Picture* pic = &screen;
  if (target != kBackBuffer) {
    const Image* image = Find(target);
    if (image == nullptr || !sheets[static_cast<size_t>(image->sheet)].target) return;
    Sheet& sheet = sheets[static_cast<size_t>(image->sheet)];
    if (plat::Drawing() && !EnsurePicture(sheet)) return;
    pic = &sheet.pic;
  }
  if (!plat::Drawing()) return;
  if (s.soft) {
    s.canvasTarget = pic->pixels;
  } else {
    s.target = pic->texture;
    SDL_SetRenderTarget(s.renderer, pic->texture);
  }
}

void ClearScreen() {
  if (!plat::Drawing()) return;
  plat::NoteDrawStart();
  State& s = S();
  if (s.soft) {
    if (s.canvasTarget == s.canvas) {
      ClearLater(CanvasOf(s.canvas));
    } else {
      soft::FillRect(CanvasOf(s.canvasTarget),
                     soft::Rect{0, 0, s.canvasTarget->w, s.canvasTarget->h}, kClearPaint);
    }
    return;
  }
  SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
  SDL_RenderClear(s.renderer);
}

int LoadImage(const char* path) {
  const int sheet = LoadSheet(path);
  if (sheet < 0) return -1;
  const Sheet& s = sheets[static_cast<size_t>(sheet)];
  return AddImage(sheet, SDL_Rect{0, 0, s.width, s.height});
}

int LoadImageOnDemand(const char* path) {
  const int sheet = LoadSheet(path, true);
  if (sheet < 0) return -1;
  const Sheet& s = sheets[static_cast<size_t>(sheet)];
  return AddImage(sheet, SDL_Rect{0, 0, s.width, s.height});
}

void PrepareImages(const int* images, int count) {
  if (images == nullptr || !plat::Drawing() || plat::ImageBatchOpen()) return;
  plat::StopPreparing();
  std::vector<std::pair<int, std::string>> wanted;
  for (int i = 0; i < count; ++i) {
    const Image* found = Find(images[i]);
    if (found == nullptr) continue;
    Sheet& sheet = sheets[static_cast<size_t>(found->sheet)];
    if (sheet.target || sheet.pending || sheet.broken || plat::Ready(sheet.pic)) continue;
    sheet.pending = true;
    wanted.emplace_back(found->sheet, sheet.path);
  }
  plat::StartPreparing(std::move(wanted));
}

void ReleaseImagePixels(const int* images, int count) {
  if (images == nullptr) return;
  plat::StopPreparing();
  bool freed = false;
  for (int i = 0; i < count; ++i) {
    const Image* found = Find(images[i]);
    if (found == nullptr) continue;
    Sheet& sheet = sheets[static_cast<size_t>(found->sheet)];
    if (sheet.target || !plat::Ready(sheet.pic)) continue;
    plat::FreePicture(sheet.pic);
    sheet.broken = false;
    freed = true;
  }
  // The pixels came from the decoding thread's heap: give those pages back at once.
  if (freed) malloc_trim(0);
}

int LoadImageGrid(const char* path, int count, int perRow, int rows, int cellW, int cellH,
                  int* handles) {
  if (handles == nullptr || count <= 0) return -1;
  std::fill(handles, handles + count, -1);
  if (perRow <= 0 || rows <= 0 || cellW <= 0 || cellH <= 0 || count > perRow * rows) return -1;
  const int sheet = LoadSheet(path);
  if (sheet < 0) return -1;
  for (int i = 0; i < count; ++i) {
    handles[i] = AddImage(sheet, SDL_Rect{(i % perRow) * cellW, (i / perRow) * cellH, cellW, cellH});
  }
  return 0;
}

void DeleteImage(int image) {
  Image* found = Find(image);
  if (found == nullptr) return;
  Sheet& sheet = sheets[static_cast<size_t>(found->sheet)];
  const State& s = S();
  if ((sheet.pic.texture != nullptr && sheet.pic.texture == s.target) ||
      (sheet.pic.pixels != nullptr && sheet.pic.pixels == s.canvasTarget)) {
    SetDrawTarget(kBackBuffer);
  }
  if (--sheet.refs == 0) ReleaseSheet(sheet);
  found->sheet = -1;
}

int CreateRenderTarget(int width, int height) {
  if (width <= 0 || height <= 0) return -1;
  plat::Picture pic;
  if (plat::Drawing()) {
    pic = MakeTarget(width, height);
    if (!plat::Ready(pic)) return -1;
  }
  return AddImage(AddSheet(std::string(), pic, width, height, true),
                  SDL_Rect{0, 0, width, height});
}

int GetDrawScreenGraph(int x1, int y1, int x2, int y2, int image) {
  const Image* found = Find(image);
  if (found == nullptr) return -1;
  Sheet& sheet = sheets[static_cast<size_t>(found->sheet)];
  if (!sheet.target || x2 <= x1 || y2 <= y1) return -1;
  if (!plat::Drawing()) return 0;
  if (!EnsurePicture(sheet)) return -1;
  State& s = S();
  if (s.soft) {
    SettleClear();
    soft::CopyPlain(CanvasOf(sheet.pic.pixels), CanvasOf(s.canvas),
                    soft::Rect{x1, y1, x2 - x1, y2 - y1}, found->rect.x, found->rect.y,
                    soft::Paint{});
    return 0;
  }
  SDL_Texture* texture = sheet.pic.texture;
  SDL_SetTextureBlendMode(s.screen, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(s.screen, 255, 255, 255);
  SDL_SetTextureAlphaMod(s.screen, 255);
  const SDL_Rect src{x1, y1, x2 - x1, y2 - y1};
  const SDL_Rect dst{found->rect.x, found->rect.y, x2 - x1, y2 - y1};
  SDL_SetRenderTarget(s.renderer, texture);
  SDL_RenderCopy(s.renderer, s.screen, &src, &dst);
  SDL_SetRenderTarget(s.renderer, s.target);
  return 0;
}

bool DrawingEnabled() { return plat::Drawing(); }

int DrawRect(int x1, int y1, int x2, int y2, uint32_t color, bool filled) {
  if (!plat::Drawing()) return 0;
  plat::NoteDrawStart();
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  if (x2 == x1 || y2 == y1) return 0;
  const Look look = CurrentLook(Scale255(static_cast<int>((color >> 16) & 0xFF), draw.bright[0]),
                                Scale255(static_cast<int>((color >> 8) & 0xFF), draw.bright[1]),
                                Scale255(static_cast<int>(color & 0xFF), draw.bright[2]),
                                SDL_BLENDMODE_NONE);
  if (S().soft) {
    if (S().canvasTarget == S().canvas) {
      constexpr int kFar = 1 << 28;  // beyond the canvas either way; the sums stay ints
      const int ax = std::clamp(std::min(x1, x2), -kFar, kFar);
      const int ay = std::clamp(std::min(y1, y2), -kFar, kFar);
      SettleClearIn(soft::Rect{ax, ay, std::clamp(std::max(x1, x2), -kFar, kFar) - ax,
                               std::clamp(std::max(y1, y2), -kFar, kFar) - ay});
    }
    const soft::Canvas target = CanvasOf(S().canvasTarget);
    soft::Paint paint = SoftPaint(look);
    if (filled) {
      soft::FillRect(target, soft::Rect{x1, y1, x2 - x1, y2 - y1}, paint);
    } else {
      soft::FillOutline(target, soft::Rect{x1, y1, x2 - x1, y2 - y1}, paint);
    }
    return 0;
  }
  SDL_Renderer* renderer = S().renderer;
  SDL_SetRenderDrawBlendMode(renderer, look.blend);
  SDL_SetRenderDrawColor(renderer, look.r, look.g, look.b, look.alpha);
  const SDL_Rect rect{x1, y1, x2 - x1, y2 - y1};
  if (filled) {
    SDL_RenderFillRect(renderer, &rect);
  } else {
    SDL_RenderDrawRect(renderer, &rect);
  }
  return 0;
}

void SetBlendMode(int mode, int param) {
  draw.blendMode = mode;
  draw.blendParam = std::clamp(param, 0, 255);
}

void SetDrawBrightness(int r, int g, int b) {
  draw.bright[0] = static_cast<Uint8>(std::clamp(r, 0, 255));
  draw.bright[1] = static_cast<Uint8>(std::clamp(g, 0, 255));
  draw.bright[2] = static_cast<Uint8>(std::clamp(b, 0, 255));
}

namespace headless {

uint32_t ReadPixel(int x, int y) {
  const SDL_Surface* snapshot = S().snapshot;
  if (snapshot == nullptr || x < 0 || y < 0 || x >= snapshot->w || y >= snapshot->h) return 0;
  const auto* row = static_cast<const uint8_t*>(snapshot->pixels) + y * snapshot->pitch;
  const uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x];
  return 0xFF000000u | (pixel & 0xFFFFFFu);
}

bool SaveScreenshot(const char* pngPath) {
  const State& s = S();
  if (s.snapshot == nullptr || pngPath == nullptr) return false;
  return plat::SavePng(s.snapshot, NormalizePath(pngPath).c_str());
}

}  // namespace headless
