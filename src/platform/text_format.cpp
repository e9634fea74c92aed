// printf-style text for the back ends that draw it (the desktop's and the browser's).
#include <cstdarg>
#include <cstdio>

#include "platform/platform.h"

int DrawTextFormatted(int x, int y, uint32_t color, const char* format, ...) {
  if (format == nullptr) return -1;
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return DrawText(x, y, text, color);
}
