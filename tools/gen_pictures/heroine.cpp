// The heroine's poses, her weapons and the pick-up items.
#include <algorithm>

#include "chara.h"
#include "pictures.h"

namespace gen {

static const Rgb kShotBlue = Hex(0x6ad8ff);

// Draws the heroine from the picture's centre, raised 2 units, at scale 1.1 with her look and the
// given pose; every chara_dot\tav frame goes through here, so a change moves all of them alike.
static void HeroineFrame(cairo_t* cr, int w, int h, const CharaPose& pose) {
  DrawChara(cr, w / 2.0, h / 2.0 - 2, 1.1, kHeroineLook, pose);
}

// Boost flame: nozzle near the top, plume streaming down, flickering over a 31-frame loop.
static void BoostFlame(cairo_t* cr, int w, int h, int frame, bool ending) {
  // The plume is written straight into the pixels as opaque colour, so the ground is painted black
  // first; these frames are saved as .jpg.
  SetColor(cr, {0, 0, 0});
  cairo_paint(cr);
  // Direct pixel writes bypass cairo, which is why the surface is marked dirty at the end.
  Pixels px(cairo_get_target(cr));
  double phase = frame / 31.0;
  // The ending flame flickers: strength swings between 0.35 and 0.85 with sin(frame * 2.7), and
  // the plume is shortened from 0.85 h to 0.55 h.
  double strength = ending ? 0.6 + 0.25 * std::sin(frame * 2.7) : 1.0;
  double len = (ending ? 0.55 : 0.85) * h;
  for (int y = 0; y < px.h; ++y) {
    uint32_t* row = px.Row(y);
    for (int x = 0; x < px.w; ++x) {
      // The nozzle sits 18 pixels below the top; dx is measured from the centre column.
      double dx = (x + 0.5 - w / 2.0), dy = y + 0.5 - 18;
      double along = dy / len;  // 0 at the nozzle, 1 at the plume's end
      // Subtracting phase * 6 moves each noise feature to larger y as the frame advances, so the
      // turbulence streams down the plume.
      double n = Fbm(x * 0.18, y * 0.09 - phase * 6, 901, 3, 0, 0);
      // The width grows with the square root of the distance: 3 at the nozzle, and at along 0.25
      // with n 0.5 it is 3 + 11 * 0.5 * 0.95 ≈ 8.2.
      double width = 3 + 11 * std::sqrt(std::max(0.0, along)) * (0.7 + 0.5 * n);
      double v = 0;
      if (along > -0.08 && along < 1.0) {
        // The plume fades in over the 0.08 just above the nozzle, peaks at the nozzle and falls
        // linearly to 0 at its end.
        double fall = along < 0 ? 1 + along / 0.08 : 1 - along;
        v = std::exp(-(dx * dx) / (width * width)) * fall * (0.55 + 0.7 * n) * strength;
      }
      // A small white-hot core near the nozzle, added equally to all channels so it whitens the
      // flame there.
      double core = std::exp(-(dx * dx) / 4.0 - std::pow(along / 0.25, 2.0)) * strength;
      // The plume weighs blue over green over red (1.2, 0.75, 0.25), which tints it cyan-blue;
      // each channel is clamped at 1.
      double r = std::min(1.0, 0.25 * v + core);
      double g = std::min(1.0, 0.75 * v + core);
      double b = std::min(1.0, 1.2 * v + core);
      row[x] = PackOpaque(r, g, b);
    }
  }
  // Tells cairo the target changed under it, so later cairo use and saving see the new pixels.
  cairo_surface_mark_dirty(cairo_get_target(cr));
}

// Two frames: the outer ring grows from radius 5 (frame 0) to 6.
static void HitMarker(cairo_t* cr, int w, int h, int frame) {
  double cx = w / 2.0, cy = h / 2.0;
  Glow(cr, cx, cy, 8, Hex(0xff4a6a), 0.7);
  cairo_arc(cr, cx, cy, frame == 0 ? 5.0 : 6.0, 0, kTau);
  SetColor(cr, Hex(0xff3050), 0.95);
  cairo_set_line_width(cr, 1.3);
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, 2.4, 0, kTau);
  SetColor(cr, {1, 1, 1});
  cairo_fill(cr);
}

