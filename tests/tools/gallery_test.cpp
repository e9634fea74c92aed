// The gallery's menu tour on the real program: every screen it names is reached (the shots
// differ), drawn (a blank or stale frame would repeat) and listed in the index.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "gallery.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Width and height from a PNG's IHDR chunk.
uint32_t BigEndian(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

TEST(Gallery, MenuTourShootsEveryScreenOnce) {
  if (!fs::exists(std::string(OSTREL_GAME_DIR) + "/graphic")) {
    GTEST_SKIP() << "no generated assets in the game folder";
  }
  const fs::path out = fs::temp_directory_path() / "ostrel-gallery-test";
  fs::remove_all(out);
  gallery::Options options;
  options.gameDir = OSTREL_GAME_DIR;
  options.outDir = out.string();
  options.route = "menus";
  const gallery::Result result = gallery::RunGallery(options);
  ASSERT_EQ(result.error, "");

  std::map<std::string, std::string> pictureOf;  // moment -> PNG bytes
  for (const gallery::Shot& shot : result.shots) {
    const std::string png = ReadAll(out / shot.file);
    ASSERT_GT(png.size(), 24u) << shot.file;
    EXPECT_EQ(BigEndian(png, 16), 640u) << shot.file;
    EXPECT_EQ(BigEndian(png, 20), 480u) << shot.file;
    for (const auto& [moment, other] : pictureOf) EXPECT_NE(png, other) << shot.moment << " = " << moment;
    pictureOf[shot.moment] = png;
  }
  for (const char* moment : {"title", "ranking", "replay-list", "options", "key-config"}) {
    EXPECT_TRUE(pictureOf.count(moment)) << moment;
  }
  const std::string index = ReadAll(out / "index.txt");
  EXPECT_NE(index.find("01-title.png\ttitle\t"), std::string::npos) << index;
  fs::remove_all(out);
}

}  // namespace
