// PNG and JPEG decoding straight through libpng and libjpeg, the only two formats the game
// ships. Pictures with plain colours (every colour JPEG; RGB, RGBA and grey-alpha PNGs, and
// palettes with partial transparency) come out as 0xAARRGGBB pixels, the layout the
// platform draws from, so no converted copy is made; colour-keyed and one-channel PNGs keep
// the surfaces SDL_image gave, and are converted like before. The pixels are the same as
// SDL_image's either way. Linking no image library with a dozen other formats' decoders
// behind it keeps the program's start-up short.
//
// Plain C state only between setjmp and longjmp: nothing here has a destructor to skip.
#include <SDL.h>
#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/platform_internal.h"

namespace {

// ------------------------------------------------------------------------------------ PNG

struct PngInput {
  const unsigned char* data;
  size_t size;
  size_t at;
};

void ReadPngData(png_structp png, png_bytep out, size_t length) {
  auto* in = static_cast<PngInput*>(png_get_io_ptr(png));
  if (length > in->size - in->at) png_error(png, "read past the end of the file");
  std::memcpy(out, in->data + in->at, length);
  in->at += length;
}

void PngQuiet(png_structp, png_const_charp) {}

[[noreturn]] void PngFail(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}

struct PngSave {
  std::FILE* file;
  bool failed;
};

void WritePngData(png_structp png, png_bytep data, size_t length) {
  auto* out = static_cast<PngSave*>(png_get_io_ptr(png));
  if (std::fwrite(data, 1, length, out->file) != length) out->failed = true;
}

void FlushPngData(png_structp) {}

// ----------------------------------------------------------------------------------- JPEG

struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf escape;
};

[[noreturn]] void JpegFail(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JpegError*>(info->err)->escape, 1);
}

void JpegQuiet(j_common_ptr) {}

}  // namespace

