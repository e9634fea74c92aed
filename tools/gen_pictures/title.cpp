// The title illustration: the heroine in flight off an evening coast (coast.cpp draws the
// scenery). The game draws its logo, menus, lists and the name entry over the left and middle
// of this picture, so the figure keeps to the right-hand strip and the ground under the text
// stays calm and dark enough for white letters.
#include "title.h"

#include <algorithm>
#include <vector>

#include "canvas.h"
#include "figure_parts.h"
#include "models.h"
#include "scenery.h"

namespace gen {

namespace {

// ------------------------------------------------------------------ the heroine

// Everything the game writes over this picture (the logo, the menus and their cursor, the
// difficulty texts, the ranking and replay lists, the name entry, the option screens, the
// version and the frame counter) stays left of x 480 below the logo, left of x 578 on the
// difficulty rows, and above y 438 at the bottom right. The figure keeps to the strip that is
// left: her head below the difficulty rows and right of the lists, her skirt lost in the sea
// mist that the version text sits on, her wings up the right edge.
constexpr double kHeadX = 590, kHeadY = 282, kHeadR = 37, kLean = -0.1;

Pose TitlePose() {
  return Pose{.yaw = -0.45, .tilt = -0.08, .nod = -0.15,
              .face = {.brow = -0.2, .mouth = 0.45, .look = -0.7},
              .arm = {ArmPose{.lift = 0.8, .bend = 1.25, .hand = Hand::kOpen},
                      ArmPose{.lift = 0.45, .bend = 1.75, .hand = Hand::kFist}},
              .wings = true, .flap = 0.15, .sway = 0.7};
}

// Loose feathers drifting in her wake, in the open below and beside her.
void Feathers(cairo_t* cr) {
  const Tone wing = {kLise.wing, kLise.wingShade, kLise.rim};
  const double loose[][4] = {{498, 372, -0.4, 11}, {612, 300, 0.9, 9}, {492, 420, 2.2, 10},
                             {628, 402, -1.2, 9}};
  for (const auto& f : loose) Feather(cr, {f[0], f[1]}, f[2], f[3], 3, wing);
}

}  // namespace


void TitlePicture(cairo_t* cr, int w, int h) {
  TitleScenery(cr);
  // Keep the text side calm: darken towards the left and the top.
  FadeRect(cr, 0, 0, w, h, Hex(0x050818), 0, 0, 0.4, 430, 0, 0.0);
  // The lighthouse's beam and a pale halo set her off the dusk sea.
  AddGlow(cr, kHeadX + 6, kHeadY + 70, 150, Hex(0x9ae4ff), 0.22);
  const Pose pose = TitlePose();
  cairo_save(cr);
  cairo_translate(cr, kHeadX, kHeadY);
  cairo_rotate(cr, kLean);
  DrawPortrait(cr, kLise, 0, 0, kHeadR, kHeadR * 9, pose);
  // Her sword held up across her, the blade rising past her shoulder, clear of her face.
  Pt hand = PortraitWrist(kLise, 0, 0, kHeadR, pose, 1);
  HeldSword(cr, hand, -1.45, 118, kLise);
  cairo_restore(cr);
  Feathers(cr);
  SeaMist(cr, 440, 720, 436, 44);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_pattern_t* v = cairo_pattern_create_radial(w * 0.5, h * 0.5, h * 0.42, w * 0.5, h * 0.5, w * 0.78);
  cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(v, 1, 0, 0, 0, 0.35);
  cairo_set_source(cr, v);
  cairo_fill(cr);
  cairo_pattern_destroy(v);
}

}  // namespace gen