// Three 1.4-radian arcs turn kTau / 15 per frame; over the 5 frames that is a third of a turn, the
// spacing of the arcs, so the last frame leads back into the first.
static void Aura(cairo_t* cr, int w, int h, int frame) {
  double cx = w / 2.0, cy = h / 2.0, R = w / 2.0 - 4;
  Glow(cr, cx, cy, R, Hex(0xffe07a), 0.35);
  for (int i = 0; i < 3; ++i) {
    double a0 = frame * kTau / 15 + i * kTau / 3;
    cairo_arc(cr, cx, cy, R * 0.8, a0, a0 + 1.4);
    SetColor(cr, Hex(0xfff2b0), 0.8);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
  cairo_arc(cr, cx, cy, R * 0.62, 0, kTau);
  SetColor(cr, Hex(0xffd04a), 0.5);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

// ------------------------------------------------------------------ items

// A spinning capsule with a letter; `spin` 0..1 turns it once.
static void Capsule(cairo_t* cr, int w, int h, Rgb c, const char* letter, double spin) {
  // R fits the shorter side with 2 units to spare.
  double cx = w / 2.0, cy = h / 2.0, R = std::min(w, h) / 2.0 - 2;
  Glow(cr, cx, cy, R + 2, c, 0.45);
  // The letter narrows as the capsule turns: at spin 0 the scale is 1, at spin 0.25 it is 0.4.
  double squash = std::fabs(std::cos(spin * kTau)) * 0.6 + 0.4;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // The rounded square is built under a translation and the state is restored; the current path
  // survives cairo_restore, so it is still there to stroke and fill.
  RoundRect(cr, -R * 0.85, -R * 0.85, R * 1.7, R * 1.7, R * 0.45);
  cairo_restore(cr);
  SetColor(cr, Scale(c, 0.3));
  cairo_set_line_width(cr, 2);
  cairo_stroke_preserve(cr);
  FillVertical(cr, cy - R, cy + R, Lighten(c, 0.5), Scale(c, 0.7));
  // Moving shine band.
  double bx = cx + (spin * 2 - 1) * R;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // The rounded square is traced again to clip the shine band to the capsule.
  RoundRect(cr, -R * 0.85, -R * 0.85, R * 1.7, R * 1.7, R * 0.45);
  cairo_restore(cr);
  cairo_clip(cr);
  cairo_rectangle(cr, bx - R * 0.25, cy - R, R * 0.3, 2 * R);
  SetColor(cr, {1, 1, 1}, 0.35);
  cairo_fill(cr);
  // Drops the clip so the letter and any later drawing are not cut to the band's shape.
  cairo_reset_clip(cr);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, squash, 1);
  double size = R * 1.25;
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, letter, &e);
  // Centres the letter's ink (not its advance) on the origin, using its extents.
  cairo_move_to(cr, -e.x_bearing - e.width / 2, -e.y_bearing - e.height / 2);
  cairo_text_path(cr, letter);
  SetColor(cr, Scale(c, 0.25));
  cairo_set_line_width(cr, 2.0);
  cairo_stroke_preserve(cr);
  SetColor(cr, {1, 1, 1});
  cairo_fill(cr);
  cairo_restore(cr);
}

// Traces 2 * points vertices alternating between radius r and r * inner, the first pointing
// straight up and turned by rot; 8 points gives 16 vertices π/8 apart.
static void Star(cairo_t* cr, double cx, double cy, double r, double inner, int points,
                 double rot) {
  for (int i = 0; i < points * 2; ++i) {
    double a = rot + i * kPi / points - kPi / 2;
    double rr = i % 2 ? r * inner : r;
    if (i == 0) cairo_move_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
    else cairo_line_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
  }
  cairo_close_path(cr);
}

static void ScoreGem(cairo_t* cr, int w, int h, int frame) {
  double cx = w / 2.0, cy = h / 2.0;
  Glow(cr, cx, cy, w / 2.0, Hex(0x7affc8), 0.55);
  double pts[] = {cx, cy - 8, cx + 6, cy, cx, cy + 8, cx - 6, cy};
  Polygon(cr, pts, 4);
  SetColor(cr, Hex(0x0a4a3a));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke_preserve(cr);
  FillHorizontal(cr, cx - 6, cx + 6, Hex(0x3affb0), Hex(0xd8fff0));
  // The highlight slides right over the three frames: x offsets -2, +1 and +4 from the centre.
  double k = frame / 2.0;
  GlowEllipse(cr, cx - 2 + 3 * k, cy - 2, 2.5, 3.5, {1, 1, 1}, 0.9, false);
}

