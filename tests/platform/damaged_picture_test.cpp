// Damaged pictures are refused before the decoder sees them: a PNG chunk that runs past
// the end of the file (once a minutes-long checksum loop), a header asking for more pixels
// than any picture of ours, and a JPEG whose frame header the decoder finds past a segment
// a quick scan gives up on (once a 567 MB allocation, cleared for 18 s).
#include <gtest/gtest.h>

#include <string>

#include "platform/headless.h"
#include "platform/platform.h"
#include "support/headless_env.h"

namespace {

std::string Be32(uint32_t v) {
  return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

TEST(DamagedPicture, RefusedWithoutDecoding) {
  StartHeadlessPlatform();
  headless::SetDrawMode(headless::DrawMode::Surface);
  TempWorkDir dir;
  const std::string kept = ReadBytes(OSTREL_SOURCE_DIR
                                     "/tests/fuzz_regressions/picture/png-chunk-past-end-of-file.png");
  ASSERT_FALSE(kept.empty());
  const std::string hugeJpeg = ReadBytes(
      OSTREL_SOURCE_DIR "/tests/fuzz_regressions/picture/jpeg-huge-second-frame-header.jpg");
  ASSERT_FALSE(hugeJpeg.empty());
  const std::string signature("\x89PNG\r\n\x1a\n", 8);
  const std::string hugeHeader = signature + Be32(13) + "IHDR" + Be32(60000) + Be32(60000) +
                                 std::string("\x08\x06\0\0\0", 5) + Be32(0) + Be32(0) + "IEND" +
                                 Be32(0);
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {{"chunk.png", kept}, {"huge.png", hugeHeader}, {"huge.jpg", hugeJpeg}};
  for (const auto& c : cases) {
    WriteBytes(c.name, c.bytes);
    EXPECT_EQ(LoadImage(c.name), -1) << c.name;
  }
  headless::SetDrawMode(headless::DrawMode::Off);
}

}  // namespace
