// Scroll speeds, positions and phases of the background layers.
#pragma once

struct LayerPosition {
  double x, y;
};

struct BackgroundState {
  double upperSpeed;
  double lowerSpeed;
  double scrollRate;
  double drift;
  double wreckAngle;     // turns
  int backgroundSwitch;  // extra boss: 0 its own layer, 1 the sky comes back

  LayerPosition upper;
  LayerPosition lower;
  LayerPosition third;
  double stripOffset;  // s
  double loopOffset;   // u
  int stage3Phase;     // 0 descent, 1 tunnel

  // Picture heights, taken from the loaded pictures at game start (0 when missing).
  int heightA, heightB, heightBase, heightTunnel, heightDeep, widthDeep;
  int stripHeight;  // heightA + heightB: anchors the stage-2 turrets

  void Reset() { *this = BackgroundState{}; }
};

// Reads the picture sizes into world.background (game start).
void TakeBackgroundHeights();
// Draws the layers of the current stage state, then advances them.
void DrawBackground();

// One wrapping layer: draws the picture in up to four pieces, then moves it.
void DrawWrappingLayer(LayerPosition& pos, int image, int width, int height, double speed,
                       bool trans);
// The position step of a wrapping layer alone.
void AdvanceWrappingLayer(LayerPosition& pos, double speed);
// Stage 2's end in stage frames, from the strip heights and the scroll rate.
int StageTwoEnd();
