// Drawing on the headless surface, read back pixel by pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/headless.h"
#include "platform/platform.h"
#include "support/headless_env.h"
#include "support/test_pictures.h"

namespace {

constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kWhite = 0xFFFFFFFF;

// 4 x 2: the left half red, the right half blue.
void WriteRedBlue(const char* path) {
  const uint32_t px[8] = {kRed, kRed, kBlue, kBlue, kRed, kRed, kBlue, kBlue};
  ASSERT_TRUE(WritePicture(path, 4, 2, px));
}

int Channel(uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFF); }

void ExpectNear(uint32_t got, uint32_t want, int tolerance, const char* what) {
  for (const int shift : {16, 8, 0}) {
    EXPECT_NEAR(Channel(got, shift), Channel(want, shift), tolerance)
        << what << std::hex << ": got " << got << " want " << want;
  }
}

// Every drawing test runs on both renderers: the platform's own (no graphics card) and
// SDL's (the path a graphics card takes).
class SurfaceDraw : public ::testing::TestWithParam<headless::DrawMode> {
 protected:
  void SetUp() override {
    StartHeadlessPlatform();
    headless::SetDrawMode(GetParam());
    SetDrawTarget(kBackBuffer);
    ClearScreen();
  }
  void TearDown() override {
    SetBlendMode(kBlendNone, 255);
    SetDrawBrightness(255, 255, 255);
    SetDrawTarget(kBackBuffer);
    headless::SetDrawMode(headless::DrawMode::Off);
  }
  TempWorkDir dir_;
};

TEST_P(SurfaceDraw, RectanglesAreFilledOrOutlinedWithExclusiveEnds) {
  DrawRect(10, 10, 20, 20, MakeColor(255, 0, 0), true);
  DrawRect(30, 30, 40, 40, MakeColor(0, 255, 0), false);
  PresentFrame();
  EXPECT_EQ(headless::ReadPixel(10, 10), kRed);
  EXPECT_EQ(headless::ReadPixel(19, 19), kRed);
  EXPECT_EQ(headless::ReadPixel(20, 19), kBlack);
  EXPECT_EQ(headless::ReadPixel(19, 20), kBlack);
  EXPECT_EQ(headless::ReadPixel(30, 35), kGreen);
  EXPECT_EQ(headless::ReadPixel(39, 35), kGreen);
  EXPECT_EQ(headless::ReadPixel(40, 35), kBlack);
  EXPECT_EQ(headless::ReadPixel(35, 35), kBlack);
}

TEST_P(SurfaceDraw, BlendModesAndBrightness) {
  struct Case {
    const char* name;
    uint32_t under;
    int mode;
    int param;
    int bright[3];
    uint32_t over;
    uint32_t want;
  };
  const Case cases[] = {
      {"none ignores the strength", kGreen, kBlendNone, 10, {255, 255, 255}, kRed, kRed},
      {"alpha half", kBlack, kBlendAlpha, 128, {255, 255, 255}, kWhite, 0xFF808080},
      {"alpha over colour", kBlue, kBlendAlpha, 64, {255, 255, 255}, kRed, 0xFF4000BF},
      {"additive adds", kGreen, kBlendAdd, 255, {255, 255, 255}, kRed, 0xFFFFFF00},
      {"additive strength", kBlack, kBlendAdd, 128, {255, 255, 255}, kWhite, 0xFF808080},
      {"strength clamped", kBlack, kBlendAdd, 999, {255, 255, 255}, kWhite, kWhite},
      {"brightness multiplies", kBlack, kBlendNone, 255, {255, 0, 128}, kWhite, 0xFFFF0080},
      {"frozen frame darkens", kBlack, kBlendFrozen, 100, {255, 255, 255}, kWhite, 0xFF646464},
  };
  int x = 0;
  for (const Case& c : cases) {
    SetBlendMode(kBlendNone, 255);
    SetDrawBrightness(255, 255, 255);
    DrawRect(x, 0, x + 8, 8, c.under, true);
    SetBlendMode(c.mode, c.param);
    SetDrawBrightness(c.bright[0], c.bright[1], c.bright[2]);
    DrawRect(x, 0, x + 8, 8, c.over, true);
    x += 10;
  }
  PresentFrame();
  x = 0;
  for (const Case& c : cases) {
    ExpectNear(headless::ReadPixel(x + 4, 4), c.want, 2, c.name);
    x += 10;
  }
}

