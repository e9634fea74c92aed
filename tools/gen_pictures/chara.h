// The winged swordswomen (the heroine and her rival) as the flying figure of the play sprites
// and the ending pages: a list of parts in paint order, posed by data, in a model's colours.
#pragma once

#include "models.h"

namespace gen {

// The sprite figure draws a character model (models.h).
using CharaLook = Model;

struct CharaPose {
  double flap = 0;     // wing beat, 0..1 over a cycle
  double bank = 0;     // -1 leaning left .. 1 leaning right
  bool gun = false;    // right arm raised with the gun
  bool wings = true;   // draw the wings (the rival's are separate pictures)
  double sword = -1;   // sword held: angle in radians (0 = straight up, positive clockwise)
  double swordGlow = 0;  // 0..1 charge of the blade
  double slash = -1;   // a cut in progress: 0..1
  double slashFrom = 0, slashTo = 0;  // arc of the cut (radians, 0 = up)
  double thrust = 0;   // pierce: 0..1 lunge forward
  double laugh = 0;    // 0..1 head thrown back, hand raised
  double sway = 0;     // hair sway phase
  double reach = 0;    // 0..1 the right-hand arm stretched out sideways (a hand held out)
  double akimbo = 0;   // 0..1 the left-hand arm's hand on her hip
  double headYaw = 0;  // the head turned further (radians, as Pose::yaw)
  bool expression = false;  // use `face` instead of the expression the action implies
  Expression face;
  Hand hand[2] = {Hand::kRelaxed, Hand::kRelaxed};  // hand shapes when drawn large
};

// The flying figures' six animation loops: file stem, bank and gun raised.
struct CharaLoop {
  const char* stem;
  double bank;
  bool gun;
};
inline constexpr CharaLoop kCharaLoops[] = {
    {"normal", 0, false}, {"move_l", -1, false}, {"move_r", 1, false},
    {"gun", 0, true},     {"gunmove_l", -1, true}, {"gunmove_r", 1, true}};

// Draws the figure with its chest at (cx, cy); `unit` pixels per figure unit (about 58 units
// from the top of the hair to the boots, wings 88 across).
void DrawChara(cairo_t* cr, double cx, double cy, double unit, const CharaLook& look,
               const CharaPose& pose);

// The sprites' names for the two winged models.
inline const Model& kHeroineLook = kLise;
inline const Model& kRivalLook = kVesna;

}  // namespace gen
