// Text with SDL2_ttf on a font with Japanese glyphs found through fontconfig. The story
// text can switch to a Latin face (DejaVu Sans) for English, which reads better at these
// sizes; everything else keeps the default font so its layout never changes.
// Rendered strings are kept in a small least-recently-used cache of pictures, so the
// same text drawn every frame is rendered once.
#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/platform_internal.h"


namespace {

// Draws UTF-8 text with SDL2_ttf fonts located through fontconfig: a default font, a Latin story
// font and user fonts made and deleted by handle. Every draw goes through Draw, which opens the
// font on first use and then looks the string up in a fixed table of rendered pictures keyed by
// font key, colour, edge colour, antialiasing and text, rendering into the least recently used
// slot on a miss. Deleting a font drops its cached pictures before the slot can be reused by a new
// handle. ReleaseFonts frees every picture, closes every font and shuts SDL_ttf down; the default
// and story fonts reopen on their next draw.
constexpr int kDefaultFontSize = 16;
constexpr int kCacheEntries = 128;
// The text buffer holds at most 255 bytes plus the terminator, and Draw renders strings of 256
// bytes or more directly, so a cached string is never truncated and two different strings cannot
// share a key.
constexpr size_t kCachedTextMax = 256;  // longer strings are rendered each time

constexpr const char* kLatinFace = "DejaVu Sans";

struct Font {
  bool used = false;
  std::string face;  // empty: the default face
  bool latin = false;  // a Latin face rather than one with Japanese glyphs
  int size = kDefaultFontSize;
  int type = 0;
  TTF_Font* ttf = nullptr;  // opened on first draw
  bool failed = false;
};

struct CachedText {
  plat::Picture pic;
  uint64_t lastUse = 0;
  int font = 0;  // 0: the default font; otherwise the handle
  bool antialiased = false;
  uint32_t color = 0;
  uint32_t edge = 0;
  char text[kCachedTextMax] = {};
};

Font defaultFont;
Font latinFont;
bool storyLatin = false;
constexpr int kLatinFontKey = -1;  // the cache's key for latinFont (0 is the default font)
int defaultType = 0;
std::vector<Font> fonts;  // handle = index + 1
std::array<CachedText, kCacheEntries> cache;
uint64_t useCounter = 0;
bool ttfReady = false;

// The font file for a face name, preferring one with Japanese glyphs (or, for a Latin
// face, English ones). Cached per face.
std::string FindFontFile(const std::string& face, bool latin, int* index) {
  // Keyed by a language prefix plus the face, so the same face looked up for Latin and for
  // Japanese is kept apart.
  static std::vector<std::pair<std::string, std::pair<std::string, int>>> known;
  const std::string key = (latin ? "en:" : "ja:") + face;
  for (const auto& entry : known) {
    if (entry.first == key) {
      *index = entry.second.second;
      return entry.second.first;
    }
  }
  std::string file;
  int faceIndex = 0;
  if (FcInit()) {
    // The first attempt asks for the language together with the face; only if that finds no file
    // does the second use an empty pattern, matching on the face alone.
    for (int attempt = 0; attempt < 2 && file.empty(); ++attempt) {
      FcPattern* pattern =
          FcNameParse(reinterpret_cast<const FcChar8*>(attempt != 0 ? "" : latin ? ":lang=en" : ":lang=ja"));
      if (pattern == nullptr) continue;
      if (!face.empty()) {
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
      }
      FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
      FcDefaultSubstitute(pattern);
      FcResult result = FcResultNoMatch;
      FcPattern* match = FcFontMatch(nullptr, pattern, &result);
      if (match != nullptr) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path != nullptr) {
          file = reinterpret_cast<const char*>(path);
          // The face index picks a face inside a collection file; 0 when the match names none.
          if (FcPatternGetInteger(match, FC_INDEX, 0, &faceIndex) != FcResultMatch) faceIndex = 0;
        }
        FcPatternDestroy(match);
      }
      FcPatternDestroy(pattern);
    }
    // The paths are kept here; fontconfig's own tables are not needed any more.
    FcFini();
  }
  // Failed searches are stored too, with an empty path, so a missing face is not searched for
  // again.
  known.push_back({key, {file, faceIndex}});
  *index = faceIndex;
  return file;
}

bool EnsureTtf() {
  if (!ttfReady) ttfReady = TTF_Init() == 0;
  return ttfReady;
}