TEST_P(SurfaceDraw, PicturesAreDrawnPlainMirroredStretchedTurnedAndInPart) {
  WriteRedBlue("rb.png");
  const int image = LoadImage("rb.png");
  ASSERT_GE(image, 0);
  int w = 0;
  int h = 0;
  ASSERT_EQ(GetImageSize(image, &w, &h), 0);
  EXPECT_EQ(w, 4);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(DrawImage(100, 100, image, true), 0);
  EXPECT_EQ(DrawImageMirrored(110, 100, image, true), 0);
  EXPECT_EQ(DrawImageStretched(120, 100, 128, 104, image, true), 0);
  EXPECT_EQ(DrawImageRotated(200, 100, 1.0, M_PI, image, true), 0);
  EXPECT_EQ(DrawImageRotated(220, 100, 1.0, M_PI / 2, image, true), 0);  // clockwise
  EXPECT_EQ(DrawImageRotated(240, 100, 2.0, 0.0, image, true, true), 0);
  EXPECT_EQ(DrawImageRotatedAbout(300, 100, 0, 0, 1.0, 0.0, image, true), 0);
  EXPECT_EQ(DrawImagePart(50, 50, 2, 0, 4, 2, image, true), 0);  // clipped to the picture
  PresentFrame();
  struct Probe {
    int x;
    int y;
    uint32_t want;
  };
  const Probe probes[] = {
      {100, 100, kRed},  {103, 101, kBlue},  {104, 100, kBlack},                     // plain
      {110, 100, kBlue}, {113, 101, kRed},                                          // mirrored
      {120, 100, kRed},  {123, 103, kRed},   {124, 100, kBlue}, {127, 103, kBlue},  // stretched
      {198, 99, kBlue},  {201, 100, kRed},                                          // half turn
      {220, 98, kRed},   {220, 101, kBlue},                                         // quarter turn
      {236, 98, kBlue},  {243, 101, kRed},                                          // mirrored x2
      {300, 100, kRed},  {303, 101, kBlue},                                         // about a corner
      {50, 50, kBlue},   {51, 51, kBlue},    {52, 50, kBlack},                      // part
  };
  for (const Probe& p : probes) {
    EXPECT_EQ(headless::ReadPixel(p.x, p.y), p.want) << p.x << "," << p.y;
  }
}

TEST_P(SurfaceDraw, TransparencyHonoursThePicturesAlpha) {
  const uint32_t px[2] = {0x0000FF00, kRed};  // a see-through green pixel, then red
  ASSERT_TRUE(WritePicture("alpha.png", 2, 1, px));
  const int image = LoadImage("alpha.png");
  ASSERT_GE(image, 0);
  DrawRect(0, 0, 20, 20, kWhite, true);
  DrawImage(0, 0, image, true);
  DrawImage(10, 0, image, false);
  PresentFrame();
  EXPECT_EQ(headless::ReadPixel(0, 0), kWhite);
  EXPECT_EQ(headless::ReadPixel(1, 0), kRed);
  EXPECT_EQ(headless::ReadPixel(10, 0), kGreen);
}

TEST_P(SurfaceDraw, GridCellsAreSeparatePictures) {
  WriteRedBlue("grid.png");
  int cells[3] = {0, 0, 0};
  ASSERT_EQ(LoadImageGrid("grid.png", 2, 2, 1, 2, 2, cells), 0);
  int w = 0;
  int h = 0;
  ASSERT_EQ(GetImageSize(cells[1], &w, &h), 0);
  EXPECT_EQ(w, 2);
  EXPECT_EQ(h, 2);
  DrawImage(0, 0, cells[1], true);
  DrawImage(10, 0, cells[0], true);
  // Deleting one cell keeps the others drawable.
  DeleteImage(cells[0]);
  EXPECT_EQ(DrawImage(20, 0, cells[0], true), -1);
  EXPECT_EQ(DrawImage(20, 0, cells[1], true), 0);
  PresentFrame();
  EXPECT_EQ(headless::ReadPixel(1, 1), kBlue);
  EXPECT_EQ(headless::ReadPixel(11, 1), kRed);
  EXPECT_EQ(headless::ReadPixel(21, 1), kBlue);
  // A grid that asks for more cells than it has rows for fails whole.
  EXPECT_EQ(LoadImageGrid("grid.png", 3, 2, 1, 2, 2, cells), -1);
  EXPECT_EQ(cells[0], -1);
  EXPECT_EQ(cells[2], -1);
}

