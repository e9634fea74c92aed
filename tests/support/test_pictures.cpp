/*
 * Copies 0xAARRGGBB pixels into a 32-bit SDL surface one row at a time, stepping by the surface's
 * pitch, then saves it as PNG or as JPEG at quality 95.
 */
#include "support/test_pictures.h"

#include <SDL.h>
#include <SDL_image.h>

bool WritePicture(const char* path, int w, int h, const uint32_t* pixels, bool jpeg) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (s == nullptr) return false;
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) row[x] = pixels[y * w + x];
  }
  const bool ok = (jpeg ? IMG_SaveJPG(s, path, 95) : IMG_SavePNG(s, path)) == 0;
  SDL_FreeSurface(s);
  return ok;
}
