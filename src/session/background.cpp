/*
 * Draws the scrolling background each frame from world.background, choosing layers by
 * world.session.stageState in two passes, the second drawn over the first. Each drawer draws from
 * its current offset and then advances it, so positions and phases carry from frame to frame and
 * rely on the heights TakeBackgroundHeights copied in. Pictures are cut with DrawImagePart so that
 * a scrolled or wrapped picture fills the 400 by 480 area starting at x 120.
 */
#include "enemies/enemy_access.h"
#include "session/background.h"

#include <climits>
#include <initializer_list>

#include "assets/images.h"
#include "platform/platform.h"
#include "session/world.h"

namespace {

// Truncates toward zero.
int T(double v) { return static_cast<int>(v); }

void Part(double dx, double dy, double sx, double sy, double w, double h, int image, bool trans) {
  DrawImagePart(T(dx), T(dy), T(sx), T(sy), T(w), T(h), image, trans);
}

bool InList(int value, std::initializer_list<int> list) {
  for (int v : list) {
    if (v == value) return true;
  }
  return false;
}

void DrawSky() {
  BackgroundState& b = world.background;
  DrawWrappingLayer(b.lower, img.bkg_1_1_1_2, bkgSize.lowerW, bkgSize.lowerH, b.lowerSpeed, false);
  // The upper layer goes over the lower at alpha 210; the blend mode is reset so later drawing is
  // unaffected.
  SetBlendMode(kBlendAlpha, 210);
  DrawWrappingLayer(b.upper, img.bkg_1_1_1_1, bkgSize.upperW, bkgSize.upperH, b.upperSpeed, true);
  SetBlendMode(kBlendNone, 0);
}

void DrawAdditiveThirdLayer(int image) {
  BackgroundState& b = world.background;
  SetBlendMode(kBlendAdd, 255);
  DrawWrappingLayer(b.third, image, b.widthDeep, b.heightDeep, b.drift, true);
  SetBlendMode(kBlendNone, 0);
}

void DrawFirstPass(int stage) {
  if (InList(stage, {9, 10, 14, 15, 19, 20, 29, 30, 34, 35, 36})) {
    DrawSky();
  } else if (InList(stage, {44, 45, 46})) {
    // With the switch at 0 only the additive layer is drawn; at 1 the sky is drawn under a
    // different additive picture.
    if (world.background.backgroundSwitch == 0) {
      DrawAdditiveThirdLayer(img.bkg_4_1);
    } else {
      DrawSky();
      DrawAdditiveThirdLayer(img.bkg_3_3);
    }
  }
}

// The stage-2 strip: strip A at the bottom, strip B above it, the base on top.
void DrawStageTwoStrip() {
  BackgroundState& b = world.background;
  // The offset counts rows scrolled. While it is at most heightA, the bottom s rows of strip A
  // fill the top of the area; with heightA 1000 and s 200, rows 800 to 1000 land at y 0 to 200.
  // Later branches bring in strip B above A, then B alone, then the base above B.
  double s = b.stripOffset;
  double hA = b.heightA, hB = b.heightB, hBase = b.heightBase;
  if (s <= hA) {
    Part(120, 0, 0, hA - s, 400, s, img.bkg_2_1_2_1_1, true);
  } else if (s <= hA + 480) {
    Part(120, 0, 0, hB - (s - hA), 400, s - hA, img.bkg_2_1_2_1_2, false);
    Part(120, s - hA, 0, 0, 400, hA, img.bkg_2_1_2_1_1, true);
  } else if (s <= hA + hB) {
    Part(120, 0, 0, hA + hB - s, 400, 480, img.bkg_2_1_2_1_2, false);
  } else {
    double over = s - hA - hB;
    Part(120, 0, 0, hBase - over, 400, over, img.bkg_2_2_base, false);
    Part(120, over, 0, 0, 400, 480 - over, img.bkg_2_1_2_1_2, false);
    // The head sprite reaches y 136 when s equals heightBase + heightA + heightB - 339, the offset
    // StageTwoEnd counts to.
    DrawImageRotated(319, T(136 - (hBase + hA + hB - s - 339)), 1.0, 0.0, img.bkg_2_2_head0000,
                     true);
  }
  b.stripOffset += b.scrollRate;
}

void DrawDescent(int t) {
  BackgroundState& b = world.background;
  // The strip creeps back by 1 a frame before stage frame 700, then falls at 10.
  b.scrollRate = t < 700 ? -1.0 : 10.0;
  double s = b.stripOffset;
  double hBase = b.heightBase, hTun = b.heightTunnel;
  // A positive offset lets the tunnel picture enter from the top over the base; negative offsets
  // show the base and strip B, the last branch strip B alone.
  if (s >= 0) {
    Part(120, 0, 0, hTun - s, 400, s, img.bkg_2_3, false);
    Part(120, s, 0, 0, 400, 480 - s, img.bkg_2_2_base, false);
  } else if (-s <= hBase - 480) {
    Part(120, 0, 0, -s, 400, 480, img.bkg_2_2_base, false);
  } else if (-s < hBase) {
    Part(120, 0, 0, -s, 400, hBase + s, img.bkg_2_2_base, false);
    Part(120, hBase + s, 0, 0, 400, 480 - (hBase + s), img.bkg_2_1_2_1_2, false);
  } else {
    Part(120, 0, 0, -s - hBase, 400, 480, img.bkg_2_1_2_1_2, false);
  }
  DrawImageRotatedAbout(319, T(s + 339 + 136), 107, 232, 1.0,
                        2 * kPi * b.wreckAngle + 3 * kPi / 2, img.bkg_2_2_head0004, true);
  b.stripOffset += b.scrollRate;
  // Once the tunnel fills the 480 rows, the tunnel phase starts from offset 0.
  if (b.stripOffset >= 480) {
    b.stage3Phase = 1;
    b.stripOffset = 0;
  }
}

// A picture scrolled down by `offset` and wrapping, in the two-piece form.
void DrawTwoPieces(double offset, int height, int image, bool trans) {
  // For offsets from height - 480 to height the two pieces cover 480 rows: with height 1000 and
  // offset 700, rows 820 to 1000 go at y 0 and rows 0 to 300 at y 180.
  double h = height;
  Part(120, 0, 0, 2 * h - 480 - offset, 400, 480 + offset - h, image, trans);
  Part(120, 480 - h + offset, 0, 0, 400, h - offset, image, trans);
}

void DrawWhite(int alpha) {
  SetBlendMode(kBlendAlpha, alpha);
  DrawRect(120, 0, 520, 480, MakeColor(255, 255, 255), true);
  SetBlendMode(kBlendNone, 0);
}

void DrawTunnel(int t) {
  BackgroundState& b = world.background;
  double s = b.stripOffset;
  int hTun = b.heightTunnel;
  if (s < hTun - 480) {
    Part(120, 0, 0, hTun - 480 - s, 400, 480, img.bkg_2_3, false);
  } else {
    DrawTwoPieces(s, hTun, img.bkg_2_3, false);
  }
  // A missing picture has no height to wrap in.
  if (hTun > 0) b.stripOffset = static_cast<int>(s + b.scrollRate) % hTun;
  // The white fades in: frame 4150 gives alpha 127, and by 4200 the deep picture takes over.
  if (t >= 4100) DrawWhite((t - 4100) * 255 / 100);
}

void DrawDeep(int t) {
  BackgroundState& b = world.background;
  SetBlendMode(kBlendAdd, 255);
  DrawTwoPieces(b.loopOffset, b.heightDeep, img.bkg_3_3, true);
  SetBlendMode(kBlendNone, 0);
  if (b.heightDeep > 0) b.loopOffset = static_cast<int>(b.loopOffset + b.drift) % b.heightDeep;
  // The white fades back out over 50 frames: 255 at 4200, 128 at 4225, 0 at 4250.
  if (t <= 4250) DrawWhite(255 - (t - 4200) * 255 / 50);
}

void DrawSecondPass(int stage) {
  BackgroundState& b = world.background;
  int t = world.session.stageFrame;
  if (InList(stage, {19, 20, 24})) {
    DrawStageTwoStrip();
  } else if (stage == 25) {
    Part(120, 0, 0, 339, 400, 480, img.bkg_2_2_base, false);
  } else if (stage == 29 || stage == 30) {
    // From frame 4200 the deep picture replaces the descent and tunnel whatever the phase.
    if (t >= 4200) {
      DrawDeep(t);
    } else if (b.stage3Phase == 0) {
      DrawDescent(t);
    } else {
      DrawTunnel(t);
    }
  } else if (InList(stage, {34, 35, 36})) {
    DrawAdditiveThirdLayer(img.bkg_3_3);
  }
}

}  // namespace

