// Shift-JIS (the Windows code page 932) to UTF-8 for the text of the data files. The talks'
// text is part of the game state, so it is decoded from the game's own table, never by the
// C library's installed converters, which differ between machines (or are missing).
#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace {

#include "platform/sjis_table.inc"

constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD

// The table row of a double-byte lead byte, or -1.
int LeadRow(unsigned lead) {
  if (lead >= 0x81 && lead <= 0x9F) return static_cast<int>(lead - 0x81);
  if (lead >= 0xE0 && lead <= 0xFC) return static_cast<int>(lead - 0xE0 + 0x1F);
  return -1;
}

void AppendUtf8(std::string& out, unsigned cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::string SjisToUtf8(std::string_view sjis) {
  std::string out;
  out.reserve(sjis.size() * 2);
  size_t i = 0;
  while (i < sjis.size()) {
    const unsigned b = static_cast<unsigned char>(sjis[i]);
    if (b < 0x80) {
      out += static_cast<char>(b);
      ++i;
      continue;
    }
    if (b >= 0xA1 && b <= 0xDF) {  // half-width katakana
      AppendUtf8(out, 0xFF61 + (b - 0xA1));
      ++i;
      continue;
    }
    const int row = LeadRow(b);
    if (row >= 0 && i + 1 < sjis.size()) {
      const unsigned trail = static_cast<unsigned char>(sjis[i + 1]);
      const unsigned cp = trail >= 0x40 && trail <= 0xFC ? kSjisDouble[row][trail - 0x40] : 0;
      if (cp != 0) {
        AppendUtf8(out, cp);
        i += 2;
        continue;
      }
    }
    // A byte that starts no valid character (or a lead byte cut off at the end): replace it
    // and go on with the next byte.
    out += kReplacement;
    ++i;
  }
  return out;
}