// A figure's right half is its left half's picture mirrored about the mirror-image pivot:
// the two halves must come out as mirror images of each other about the figure's axis.
TEST_P(SurfaceDraw, MirroredTurnedDrawsAboutMirroredPivotsAreSymmetric) {
  // 9 x 5, lopsided on purpose: a red L with a blue dot, the rest see-through.
  constexpr int w = 9, h = 5;
  uint32_t px[w * h] = {};
  for (int y = 0; y < h; ++y) px[y * w] = kRed;
  for (int x = 0; x < w; ++x) px[(h - 1) * w + x] = kRed;
  px[1 * w + 6] = kBlue;
  ASSERT_TRUE(WritePicture("half.png", w, h, px));
  const int image = LoadImage("half.png");
  ASSERT_GE(image, 0);
  struct Case {
    int cx, cy;    // the left half's pivot
    int offset;    // of each half from the axis
    double angle;  // the left half's; the right one turns the other way
  };
  const Case cases[] = {{7, 2, 5, 0.0}, {1, 4, 0, 0.0}, {8, 0, 12, 0.0}, {7, 2, 20, 0.5}};
  constexpr int axis = 320, top = 200;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pivot " << c.cx << "," << c.cy << " angle " << c.angle);
    ClearScreen();
    DrawImageRotatedAbout(axis - c.offset, top, c.cx, c.cy, 1.0, c.angle, image, true);
    DrawImageRotatedAbout(axis + c.offset, top, w - c.cx, c.cy, 1.0, -c.angle, image, true, true);
    PresentFrame();
    int painted = 0, unlike = 0;
    double out[2] = {0, 0}, down[2] = {0, 0};  // summed distance from the axis, and y
    int count[2] = {0, 0};
    for (int y = top - 30; y < top + 30; ++y) {
      for (int k = 0; k < 40; ++k) {
        const uint32_t left = headless::ReadPixel(axis - 1 - k, y);
        const uint32_t right = headless::ReadPixel(axis + k, y);
        if (left != kBlack) ++painted;
        if (left != right) ++unlike;
        for (int side = 0; side < 2; ++side) {
          if ((side == 0 ? left : right) == kBlack) continue;
          out[side] += k;
          down[side] += y;
          ++count[side];
        }
      }
    }
    if (c.angle == 0.0) {
      EXPECT_GE(painted, w + h - 1);
      EXPECT_EQ(unlike, 0);
    } else {
      // Turned, each renderer rounds its edge pixels its own way (SDL's not symmetrically):
      // the two halves must still sit at the same distance from the axis and height.
      ASSERT_GE(count[0], w);
      ASSERT_GE(count[1], w);
      EXPECT_NEAR(out[0] / count[0], out[1] / count[1], 1.0);
      EXPECT_NEAR(down[0] / count[0], down[1] / count[1], 1.0);
    }
  }
}

// A turned copy is made of the whole picture before it is clipped: one far larger than any
// the game turns is skipped rather than built.
TEST_P(SurfaceDraw, HugeTurnedDrawsAreSkipped) {
  WriteRedBlue("rb.png");
  const int image = LoadImage("rb.png");
  ASSERT_GE(image, 0);
  EXPECT_EQ(DrawImageRotated(320, 240, 1000.0, 0.5, image, true), 0);
  EXPECT_EQ(DrawImageRotated(320, 240, std::nan(""), 0.5, image, true), 0);
  EXPECT_EQ(DrawImageRotated(20, 20, 2.0, 0.0, image, true), 0);  // an ordinary one draws
  PresentFrame();
  EXPECT_EQ(headless::ReadPixel(320, 240), kBlack);
  EXPECT_EQ(headless::ReadPixel(17, 19), kRed);
}

