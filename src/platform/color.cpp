// The colour value every back end's draws take.
#include <algorithm>
#include <cstdint>

#include "platform/platform.h"

uint32_t MakeColor(int r, int g, int b) {
  return 0xFF000000u | (static_cast<uint32_t>(std::clamp(r, 0, 255)) << 16) |
         (static_cast<uint32_t>(std::clamp(g, 0, 255)) << 8) |
         static_cast<uint32_t>(std::clamp(b, 0, 255));
}