void AdvanceWrappingLayer(LayerPosition& pos, double speed) {
  // The x position is pinned at 120.
  pos.x = 120;
  pos.y += speed;
  // y wraps within 0 to 480: at speed 2, 479.5 becomes 481.5 and then 0.
  if (pos.y < 0) {
    pos.y = 480;
  } else if (pos.y > 480) {
    pos.y = 0;
  }
}

void DrawWrappingLayer(LayerPosition& pos, int image, int width, int height, double speed,
                       bool trans) {
  double x = pos.x, y = pos.y;
  double w = width, h = height;
  // With x at 120 the two left pieces have zero width, so the picture's bottom y rows go at the
  // top and its top 480 - y rows below them.
  Part(120, 0, w - (x - 120), h - y, x - 120, y, image, trans);
  Part(x, 0, 0, h - y, 520 - x, y, image, trans);
  Part(120, y, w - (x - 120), 0, x - 120, 480 - y, image, trans);
  Part(x, y, 0, 0, 520 - x, 480 - y, image, trans);
  AdvanceWrappingLayer(pos, speed);
}

void TakeBackgroundHeights() {
  BackgroundState& b = world.background;
  b.heightA = bkgSize.stripAH;
  b.heightB = bkgSize.stripBH;
  b.heightBase = bkgSize.baseH;
  b.heightTunnel = bkgSize.tunnelH;
  b.heightDeep = bkgSize.deepH;
  b.widthDeep = bkgSize.deepW;
  // Strip A's height plus strip B's height.
  b.stripHeight = b.heightA + b.heightB;
}

int StageTwoEnd() {
  const BackgroundState& b = world.background;
  // A standing strip never reaches its end.
  if (b.scrollRate == 0) return INT_MAX;
  // Frames for the strip offset to go from 0 to the head's resting offset: heights 1000, 1500 and
  // 800 at rate 2 give (3300 - 339) / 2 = 1480. The result is clamped into the int range.
  double end = (b.heightBase + b.heightA + b.heightB - 339) / b.scrollRate;
  if (end >= INT_MAX) return INT_MAX;
  if (end <= INT_MIN) return INT_MIN;
  return static_cast<int>(end);
}

void DrawBackground() {
  int stage = world.session.stageState;
  // The first pass is drawn before the second, so the second lies on top.
  DrawFirstPass(stage);
  DrawSecondPass(stage);
}
