// The background pictures that the game repeats down the play field must join their own
// top without a visible seam: the step from the last row to the first may be no larger than
// the steps between rows inside the picture (give or take JPEG noise, for a join that falls
// on a hard edge of the drawing, as the tunnel's girder does).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/headless.h"
#include "platform/platform.h"
#include "support/headless_env.h"

namespace {

constexpr int kWidth = 400;

// Mean absolute difference per channel between screen rows y and y + 1 over the picture's
// width, as last presented.
double RowStep(int y) {
  long sum = 0;
  for (int x = 0; x < kWidth; ++x) {
    uint32_t a = headless::ReadPixel(x, y), b = headless::ReadPixel(x, y + 1);
    for (int shift : {16, 8, 0}) {
      sum += std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
    }
  }
  return sum / (3.0 * kWidth);
}

class BackgroundWrap : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadlessPlatform();
    headless::SetDrawMode(headless::DrawMode::Surface);
    SetDrawTarget(kBackBuffer);
  }
  void TearDown() override { headless::SetDrawMode(headless::DrawMode::Off); }
};

TEST_F(BackgroundWrap, RepeatedPicturesJoinTheirOwnTopWithoutASeam) {
  const char* kPictures[] = {"bkg/1_1/1_1.jpg", "bkg/1_1/1_2.jpg", "bkg/3_3/0001.jpg",
                             "bkg/4_1/0001.jpg", "bkg/2_3/0002.jpg"};
  int found = 0;
  for (const char* name : kPictures) {
    const std::string path = std::string(OSTREL_GAME_DIR) + "/graphic/" + name;
    if (!std::ifstream(path).good()) continue;
    ++found;
    int image = LoadImage(path.c_str());
    int w = 0, h = 0;
    ASSERT_EQ(GetImageSize(image, &w, &h), 0) << path;
    ASSERT_EQ(w, kWidth) << path;
    // The largest step between neighbouring rows inside the picture, in screen-high slices.
    double largest = 0;
    for (int top = 0; top < h - 1; top += 479) {
      ClearScreen();
      DrawImagePart(0, 0, 0, top, kWidth, std::min(480, h - top), image, false);
      PresentFrame();
      for (int y = 0; y + 1 < std::min(480, h - top); ++y) largest = std::max(largest, RowStep(y));
    }
    // The join: the last row straight above the first.
    ClearScreen();
    DrawImagePart(0, 0, 0, h - 1, kWidth, 1, image, false);
    DrawImagePart(0, 1, 0, 0, kWidth, 1, image, false);
    PresentFrame();
    EXPECT_LE(RowStep(0), largest * 1.1 + 1.0) << path;
    DeleteImage(image);
  }
  if (found == 0) GTEST_SKIP() << "no generated pictures in the game folder";
}

}  // namespace
