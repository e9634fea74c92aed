/*
 * Draws one winged figure. DrawChara turns the look and pose into a Rig of joint positions
 * (RigFor), paints every solid part through Body inside one Inked pass, then lays the light
 * effects over the result. RigFor sets the idle arms and legs, then applies pose overrides in a
 * fixed order (akimbo, gun, sword, reach, laugh), so a later one replaces the joints an earlier
 * one set. Coordinates are figure units with the chest near the origin and y pointing down; side 0
 * is the left of the picture (x negative) and side 1 the right.
 */
#include "chara.h"

#include <algorithm>

#include "figure_parts.h"

namespace gen {

// Builds a Tone from base and shade only, leaving the rim member at its default.
static Tone T(Rgb base, Rgb shade) { return {base, shade}; }

// ----------------------------------------------------------------------------- figure

struct Rig {
  // Each chain holds three joints from root to tip (shoulder, elbow, wrist; hip, knee, foot; boot
  // top, ankle, toe), with the third value shrinking toward the tip.
  Joint arm[2][3], leg[2][3], boot[2][3];
  double headX, headY, headTilt;
  double hairSway;
  bool holdsSword;
  double swordAngle, swordLen;
  double pivotX, pivotY;  // the point the sword hand turns about
};

static Rig RigFor(const CharaLook& look, const CharaPose& pose) {
  Rig g{};
  // Limbs and hair drift against the bank, plus a small wobble from the sway phase: at bank 1 and
  // sway 0, trail is -1.6, so the wrists shift 0.64 left.
  double trail = -pose.bank * 1.6 + std::sin(pose.sway * kTau) * 0.6;
  for (int side = 0; side < 2; ++side) {
    double s = side == 0 ? -1 : 1;
    g.arm[side][0] = {s * 6.2, -9.5, 1.9};
    g.arm[side][1] = {s * 8.8 + trail * 0.2, -3.2, 1.6};
    g.arm[side][2] = {s * 9.4 + trail * 0.4, 2.6, 1.35};
    // Legs: knees bent a little and together, the shins swinging back and out in turn
    // through the idle loop, so she floats rather than stands; the leading leg tucks up
    // when she banks.
    double lift = std::max(0.0, (side == 0 ? 1 : -1) * pose.bank * 1.2);
    // The two legs run half a cycle apart. At sway 0, side 0 gives 0.45 + 0.35·sin(π/4) ≈ 0.70 and
    // side 1 gives ≈ 0.20. lift adds to the bend of side 0 only when bank > 0 and of side 1 only
    // when bank < 0, and the clamp keeps bend in 0..1.
    double bend = Clamp01(0.45 + 0.35 * std::sin((pose.sway + 0.125 + 0.5 * side) * kTau) + 0.3 * lift);
    double kneeX = s * (3.1 - 0.9 * bend) + trail * 0.5, kneeY = 14.5 - 1.2 * bend - lift;
    // The shin shortens by up to 40% at full bend, so a bent leg reads as tucked back.
    double shin = 8.2 * (1 - 0.4 * bend);
    double footX = kneeX + s * 2.6 * bend + trail * 0.5, footY = kneeY + shin;
    g.leg[side][0] = {s * 2.5, 5, 2.7};
    g.leg[side][1] = {kneeX, kneeY, 2.2};
    g.leg[side][2] = {footX, footY, 1.6};
    // The boot's top joint sits a quarter of the way down the shin; its y equals the lerp's y
    // because footY is kneeY + shin.
    g.boot[side][0] = {Lerp({kneeX, kneeY}, {footX, footY}, 0.25).x, kneeY + shin * 0.25, 2.25};
    g.boot[side][1] = {footX, footY + 0.5, 1.95};
    g.boot[side][2] = {footX + s * 0.9 * bend, footY + 3.7 * (1 - 0.3 * bend), 1.45};
  }
  // Replaces only the elbow and wrist of the left arm. At akimbo 1 the elbow lands at (-11, -4)
  // and the wrist at (-5.2, -0.8), near the hip.
  if (pose.akimbo > 0) {
    // The hand on the left of the picture rests on her hip, the elbow out.
    Joint* la = g.arm[0];
    la[1] = {-6.2 - 4.8 * pose.akimbo, -9.5 + 5.5 + 0.5 * (1 - pose.akimbo), 1.6};
    la[2] = {-9.4 + 4.2 * pose.akimbo, 2.6 - 3.4 * pose.akimbo, 1.35};
  }
  g.headX = pose.bank * 0.8;
  g.headY = -20 - pose.laugh * 1.2;
  g.headTilt = pose.bank * 0.1 - pose.laugh * 0.12;
  g.hairSway = trail * 1.5;
  // The weapon hand is the one on the right of the picture.
  Joint* wa = g.arm[1];
  // A sword of -1 means no held sword, so -1 rad itself cannot be asked for as an angle; a running
  // slash or any thrust also puts the blade in hand.
  g.holdsSword = pose.sword != -1 || pose.slash >= 0 || pose.thrust > 0;
  // The gun arm points up above the shoulder, or down beside the hip for a weaponDown look; a held
  // sword or a reach set below overrides these joints.
  if (pose.gun) {
    if (look.weaponDown) {
      wa[1] = {9.6, -2.5, 1.6};
      wa[2] = {8.6, 5.5, 1.35};
    } else {
      wa[1] = {10.6, -11, 1.6};
      wa[2] = {8.8, -17.5, 1.35};
    }
  }
  if (g.holdsSword) {
    // The angle comes from the explicit sword value, else straight down (π) for weaponDown and up
    // (0) otherwise. A slash then replaces it by interpolation: from -1 to 1 at slash 0.5 gives 0,
    // blade up.
    double a = pose.sword != -1 ? pose.sword : (look.weaponDown ? kPi : 0);
    if (pose.slash >= 0) a = pose.slashFrom + (pose.slashTo - pose.slashFrom) * pose.slash;
    // The hand turns about a point beside her head, so a raised blade stands clear of her
    // face; a thrust drives down the middle.
    // (The rival's wide cut sweeps across the middle: beside her head it would leave her
    // picture.)
    bool middle = pose.thrust > 0 || (pose.slash >= 0 && look.weaponDown);
    double px = middle ? 2 : 8, py = middle ? -10 : -8.5;
    g.pivotX = px;
    g.pivotY = py;
    // The hand moves on an ellipse 6.5 wide and 7.5 tall about the pivot: a = 0 puts it 7.5 above,
    // a = π/2 puts it 6.5 to the right. The elbow sits midway between shoulder and hand, pushed
    // 2.2 right and 1.2 down so the arm bends outward.
    double hx = px + 6.5 * std::sin(a), hy = py - 7.5 * std::cos(a);
    wa[2] = {hx, hy, 1.35};
    wa[1] = {(wa[0].x + hx) / 2 + 2.2, (wa[0].y + hy) / 2 + 1.2, 1.6};
    g.swordAngle = a;
    // A full thrust lengthens the blade from 23 to 31 units.
    g.swordLen = 23 + pose.thrust * 8;
  }
  // Applied after the sword, so a reach moves the weapon hand even while it holds the blade; at
  // reach 1 the arm runs out level, elbow (11.7, -9.5) and wrist (17.2, -9).
  if (pose.reach > 0) {
    wa[1] = {6.2 + 5.5 * pose.reach, -9.5 + 3.5 * (1 - pose.reach), 1.6};
    wa[2] = {6.2 + 11 * pose.reach, -9 + 9 * (1 - pose.reach), 1.35};
  }
  // Applied last, so a laugh overrides akimbo on the left arm; at laugh 1 the wrist rises to
  // (-4.9, -15), beside the face.
  if (pose.laugh > 0) {
    Joint* la = g.arm[0];
    la[1] = {-9.5, -6 - 4 * pose.laugh, 1.6};
    la[2] = {-9.4 + 4.5 * pose.laugh, 2 - 17 * pose.laugh, 1.35};
  }
  return g;
}

// A hand at the wrist, pointing along the forearm: a rounded mitten at sprite size, the
// model's hand with fingers when a unit is large enough on screen to show them.
static void HandAt(cairo_t* cr, const Joint* arm, const CharaLook& look, int side, Hand shape) {
  // Direction of the forearm (elbow to wrist), used to point the hand and to place the mitten
  // beyond the wrist.
  double dx = arm[2].x - arm[1].x, dy = arm[2].y - arm[1].y, l = std::hypot(dx, dy);
  double ux = 1, uy = 0;
  // One figure unit mapped to device space measures how many pixels a unit covers; at 2.5 px or
  // more the fingered hand is drawn instead of the mitten.
  cairo_user_to_device_distance(cr, &ux, &uy);
  if (std::hypot(ux, uy) >= 2.5) {
    DrawHand(cr, look, {arm[2].x, arm[2].y}, std::atan2(dy, dx), 3.6, side == 0 ? -1 : 1, shape,
             0.25);
    return;
  }
  // The mitten's centre sits 1.4 units past the wrist along the forearm.
  double hx = arm[2].x + dx / l * 1.4, hy = arm[2].y + dy / l * 1.4;
  CelFill(cr, [=](cairo_t* c) { EllipsePath(c, hx, hy, 1.55, 1.55); },
          T(look.skin, look.skinShade), 0.8, look.outline, 0.35);
}

static void Limb(cairo_t* cr, const Joint* j, Tone tone, const CharaLook& look) {
  CelFill(cr, [=](cairo_t* c) { LimbPath(c, j, 3); }, tone, 1.1, look.outline, 0.4);
}

// The head is the character model's, 6.4 units across the skull.
constexpr double kHeadR = 6.4;

// The model's pose for the head: turned a little into a bank, an expression for the action.
static Pose HeadPose(const CharaLook& look, const CharaPose& pose, const Rig& g) {
  // The expression is layered: a base set by the look, a held sword overriding brow and mouth, a
  // laugh above 0.5 overriding the smile, and an explicit pose.face replacing all of it.
  Pose p;
  p.yaw = pose.bank * 0.3 + pose.headYaw;
  // Head sway follows a quarter of the hair sway, clamped to ±1.
  p.sway = std::clamp(g.hairSway * 0.25, -1.0, 1.0);
  Expression& e = p.face;
  if (look.weaponDown) {  // the rival: cool and sure of herself
    e.eyeOpen = 0.85;
    e.brow = -0.35;
    e.mouth = 0.35;
  } else {
    e.mouth = 0.3;
  }
  if (g.holdsSword) {
    e.brow = -0.7;
    e.mouth = -0.1;
  }
  if (pose.laugh > 0.5) {
    e.smileEyes = 1;
    e.mouth = 1;
    e.mouthOpen = 0.8 * pose.laugh;
  }
  if (pose.expression) e = pose.face;
  return p;
}

static void Cape(cairo_t* cr, const CharaLook& look, const Rig& g) {
  double sx = g.hairSway;
  // The hem zigzags in four teeth across 27 units; the last point drops to y 21 so the right edge
  // starts level with the left edge's end.
  Shape cape = [=](cairo_t* c) {
    cairo_move_to(c, -6.5, -10);
    cairo_curve_to(c, -11, -2, -13 + sx * 0.3, 10, -13.5 + sx, 21);
    for (int i = 0; i < 4; ++i) {
      double x0 = -13.5 + 27.0 * (i + 0.5) / 4 + sx, x1 = -13.5 + 27.0 * (i + 1) / 4 + sx;
      cairo_line_to(c, x0, 18.5 + (i % 2));
      cairo_line_to(c, x1, 21 + (i == 3 ? 0 : 1));
    }
    cairo_curve_to(c, 13 + sx * 0.3, 10, 11, -2, 6.5, -10);
    cairo_close_path(c);
  };
  CelFill(cr, cape, T(look.capeColor, Scale(look.capeColor, 0.6)), 3, look.outline, 0.4);
}

static void Skirt(cairo_t* cr, const CharaLook& look, const Rig& g) {
  // The caped look gets the longer skirt, 12.5 units instead of 10.
  double sx = g.hairSway * 0.4, len = look.cape ? 12.5 : 10;
  Shape skirt = [=](cairo_t* c) {
    cairo_move_to(c, -4.4, -0.5);
    cairo_curve_to(c, -6, 3, -8 + sx, 7, -8.6 + sx, len);
    const int n = 4;
    for (int i = 0; i < n; ++i) {
      double x0 = -8.6 + 17.2 * (i + 0.5) / n + sx, x1 = -8.6 + 17.2 * (i + 1) / n + sx;
      cairo_curve_to(c, x0 - 1.5, len + 1.6, x0 + 1.5, len + 1.6, x1, len);
    }
    cairo_curve_to(c, 8 + sx, 7, 6, 3, 4.4, -0.5);
    cairo_close_path(c);
  };
  CelFill(cr, skirt, T(look.suit, look.suitShade), 2.0, look.outline, 0.4);
  // Hem trim.
  cairo_save(cr);
  // Re-traces the skirt as the clip path, so the trim stroke, which starts outside the left edge
  // at x = -10, shows only inside the skirt.
  skirt(cr);
  cairo_clip(cr);
  cairo_move_to(cr, -10 + sx, len - 0.6);
  for (int i = 0; i < 4; ++i) {
    double x0 = -8.6 + 17.2 * (i + 0.5) / 4 + sx, x1 = -8.6 + 17.2 * (i + 1) / 4 + sx;
    cairo_curve_to(cr, x0 - 1.5, len + 1.0, x0 + 1.5, len + 1.0, x1, len - 0.6);
  }
  SetColor(cr, look.trim);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  cairo_restore(cr);
}

static void Torso(cairo_t* cr, const CharaLook& look) {
  Shape body = [](cairo_t* c) {
    cairo_move_to(c, -2, -12.4);
    cairo_curve_to(c, -4.5, -11.6, -7.2, -11.4, -7.2, -8.8);
    cairo_curve_to(c, -7, -6.5, -5.6, -5.5, -5.3, -4);
    cairo_curve_to(c, -4.6, -2, -4.0, -1, -4.4, 1.5);
    cairo_line_to(c, 4.4, 1.5);
    cairo_curve_to(c, 4.0, -1, 4.6, -2, 5.3, -4);
    cairo_curve_to(c, 5.6, -5.5, 7, -6.5, 7.2, -8.8);
    cairo_curve_to(c, 7.2, -11.4, 4.5, -11.6, 2, -12.4);
    cairo_close_path(c);
  };
  // The torso outline is mirror-symmetric about x = 0 and closes at the waist line y = 1.5.
  CelFill(cr, body, T(look.suit, look.suitShade), 2.0, look.outline, 0.4);
  // Collar: a sailor collar (heroine) or a high gold-edged one (rival), and the belt.
  Shape collar = [&](cairo_t* c) {
    // The caped look gets the V-shaped sailor collar, the other the high collar that narrows to a
    // point at (0, -5.6).
    if (look.cape) {
      cairo_move_to(c, -3.2, -13);
      cairo_line_to(c, -3.6, -10);
      cairo_line_to(c, 0, -7.2);
      cairo_line_to(c, 3.6, -10);
      cairo_line_to(c, 3.2, -13);
      cairo_line_to(c, 0, -10.5);
    } else {
      cairo_move_to(c, -6.6, -10.4);
      cairo_curve_to(c, -4, -11.8, -2.5, -12.2, -1.6, -12.4);
      cairo_line_to(c, 0, -8.8);
      cairo_line_to(c, 1.6, -12.4);
      cairo_curve_to(c, 2.5, -12.2, 4, -11.8, 6.6, -10.4);
      cairo_line_to(c, 0, -5.6);
    }
    cairo_close_path(c);
  };
  CelFill(cr, collar, T(look.trim, Scale(look.trim, 0.78)), 0.8, look.outline, 0.3);
  // The heroine's bow at the collar's point (two loops and a knot), the rival's gem.
  Tone accent = T(look.accent, Scale(look.accent, 0.6));
  if (look.costume == Costume::kPatrol) {
    // Two leaf-shaped loops turned about the bow's centre at (0, -6.4), one toward each side, with
    // the knot ellipse drawn over them.
    for (double a : {-2.85, -0.3}) {
      cairo_save(cr);
      cairo_translate(cr, 0, -6.4);
      cairo_rotate(cr, a);
      CelFill(cr, [](cairo_t* c) { LeafPath(c, 2.6, 1.5, 0.2); }, accent, 0.5, look.outline, 0.3);
      cairo_restore(cr);
    }
  }
  CelFill(cr, [&](cairo_t* c) { EllipsePath(c, 0, -6.5, look.cape ? 1.5 : 0.8, look.cape ? 1.1 : 0.8); },
          accent, 0.6, look.outline, 0.3);
  // The belt is a plain fill with no outline or shade.
  cairo_rectangle(cr, -4.5, -0.6, 9, 1.5);
  SetColor(cr, Scale(look.trim, look.cape ? 1.0 : 0.9));
  cairo_fill(cr);
}

// A sword from the hilt at the origin up along -y, turned by `angle`.
static void Sword(cairo_t* cr, const CharaLook& look, double angle, double len) {
  // Rotation is about the hilt; with y down, a positive angle turns the blade clockwise from
  // straight up.
  cairo_save(cr);
  cairo_rotate(cr, angle);
  Shape blade = [=](cairo_t* c) {
    cairo_move_to(c, -1.5, -2);
    cairo_line_to(c, -1.3, -len + 4);
    cairo_line_to(c, 0, -len);
    cairo_line_to(c, 1.3, -len + 4);
    cairo_line_to(c, 1.5, -2);
    cairo_close_path(c);
  };
  // The blade runs from y = -2 to the tip at -len, narrowing to a point over its last 4 units; the
  // stroke after it is the glowing centre line.
  CelFill(cr, blade, T({1, 1, 1}, look.blade), 1.0, look.outline, 0.3);
  cairo_move_to(cr, 0, -3);
  cairo_line_to(cr, 0, -len + 3);
  SetColor(cr, Scale(look.glow, 0.8), 0.8);
  cairo_set_line_width(cr, 0.45);
  cairo_stroke(cr);
  CelFill(cr, [](cairo_t* c) { RoundRect(c, -4, -2.4, 8, 1.9, 0.8); },
          T(look.trim, Scale(look.trim, 0.7)), 0.6, look.outline, 0.3);
  CelFill(cr, [](cairo_t* c) { RoundRect(c, -0.9, -0.6, 1.8, 4.6, 0.6); },
          T(look.suit, look.suitShade), 0.5, look.outline, 0.3);
  cairo_restore(cr);
}

static void Scabbard(cairo_t* cr, const CharaLook& look) {
  // Hangs from the left hip down toward the lower left; Body draws it only when the sword is not
  // in hand.
  const Joint sheath[2] = {{-4.8, 0.5, 1.1}, {-11.5, 13.5, 0.8}};
  CelFill(cr, [&](cairo_t* c) { LimbPath(c, sheath, 2); }, T(look.suitShade, Scale(look.suitShade, 0.6)),
          0.7, look.outline, 0.3);
  CelFill(cr, [](cairo_t* c) { RoundRect(c, -5.4, -2.6, 2.0, 3.2, 0.6); },
          T(look.trim, Scale(look.trim, 0.7)), 0.5, look.outline, 0.3);
}

static void Gun(cairo_t* cr, const CharaLook& look, const Joint& hand) {
  // The barrel runs 14 units up from the hand, or down for weaponDown; y0 and y1 order the ends so
  // RoundRect gets a positive height.
  double dir = look.weaponDown ? 1 : -1;
  double x = hand.x, y = hand.y;
  double y0 = std::min(y, y + dir * 14), y1 = std::max(y, y + dir * 14);
  CelFill(cr, [=](cairo_t* c) { RoundRect(c, x - 1.4, y0, 2.8, y1 - y0, 0.8); },
          T(Lighten(look.gun, 0.35), Scale(look.gun, 0.6)), 1.0, look.outline, 0.35);
  CelFill(cr, [=](cairo_t* c) { RoundRect(c, x - 2.3, y - 3, 4.6, 5, 1); },
          T(look.gun, Scale(look.gun, 0.6)), 0.9, look.outline, 0.35);
  cairo_rectangle(cr, x - 1.4, y + dir * 8, 2.8, 1.0);
  SetColor(cr, look.glow);
  cairo_fill(cr);
}

// Everything solid, in paint order (drawn inside the ink pass).
static void Body(cairo_t* cr, const CharaLook& look, const CharaPose& pose, const Rig& g) {
  if (pose.wings) {
    double b = pose.bank;
    // The wing on the side she leans to folds down and in; the other lifts and opens.
    for (int side = 0; side < 2; ++side) {
      // The wing on the side she leans to (lead) folds down and in and narrows by up to 45%; the
      // other (lag) widens by up to 8%. The x scale is -s, so the wing on the right of the picture
      // is drawn mirrored.
      double s = side == 0 ? -1 : 1;
      double lead = std::max(0.0, s * b), lag = std::max(0.0, -s * b);
      cairo_save(cr);
      cairo_translate(cr, s * (2.8 - 0.8 * lead), -8.5 + 1.5 * lead);
      cairo_rotate(cr, s * (0.42 * lead - 0.3 * lag));
      cairo_scale(cr, -s * (1.0 - 0.45 * lead + 0.08 * lag), 1 - 0.12 * lead);
      DrawWing(cr, 0, 0, 0.92, look, pose.flap, 0);
      cairo_restore(cr);
    }
  }
  // One head pose serves both the back hair and the head, so they turn together.
  const Pose head = HeadPose(look, pose, g);
  // Back hair goes first, behind cape, body and wings' later parts.
  DrawBackHair(cr, look, g.headX, g.headY, kHeadR, head, 8);
  if (look.cape) Cape(cr, look, g);
  for (int s = 0; s < 2; ++s) {
    Limb(cr, g.leg[s], T(look.legs, Scale(look.legs, 0.6)), look);
    Limb(cr, g.boot[s], T(look.boots, Scale(look.boots, 0.72)), look);
  }
  Skirt(cr, look, g);
  Torso(cr, look);
  if (!g.holdsSword) Scabbard(cr, look);
  // Neck, then the head, tilted about the chin.
  const Joint neck[2] = {{g.headX * 0.5, -14, 1.5}, {0, -11, 1.8}};
  CelFill(cr, [&](cairo_t* c) { LimbPath(c, neck, 2); }, T(look.skinShade, Scale(look.skinShade, 0.85)),
          0.6, look.outline, 0.3);
  cairo_save(cr);
  cairo_translate(cr, g.headX, g.headY);
  cairo_rotate(cr, g.headTilt);
  DrawHead(cr, look, 0, 0, kHeadR, head);
  cairo_restore(cr);
  // Arms come after the head, so a raised laughing hand overlaps the face.
  Tone sleeve = T(look.suit, look.suitShade);
  for (int s = 0; s < 2; ++s) {
    Limb(cr, g.arm[s], sleeve, look);
    // Cuffs.
    const Joint cuff[2] = {g.arm[s][1], g.arm[s][2]};
    // The cuff covers the last 30% of the forearm, up to the wrist.
    Joint c2[2] = {{cuff[0].x + (cuff[1].x - cuff[0].x) * 0.7, cuff[0].y + (cuff[1].y - cuff[0].y) * 0.7, 1.5},
                   cuff[1]};
    CelFill(cr, [=](cairo_t* c) { LimbPath(c, c2, 2); }, T(look.trim, Scale(look.trim, 0.75)), 0.6,
            look.outline, 0.3);
  }
  if (pose.gun) Gun(cr, look, g.arm[1][2]);
  if (g.holdsSword) {
    cairo_save(cr);
    cairo_translate(cr, g.arm[1][2].x, g.arm[1][2].y);
    Sword(cr, look, g.swordAngle, g.swordLen);
    cairo_restore(cr);
  }
  // Hands are painted last, over sleeves, gun and sword hilt.
  for (int s = 0; s < 2; ++s) HandAt(cr, g.arm[s], look, s, pose.hand[s]);
}

// Light drawn over the inked figure: the blade's charge, the cut's trail, the muzzle.
static void Effects(cairo_t* cr, const CharaLook& look, const CharaPose& pose, const Rig& g) {
  if (g.holdsSword) {
    // During a slash the blade glows at full charge whatever swordGlow says.
    double glow = std::max(pose.swordGlow, pose.slash >= 0 ? 1.0 : 0.0);
    if (glow > 0) {
      cairo_save(cr);
      cairo_translate(cr, g.arm[1][2].x, g.arm[1][2].y);
      cairo_rotate(cr, g.swordAngle);
      GlowEllipse(cr, 0, -g.swordLen * 0.55, 4 + 4 * glow, g.swordLen * 0.6, look.glow,
                  0.3 + 0.4 * glow, false);
      cairo_restore(cr);
    }
  }
  if (pose.slash >= 0) {
    // The trail spans from the cut's start to the blade's current angle.
    double a0 = pose.slashFrom, a1 = pose.slashFrom + (pose.slashTo - pose.slashFrom) * pose.slash;
    double lo = std::min(a0, a1), hi = std::max(a0, a1);
    // The trail fades over the last quarter of the cut: slash 0.9 gives 0.4.
    double fade = pose.slash > 0.75 ? (1 - pose.slash) / 0.25 : 1.0;
    for (int layer = 0; layer < 3; ++layer) {
      cairo_new_path(cr);
      // Cut angles count from straight up, so π/2 is subtracted to get cairo's angles from +x. The
      // three layers shrink by 5 units in radius and 1.8 in width, the innermost white and most
      // opaque.
      cairo_arc(cr, g.pivotX, g.pivotY, (look.weaponDown ? 34 : 31) - layer * 5, lo - kPi / 2, hi - kPi / 2);
      SetColor(cr, layer == 2 ? Hex(0xffffff) : look.glow, (0.25 + 0.25 * layer) * fade);
      cairo_set_line_width(cr, 6 - layer * 1.8);
      cairo_stroke(cr);
    }
  }
  if (pose.gun) {
    const Joint& h = g.arm[1][2];
    // The muzzle glow sits 15 units from the hand, one unit past the 14-unit barrel's end.
    Glow(cr, h.x, h.y + (look.weaponDown ? 15 : -15), 4.5, look.glow, 0.9);
  }
}

void DrawChara(cairo_t* cr, double cx, double cy, double unit, const CharaLook& look,
               const CharaPose& pose) {
  Rig g = RigFor(look, pose);
  // The body bobs up to 0.8 units with the wing beat.
  double bob = -std::cos(pose.flap * kTau) * 0.8;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, unit, unit);
  // A thrust carries the figure up to 6 units down for weaponDown, up otherwise.
  cairo_translate(cr, 0, bob + (look.weaponDown ? 1 : -1) * pose.thrust * 6);
  cairo_translate(cr, 0, 6);
  // Banking rotates the figure about the point 6 units below the chest, by 0.15 rad at full bank.
  cairo_rotate(cr, pose.bank * 0.15);
  cairo_translate(cr, 0, -6);
  Ink ink;
  ink.outline = look.outline;
  ink.rim = look.rim;
  // Outline thickness is about 0.45 units in pixels, at least 1: unit 4 gives lround(1.8) = 2.
  ink.thickness = std::max(1, static_cast<int>(std::lround(unit * 0.45)));
  ink.superSample = unit >= 2 ? 2 : 4;
  // The ink box spans ±50 by ±52 units, enough for the wings and boots; Effects are drawn after
  // it, so the glow gets no outline.
  Inked(cr, -50, -52, 50, 52, ink, [&](cairo_t* c) { Body(c, look, pose, g); });
  Effects(cr, look, pose, g);
  cairo_restore(cr);
}

}  // namespace gen