// Pictures loaded in a batch decode on worker threads and are drawable once it ends; the
// ones whose data is damaged past a good header keep their size and draw nothing.
TEST_P(SurfaceDraw, BatchLoadedPicturesDrawLikeOthers) {
  WriteRedBlue("rb.png");
  const uint32_t green[4] = {kGreen, kGreen, kGreen, kGreen};
  ASSERT_TRUE(WritePicture("g.jpg", 2, 2, green, true));
  WriteBytes("cut.png", ReadBytes("rb.png").substr(0, 40));  // whole header, cut data
  constexpr int kCopies = 40;  // enough to keep the workers busy while the loader goes on
  BeginImageBatch();
  int images[kCopies];
  for (int& image : images) image = LoadImage("rb.png");
  int cells[2] = {0, 0};
  ASSERT_EQ(LoadImageGrid("rb.png", 2, 2, 1, 2, 2, cells), 0);
  const int jpeg = LoadImage("g.jpg");
  const int cut = LoadImage("cut.png");
  EXPECT_EQ(LoadImage("missing.png"), -1);
  EXPECT_EQ(LoadSound("no-such-sound.ogg", 1), -1);  // the loader passing by on other work
  EndImageBatch();
  EndImageBatch();  // a second end changes nothing

  for (int image : images) ASSERT_GE(image, 0);
  ASSERT_GE(jpeg, 0);
  ASSERT_GE(cut, 0);
  int w = 0;
  int h = 0;
  ASSERT_EQ(GetImageSize(cut, &w, &h), 0);
  EXPECT_EQ(w, 4);
  EXPECT_EQ(h, 2);
  DrawImage(0, 0, images[kCopies - 1], true);
  DrawImage(10, 0, cells[1], true);
  DrawImage(20, 0, jpeg, true);
  DrawImage(30, 0, cut, true);
  PresentFrame();
  EXPECT_EQ(headless::ReadPixel(0, 0), kRed);
  EXPECT_EQ(headless::ReadPixel(3, 1), kBlue);
  EXPECT_EQ(headless::ReadPixel(11, 1), kBlue);
  ExpectNear(headless::ReadPixel(21, 1), kGreen, 8, "jpeg");
  EXPECT_EQ(headless::ReadPixel(31, 1), kBlack);
  for (int image : images) DeleteImage(image);
  // Loads after the batch decode at once again.
  const int after = LoadImage("rb.png");
  EXPECT_EQ(DrawImage(40, 0, after, true), 0);
  PresentFrame();
  EXPECT_EQ(headless::ReadPixel(43, 0), kBlue);
}

// A scene's own pictures: drawn whether prepared or not, prepared again after their pixels
// were given back, and deleted while their decode is still queued.
TEST_P(SurfaceDraw, OnDemandPicturesDrawPreparedOrNotAndAfterRelease) {
  WriteRedBlue("rb.png");
  const uint32_t green[4] = {kGreen, kGreen, kGreen, kGreen};
  ASSERT_TRUE(WritePicture("g.jpg", 2, 2, green, true));
  WriteBytes("cut.png", ReadBytes("rb.png").substr(0, 40));
  constexpr int kCopies = 20;
  int pictures[kCopies];
  for (int& picture : pictures) picture = LoadImageOnDemand("rb.png");
  const int jpeg = LoadImageOnDemand("g.jpg");
  const int cut = LoadImageOnDemand("cut.png");
  EXPECT_EQ(LoadImageOnDemand("missing.png"), -1);
  for (int picture : pictures) ASSERT_GE(picture, 0);
  int w = 0;
  int h = 0;
  ASSERT_EQ(GetImageSize(pictures[0], &w, &h), 0);
  EXPECT_EQ(w, 4);
  EXPECT_EQ(h, 2);

  auto drawAll = [&] {
    ClearScreen();
    EXPECT_EQ(DrawImage(0, 0, pictures[kCopies - 1], true), 0);
    DrawImage(10, 0, jpeg, true);
    EXPECT_EQ(DrawImage(20, 0, cut, true), -1);
    PresentFrame();
    EXPECT_EQ(headless::ReadPixel(0, 0), kRed);
    EXPECT_EQ(headless::ReadPixel(3, 1), kBlue);
    ExpectNear(headless::ReadPixel(11, 1), kGreen, 8, "jpeg");
    EXPECT_EQ(headless::ReadPixel(21, 1), kBlack);
  };
  const int all[] = {pictures[kCopies - 1], jpeg, cut};
  drawAll();  // decoded on first draw
  ReleaseImagePixels(all, 3);
  PrepareImages(pictures, kCopies);
  PrepareImages(all, 3);  // a second scene's start ends the first one's decoding
  drawAll();
  ReleaseImagePixels(all, 3);
  drawAll();
  PrepareImages(pictures, kCopies);
  for (int picture : pictures) DeleteImage(picture);
  ReleaseImagePixels(pictures, kCopies);  // deleted handles are passed over
}

