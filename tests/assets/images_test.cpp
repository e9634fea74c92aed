// The image tables against the generated game folder, the font sheets' geometry and the
// bitmap-font text routine.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/images.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "support/headless_env.h"

namespace {

// ---------------------------------------------------------------- character mapping

TEST(SpriteTextCell, MapsCharactersToSheetCells) {
  // Each case pairs a character with the sheet cell the routine picks; the test expects '#' and
  // '$' to share cells 1 and 2 with '!' and '"' rather than have cells of their own.
  struct Case {
    char ch;
    int cell;
  } cases[] = {
      {' ', 0},   {'!', 1},  {'"', 2},   {'#', 1},   {'$', 2},  {'-', 11},
      {'.', 12},  {'/', 13}, {'0', 16},  {'9', 25},  {':', 26}, {'?', 31},
      {'@', 32},  {'A', 33}, {'Z', 58},  {'_', 63},  {'a', 65}, {'~', 94},
      {'\x7f', 95},
      // Control characters and every byte above 127 draw cell 13.
      {'\t', 13}, {'\x1f', 13}, {static_cast<char>(0x80), 13}, {static_cast<char>(0xff), 13},
  };
  for (const Case& c : cases) {
    // The code is printed as unsigned so bytes above 127 read as 128..255 instead of negative
    // numbers.
    EXPECT_EQ(SpriteTextCell(c.ch), c.cell) << "character code " << int(static_cast<unsigned char>(c.ch));
  }
}

// ---------------------------------------------------------------- the generated pictures

class GameImages : public ::testing::Test {
 protected:
  // Loads the whole image set once for every test of this fixture and its subclass. When the
  // generated folder has no graphic directory nothing is started, and SetUp skips each test
  // instead.
  static void SetUpTestSuite() {
    previous_ = std::filesystem::current_path().string();
    available_ = std::filesystem::is_directory(std::string(OSTREL_GAME_DIR) + "/graphic");
    if (!available_) return;
    StartHeadlessPlatform();
    // Image paths are relative, so the working directory moves to the game folder before loading;
    // TearDownTestSuite moves it back.
    std::filesystem::current_path(OSTREL_GAME_DIR);
    SetUpArchiveAndLoadingPicture();
    LoadAllImages();
  }
  static void TearDownTestSuite() { std::filesystem::current_path(previous_); }
  void SetUp() override {
    if (!available_) GTEST_SKIP() << "no pictures in " << OSTREL_GAME_DIR << "/graphic yet";
  }
  static void ExpectSize(int image, int w, int h, const char* what) {
    int gw = 0, gh = 0;
    ASSERT_EQ(GetImageSize(image, &gw, &gh), 0) << what;
    EXPECT_EQ(gw, w) << what;
    EXPECT_EQ(gh, h) << what;
  }
  static std::string previous_;
  static bool available_;
};

std::string GameImages::previous_;
bool GameImages::available_ = false;

TEST_F(GameImages, EveryHandleOfTheTablesIsLoaded) {
  // The tables hold nothing but image handles.
  static_assert(sizeof(ImageTables) % sizeof(int) == 0);
  // Reads the tables as a flat int array, where index i is the i-th int-sized slot of img.
  std::vector<int> handles(sizeof(ImageTables) / sizeof(int));
  std::memcpy(handles.data(), &img, sizeof(ImageTables));
  const int* frameSlot9 = &img.faces_effect_frame_png[9];
  // The index of face-frame slot 9 in that flat view, found by pointer distance from the start of
  // img, so that the loop can pass over it.
  const size_t skipped = static_cast<size_t>(frameSlot9 - reinterpret_cast<const int*>(&img));
  int missing = 0;
  for (size_t i = 0; i < handles.size(); ++i) {
    if (i == skipped) continue;
    // A handle counts as missing when it is negative or when the platform cannot report its size.
    if (handles[i] < 0 || GetImageSize(handles[i], nullptr, nullptr) != 0) ++missing;
  }
  EXPECT_EQ(missing, 0) << "of " << handles.size() << " handles";
  // The face-frame slot that the game never shows holds no picture.
  EXPECT_EQ(img.faces_effect_frame_png[9], kInvalidImage);
  EXPECT_EQ(GetImageSize(img.faces_effect_frame_png[9], nullptr, nullptr), -1);
}

TEST_F(GameImages, FontSheetsAreSixteenBySixCells) {
  // Each sheet is 16 cells wide and 6 tall, so the small one is 128 by 90 pixels and the large one
  // 240 by 168.
  int sheet = LoadImage("graphic/sprite/char_08x15.png");
  ExpectSize(sheet, 16 * 8, 6 * 15, "small sheet");
  sheet = LoadImage("graphic/sprite/char_15x28.png");
  ExpectSize(sheet, 16 * 15, 6 * 28, "large sheet");
  // 16 times 6 gives the 96 cells each font table holds, one per character code from 32 to 127.
  for (int k = 0; k < 96; ++k) {
    ExpectSize(img.font_small[k], 8, 15, "small cell");
    ExpectSize(img.font_large[k], 15, 28, "large cell");
  }
}

TEST_F(GameImages, PicturesFitWhereTheGameDrawsThem) {
  struct Case {
    int image, w, h;
    const char* what;
  } cases[] = {
      {img.screen_loading, 640, 480, "loading picture"},
      {img.screen_title_pic, 640, 480, "title background"},
      {img.screen_playing_main_0000, 640, 480, "frame overlay"},
      {img.screen_playing_main_0001_l, 120, 480, "left frame"},
      {img.screen_playing_main_ex_r, 120, 480, "right frame"},
      {img.screen_playing_msg1, 380, 120, "talk window"},
      {img.screen_gameover_base, 640, 480, "game-over background"},
      {img.kelvorn, 640, 480, "unlock notice"},
      {img.ending_4[5], 640, 480, "ending page"},
      {img.bkg_1_1_1_1, 400, 480, "upper layer"},
      {img.bkg_1_1_1_2, 400, 480, "lower layer"},
      {img.bkg_3_3, 400, 480, "deep layer"},
      {img.bkg_4_1, 400, 480, "extra layer"},
      {img.bkg_2_2_head0000, 214, 464, "head (centre = rotation point)"},
      {img.bkg_2_2_head0004, 214, 464, "wreck"},
      {img.bullet_d_laser_02[0], 310, 660, "beam"},
      {img.bullet_d_m_03[0], 11, 95, "missile"},
      {img.chara_dot_en01[0], 29, 29, "type 10"},
      {img.chara_dot_en02[0], 66, 71, "type 20"},
      {img.chara_dot_en02_3[2], 66, 71, "type 28"},
      {img.chara_dot_en07_open[0], 153, 113, "type 70"},
      {img.chara_dot_en07_2_loop[5], 153, 113, "type 75"},
      {img.chara_dot_en09[0], 110, 110, "type 90"},
      {img.chara_dot_en10[0], 39, 50, "type 100"},
      {img.chara_dot_voreror_hontai_normal[0], 129, 160, "rival body"},
      {img.chara_dot_voreror_back[0], 115, 170, "rival wing"},
      {img.chara_dot_voreror_pod_podstart[0], 113, 70, "rival pod"},
      {img.mybullet_laser_1[0], 16, 48, "laser tile 1"},
      {img.mybullet_laser_3[0], 32, 48, "laser tile 3"},
      {img.screen_playing_gage, 104, 14, "gauge frame"},
      {img.faces_tav[0], 62, 118, "heroine face"},
      {img.faces_rob_pair[1], 92, 118, "hooded face"},
  };
  for (const Case& c : cases) ExpectSize(c.image, c.w, c.h, c.what);
}

TEST_F(GameImages, BackgroundSizesAreMeasured) {
  EXPECT_EQ(bkgSize.upperW, 400);
  EXPECT_EQ(bkgSize.upperH, 480);
  EXPECT_EQ(bkgSize.lowerH, 480);
  EXPECT_EQ(bkgSize.deepW, 400);
  EXPECT_EQ(bkgSize.deepH, 480);
  EXPECT_EQ(bkgSize.stripAW, 400);
  EXPECT_EQ(bkgSize.stripBW, 400);
  // The strip's length sets stage 2's: (H_base + H_A + H_B - 339) / 0.5 frames, about 3 minutes.
  const int end = static_cast<int>((bkgSize.baseH + bkgSize.stripAH + bkgSize.stripBH - 339) / 0.5);
  // With bounds of 170*60 and 190*60, end must lie between 10200 and 11400 frames, which is about
  // three minutes at 60 frames a second.
  EXPECT_GE(end, 170 * 60);
  EXPECT_LE(end, 190 * 60);
  // The second boss's view shows base rows 339..818.
  EXPECT_GE(bkgSize.baseH, 819);
  EXPECT_GE(bkgSize.tunnelH, 480);
}

// ---------------------------------------------------------------- drawing text

class SpriteTextDraw : public GameImages {
 protected:
  void SetUp() override {
    GameImages::SetUp();
    // The base SetUp skips the test when there are no pictures; returning here leaves the draw
    // mode untouched.
    if (IsSkipped()) return;
    // Surface mode makes the headless platform keep real pixels so ReadPixel can inspect the
    // presented frame; TearDown turns it off again for the other tests.
    headless::SetDrawMode(headless::DrawMode::Surface);
    SetDrawTarget(kBackBuffer);
    ClearScreen();
  }
  void TearDown() override { headless::SetDrawMode(headless::DrawMode::Off); }
  // Pixels of the presented frame that are not black, inside a rectangle.
  static int Ink(int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if ((headless::ReadPixel(x, y) & 0xFFFFFF) != 0) ++n;
    return n;
  }
  // Rows and columns of a rectangle that hold bright ink.
  static void InkSpan(int x0, int y0, int x1, int y1, int* rows, int* cols) {
    *rows = 0;
    *cols = 0;
    // A row or column counts once if any of its pixels has a low byte above 160, so faint pixels
    // do not count.
    for (int y = y0; y < y1; ++y) {
      bool any = false;
      for (int x = x0; x < x1; ++x) any = any || (headless::ReadPixel(x, y) & 0xFF) > 160;
      *rows += any;
    }
    for (int x = x0; x < x1; ++x) {
      bool any = false;
      for (int y = y0; y < y1; ++y) any = any || (headless::ReadPixel(x, y) & 0xFF) > 160;
      *cols += any;
    }
  }
};

TEST_F(SpriteTextDraw, StopsAfter256Characters) {
  // 300 characters, more than the 256 the routine draws.
  std::string text(300, 'M');
  // Characters 250..255 land on x 0..47; a 257th would start at x 48.
  DrawSpriteText(-250 * 8, 10, text.c_str(), 0);
  PresentFrame();
  // Rows 10 to 24 are the 15-pixel height of a small-font cell drawn at y 10.
  EXPECT_GT(Ink(0, 10, 48, 25), 0);
  // Nothing at x 48 or beyond, anywhere on screen, shows that the 257th character was not drawn.
  EXPECT_EQ(Ink(48, 0, 640, 480), 0);
}

TEST_F(SpriteTextDraw, LargeFontAdvancesFifteenPixels) {
  // Each character, the space included, advances 15 pixels: the first M spans x 0..14, the space
  // 15..29 and the second M 30..44.
  DrawSpriteText(0, 0, "M M", 1);
  PresentFrame();
  EXPECT_GT(Ink(0, 0, 15, 28), 0);
  EXPECT_EQ(Ink(15, 0, 30, 28), 0);
  EXPECT_GT(Ink(30, 0, 45, 28), 0);
}

TEST_F(SpriteTextDraw, PunctuationShowsItsOwnGlyph) {
  // The routine draws '-' from cell 11 and '/' from cell 13: the sheet must hold a flat
  // hyphen and a slash there, not '+' and '-'.
  DrawSpriteText(100, 100, "-", 1);
  DrawSpriteText(200, 100, "/", 1);
  PresentFrame();
  int rows = 0, cols = 0;
  // One large cell, 15 by 28 pixels, at the hyphen's position.
  InkSpan(100, 100, 115, 128, &rows, &cols);
  // A hyphen is a short horizontal stroke: few rows with bright ink, yet several columns.
  EXPECT_LE(rows, 4) << "hyphen";
  EXPECT_GE(cols, 6) << "hyphen";
  InkSpan(200, 100, 215, 128, &rows, &cols);
  // A slash spans most of the cell's height as well as several columns, unlike a flat stroke.
  EXPECT_GE(rows, 14) << "slash";
  EXPECT_GE(cols, 6) << "slash";
}

}  // namespace
