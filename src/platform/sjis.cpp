// Shift-JIS (the Windows code page 932) to UTF-8 for the text of the data files.
#include <iconv.h>

#include <cerrno>
#include <string>

#include "platform/platform.h"

namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD

iconv_t Converter() {
  static iconv_t cd = [] {
    iconv_t c = iconv_open("UTF-8", "CP932");
    if (c == reinterpret_cast<iconv_t>(-1)) c = iconv_open("UTF-8", "SHIFT_JIS");
    return c;
  }();
  return cd;
}

// Without a converter, ASCII passes and every other byte becomes a replacement.
std::string AsciiOnly(std::string_view sjis) {
  std::string out;
  for (const char c : sjis) {
    if (static_cast<unsigned char>(c) < 0x80) {
      out += c;
    } else {
      out += kReplacement;
    }
  }
  return out;
}

}  // namespace

std::string SjisToUtf8(std::string_view sjis) {
  const iconv_t cd = Converter();
  if (cd == reinterpret_cast<iconv_t>(-1)) return AsciiOnly(sjis);
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  std::string out;
  out.reserve(sjis.size() * 2);
  char* in = const_cast<char*>(sjis.data());
  size_t inLeft = sjis.size();
  char buffer[256];
  while (inLeft > 0) {
    char* dst = buffer;
    size_t dstLeft = sizeof buffer;
    const size_t result = iconv(cd, &in, &inLeft, &dst, &dstLeft);
    out.append(buffer, static_cast<size_t>(dst - buffer));
    if (result != static_cast<size_t>(-1)) continue;
    if (errno == E2BIG) continue;
    // A byte that starts no valid character (or a lead byte cut off at the end): replace it
    // and go on with the next byte.
    out += kReplacement;
    ++in;
    --inLeft;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  return out;
}