// A picture with no see-through pixel draws with its alpha exactly as one that has one:
// brightness and strength still apply.
TEST_P(SurfaceDraw, OpaquePicturesBlendLikeOthers) {
  const uint32_t grey = 0xFF808080;
  const uint32_t solid[4] = {grey, grey, grey, grey};
  const uint32_t holed[4] = {grey, grey, grey, 0x00808080};
  ASSERT_TRUE(WritePicture("solid.png", 2, 2, solid));
  ASSERT_TRUE(WritePicture("holed.png", 2, 2, holed));
  const int pictures[] = {LoadImage("solid.png"), LoadImage("holed.png")};
  struct Case {
    int mode;
    int param;
    int bright;
  };
  const Case cases[] = {{kBlendNone, 255, 255}, {kBlendAlpha, 255, 200}, {kBlendAlpha, 100, 255}};
  int x = 0;
  for (const Case& c : cases) {
    for (int picture : pictures) {
      SetBlendMode(kBlendNone, 255);
      SetDrawBrightness(255, 255, 255);
      DrawRect(x, 0, x + 2, 2, kBlue, true);
      SetBlendMode(c.mode, c.param);
      SetDrawBrightness(c.bright, c.bright, c.bright);
      DrawImage(x, 0, picture, true);
      x += 4;
    }
  }
  PresentFrame();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(headless::ReadPixel(8 * i, 0), headless::ReadPixel(8 * i + 4, 0)) << "case " << i;
  }
  ExpectNear(headless::ReadPixel(0, 0), grey, 1, "plain");
  ExpectNear(headless::ReadPixel(8, 0), 0xFF646464, 1, "brightness");
}

TEST_P(SurfaceDraw, ScreenCopyHoldsTheLastFrameAndDrawsDarkenedInModeTen) {
  DrawRect(0, 0, 640, 480, MakeColor(200, 100, 50), true);
  PresentFrame();
  // The copy is taken after the present, before anything of the next frame is drawn.
  const int frozen = CreateRenderTarget(640, 480);
  ASSERT_GE(frozen, 0);
  ASSERT_EQ(GetDrawScreenGraph(0, 0, 640, 480, frozen), 0);
  ClearScreen();
  DrawImage(0, 0, frozen, false);
  SetBlendMode(kBlendFrozen, 100);
  DrawImageStretched(0, 240, 640, 480, frozen, true);
  PresentFrame();
  EXPECT_EQ(headless::ReadPixel(10, 10), 0xFFC86432);
  const uint32_t dark = headless::ReadPixel(10, 400);
  EXPECT_NE(dark, kBlack);
  ExpectNear(dark, 0xFF4E2713, 2, "dimmed copy");
  DeleteImage(frozen);
}

TEST_P(SurfaceDraw, InvalidHandlesDrawNothing) {
  WriteRedBlue("rb.png");
  const int deleted = LoadImage("rb.png");
  DeleteImage(deleted);
  DeleteImage(deleted);  // twice is harmless
  for (const int bad : {-1, 0, deleted, 99999}) {
    EXPECT_EQ(DrawImage(0, 0, bad, true), -1);
    EXPECT_EQ(DrawImageStretched(0, 0, 640, 480, bad, true), -1);
    EXPECT_EQ(DrawImageRotated(320, 240, 2.0, 1.0, bad, true), -1);
    EXPECT_EQ(DrawImageRotatedAbout(320, 240, 1, 1, 2.0, 1.0, bad, true, true), -1);
    EXPECT_EQ(DrawImageMirrored(0, 0, bad, true), -1);
    EXPECT_EQ(DrawImagePart(0, 0, 0, 0, 4, 2, bad, true), -1);
    EXPECT_EQ(GetDrawScreenGraph(0, 0, 640, 480, bad), -1);
    EXPECT_EQ(GetImageSize(bad, nullptr, nullptr), -1);
    EXPECT_EQ(DrawTextWithFont(0, 0, "x", kWhite, bad), -1);
  }
  PresentFrame();
  for (const int y : {0, 1, 240, 479}) EXPECT_EQ(headless::ReadPixel(320, y), kBlack);
}

