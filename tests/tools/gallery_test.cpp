// The gallery's menu tour on the real program: every screen it names is reached (the shots
// differ), drawn (a blank or stale frame would repeat) and listed in the index.
#include "gallery.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Reads the whole file as bytes. A file that cannot be opened gives an empty string.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Width and height from a PNG's IHDR chunk.
uint32_t BigEndian(const std::string& bytes, size_t at) {
  // The four bytes are read most significant first. In a PNG, bytes 16 to 19 hold the width and 20
  // to 23 the height.
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

// A run of `frames` frames at one moment.
struct Span {
  gallery::Moment moment;
  int frames;
};

struct TrackerCase {
  const char* what;
  std::vector<Span> spans;
  std::string shots;  // "frame:name" per shot, space-separated
  std::string holds;  // per frame, 1 where the pilot is held back
};

class Tracker : public ::testing::TestWithParam<TrackerCase> {};

// Feeds the tracker one moment per frame, recording each shot as frame:name and each frame's hold
// as 0 or 1. Every shot name goes into taken, which the tracker sees on each later call.
TEST_P(Tracker, ShootsEachMomentOnceAtItsTime) {
  const TrackerCase& c = GetParam();
  gallery::MomentTracker tracker;
  std::set<std::string> taken;
  std::string shots, holds;
  int frame = 0;
  for (const Span& span : c.spans) {
    // frame keeps counting across spans, so a span's first frame is the sum of the earlier spans'
    // lengths.
    for (int i = 0; i < span.frames; ++i, ++frame) {
      const gallery::Decision d = tracker.Next(span.moment, taken);
      holds += d.hold ? '1' : '0';
      if (d.shoot.empty()) continue;
      if (!shots.empty()) shots += ' ';
      shots += std::to_string(frame) + ":" + d.shoot;
      taken.insert(d.shoot);
    }
  }
  EXPECT_EQ(shots, c.shots);
  // A case with an empty holds string leaves the hold pattern unchecked.
  if (!c.holds.empty()) {
    EXPECT_EQ(holds, c.holds);
  }
}

using gallery::Hold;
// In EndingEarlyIsShotOnItsWayOut, "a" wants a delay of 10 but lasts only 4 frames. So "a" is shot
// on frame 4, the first frame of "b", and "b" is shot on frame 5. In AgainAsLater, "a" is shot at
// frame 2 and again as "a-later" at frame 5. In HoldUntilShot the pilot is held through frame 2,
// when "t" is shot.
const TrackerCase kTrackerCases[] = {
    {"ShotOnceAtItsDelay", {{{"a", 3}, 6}}, "3:a", ""},
    {"EndingEarlyIsShotOnItsWayOut", {{{"a", 10}, 4}, {{"b", 0}, 2}}, "4:a 5:b", ""},
    {"NothingBetweenMoments", {{{"a", 0}, 2}, {{}, 3}, {{"a", 0}, 2}}, "0:a", ""},
    {"AgainAsLater", {{{"a", 2, Hold::None, 5}, 8}}, "2:a 5:a-later", ""},
    {"AgainNotReachedIsSkipped", {{{"a", 2, Hold::None, 50}, 8}, {{"b", 0}, 1}}, "2:a 8:b", ""},
    {"HoldUntilShot", {{{"t", 2, Hold::UntilShot}, 5}}, "2:t", "11100"},
    {"HoldAlways", {{{"r", 1, Hold::Always}, 4}}, "1:r", "1111"},
};
INSTANTIATE_TEST_SUITE_P(Moments, Tracker, ::testing::ValuesIn(kTrackerCases),
                         [](const auto& param) { return std::string(param.param.what); });

TEST(Gallery, MenuTourShootsEveryScreenOnce) {
  // The tour needs the game folder's generated graphic folder, so without it the test is skipped,
  // not failed.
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
    // Each shot is compared with every earlier one, so a repeated blank or stale frame fails. Each
    // shot must also be 640 by 480.
    for (const auto& [moment, other] : pictureOf)
      EXPECT_NE(png, other) << shot.moment << " = " << moment;
    pictureOf[shot.moment] = png;
  }
  for (const char* moment :
       {"title", "ranking", "replay-list", "options", "key-config", "demo-play"}) {
    EXPECT_TRUE(pictureOf.count(moment)) << moment;
  }
  const std::string index = ReadAll(out / "index.txt");
  // The index must list the first shot with its file name, moment name and a tab.
  EXPECT_NE(index.find("01-title.png\ttitle\t"), std::string::npos) << index;
  fs::remove_all(out);
}

}  // namespace