TTF_Font* Open(Font& font) {
  // The failed flag stops a font that would not open from being retried every frame; CloseFont
  // clears it.
  if (font.ttf != nullptr || font.failed) return font.ttf;
  if (EnsureTtf()) {
    int index = 0;
    const std::string file = FindFontFile(font.face, font.latin, &index);
    if (!file.empty()) font.ttf = TTF_OpenFontIndex(file.c_str(), font.size, index);
  }
  font.failed = font.ttf == nullptr;
  return font.ttf;
}

Font* FindFont(int handle) {
  // Handles below 1, past the end, or of deleted slots give null.
  if (handle < 1 || static_cast<size_t>(handle) > fonts.size()) return nullptr;
  Font& font = fonts[static_cast<size_t>(handle) - 1];
  return font.used ? &font : nullptr;
}

SDL_Color ToColor(uint32_t c) {
  // Only the low 24 bits are used; the alpha is always 255.
  return SDL_Color{static_cast<Uint8>((c >> 16) & 0xFF), static_cast<Uint8>((c >> 8) & 0xFF),
                   static_cast<Uint8>(c & 0xFF), 255};
}

SDL_Surface* RenderLine(TTF_Font* ttf, const char* text, uint32_t color, bool antialiased) {
  return antialiased ? TTF_RenderUTF8_Blended(ttf, text, ToColor(color))
                     : TTF_RenderUTF8_Solid(ttf, text, ToColor(color));
}

// The text as one picture; with an edge colour, outlined one pixel all round.
plat::Picture RenderText(TTF_Font* ttf, const char* text, uint32_t color, uint32_t edge,
                         bool antialiased) {
  SDL_Surface* surface = RenderLine(ttf, text, color, antialiased);
  if (surface == nullptr) return plat::Picture{};
  if (edge != 0) {
    // The outline is a setting of the font itself, so it is turned off again before any later
    // plain render. The filled text is blitted one pixel in, so it sits inside the outline; if the
    // outline render fails, the plain text is drawn without an edge.
    TTF_SetFontOutline(ttf, 1);
    SDL_Surface* outline = TTF_RenderUTF8_Blended(ttf, text, ToColor(edge));
    TTF_SetFontOutline(ttf, 0);
    if (outline != nullptr) {
      SDL_Rect at{1, 1, surface->w, surface->h};
      SDL_BlitSurface(surface, nullptr, outline, &at);
      SDL_FreeSurface(surface);
      surface = outline;
    }
  }
  return plat::MakePicture(surface);
}

CachedText* Lookup(int fontKey, const char* text, uint32_t color, uint32_t edge, bool aa) {
  for (CachedText& entry : cache) {
    // Empty slots are skipped by the Ready check, so stale fields in them never match.
    if (plat::Ready(entry.pic) && entry.font == fontKey && entry.color == color &&
        entry.edge == edge && entry.antialiased == aa && std::strcmp(entry.text, text) == 0) {
      return &entry;
    }
  }
  return nullptr;
}

CachedText& Oldest() {
  CachedText* oldest = &cache[0];
  for (CachedText& entry : cache) {
    // An empty slot is taken first; otherwise the smallest lastUse wins, e.g. slots used at 7, 3
    // and 9 give the one at 3.
    if (!plat::Ready(entry.pic)) return entry;
    if (entry.lastUse < oldest->lastUse) oldest = &entry;
  }
  return *oldest;
}

void Forget(CachedText& entry) { plat::FreePicture(entry.pic); }

void ForgetFont(int fontKey) {
  for (CachedText& entry : cache) {
    if (entry.font == fontKey) Forget(entry);
  }
}

