// Text in the browser: stb_truetype on the fonts the page ships (font/ja.ttf with the
// Japanese glyphs, font/en.ttf the Latin story face), cut down to the characters the game
// writes. Rendered strings are kept in a small least-recently-used cache, so the same text
// drawn every frame is rendered once.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/web/stb.h"
#include "platform/web/web.h"

namespace {

constexpr int kDefaultFontSize = 16;
// Up to this many rendered strings are kept; once every entry is in use, a new string replaces the
// least recently drawn one.
constexpr int kCacheEntries = 128;
// A string is cached only when its strlen is below this, so it always fits in CachedText::text
// with its terminator.
constexpr size_t kCachedTextMax = 256;  // longer strings are rendered each time

// A font file, read on first use. stbtt_fontinfo points into `data`, so the bytes stay loaded for
// as long as `info` is used.
struct Face {
  explicit Face(const char* file) : path(file) {}
  const char* path;
  bool tried = false;
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  bool ok = false;
};
Face japanese{"font/ja.ttf"};
Face latin{"font/en.ttf"};

// `used` marks a live handle slot in `fonts`. `latin` picks en.ttf, with ja.ttf as the fallback.
struct Font {
  bool used = false;
  bool latin = false;
  int size = kDefaultFontSize;
  int type = 0;  // 0 plain pixels; otherwise antialiased
};

struct Rendered {
  std::vector<uint32_t> pixels;
  int w = 0;
  int h = 0;
};

// One rendered string and the key it was rendered for: font, size, antialiasing, colour, edge and
// text. An entry with `ready` false is free, and Oldest hands it out first.
struct CachedText {
  Rendered pic;
  bool ready = false;
  uint64_t lastUse = 0;
  int font = 0;  // 0: the default font; -1 the Latin story font; otherwise the handle
  int size = 0;
  bool antialiased = false;
  uint32_t color = 0;
  uint32_t edge = 0;
  char text[kCachedTextMax] = {};
};

Font defaultFont;
// The story's Latin font has no handle. Its cache key is kLatinFontKey (-1), which can never equal
// the default font's key 0 or a handle, since handles start at 1.
Font latinFont{true, true, kDefaultFontSize, 0};
bool storyLatin = false;
constexpr int kLatinFontKey = -1;
int defaultType = 0;
std::vector<Font> fonts;  // handle = index + 1
std::array<CachedText, kCacheEntries> cache;
// Goes up by one on each cached draw. The entry with the smallest `lastUse` is the least recently
// drawn.
uint64_t useCounter = 0;

// `tried` is set before the file is opened, so a missing or unreadable font is tried once. Later
// calls return nullptr without going back to the disk.
const stbtt_fontinfo* Open(Face& face) {
  if (!face.tried) {
    face.tried = true;
    std::FILE* f = std::fopen(DataPath(face.path).c_str(), "rb");
    if (f != nullptr) {
      unsigned char buffer[65536];
      size_t n = 0;
      while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
        face.data.insert(face.data.end(), buffer, buffer + n);
      }
      std::fclose(f);
      // Usable only when the file has bytes and stb_truetype accepts the first font in it (index
      // 0).
      face.ok = !face.data.empty() &&
                stbtt_InitFont(&face.info, face.data.data(),
                               stbtt_GetFontOffsetForIndex(face.data.data(), 0)) != 0;
    }
  }
  return face.ok ? &face.info : nullptr;
}

// The font for a Latin face falls back to the Japanese one, which has Latin letters too.
const stbtt_fontinfo* OpenFor(const Font& font) {
  if (font.latin) {
    if (const stbtt_fontinfo* info = Open(latin)) return info;
  }
  return Open(japanese);
}

Font* FindFont(int handle) {
  if (handle < 1 || static_cast<size_t>(handle) > fonts.size()) return nullptr;
  Font& font = fonts[static_cast<size_t>(handle) - 1];
  return font.used ? &font : nullptr;
}

