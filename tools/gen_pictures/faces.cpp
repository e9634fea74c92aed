// Talk faces: the character models as 3/4 busts, an expression per face number, and the
// transmission overlay drawn over the faces of the speakers heard over the radio.
#include <algorithm>
#include <string>
#include <vector>

#include "canvas.h"
#include "models.h"
#include "pictures.h"

namespace gen {

// A talk face: its file and its pose (expression, turn, tilt, hands).
struct FaceEntry {
  const char* file;
  Pose p;
};

// The speaker on the window's left (Lise) turns to the right, towards the text and whoever
// answers; the speakers on the right turn to the left.
constexpr double kTurn = 0.38;

// The bust inside a face picture w wide: the head's centre and radius, and the shoulders
// running off the bottom edge.
static void Portrait(cairo_t* cr, int w, int h, const Model& m, const Pose& p) {
  double r = std::min(w * 0.3, 21.0);
  DrawPortrait(cr, m, w / 2.0 + (p.yaw > 0 ? -2 : 2), 40, r, h + 4, p, 1);
}

// Radio overlay: corner brackets, a scan band rolling down and faint scanlines; frame k of 59.
static void CommFrame(cairo_t* cr, int w, int h, int k) {
  double band = std::fmod(k * (h + 30) / 59.0, h + 30.0) - 15;
  cairo_rectangle(cr, 0, band - 10, w, 20);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, band - 10, 0, band + 10);
  cairo_pattern_add_color_stop_rgba(p, 0, 0.5, 1, 0.8, 0);
  cairo_pattern_add_color_stop_rgba(p, 0.5, 0.6, 1, 0.85, 0.28);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.5, 1, 0.8, 0);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  for (int y = 1; y < h; y += 3) {
    cairo_rectangle(cr, 0, y, w, 1);
  }
  SetColor(cr, Hex(0x0a2a20), 0.22);
  cairo_fill(cr);
  const double L = 12;
  double corners[4][2] = {{2, 2}, {w - 2.0, 2}, {2, h - 2.0}, {w - 2.0, h - 2.0}};
  for (auto& c : corners) {
    double sx = c[0] < w / 2 ? 1 : -1, sy = c[1] < h / 2 ? 1 : -1;
    cairo_move_to(cr, c[0], c[1] + sy * L);
    cairo_line_to(cr, c[0], c[1]);
    cairo_line_to(cr, c[0] + sx * L, c[1]);
  }
  double blink = (k / 6) % 2 ? 0.95 : 0.6;
  SetColor(cr, Hex(0x7affc8), blink);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // A small signal meter in a corner (mirrored in the game, so it lands on the left).
  for (int i = 0; i < 4; ++i) {
    double hh = 3 + i * 2.5;
    bool on = i <= (k * 7 / 59 + i) % 4;
    cairo_rectangle(cr, w - 22 + i * 4, h - 8 - hh, 3, hh);
    SetColor(cr, Hex(0x7affc8), on ? 0.9 : 0.3);
    cairo_fill(cr);
  }
}

// Gestures that show inside a talk face.
constexpr ArmPose kFistAtChest = {0.1, 2.3, 0.2, Hand::kFist};
constexpr ArmPose kHandAtChest = {0.05, 2.45, 0.5, Hand::kOpen};
constexpr ArmPose kFistRaised = {0.0, 2.6, 0.1, Hand::kFist};

static Pose Ex(double eyeOpen, double smileEyes, double brow, double browRaise, double mouth,
               double mouthOpen) {
  Pose p;
  Expression& e = p.face;
  e.eyeOpen = eyeOpen;
  e.smileEyes = smileEyes;
  e.brow = brow;
  e.browRaise = browRaise;
  e.mouth = mouth;
  e.mouthOpen = mouthOpen;
  return p;
}

template <typename F>
static Pose With(Pose p, F f) {
  f(p.face, p);
  return p;
}

static const std::vector<FaceEntry>& TavFaces() {
  static const std::vector<FaceEntry> tav = {
      {"0101", Ex(1, 0, 0, 0, 0.3, 0)},                                    // calm
      {"0102", Ex(1, 1, 0.2, 0.2, 1, 0.4)},                                 // happy
      {"0103", Ex(1.25, 0, 0.3, 1, 0, 0.7)},                                // surprised
      {"0104", With(Ex(0.85, 0, -1, 0, -0.4, 0), [](Expression&, Pose& p) {
         p.arm[1] = kFistAtChest;
       })},                                                                 // determined
      {"0111", With(Ex(1, 0, 0.9, 0.2, -0.5, 0), [](Expression& e, Pose&) { e.look = -0.6; })},  // uneasy
      {"0112", With(Ex(0.7, 0, 1, 0, -0.8, 0), [](Expression& e, Pose&) { e.tears = 1; })},   // sad
      {"0113", With(Ex(0.9, 0, 0.5, 0, 0.4, 0), [](Expression& e, Pose& p) {
         e.blush = 1;
         e.look = 0.7;
         p.arm[1] = kHandAtChest;
         p.tilt = -0.06;
       })},                                                                 // embarrassed
      {"0121", With(Ex(0.55, 0, -0.3, 0, 0.7, 0), [](Expression& e, Pose&) { e.look = 0.4; })},  // smug
      {"0201", With(Ex(1.05, 0, -1, 0.1, -0.3, 1), [](Expression& e, Pose& p) {
         e.vein = 1;
         p.arm[1] = kFistRaised;
       })},                                                                 // shout
      {"0202", With(Ex(0.45, 0, 0.7, 0, -0.3, 0.3), [](Expression& e, Pose& p) {
         e.sweat = 1;
         p.tilt = 0.08;
       })},                                                                 // exhausted
      {"0122", With(Ex(1, 0, 0.6, 0.4, 0.2, 0), [](Expression& e, Pose&) { e.sweat = 1; })},  // awkward
  };
  return tav;
}