// `glow` 0..1 raises the halo's alpha from 0.3 to 0.8.
static void BombIcon(cairo_t* cr, int w, int h, double glow) {
  double cx = w / 2.0, cy = h / 2.0, R = std::min(w, h) / 2.0 - 1.5;
  Glow(cr, cx, cy, R + 1, kShotBlue, 0.3 + 0.5 * glow);
  cairo_arc(cr, cx, cy, R * 0.85, 0, kTau);
  SetColor(cr, Hex(0x0c1830));
  cairo_fill_preserve(cr);
  SetColor(cr, Lighten(kShotBlue, 0.3));
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  // A sword across the emblem.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // A positive cairo rotation turns clockwise on screen, so the blade, drawn along -y, points to
  // the upper right.
  cairo_rotate(cr, kPi / 4);
  double L = R * 0.75;
  cairo_move_to(cr, -1.6, L * 0.4);
  cairo_line_to(cr, -1.2, -L);
  cairo_line_to(cr, 0, -L - 2);
  cairo_line_to(cr, 1.2, -L);
  cairo_line_to(cr, 1.6, L * 0.4);
  cairo_close_path(cr);
  SetColor(cr, {1, 1, 1});
  cairo_fill(cr);
  // The gold crossguard at 0.35 L below the origin, then the grip hanging from it.
  cairo_rectangle(cr, -L * 0.35, L * 0.35, L * 0.7, 1.8);
  SetColor(cr, Hex(0xffd860));
  cairo_fill(cr);
  cairo_rectangle(cr, -1, L * 0.4, 2, L * 0.5);
  cairo_fill(cr);
  cairo_restore(cr);
}

static void FullBadge(cairo_t* cr, int w, int h, int frame) {
  // The rim colour and the emblems' glow pulse once over the seven frames.
  double pulse = 0.5 + 0.5 * std::sin(frame * kTau / 7);
  RoundRect(cr, 2, 3, w - 4, h - 6, 6);
  SetColor(cr, Hex(0x0c1830), 0.9);
  cairo_fill_preserve(cr);
  SetColor(cr, Mix(kShotBlue, Hex(0xffffff), pulse), 1.0);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // Three bomb emblems side by side.
  for (int i = 0; i < 3; ++i) {
    cairo_save(cr);
    // The emblems sit 28 units apart starting at x 6, covering x 6..90.
    cairo_translate(cr, 6 + i * 28, 3);
    BombIcon(cr, 28, 28, pulse);
    cairo_restore(cr);
  }
}

static void LifeIcon(cairo_t* cr, int w, int h) {
  double cx = w / 2.0, cy = h / 2.0;
  Glow(cr, cx, cy, 9, kShotBlue, 0.4);
  // Two small wings and a heart-shaped core.
  for (int s = -1; s <= 1; s += 2) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Mirroring with scale(s, 1) draws both wings from one path.
    cairo_scale(cr, s, 1);
    cairo_move_to(cr, 1, -1);
    cairo_curve_to(cr, 4, -7, 8, -6, 9, -5);
    cairo_curve_to(cr, 7, -2, 6, 2, 1, 3);
    cairo_close_path(cr);
    FillVertical(cr, -7, 3, {1, 1, 1}, Hex(0x9ecfff));
    cairo_restore(cr);
  }
  cairo_arc(cr, cx, cy + 1, 3, 0, kTau);
  SetColor(cr, Hex(0xff5a7a));
  cairo_fill(cr);
}

static void ExtendItem(cairo_t* cr, int w, int h, int frame) {
  double cx = w / 2.0, cy = h / 2.0;
  double spin = frame / 12.0;
  Glow(cr, cx, cy, w / 2.0, Hex(0xff7aa0), 0.5);
  // An eight-point star looks the same after kTau / 8; spin runs 0..11/12 over the 12 frames, so
  // the turn stops one step short of that and the loop is seamless.
  Star(cr, cx, cy, 15, 0.45, 8, spin * kTau / 8);
  SetColor(cr, Hex(0xffd0e0), 0.35);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, 2, 4);
  // The 18 × 18 life icon is stretched into the box from (2, 4), leaving the bottom rows for the
  // "1UP" label.
  cairo_scale(cr, (w - 4) / 18.0, (h - 8) / 18.0);
  LifeIcon(cr, 18, 18);
  cairo_restore(cr);
  Text(cr, "1UP", cx, h - 2, 9, {1, 1, 1}, 1.0, 1);
}