// The next code point of UTF-8 text; a broken sequence gives U+FFFD and moves one byte.
int NextCodepoint(const char*& s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s);
  // The lead byte gives the length, e.g. 0xE3 >> 4 == 14 means three bytes. A stray continuation
  // byte, or a lead of 0xF8 or above, gives 0.
  int length = p[0] < 0x80 ? 1 : (p[0] >> 5) == 6 ? 2 : (p[0] >> 4) == 14 ? 3 : (p[0] >> 3) == 30 ? 4 : 0;
  if (length == 0) {
    ++s;
    return 0xFFFD;
  }
  // Keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
  int cp = length == 1 ? p[0] : p[0] & (0x3F >> (length - 1));
  for (int i = 1; i < length; ++i) {
    // Any byte that is not 10xxxxxx stops the sequence, the terminating NUL included, so a cut-off
    // sequence never reads past the string. For example, C3 A9 gives (0x03 << 6) | 0x29 = U+00E9.
    if ((p[i] & 0xC0) != 0x80) {
      ++s;
      return 0xFFFD;
    }
    cp = (cp << 6) | (p[i] & 0x3F);
  }
  s += length;
  return cp;
}

struct Metrics {
  float scale = 0;
  int ascent = 0;
  int height = 0;
};

// The size is the em in pixels; the line box is the font's ascent to its descent.
Metrics MetricsOf(const stbtt_fontinfo* info, int size) {
  Metrics m;
  m.scale = stbtt_ScaleForMappingEmToPixels(info, static_cast<float>(size));
  int ascent = 0;
  int descent = 0;
  int gap = 0;
  stbtt_GetFontVMetrics(info, &ascent, &descent, &gap);
  // The ascent is rounded up and the negative descent rounded down, so the box holds both. With
  // scale 0.01, ascent 880 and descent -120, ascent is 9 and height is 9 + 2 = 11.
  m.ascent = static_cast<int>(std::ceil(ascent * m.scale));
  m.height = m.ascent - static_cast<int>(std::floor(descent * m.scale));
  return m;
}

// Pixels from the left edge to each glyph's origin, and the whole width.
int Measure(const stbtt_fontinfo* info, const Metrics& m, const char* text) {
  // Adds each glyph's advance rounded to whole pixels, the same rounding RenderText uses, so the
  // width agrees with the picture less its margin.
  float x = 0;
  for (const char* s = text; *s != '\0';) {
    int advance = 0;
    int bearing = 0;
    stbtt_GetCodepointHMetrics(info, NextCodepoint(s), &advance, &bearing);
    x += std::round(advance * m.scale);
  }
  return static_cast<int>(x);
}