static const std::vector<FaceEntry>& JoeFaces() {
  static const std::vector<FaceEntry> joe = {
      {"0101", Ex(0.9, 0, -0.2, 0, 0, 0)},                                  // briefing
      {"0102", Ex(1, 1, 0.2, 0.3, 1, 0.5)},                                 // laughing
      {"0103", Ex(1.2, 0, 0.4, 1, 0, 0.6)},                                 // startled
      {"0104", Ex(0.7, 0, -0.8, 0, -0.5, 0)},                               // stern
      {"0111", With(Ex(0.9, 0, 0.8, 0.2, -0.4, 0), [](Expression& e, Pose&) { e.sweat = 1; })},  // worried
      {"0201", With(Ex(0.6, 0, -0.5, 0, -0.6, 0), [](Expression& e, Pose&) { e.shadow = 1; })},  // grave
      {"0202", With(Ex(1, 0, -1, 0.2, -0.2, 1), [](Expression& e, Pose&) { e.vein = 1; })},  // shouting
      {"0203", Ex(0, 1, 0.4, 0.2, 0.8, 0)},                                 // relieved
  };
  return joe;
}

static const std::vector<FaceEntry>& RobFaces() {
  static const std::vector<FaceEntry> rob = {
      {"0101", Ex(0.75, 0, -0.2, 0, 0, 0)},                                 // cold
      {"0102", With(Ex(0.6, 0, -0.4, 0, 0.8, 0), [](Expression& e, Pose& p) {
         e.look = -0.4;
         p.arm[0] = kHandAtChest;
         p.tilt = 0.06;
       })},                                                                 // smirk
      {"0201", With(Ex(0.9, 0, -1, 0, -0.6, 0.3), [](Expression& e, Pose& p) {
         e.vein = 1;
         p.arm[0] = kFistAtChest;
       })},                                                                 // fury
      {"0202", With(Ex(0, 1, -0.3, 0.2, 1, 0.9), [](Expression&, Pose& p) { p.tilt = -0.1; })},  // laugh
      {"0203", Ex(1.25, 0, 0.5, 1, -0.2, 0.5)},                             // shocked
      {"0301", With(Ex(0.5, 0, 0.9, 0, -0.6, 0.2), [](Expression& e, Pose&) {
         e.tears = 1;
         e.sweat = 0.6;
       })},                                                                 // defeated
      {"0302", With(Ex(0.8, 0, 0.6, 0.1, 0.6, 0), [](Expression& e, Pose&) { e.blush = 0.6; })},  // gentle
      {"0100", With(Ex(0.7, 0, -0.3, 0, 0, 0), [](Expression& e, Pose& p) {
         e.shadow = 1;
         p.hood = true;
       })},                                                                 // hooded
      {"0200", With(Ex(0.7, 0, -0.5, 0, 0.8, 0), [](Expression& e, Pose& p) {
         e.shadow = 0.3;
         p.hood = true;
       })},                                                                 // lifting
  };
  return rob;
}

// Each speaker's model, faces and turn.
struct Speaker {
  const Model& model;
  const std::vector<FaceEntry>& faces;
  double turn;
};

static Speaker SpeakerFor(int who) {
  if (who == 0) return {kLise, TavFaces(), kTurn};
  if (who == 1) return {kGarrod, JoeFaces(), -kTurn};
  return {kVesna, RobFaces(), -kTurn};
}

static Pose Turned(Pose p, double turn) {
  p.yaw = turn;
  return p;
}

void DrawBust(cairo_t* cr, int who, const char* code, double x, double y, double scale,
              double bottom) {
  Speaker sp = SpeakerFor(who);
  for (const FaceEntry& f : sp.faces) {
    if (std::string(f.file) != code) continue;
    DrawPortrait(cr, sp.model, x, y + 40 * scale, 19 * scale, bottom, Turned(f.p, sp.turn));
    return;
  }
}

void AddFacePictures(PictureList& out) {
  const char* sets[3] = {"faces\\tav", "faces\\joe", "faces\\rob"};
  const char* folders[3] = {"faces/tav/", "faces/joe/", "faces/rob/"};
  for (int who = 0; who < 3; ++who) {
    Speaker sp = SpeakerFor(who);
    for (const FaceEntry& f : sp.faces) {
      Pose p = Turned(f.p, sp.turn);
      const Model* m = &sp.model;
      Add(out, sets[who], std::string(folders[who]) + f.file + ".png",
          [=](cairo_t* cr, int w, int h) { Portrait(cr, w, h, *m, p); });
    }
  }
  for (int k = 0; k < 59; ++k) {
    Add(out, "faces\\effect\\frame_png", Num("faces/effect/frame_png/%04d.png", k + 1),
        [=](cairo_t* cr, int w, int h) { CommFrame(cr, w, h, k); });
  }
}

}  // namespace gen
