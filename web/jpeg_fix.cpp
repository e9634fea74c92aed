// web_jpeg_fix FILE.jpg...: decodes each JPEG twice, on the system's libjpeg as the desktop
// game does (its default, accurate inverse DCT and smooth chroma upsampling) and on stb_image
// as the page does, and writes what the page must add to its pixels to get the desktop's
// (each byte's difference, modulo 256) as FILE.jpg.fix, a PNG. The two round a photograph's
// colours a few levels apart on some of its pixels, so the differences are mostly zeros and
// pack small. A JPEG both decode alike gets no file. Built and run by scripts/web.sh on the
// host, with stb's plain loops, which are the page's.
// jpeglib.h needs size_t and FILE declared before it.
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <png.h>

#define STBI_NO_SIMD
#define STBI_ONLY_JPEG
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace {

struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf escape;
};

[[noreturn]] void JpegFail(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JpegError*>(info->err)->escape, 1);
}

bool ReadFile(const char* path, std::vector<unsigned char>* bytes) {
  std::FILE* f = std::fopen(path, "rb");
  if (f == nullptr) return false;
  unsigned char chunk[65536];
  size_t n = 0;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes->insert(bytes->end(), chunk, chunk + n);
  const bool ok = std::ferror(f) == 0;
  std::fclose(f);
  return ok;
}

// Red, green, blue rows of the picture as the desktop decodes it; false when it is no three-
// or one-channel JPEG.
bool DecodeAsDesktop(const std::vector<unsigned char>& data, std::vector<unsigned char>* rgb,
                     int* width, int* height) {
  jpeg_decompress_struct info;
  JpegError error;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = JpegFail;
  if (setjmp(error.escape) != 0) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
  jpeg_read_header(&info, TRUE);
  if (info.num_components != 3 && info.num_components != 1) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  // The desktop asks for blue, green, red, alpha; the colour conversion is the same.
  info.out_color_space = JCS_EXT_RGB;
  jpeg_start_decompress(&info);
  *width = static_cast<int>(info.output_width);
  *height = static_cast<int>(info.output_height);
  rgb->assign(static_cast<size_t>(*width) * static_cast<size_t>(*height) * 3, 0);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = rgb->data() + static_cast<size_t>(info.output_scanline) * *width * 3;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

bool WritePng(const std::string& path, const std::vector<unsigned char>& rgb, int width,
              int height) {
  const std::string tmp = path + ".tmp";
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (f == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  volatile bool ok = false;
  if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, f);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
      png_write_row(png, rgb.data() + static_cast<size_t>(y) * width * 3);
    }
    png_write_end(png, nullptr);
    ok = true;
  }
  png_destroy_write_struct(png != nullptr ? &png : nullptr, info != nullptr ? &info : nullptr);
  const bool written = std::fclose(f) == 0 && ok;
  return written && std::rename(tmp.c_str(), path.c_str()) == 0;
}

bool MakeFix(const char* path) {
  std::vector<unsigned char> data;
  std::vector<unsigned char> desktop;
  int width = 0;
  int height = 0;
  if (!ReadFile(path, &data) || !DecodeAsDesktop(data, &desktop, &width, &height)) return false;
  int w = 0;
  int h = 0;
  int channels = 0;
  unsigned char* page = stbi_load_from_memory(data.data(), static_cast<int>(data.size()), &w, &h,
                                              &channels, 3);
  if (page == nullptr || w != width || h != height) {
    stbi_image_free(page);
    return false;
  }
  bool differs = false;
  for (size_t i = 0; i < desktop.size(); ++i) {
    desktop[i] = static_cast<unsigned char>(desktop[i] - page[i]);
    differs = differs || desktop[i] != 0;
  }
  stbi_image_free(page);
  const std::string fix = std::string(path) + ".fix";
  if (!differs) {
    std::remove(fix.c_str());
    return true;
  }
  return WritePng(fix, desktop, width, height);
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (!MakeFix(argv[i])) {
      std::fprintf(stderr, "web_jpeg_fix: cannot read %s as a JPEG\n", argv[i]);
      return 1;
    }
  }
  return 0;
}