// The text as one picture; with an edge colour, outlined one pixel all round.
Rendered RenderText(const stbtt_fontinfo* info, int size, const char* text, uint32_t color,
                    uint32_t edge, bool antialiased) {
  const Metrics m = MetricsOf(info, size);
  // An edge colour of 0 means no outline and no margin.
  const int margin = edge != 0 ? 1 : 0;
  // The picture is at least one pixel wide, even when every advance is zero.
  const int textW = std::max(1, Measure(info, m, text));
  const int w = textW + 2 * margin;
  const int h = m.height + 2 * margin;
  std::vector<uint8_t> cover(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  float x = static_cast<float>(margin);
  std::vector<uint8_t> glyph;
  for (const char* s = text; *s != '\0';) {
    const int cp = NextCodepoint(s);
    int advance = 0;
    int bearing = 0;
    stbtt_GetCodepointHMetrics(info, cp, &advance, &bearing);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(info, cp, m.scale, m.scale, &x0, &y0, &x1, &y1);
    const int gw = x1 - x0;
    const int gh = y1 - y0;
    if (gw > 0 && gh > 0) {
      glyph.assign(static_cast<size_t>(gw) * static_cast<size_t>(gh), 0);
      stbtt_MakeCodepointBitmap(info, glyph.data(), gw, gh, gw, m.scale, m.scale, cp);
      const int ox = static_cast<int>(x) + x0;
      // y0 is negative above the baseline, and the baseline sits at margin + ascent.
      const int oy = margin + m.ascent + y0;
      for (int gy = 0; gy < gh; ++gy) {
        const int ty = oy + gy;
        if (ty < 0 || ty >= h) continue;
        for (int gx = 0; gx < gw; ++gx) {
          const int tx = ox + gx;
          if (tx < 0 || tx >= w) continue;
          uint8_t c = glyph[static_cast<size_t>(gy * gw + gx)];
          // Without antialiasing, coverage of 128 or more becomes solid and anything less becomes
          // empty.
          if (!antialiased) c = c >= 128 ? 255 : 0;
          uint8_t& at = cover[static_cast<size_t>(ty * w + tx)];
          // Where glyphs overlap, the larger coverage wins, so the value never exceeds 255.
          at = std::max(at, c);
        }
      }
    }
    x += std::round(advance * m.scale);
  }
  Rendered out;
  out.w = w;
  out.h = h;
  out.pixels.assign(cover.size(), 0);
  const uint32_t rgb = color & 0xFFFFFFu;
  const uint32_t edgeRgb = edge & 0xFFFFFFu;
  for (int y = 0; y < h; ++y) {
    for (int xx = 0; xx < w; ++xx) {
      const size_t i = static_cast<size_t>(y * w + xx);
      const uint8_t a = cover[i];
      if (edge == 0) {
        out.pixels[i] = (uint32_t{a} << 24) | rgb;
        continue;
      }
      // The outline: the text's coverage spread one pixel each way, under the text.
      uint8_t around = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int sx = xx + dx;
          const int sy = y + dy;
          if (sx >= 0 && sy >= 0 && sx < w && sy < h) {
            around = std::max(around, cover[static_cast<size_t>(sy * w + sx)]);
          }
        }
      }
      // Fully covered pixels, and pixels with nothing around them, keep the plain text colour.
      if (a == 255 || around == 0) {
        out.pixels[i] = (uint32_t{a} << 24) | rgb;
        continue;
      }
      // Text over its edge: the colour mixes by the text's coverage, the alpha is the edge's.
      uint32_t mixed = 0;
      for (int shift = 0; shift <= 16; shift += 8) {
        // A rounded mix per channel. With a = 128, text 255 and edge 0, c = 32640, and (32640 +
        // 127) / 255 = 128.
        const uint32_t c = ((rgb >> shift) & 0xFF) * a + ((edgeRgb >> shift) & 0xFF) * (255u - a);
        mixed |= ((c + 127) / 255) << shift;
      }
      out.pixels[i] = (uint32_t{std::max(a, around)} << 24) | mixed;
    }
  }
  return out;
}

CachedText* Lookup(int fontKey, int size, const char* text, uint32_t color, uint32_t edge,
                   bool aa) {
  // A linear scan of all entries. Only ready entries match, and the text is compared last.
  for (CachedText& entry : cache) {
    if (entry.ready && entry.font == fontKey && entry.size == size && entry.color == color &&
        entry.edge == edge && entry.antialiased == aa && std::strcmp(entry.text, text) == 0) {
      return &entry;
    }
  }
  return nullptr;
}

// A free entry is returned first. Otherwise the entry with the smallest `lastUse` is returned,
// starting from entry 0.
CachedText& Oldest() {
  CachedText* oldest = &cache[0];
  for (CachedText& entry : cache) {
    if (!entry.ready) return entry;
    if (entry.lastUse < oldest->lastUse) oldest = &entry;
  }
  return *oldest;
}

// A handle's slot is reused by CreateFontToHandle, so the deleted font's pictures must not match
// the new font's draws. Clearing the entries also frees their pixels.
void ForgetFont(int fontKey) {
  for (CachedText& entry : cache) {
    if (entry.font == fontKey) entry = CachedText{};
  }
}

// The const_cast only fits the Canvas type. The cached pixels are passed as the copy's source.
void Show(const Rendered& pic, int x, int y) {
  web::DrawPixels(soft::Canvas{const_cast<uint32_t*>(pic.pixels.data()), pic.w, pic.h, pic.w}, x,
                  y);
}

