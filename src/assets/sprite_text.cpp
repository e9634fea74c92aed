#include "assets/images.h"
#include "platform/platform.h"

int SpriteTextCell(char ch) {
  int code = static_cast<signed char>(ch);
  // The sheet keeps '#'..'/' two cells early, so their glyphs sit in cells 1..13.
  if (code >= 35 && code <= 47) code -= 2;
  if (code < 32 || code > 127) code = 45;
  return code - 32;
}

void DrawSpriteText(int x, int y, const char* text, int font) {
  if (text == nullptr || !DrawingEnabled()) return;
  const int* cells = font != 0 ? img.font_large : img.font_small;
  const int advance = font != 0 ? 15 : 8;
  for (int i = 0; i < 256 && text[i] != '\0'; ++i) {
    DrawImage(x, y, cells[SpriteTextCell(text[i])], true);
    x += advance;
  }
}