namespace plat {

SDL_Surface* DecodePng(const unsigned char* data, size_t size) {
  PngInput input{data, size, 0};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFail, PngQuiet);
  if (png == nullptr) return nullptr;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return nullptr;
  }
  SDL_Surface* volatile surface = nullptr;
  png_bytep* volatile rows = nullptr;
  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_read_struct(&png, &info, nullptr);
    SDL_free(rows);
    if (surface != nullptr) SDL_FreeSurface(surface);
    return nullptr;
  }
  png_set_read_fn(png, &input, ReadPngData);
  png_read_info(png, info);
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int depth = 0;
  int colorType = 0;
  int interlace = 0;
  png_get_IHDR(png, info, &width, &height, &depth, &colorType, &interlace, nullptr, nullptr);

  // 8 bits a channel, one byte a pixel for small palettes and greys.
  png_set_strip_16(png);
  png_set_interlace_handling(png);
  png_set_packing(png);
  if (colorType == PNG_COLOR_TYPE_GRAY) png_set_expand(png);

  // Transparency: one fully transparent palette entry (the rest opaque) or one transparent
  // colour becomes a colour key; a palette of partial alphas becomes an alpha channel.
  int key = -1;
  bool paletteExpanded = false;
  png_color_16p keyColour = nullptr;
  if (png_get_valid(png, info, PNG_INFO_tRNS) != 0) {
    png_bytep trans = nullptr;
    int count = 0;
    png_get_tRNS(png, info, &trans, &count, &keyColour);
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
      int transparent = -1;
      bool partial = false;
      for (int i = 0; i < count; ++i) {
        if (trans[i] == 0) {
          if (transparent >= 0) partial = true;
          transparent = i;
        } else if (trans[i] != 255) {
          partial = true;
        }
      }
      if (partial) {
        png_set_expand(png);
        paletteExpanded = true;
      } else {
        key = transparent;
      }
    } else {
      key = 0;  // the colour is mapped once the surface exists
    }
  }
  if (colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  // Three or four 8-bit channels and no colour key: blue, green, red, alpha in memory.
  const bool argb = key == -1 && (colorType == PNG_COLOR_TYPE_RGB ||
                                  colorType == PNG_COLOR_TYPE_RGB_ALPHA ||
                                  colorType == PNG_COLOR_TYPE_GRAY_ALPHA ||
                                  paletteExpanded);
  if (argb) {
    png_set_bgr(png);
    if (colorType == PNG_COLOR_TYPE_RGB) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    // A palette expands to red, green, blue, alpha; bgr applies after the expansion.
  }
  png_read_update_info(png, info);
  png_get_IHDR(png, info, &width, &height, &depth, &colorType, &interlace, nullptr, nullptr);

  // Bytes in file order: R, G, B (, A). One channel (palette or grey) is an 8-bit surface
  // with a palette.
  const int channels = png_get_channels(png, info);
  Uint32 rMask = 0;
  Uint32 gMask = 0;
  Uint32 bMask = 0;
  Uint32 aMask = 0;
  if (argb) {
    if (channels != 4 || depth != 8) png_error(png, "unexpected layout");
    rMask = 0x00FF0000;
    gMask = 0x0000FF00;
    bMask = 0x000000FF;
    aMask = 0xFF000000;
  } else if (channels >= 3) {
    rMask = 0x000000FF;
    gMask = 0x0000FF00;
    bMask = 0x00FF0000;
    aMask = channels == 4 ? 0xFF000000 : 0;
  }
  surface = SDL_CreateRGBSurface(0, static_cast<int>(width), static_cast<int>(height),
                                 depth * channels, rMask, gMask, bMask, aMask);
  if (surface == nullptr) png_error(png, "no surface");
  if (key != -1) {
    if (colorType != PNG_COLOR_TYPE_PALETTE && keyColour != nullptr) {
      key = static_cast<int>(SDL_MapRGB(surface->format, static_cast<Uint8>(keyColour->red),
                                        static_cast<Uint8>(keyColour->green),
                                        static_cast<Uint8>(keyColour->blue)));
    }
    SDL_SetColorKey(surface, SDL_TRUE, static_cast<Uint32>(key));
  }
  rows = static_cast<png_bytep*>(SDL_malloc(sizeof(png_bytep) * height));
  if (rows == nullptr) png_error(png, "no rows");
  for (png_uint_32 y = 0; y < height; ++y) {
    rows[y] = static_cast<png_bytep>(surface->pixels) + y * static_cast<size_t>(surface->pitch);
  }
  png_read_image(png, rows);

  SDL_Palette* palette = surface->format->palette;
  if (palette != nullptr) {
    png_colorp colours = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &colours, &count);
    if (colorType == PNG_COLOR_TYPE_GRAY) {
      palette->ncolors = 256;
      for (int i = 0; i < 256; ++i) {
        palette->colors[i].r = palette->colors[i].g = palette->colors[i].b = static_cast<Uint8>(i);
      }
    } else if (count > 0) {
      palette->ncolors = count;
      for (int i = 0; i < count; ++i) {
        palette->colors[i].r = colours[i].red;
        palette->colors[i].g = colours[i].green;
        palette->colors[i].b = colours[i].blue;
      }
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  SDL_free(rows);
  return surface;
}

SDL_Surface* DecodeJpeg(const unsigned char* data, size_t size) {
  jpeg_decompress_struct info;
  JpegError error;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = JpegFail;
  error.manager.output_message = JpegQuiet;
  SDL_Surface* volatile surface = nullptr;
  if (setjmp(error.escape) != 0) {
    jpeg_destroy_decompress(&info);
    if (surface != nullptr) SDL_FreeSurface(surface);
    return nullptr;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  // The frame libjpeg itself reads (a damaged file may hold another frame header than a
  // quick scan finds) is allocated whole before any image data is looked at.
  if (info.image_width == 0 || info.image_height == 0 ||
      uint64_t{info.image_width} * info.image_height > kMaxPicturePixels) {
    jpeg_destroy_decompress(&info);
    return nullptr;
  }
  info.quantize_colors = FALSE;
  if (info.num_components == 4) {
    // The four channels as they are, as 32-bit pixels.
    info.out_color_space = JCS_CMYK;
  } else {
    // Blue, green, red, opaque alpha in memory.
    info.out_color_space = JCS_EXT_BGRA;
  }
  const Uint32 format = SDL_PIXELFORMAT_ARGB8888;
  jpeg_calc_output_dimensions(&info);
  surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(info.output_width),
                                           static_cast<int>(info.output_height), 32, format);
  if (surface == nullptr) {
    jpeg_destroy_decompress(&info);
    return nullptr;
  }
  jpeg_start_decompress(&info);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = static_cast<JSAMPROW>(surface->pixels) +
                   static_cast<size_t>(info.output_scanline) * static_cast<size_t>(surface->pitch);
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return surface;
}

bool SavePng(SDL_Surface* surface, const char* path) {
  if (surface == nullptr || path == nullptr) return false;
  // R, G, B, A bytes, whatever the surface's own format.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
  if (rgba == nullptr) return false;
  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr) {
    SDL_FreeSurface(rgba);
    return false;
  }
  PngSave out{file, false};
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFail, PngQuiet);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  png_bytep* volatile rows = nullptr;
  bool written = false;
  if (png != nullptr && info != nullptr) {
    if (setjmp(png_jmpbuf(png)) == 0) {
      png_set_write_fn(png, &out, WritePngData, FlushPngData);
      png_set_IHDR(png, info, static_cast<png_uint_32>(rgba->w), static_cast<png_uint_32>(rgba->h),
                   8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                   PNG_FILTER_TYPE_DEFAULT);
      rows = static_cast<png_bytep*>(SDL_malloc(sizeof(png_bytep) * static_cast<size_t>(rgba->h)));
      if (rows == nullptr) png_error(png, "no rows");
      for (int y = 0; y < rgba->h; ++y) {
        rows[y] = static_cast<png_bytep>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
      }
      png_set_rows(png, info, rows);
      png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
      written = true;
    }
  }
  png_destroy_write_struct(png != nullptr ? &png : nullptr, info != nullptr ? &info : nullptr);
  SDL_free(rows);
  SDL_FreeSurface(rgba);
  const bool closed = std::fclose(file) == 0;
  return written && !out.failed && closed;
}

}  // namespace plat