int Draw(int x, int y, const char* text, uint32_t color, int fontKey, const Font& font,
         uint32_t edge) {
  // A null text is an error. An empty string draws nothing and succeeds without opening a font.
  if (text == nullptr) return -1;
  if (text[0] == '\0') return 0;
  const stbtt_fontinfo* info = OpenFor(font);
  if (info == nullptr) return -1;
  const bool aa = font.type != 0;
  // The colour's top byte is dropped, so draws that differ only there share one cache entry.
  color &= 0xFFFFFFu;
  const int offset = edge != 0 ? 1 : 0;  // the outline reaches one pixel past the text
  // Long strings are rendered and drawn on each call and never stored.
  if (std::strlen(text) >= kCachedTextMax) {
    Show(RenderText(info, font.size, text, color, edge, aa), x - offset, y - offset);
    return 0;
  }
  CachedText* entry = Lookup(fontKey, font.size, text, color, edge, aa);
  if (entry == nullptr) {
    entry = &Oldest();
    // Assigning the new picture frees the replaced entry's old pixels.
    entry->pic = RenderText(info, font.size, text, color, edge, aa);
    entry->ready = true;
    entry->font = fontKey;
    entry->size = font.size;
    entry->color = color;
    entry->edge = edge;
    entry->antialiased = aa;
    std::snprintf(entry->text, sizeof entry->text, "%s", text);
  }
  // The entry is stamped on a hit and on a miss alike.
  entry->lastUse = ++useCounter;
  Show(entry->pic, x - offset, y - offset);
  return 0;
}

// The type is copied from `defaultType` on each call, so SetDefaultFontType also reaches story
// text.
const Font& StoryFont() {
  Font& font = storyLatin ? latinFont : defaultFont;
  font.type = defaultType;
  return font;
}

}  // namespace

namespace web {

// Every handle becomes invalid here. The font files themselves stay loaded, in `japanese` and
// `latin`.
void ReleaseFonts() {
  cache = {};
  fonts.clear();
}

}  // namespace web

int DrawText(int x, int y, const char* utf8, uint32_t color) {
  defaultFont.type = defaultType;
  return Draw(x, y, utf8, color, 0, defaultFont, 0);
}

int DrawTextWithFont(int x, int y, const char* utf8, uint32_t color, int font, uint32_t edgeColor) {
  Font* found = FindFont(font);
  if (found == nullptr) return -1;
  return Draw(x, y, utf8, color, font, *found, edgeColor);
}

// The name and the third argument are not used. A size of 0 or less becomes 16. The first free
// slot is reused, and the handle is its index + 1.
int CreateFontToHandle(const char*, int size, int, int type) {
  if (size <= 0) size = kDefaultFontSize;
  size_t i = 0;
  while (i < fonts.size() && fonts[i].used) ++i;
  if (i == fonts.size()) fonts.emplace_back();
  fonts[i] = Font{true, false, size, type};
  return static_cast<int>(i) + 1;
}

int DeleteFont(int font) {
  Font* found = FindFont(font);
  if (found == nullptr) return -1;
  // The font's cache entries are cleared before its slot is freed and can be handed out again.
  ForgetFont(font);
  *found = Font{};
  return 0;
}

void SetDefaultFontType(int type) { defaultType = type; }

void SetStoryFontLatin(bool on) { storyLatin = on; }

int DrawStoryText(int x, int y, const char* utf8, uint32_t color) {
  // The key separates the two story faces, so the same string at the same size is cached once per
  // face.
  return Draw(x, y, utf8, color, storyLatin ? kLatinFontKey : 0, StoryFont(), 0);
}

// The width in pixels without any outline margin, using the same rounding as drawing. It returns
// -1 for null text or a font that cannot be opened.
int MeasureStoryText(const char* utf8) {
  if (utf8 == nullptr) return -1;
  if (utf8[0] == '\0') return 0;
  const Font& font = StoryFont();
  const stbtt_fontinfo* info = OpenFor(font);
  if (info == nullptr) return -1;
  return Measure(info, MetricsOf(info, font.size), utf8);
}
