// Picture sizes from the PNG or JPEG header alone, so that loading with drawing
// switched off costs a few small reads per file instead of a decode.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/image_header.h"

namespace {

// Reads `bytes` bytes most significant first: {0x01, 0x02} gives 0x0102, that is 258.
uint32_t BigEndian(const unsigned char* p, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
  return v;
}

// Sizes of zero or above 65535 count as a damaged header, so the caller gets Bad rather than a
// size.
bool Plausible(uint32_t w, uint32_t h) { return w > 0 && h > 0 && w <= 65535 && h <= 65535; }

// The 24 bytes are the 8-byte signature, the first chunk's 4-byte length, its type "IHDR" at 12,
// then width at 16 and height at 20, each big-endian.
bool PngSize(std::FILE* f, int* w, int* h) {
  unsigned char b[24];
  if (std::fread(b, 1, sizeof b, f) != sizeof b) return false;
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (std::memcmp(b, kSignature, 8) != 0 || std::memcmp(b + 12, "IHDR", 4) != 0) return false;
  const uint32_t pw = BigEndian(b + 16, 4);
  const uint32_t ph = BigEndian(b + 20, 4);
  if (!Plausible(pw, ph)) return false;
  *w = static_cast<int>(pw);
  *h = static_cast<int>(ph);
  return true;
}

// Walks the JPEG segments up to the first start-of-frame marker.
bool JpegSize(std::FILE* f, int* w, int* h) {
  unsigned char b[2];
  if (std::fread(b, 1, 2, f) != 2 || b[0] != 0xFF || b[1] != 0xD8) return false;
  for (;;) {
    int c = std::fgetc(f);
    if (c != 0xFF) return false;
    while (c == 0xFF) c = std::fgetc(f);  // fill bytes
    if (c == EOF) return false;
    const int marker = c;
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // no length
    if (marker == 0xD9 || marker == 0xDA) return false;  // image data before any frame header
    unsigned char len[2];
    if (std::fread(len, 1, 2, f) != 2) return false;
    const uint32_t length = BigEndian(len, 2);
    // The length counts its own two bytes, so a value below 2 cannot be a real segment.
    if (length < 2) return false;
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
                       marker != 0xCC;
    if (frame) {
      unsigned char sof[5];
      // The frame header starts with one precision byte, then height, then width; a length below 7
      // cannot hold those five bytes plus the length itself.
      if (length < 7 || std::fread(sof, 1, 5, f) != 5) return false;
      const uint32_t ph = BigEndian(sof + 1, 2);
      const uint32_t pw = BigEndian(sof + 3, 2);
      if (!Plausible(pw, ph)) return false;
      *w = static_cast<int>(pw);
      *h = static_cast<int>(ph);
      return true;
    }
    // The two length bytes are already read, so only length - 2 remain to skip.
    if (std::fseek(f, static_cast<long>(length) - 2, SEEK_CUR) != 0) return false;
  }
}

}  // namespace

namespace plat {

HeaderResult ReadImageSize(const char* path, int* width, int* height) {
  std::FILE* f = std::fopen(path, "rb");
  if (f == nullptr) return HeaderResult::Bad;
  unsigned char magic[2] = {0, 0};
  const size_t got = std::fread(magic, 1, 2, f);
  // Both parsers read from the start and check the signature again themselves.
  std::rewind(f);
  HeaderResult result = HeaderResult::Unknown;
  // Two readable bytes of another format give Unknown; a file shorter than two bytes or a failed
  // parse gives Bad.
  if (got == 2 && magic[0] == 0x89 && magic[1] == 'P') {
    result = PngSize(f, width, height) ? HeaderResult::Ok : HeaderResult::Bad;
  } else if (got == 2 && magic[0] == 0xFF && magic[1] == 0xD8) {
    result = JpegSize(f, width, height) ? HeaderResult::Ok : HeaderResult::Bad;
  } else if (got < 2) {
    result = HeaderResult::Bad;
  }
  std::fclose(f);
  return result;
}

}  // namespace plat
