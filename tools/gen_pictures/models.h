// The game's characters, one model each, drawn by one set of parts at any scale: the play
// sprites, the talk faces, the title and the ending pages all draw a character through here,
// so she looks the same in every picture.
//
// A model is a palette, a hair style and a costume. The parts (head with its 3/4 turn, hair,
// eyes, expression, costume, arms and hands, wings) take a Pose. Light comes from the upper
// left (figure_parts.h); every part is shaded for it.
//
// The designs:
//  - Lise, the heroine: long pale-gold hair with a full fringe and two long locks framing her
//    face, a cyan ribbon tied on the left of her head; blue eyes. The Sky Patrol dress: navy
//    bodice and pleated skirt, a white sailor collar whose point ends in a cyan bow at her
//    chest, white cuffs, a white belt; dark tights and white boots. White wings edged in cyan.
//    Her sword has a white blade and a gold guard.
//  - Vesna, the rival: dark plum hair in a high ponytail falling behind her right shoulder, a
//    swept fringe, a gold circlet with a crimson gem on her brow; crimson eyes. A crimson coat
//    with a gold stand-up collar and a crimson gem at the throat, gold trim; a dark wine cape;
//    dark tights and boots. Dark plum wings edged in rose. Hooded, a cowl hides her hair.
//  - Garrod, the pilot and mechanic: a grown man, cropped brown hair, heavy brows, green eyes,
//    stubble, a headset on his right ear. An olive flight jacket with gold-edged lapels over a
//    cream shirt.
#pragma once

#include "figure_parts.h"

namespace gen {

enum class HairStyle { kLong, kPonytail, kCropped };
enum class Costume { kPatrol, kRivalCoat, kFlightJacket };

// One character: every colour she is drawn in, and the shapes that make her.
struct Model {
  Rgb hair, hairShade, hairLight;  // hair mass, its shadow, its sheen
  Rgb skin, skinShade, blush, lips;
  Rgb suit, suitShade;             // the main garment
  Rgb legs, boots;
  Rgb trim, trimShade;             // collar, cuffs, hems, belt
  Rgb accent;                      // bow, ribbon, gem
  Rgb eye, brow;
  Rgb wing, wingShade, wingEdge;
  Rgb capeColor;
  Rgb outline, rim;                // the ink pass
  Rgb glow, blade, gun;            // her light, her sword's blade, her gun's metal
  bool cape;                       // a long cape behind her
  bool ponytail;                   // (the sprite) a high ponytail instead of loose hair
  bool weaponDown;                 // (the sprite) she faces down the screen
  HairStyle hairStyle;
  Costume costume;
  double age;                      // 0 a girl .. 1 a grown man: jaw, brows, eye size
};

extern const Model kLise;
extern const Model kVesna;
extern const Model kGarrod;
// Vesna in the Sky Patrol's colours (the endings where she flies with Lise).
const Model& VesnaInUniform();

// A face's expression.
struct Expression {
  double eyeOpen = 1.0;   // 0 closed .. 1 open (up to 1.3 wide with surprise)
  double smileEyes = 0;   // 1: closed happy arcs
  double brow = 0;        // -1 angry (inner ends down) .. 1 worried (inner ends up)
  double browRaise = 0;   // lifts the brows
  double mouth = 0;       // -1 frown .. 1 smile
  double mouthOpen = 0;   // 0 .. 1
  double blush = 0, sweat = 0, tears = 0, shadow = 0, vein = 0;
  double look = 0;        // pupils sideways, -1 .. 1 (screen left .. right)
};

// Hand shapes.
enum class Hand { kRelaxed, kOpen, kFist, kPoint, kHidden };

// One arm, as seen from the front. `lift` turns the upper arm out from hanging (0) through
// level (1.57) to raised; `bend` folds the forearm in towards the body (positive) or out and up
// (negative), radians. `wrist` turns the hand against the forearm.
struct ArmPose {
  double lift = 0.12;
  double bend = 0.15;
  double wrist = 0;
  Hand hand = Hand::kRelaxed;
};

// Everything that poses a figure drawn by DrawPortrait.
struct Pose {
  double yaw = 0;     // head turn, radians, -0.7 .. 0.7; positive turns the face to the screen's
                      // right (a 3/4 view), the shoulders follow by half
  double tilt = 0;    // head roll about the neck, radians, positive clockwise
  double nod = 0;     // -1 chin up .. 1 chin down
  Expression face;
  bool hood = false;  // Vesna's cowl
  bool fromBehind = false;  // seen from behind (over the shoulder): hair, back, wings in front
  ArmPose arm[2];     // [0] the arm on the screen's left, [1] on the right
  bool wings = false;  // winged characters spread their wings behind the shoulders
  double flap = 0.25;
  double sway = 0;    // hair and ribbon sway, -1 .. 1
  // The body's own line: the chest rolls about the waist (the head rides on it) and the hips
  // roll the other way for a counter-tilt; radians, positive clockwise.
  double chest = 0, hips = 0;
  double wind = 0;    // a wind from the screen's left (0 .. 1) blowing hair, ribbon and skirt right
};

// The head alone, without the ink pass: skull centre at (x, y), `r` user units the skull's
// radius (the chin is at about y + 1.12 r, the hair rises to y - 1.2 r). The back hair is drawn
// by DrawBackHair first (it falls behind the shoulders).
void DrawBackHair(cairo_t* cr, const Model& m, double x, double y, double r, const Pose& p,
                  double bottom);
void DrawHead(cairo_t* cr, const Model& m, double x, double y, double r, const Pose& p);

// A figure seen from the front, inked, cut off at `bottom`: head as DrawHead, shoulders, arms
// and costume. A bust: bottom about y + 4 r; a half figure: y + 7 r shows the waist and the
// skirt; a full figure: y + 11 r reaches the boots (Garrod's jacket runs to the bottom).
// `thickness` is the outline in device pixels (0: from the scale).
void DrawPortrait(cairo_t* cr, const Model& m, double x, double y, double r, double bottom,
                  const Pose& p, int thickness = 0);

// The same figure without the ink pass, for a picture that adds its own parts (larger wings,
// props) and inks them all together, so one outline runs round the whole silhouette.
void PaintPortrait(cairo_t* cr, const Model& m, double x, double y, double r, double bottom,
                   const Pose& p);

// Where DrawPortrait puts the wrist of arm `side` (0 the screen's left), for props held in
// the hand; `angle` (if given) receives the direction the hand points.
Pt PortraitWrist(const Model& m, double x, double y, double r, const Pose& p, int side,
                 double* angle = nullptr);

// A hand at the wrist `w` pointing along `angle` (radians), `size` user units long; `side` -1
// for a hand on the screen's left (the thumb towards the body). Not inked.
void DrawHand(cairo_t* cr, const Model& m, Pt w, double angle, double size, int side, Hand hand,
              double line);

// One wing alone, without the ink pass: root at (rootX, rootY), spreading to negative x
// (a left wing); `unit` user units per wing unit (the wing spans about 40). `broken` 0..1
// tatters it.
void DrawWing(cairo_t* cr, double rootX, double rootY, double unit, const Model& m, double flap,
              double broken);

}  // namespace gen