TEST_P(SurfaceDraw, TextIsDrawnInTheDefaultAndCreatedFonts) {
  EXPECT_EQ(DrawText(10, 10, "ハイスコア", MakeColor(255, 255, 255)), 0);
  const int font = CreateFontToHandle(nullptr, 11, 0, 0);
  ASSERT_GE(font, 0);
  EXPECT_EQ(DrawTextWithFont(10, 40, "60.0", MakeColor(255, 255, 255), font), 0);
  EXPECT_EQ(DrawTextFormatted(10, 70, MakeColor(255, 0, 0), "%4.1f", 59.9), 0);
  PresentFrame();
  auto lit = [](int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) count += headless::ReadPixel(x, y) != kBlack ? 1 : 0;
    }
    return count;
  };
  EXPECT_GT(lit(10, 10, 100, 30), 20);
  EXPECT_GT(lit(10, 40, 60, 55), 5);
  EXPECT_GT(lit(10, 70, 60, 90), 5);
  EXPECT_EQ(lit(200, 0, 640, 480), 0);
  // Both kinds of glyphs (smooth and plain) leave what is under them between the strokes.
  for (const int type : {0, 1}) {
    SetDefaultFontType(type);
    DrawRect(300, 10, 400, 40, kBlue, true);
    EXPECT_EQ(DrawText(300, 10, "60.0", kWhite), 0);
    PresentFrame();
    int blue = 0;
    int white = 0;
    for (int y = 10; y < 40; ++y) {
      for (int x = 300; x < 400; ++x) {
        blue += headless::ReadPixel(x, y) == kBlue ? 1 : 0;
        white += headless::ReadPixel(x, y) == kWhite ? 1 : 0;
      }
    }
    EXPECT_GT(blue, 2000) << type;
    EXPECT_GT(white, 5) << type;
  }
  SetDefaultFontType(0);
  EXPECT_EQ(DeleteFont(font), 0);
  EXPECT_EQ(DeleteFont(font), -1);
}

TEST_P(SurfaceDraw, PicturesAreDrawnIntoAndTheScreenComesBackWhenTheirTargetGoes) {
  const int canvas = CreateRenderTarget(8, 4);
  ASSERT_GE(canvas, 0);
  SetDrawTarget(canvas);
  DrawRect(0, 0, 4, 4, kRed, true);
  DrawRect(4, 0, 8, 4, kBlue, true);
  SetDrawTarget(kBackBuffer);
  DrawImage(100, 100, canvas, false);
  DrawImageRotated(200, 100, 1.0, M_PI, canvas, false);
  SetDrawTarget(canvas);
  DeleteImage(canvas);  // the current target: later draws land on the screen again
  DrawRect(0, 0, 2, 2, kGreen, true);
  PresentFrame();
  EXPECT_EQ(headless::ReadPixel(100, 100), kRed);
  EXPECT_EQ(headless::ReadPixel(107, 103), kBlue);
  EXPECT_EQ(headless::ReadPixel(108, 100), kBlack);
  EXPECT_EQ(headless::ReadPixel(196, 98), kBlue);  // turned half round about its centre
  EXPECT_EQ(headless::ReadPixel(203, 101), kRed);
  EXPECT_EQ(headless::ReadPixel(1, 1), kGreen);
}

// Switching renderers keeps every handle: pictures and text are made again for the new one.
TEST_P(SurfaceDraw, PicturesSurviveAChangeOfRenderer) {
  WriteRedBlue("rb.png");
  const int image = LoadImage("rb.png");
  ASSERT_GE(image, 0);
  const int canvas = CreateRenderTarget(4, 4);
  ASSERT_GE(canvas, 0);
  DrawText(0, 20, "x", kWhite);
  const headless::DrawMode other = GetParam() == headless::DrawMode::Surface
                                       ? headless::DrawMode::SdlSurface
                                       : headless::DrawMode::Surface;
  headless::SetDrawMode(other);
  SetDrawTarget(kBackBuffer);
  ClearScreen();
  EXPECT_EQ(DrawImage(0, 0, image, true), 0);
  EXPECT_EQ(DrawImage(10, 0, canvas, true), 0);
  EXPECT_EQ(DrawText(0, 20, "x", kWhite), 0);
  PresentFrame();
  EXPECT_EQ(headless::ReadPixel(0, 0), kRed);
  EXPECT_EQ(headless::ReadPixel(3, 1), kBlue);
  EXPECT_EQ(headless::ReadPixel(11, 1), kBlack);  // a blank target, transparent
  DeleteImage(image);
  DeleteImage(canvas);
}