int Draw(int x, int y, const char* text, uint32_t color, int fontKey, Font& font, uint32_t edge) {
  if (text == nullptr) return -1;
  if (!plat::Drawing() || text[0] == '\0') return 0;
  plat::NoteDrawStart();
  TTF_Font* ttf = Open(font);
  if (ttf == nullptr) return -1;
  // A nonzero type renders blended (antialiased), 0 renders solid.
  const bool aa = font.type != 0;
  // Dropping the top byte makes colours that differ only in alpha share one cache entry.
  color &= 0xFFFFFFu;
  // The picture is drawn one pixel up and left, so the text itself stays at (x, y) with the
  // outline around it.
  const int offset = edge != 0 ? 1 : 0;  // the outline reaches one pixel past the text
  if (std::strlen(text) >= kCachedTextMax) {
    plat::Picture pic = RenderText(ttf, text, color, edge, aa);
    if (!plat::Ready(pic)) return -1;
    plat::DrawPicture(pic, x - offset, y - offset);
    plat::FreePicture(pic);
    return 0;
  }
  CachedText* entry = Lookup(fontKey, text, color, edge, aa);
  if (entry == nullptr) {
    entry = &Oldest();
    Forget(*entry);
    entry->pic = RenderText(ttf, text, color, edge, aa);
    // The slot was already freed, so on failure it stays empty and Lookup ignores it.
    if (!plat::Ready(entry->pic)) return -1;
    entry->font = fontKey;
    entry->color = color;
    entry->edge = edge;
    entry->antialiased = aa;
    SDL_strlcpy(entry->text, text, sizeof entry->text);
  }
  // Each hit as well as each fresh render renews the slot's age.
  entry->lastUse = ++useCounter;
  plat::DrawPicture(entry->pic, x - offset, y - offset);
  return 0;
}

void CloseFont(Font& font) {
  if (font.ttf != nullptr) TTF_CloseFont(font.ttf);
  font.ttf = nullptr;
  font.failed = false;
}

}  // namespace

namespace plat {

void WarmFonts() {
  // The type only chooses solid or blended rendering, so it is copied before each use rather than
  // stored at open.
  defaultFont.type = defaultType;
  Open(defaultFont);
}

void ForgetRenderedText() {
  for (CachedText& entry : cache) Forget(entry);
}

void ReleaseFonts() {
  ForgetRenderedText();
  for (Font& font : fonts) CloseFont(font);
  fonts.clear();
  CloseFont(defaultFont);
  CloseFont(latinFont);
  if (ttfReady) TTF_Quit();
  ttfReady = false;
}

}  // namespace plat

int DrawText(int x, int y, const char* utf8, uint32_t color) {
  // Each draw picks up the latest SetDefaultFontType value.
  defaultFont.type = defaultType;
  return Draw(x, y, utf8, color, 0, defaultFont, 0);
}

int DrawTextWithFont(int x, int y, const char* utf8, uint32_t color, int font, uint32_t edgeColor) {
  Font* found = FindFont(font);
  if (found == nullptr) return -1;
  return Draw(x, y, utf8, color, font, *found, edgeColor);
}

// The third argument is ignored. The first unused slot is reused, and Font{} resets its failed
// flag and other state.
int CreateFontToHandle(const char* face, int size, int, int type) {
  if (size <= 0) size = kDefaultFontSize;
  size_t i = 0;
  while (i < fonts.size() && fonts[i].used) ++i;
  if (i == fonts.size()) fonts.emplace_back();
  Font& font = fonts[i];
  font = Font{};
  font.used = true;
  font.face = face != nullptr ? face : "";
  font.size = size;
  font.type = type;
  return static_cast<int>(i) + 1;
}

int DeleteFont(int font) {
  Font* found = FindFont(font);
  if (found == nullptr) return -1;
  // The cached pictures go first because CreateFontToHandle may hand out this handle again.
  ForgetFont(font);
  CloseFont(*found);
  *found = Font{};
  return 0;
}

void SetDefaultFontType(int type) { defaultType = type; }

static Font& StoryFont() {
  if (!storyLatin) return defaultFont;
  // The face is set on every call, but the font opens only once; a failed open stays failed until
  // ReleaseFonts.
  latinFont.face = kLatinFace;
  latinFont.latin = true;
  return latinFont;
}

void SetStoryFontLatin(bool latin) { storyLatin = latin; }

int DrawStoryText(int x, int y, const char* utf8, uint32_t color) {
  Font& font = StoryFont();
  font.type = defaultType;
  // Latin pictures use key -1, so they never match pictures of the default font, which uses key 0.
  return Draw(x, y, utf8, color, storyLatin ? kLatinFontKey : 0, font, 0);
}

int MeasureStoryText(const char* utf8) {
  if (utf8 == nullptr) return -1;
  if (utf8[0] == '\0') return 0;
  // No type is set here because the measured width does not depend on solid or blended rendering;
  // -1 when the font will not open or measuring fails.
  TTF_Font* ttf = Open(StoryFont());
  int width = 0;
  if (ttf == nullptr || TTF_SizeUTF8(ttf, utf8, &width, nullptr) != 0) return -1;
  return width;
}