void AddHeroinePictures(PictureList& out) {
  // Each entry of kCharaLoops gets four frames, with flap and sway stepping 0, 0.25, 0.5, 0.75 and
  // its own bank and gun; files are the entry's stem plus a four-digit index from 1.
  for (const CharaLoop& l : kCharaLoops) {
    for (int k = 0; k < 4; ++k) {
      CharaPose pose;
      pose.flap = k / 4.0;
      pose.sway = k / 4.0;
      pose.bank = l.bank;
      pose.gun = l.gun;
      Add(out, "chara_dot\\tav", "chara_dot/tav/" + Num((std::string(l.stem) + "%04d.png").c_str(), k + 1),
          [=](cairo_t* cr, int w, int h) { HeroineFrame(cr, w, h, pose); });
    }
  }
  // Drawing the sword (frames 1-3), then holding it up while it charges (4-6).
  const double draw[6] = {-2.4, -1.3, -0.35, 0, 0, 0};
  for (int k = 0; k < 6; ++k) {
    CharaPose pose;
    pose.flap = k / 6.0;
    pose.sword = draw[k];
    // The glow steps 0, 0.2, 0.4 while the sword is drawn, then 0.6, 0.8, 1.0 while it is held up.
    pose.swordGlow = k < 3 ? 0.2 * k : 0.6 + 0.2 * (k - 3);
    Add(out, "chara_dot\\tav", Num("chara_dot/tav/sword%04d.png", k + 1),
        [=](cairo_t* cr, int w, int h) { HeroineFrame(cr, w, h, pose); });
  }
  for (int k = 0; k < 8; ++k) {
    CharaPose pose;
    pose.flap = 0.25;
    // The slash sweeps from -0.4 to 3.6 over frames 1..6 (slash reaches 1 at k 5) and holds for
    // the last two frames.
    pose.slash = std::min(1.0, k / 5.0);
    pose.slashFrom = -0.4;
    pose.slashTo = 3.6;
    Add(out, "chara_dot\\tav", Num("chara_dot/tav/cut%04d.png", k + 1),
        [=](cairo_t* cr, int w, int h) { HeroineFrame(cr, w, h, pose); });
  }
  // The normal and ending flames share frame indices and so the same noise phase; both sit under
  // the myboost group.
  for (int k = 0; k < 31; ++k) {
    Add(out, "myboost", Num("myboost/%04d.jpg", k + 1),
        [=](cairo_t* cr, int w, int h) { BoostFlame(cr, w, h, k, false); });
    Add(out, "myboost", Num("myboost_end/%04d.jpg", k + 1),
        [=](cairo_t* cr, int w, int h) { BoostFlame(cr, w, h, k, true); });
  }
  for (int k = 0; k < 2; ++k) {
    Add(out, "my_hantei", Num("my_hantei/%04d.png", k + 1),
        [=](cairo_t* cr, int w, int h) { HitMarker(cr, w, h, k); });
  }
  for (int k = 0; k < 5; ++k) {
    Add(out, "myaura", Num("myaura/%04d.png", k + 1),
        [=](cairo_t* cr, int w, int h) { Aura(cr, w, h, k); });
  }
}

// Each capsule's spin is k / n over its n frames, so the last frame stops one step short of a full
// turn and loops back to the first; the two power capsules differ only in frame count (11 and 9).
void AddItemPictures(PictureList& out) {
  for (int k = 0; k < 3; ++k) {
    Add(out, "myitem_pt", Num("myitem_pt/%04d.png", k + 1),
        [=](cairo_t* cr, int w, int h) { ScoreGem(cr, w, h, k); });
  }
  for (int k = 0; k < 11; ++k) {
    Add(out, "myitem_power\\1", Num("myitem_power/1/%04d.png", k + 1),
        [=](cairo_t* cr, int w, int h) { Capsule(cr, w, h, Hex(0xff4a4a), "P", k / 11.0); });
  }
  for (int k = 0; k < 9; ++k) {
    Add(out, "myitem_power\\2", Num("myitem_power/2/%04d.png", k + 1),
        [=](cairo_t* cr, int w, int h) { Capsule(cr, w, h, Hex(0xff4a4a), "P", k / 9.0); });
  }
  for (int k = 0; k < 8; ++k) {
    Add(out, "myitem_bomb", Num("myitem_bomb/%04d.png", k + 1),
        [=](cairo_t* cr, int w, int h) { Capsule(cr, w, h, Hex(0x3a9cff), "B", k / 8.0); });
  }
  for (int k = 0; k < 6; ++k) {
    Add(out, "myitem_fullpower", Num("myitem_fullpower/%04d.png", k + 1),
        [=](cairo_t* cr, int w, int h) { Capsule(cr, w, h, Hex(0xffb42a), "F", k / 6.0); });
  }
  for (int k = 0; k < 12; ++k) {
    Add(out, "myitem_extend", Num("myitem_extend/%04d.png", k + 1),
        [=](cairo_t* cr, int w, int h) { ExtendItem(cr, w, h, k); });
  }
  // The static bomb icon uses a fixed glow of 0.3, the low end of FullBadge's pulse.
  Add(out, "myicon_bomb", "myicon_bomb/0001.png",
      [](cairo_t* cr, int w, int h) { BombIcon(cr, w, h, 0.3); });
  for (int k = 0; k < 7; ++k) {
    Add(out, "myicon_bomb\\full", Num("myicon_bomb/full/full__%04d.png", k + 1),
        [=](cairo_t* cr, int w, int h) { FullBadge(cr, w, h, k); });
  }
  Add(out, "mylast", "mylast/0001.png", [](cairo_t* cr, int w, int h) { LifeIcon(cr, w, h); });
}

}  // namespace gen