// The clear may be put off while plain copies cover parts of the frame: whatever comes
// after them, nothing of the last frame may show where the new one drew nothing.
TEST_P(SurfaceDraw, AClearLeavesNothingOfTheLastFrame) {
  WriteRedBlue("rb.png");
  const int image = LoadImage("rb.png");
  ASSERT_GE(image, 0);
  const int frozen = CreateRenderTarget(640, 480);
  ASSERT_GE(frozen, 0);
  enum class Then {
    Nothing, Copies, CopiesThenBlend, CopiesThenRect, CopiesThenGrab, ScatteredCopies,
    CopiesThenHalfBlend, CopiesThenHalfTurned
  };
  for (const Then then : {Then::Nothing, Then::Copies, Then::CopiesThenBlend, Then::CopiesThenRect,
                          Then::CopiesThenGrab, Then::ScatteredCopies, Then::CopiesThenHalfBlend,
                          Then::CopiesThenHalfTurned}) {
    SCOPED_TRACE(static_cast<int>(then));
    DrawRect(0, 0, 640, 480, MakeColor(255, 255, 255), true);  // the last frame: all white
    PresentFrame();
    ClearScreen();
    if (then != Then::Nothing) {
      DrawImage(100, 100, image, false);  // plain copies, one over the other's edge
      DrawImage(102, 101, image, false);
    }
    if (then == Then::CopiesThenBlend) DrawImage(300, 300, image, true);
    if (then == Then::CopiesThenRect) DrawRect(400, 400, 402, 402, MakeColor(0, 255, 0), true);
    if (then == Then::CopiesThenGrab) {
      // The frozen frame under the pause menu is taken from the back buffer.
      GetDrawScreenGraph(0, 0, 640, 480, frozen);
      ClearScreen();
      DrawImage(0, 0, frozen, false);
    }
    if (then == Then::ScatteredCopies) {
      for (int i = 0; i < 40; ++i) DrawImage(10 + 12 * i, 20 + 7 * i, image, false);
    }
    // Half-strength draws show what lies under them: the cleared black, not the last frame.
    if (then == Then::CopiesThenHalfBlend || then == Then::CopiesThenHalfTurned) {
      SetBlendMode(kBlendAlpha, 128);
      if (then == Then::CopiesThenHalfBlend) DrawImage(300, 300, image, true);
      if (then == Then::CopiesThenHalfTurned) DrawImageRotated(300, 300, 4.0, 0.6, image, true);
      SetBlendMode(kBlendNone, 0);
      DrawImage(296, 290, image, false);  // a copy beside it, over what is still to clear
    }
    PresentFrame();
    if (then == Then::CopiesThenHalfBlend || then == Then::CopiesThenHalfTurned) {
      for (int y = 280; y < 320; ++y) {
        for (int x = 280; x < 320; ++x) {
          ASSERT_LT(Channel(headless::ReadPixel(x, y), 8), 8) << "the last frame shows at " << x << "," << y;
        }
      }
      EXPECT_GT(Channel(headless::ReadPixel(300, 300), 16) + Channel(headless::ReadPixel(300, 300), 0), 100);
      continue;
    }
    const bool copied = then != Then::Nothing;
    EXPECT_EQ(headless::ReadPixel(99, 100), kBlack);
    EXPECT_EQ(headless::ReadPixel(100, 100), copied ? kRed : kBlack);
    EXPECT_EQ(headless::ReadPixel(105, 102), copied ? kBlue : kBlack);
    EXPECT_EQ(headless::ReadPixel(100, 101), copied ? kRed : kBlack);
    EXPECT_EQ(headless::ReadPixel(100, 102), kBlack);
    EXPECT_EQ(headless::ReadPixel(106, 101), kBlack);
    EXPECT_EQ(headless::ReadPixel(0, 0), kBlack);
    EXPECT_EQ(headless::ReadPixel(639, 479), kBlack);
    EXPECT_EQ(headless::ReadPixel(301, 300), then == Then::CopiesThenBlend ? kRed : kBlack);
    EXPECT_EQ(headless::ReadPixel(400, 401), then == Then::CopiesThenRect ? kGreen : kBlack);
    if (then == Then::ScatteredCopies) {
      EXPECT_EQ(headless::ReadPixel(10 + 12 * 39, 20 + 7 * 39), kRed);
      EXPECT_EQ(headless::ReadPixel(10 + 12 * 39 + 4, 20 + 7 * 39), kBlack);
      EXPECT_EQ(headless::ReadPixel(10 + 12 * 20, 20 + 7 * 20 + 2), kBlack);
    }
  }
  DeleteImage(image);
  DeleteImage(frozen);
}

