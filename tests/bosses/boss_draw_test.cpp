// The rival's drawing: a symmetric figure, and the emblem's last fade.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "assets/images.h"
#include "bosses/boss_framework.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "session/world.h"
#include "support/headless_env.h"
#include "support/test_pictures.h"

namespace {

constexpr uint32_t kBlack = 0xFF000000;

Enemy& Slot(int slot) { return world.enemies.records[slot]; }

// A lopsided stand-in of the real picture's size: its left column, bottom row and a spot
// near the pivot painted, so any shift or wrong flip shows.
int LopsidedPicture(const char* path, int w, int h, int pivotX, int pivotY) {
  std::vector<uint32_t> px(static_cast<size_t>(w * h), 0);
  for (int y = 0; y < h; ++y) px[static_cast<size_t>(y * w)] = 0xFFFF0000;
  for (int x = 0; x < w; ++x) px[static_cast<size_t>((h - 1) * w + x)] = 0xFF00FF00;
  px[static_cast<size_t>(pivotY * w + pivotX - 3)] = 0xFF0000FF;
  if (!WritePicture(path, w, h, px.data())) return -1;
  return LoadImage(path);
}

class BossDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadlessPlatform();
    saved_ = img;
    img = ImageTables{};  // every other picture draws nothing
    world.Reset();
    headless::SetDrawMode(headless::DrawMode::Surface);
    SetDrawTarget(kBackBuffer);
  }
  void TearDown() override {
    img = saved_;
    headless::SetDrawMode(headless::DrawMode::Off);
  }

  // Pixels of columns axis-1-k and axis+k (k from `from`) that differ, and the painted
  // ones on the left.
  static void CompareHalves(int axis, int from, int* painted, int* unlike) {
    *painted = 0;
    *unlike = 0;
    for (int y = 0; y < 480; ++y) {
      for (int k = from; k < 200 && axis - 1 - k >= 0 && axis + k < 640; ++k) {
        const uint32_t left = headless::ReadPixel(axis - 1 - k, y);
        if (left != kBlack) ++*painted;
        if (left != headless::ReadPixel(axis + k, y)) ++*unlike;
      }
    }
  }

  TempWorkDir dir_;
  ImageTables saved_;
};

TEST_F(BossDrawTest, WingsAndPodsMirrorEachOtherAboutTheBody) {
  // The real pictures when the game folder has them, else stand-ins of their size.
  const std::string art = std::string(OSTREL_GAME_DIR) + "/graphic/chara_dot/voreror/";
  int wing = LoadImage((art + "back/0001.png").c_str());
  int pod = LoadImage((art + "pod/podstart0008.png").c_str());
  if (wing < 0 || pod < 0) {
    wing = LopsidedPicture("wing.png", 115, 160, 97, 135);
    pod = LopsidedPicture("pod.png", 113, 60, 106, 35);
  }
  ASSERT_GE(wing, 0);
  ASSERT_GE(pod, 0);
  for (int& frame : img.chara_dot_voreror_back) frame = wing;
  img.chara_dot_voreror_pod_open = pod;

  struct Case {
    int bodyX, bodyY;
  };
  const Case cases[] = {{320, 150}, {203, 260}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "body at " << c.bodyX << "," << c.bodyY);
    Enemy& body = Slot(kBossBody);
    body.x = c.bodyX;
    body.y = c.bodyY;
    body.heading = 0;  // no tilt
    for (int side : {-1, 1}) {
      Enemy& w = Slot(side < 0 ? kLeftWing : kRightWing);
      w.state = 1;
      w.x = c.bodyX + side * 9;
      w.y = c.bodyY - 2;
      Enemy& p = Slot(side < 0 ? kLeftPod : kRightPod);
      p.state = 4;  // open
      p.x = w.x + side * 40;
      p.y = w.y;
    }
    ClearScreen();
    DrawBoss();
    PresentFrame();
    int painted = 0, unlike = 0;
    // The wing roots overlap over the body, where the later wing covers the earlier one.
    CompareHalves(c.bodyX, 9 + 18, &painted, &unlike);
    EXPECT_GT(painted, 200);
    EXPECT_EQ(unlike, 0);
  }
}

// Beaten, the extra boss's emblem flares at full strength and fades out over 200 frames.
TEST_F(BossDrawTest, EmblemFadesFromFullStrengthOverTwoHundredFrames) {
  std::vector<uint32_t> white(16, 0xFFFFFFFF);
  ASSERT_TRUE(WritePicture("emblem.png", 4, 4, white.data()));
  img.chara_dot_voreror_emblem[0] = LoadImage("emblem.png");
  ASSERT_GE(img.chara_dot_voreror_emblem[0], 0);
  Enemy& body = Slot(kBossBody);
  body.x = 320;
  body.y = 200;
  body.state = 5;  // just beaten
  struct Case {
    int frame;  // of the fade
    int level;  // the emblem's brightness over black
  };
  const Case cases[] = {{0, 255}, {100, 127}, {199, 1}, {200, 0}};
  int frame = 0;
  for (const Case& c : cases) {
    for (; frame <= c.frame; ++frame) {
      ClearScreen();
      DrawBoss();
    }
    PresentFrame();
    EXPECT_NEAR(static_cast<int>(headless::ReadPixel(420, 200) & 0xFF), c.level, 1) << c.frame;
  }
  EXPECT_EQ(body.state, 7);
}

}  // namespace