std::string ModeName(const ::testing::TestParamInfo<headless::DrawMode>& info) {
  return info.param == headless::DrawMode::Surface ? "Own" : "Sdl";
}

INSTANTIATE_TEST_SUITE_P(Renderers, SurfaceDraw,
                         ::testing::Values(headless::DrawMode::Surface,
                                           headless::DrawMode::SdlSurface),
                         ModeName);

class PictureFiles : public ::testing::TestWithParam<headless::DrawMode> {
 protected:
  void SetUp() override {
    StartHeadlessPlatform();
    headless::SetDrawMode(GetParam());
  }
  void TearDown() override { headless::SetDrawMode(headless::DrawMode::Off); }
  TempWorkDir dir_;
};

TEST_P(PictureFiles, SizesComeFromPngAndJpeg) {
  uint32_t px[6 * 5];
  for (uint32_t& p : px) p = kWhite;
  ASSERT_TRUE(WritePicture("p.png", 6, 5, px));
  ASSERT_TRUE(WritePicture("j.jpg", 6, 5, px, true));
  for (const char* path : {"p.png", "j.jpg"}) {
    const int image = LoadImage(path);
    ASSERT_GE(image, 0) << path;
    int w = 0;
    int h = 0;
    ASSERT_EQ(GetImageSize(image, &w, &h), 0);
    EXPECT_EQ(w, 6) << path;
    EXPECT_EQ(h, 5) << path;
    EXPECT_EQ(DrawImage(0, 0, image, true), 0);
  }
}

TEST_P(PictureFiles, BrokenPicturesGiveMinusOne) {
  WriteBytes("garbage.png", "this is not a picture at all");
  WriteBytes("empty.png", "");
  WriteBytes("badjpeg.jpg", std::string("\xFF\xD8\xFF\xE0\x00\x02\xFF\xD9", 8));
  std::string png(8, '\0');
  const uint32_t px[4] = {kRed, kRed, kRed, kRed};
  ASSERT_TRUE(WritePicture("full.png", 2, 2, px));
  png = ReadBytes("full.png");
  WriteBytes("short.png", png.substr(0, 20));  // cut inside the header
  const char* broken[] = {"garbage.png", "empty.png", "badjpeg.jpg", "short.png", "missing.png"};
  for (const char* path : broken) {
    EXPECT_EQ(LoadImage(path), -1) << path;
    int cells[2] = {0, 0};
    EXPECT_EQ(LoadImageGrid(path, 2, 2, 1, 1, 1, cells), -1) << path;
    EXPECT_EQ(cells[1], -1);
  }
  if (GetParam() == headless::DrawMode::Surface) {
    // Decoding finds a picture cut after its header.
    WriteBytes("cut.png", png.substr(0, png.size() / 2));
    EXPECT_EQ(LoadImage("cut.png"), -1);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, PictureFiles,
                         ::testing::Values(headless::DrawMode::Off, headless::DrawMode::Surface));

TEST(PictureFilesOff, LoadsLazilyWhenDrawingIsSwitchedOn) {
  StartHeadlessPlatform();
  TempWorkDir dir;
  headless::SetDrawMode(headless::DrawMode::Off);
  WriteRedBlue("rb.png");
  const int image = LoadImage("rb.png");
  ASSERT_GE(image, 0);
  headless::SetDrawMode(headless::DrawMode::Surface);
  ClearScreen();
  EXPECT_EQ(DrawImage(0, 0, image, true), 0);
  PresentFrame();
  EXPECT_EQ(headless::ReadPixel(3, 1), kBlue);
  headless::SetDrawMode(headless::DrawMode::Off);
}

}  // namespace
