// The heroine's poses and what belongs to her sprite: the boost flame, the hit marker, the aura.
#include <algorithm>

#include "chara.h"
#include "pictures.h"

namespace gen {

static void HeroineFrame(cairo_t* cr, int w, int h, const CharaPose& pose) {
  DrawChara(cr, w / 2.0, h / 2.0 - 2, 1.1, kLise, pose);
}

// Boost flame: nozzle near the top, plume streaming down, flickering over a 31-frame loop.
static void BoostFlame(cairo_t* cr, int w, int h, int frame, bool ending) {
  SetColor(cr, {0, 0, 0});
  cairo_paint(cr);
  Pixels px(cairo_get_target(cr));
  double phase = frame / 31.0;
  double strength = ending ? 0.6 + 0.25 * std::sin(frame * 2.7) : 1.0;
  double len = (ending ? 0.55 : 0.85) * h;
  for (int y = 0; y < px.h; ++y) {
    uint32_t* row = px.Row(y);
    for (int x = 0; x < px.w; ++x) {
      double dx = (x + 0.5 - w / 2.0), dy = y + 0.5 - 18;
      double along = dy / len;  // 0 at the nozzle, 1 at the plume's end
      double n = Fbm(x * 0.18, y * 0.09 - phase * 6, 901, 3, 0, 0);
      double width = 3 + 11 * std::sqrt(std::max(0.0, along)) * (0.7 + 0.5 * n);
      double v = 0;
      if (along > -0.08 && along < 1.0) {
        double fall = along < 0 ? 1 + along / 0.08 : 1 - along;
        v = std::exp(-(dx * dx) / (width * width)) * fall * (0.55 + 0.7 * n) * strength;
      }
      double core = std::exp(-(dx * dx) / 4.0 - std::pow(along / 0.25, 2.0)) * strength;
      double r = std::min(1.0, 0.25 * v + core);
      double g = std::min(1.0, 0.75 * v + core);
      double b = std::min(1.0, 1.2 * v + core);
      row[x] = PackOpaque(r, g, b);
    }
  }
  cairo_surface_mark_dirty(cairo_get_target(cr));
}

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

void AddHeroinePictures(PictureList& out) {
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
  // Drawing the sword (frames 1-3), swung round low and up her right side so the blade never
  // crosses her face, then holding it up, tipped a little outwards, while it charges (4-6).
  const double draw[6] = {3.9, 2.4, 1.1, 0.15, 0.15, 0.15};
  for (int k = 0; k < 6; ++k) {
    CharaPose pose;
    pose.flap = k / 6.0;
    pose.sword = draw[k];
    pose.swordGlow = k < 3 ? 0.2 * k : 0.6 + 0.2 * (k - 3);
    Add(out, "chara_dot\\tav", Num("chara_dot/tav/sword%04d.png", k + 1),
        [=](cairo_t* cr, int w, int h) { HeroineFrame(cr, w, h, pose); });
  }
  for (int k = 0; k < 8; ++k) {
    CharaPose pose;
    pose.flap = 0.25;
    pose.slash = std::min(1.0, k / 5.0);
    pose.slashFrom = 0.15;
    pose.slashTo = 4.1;
    Add(out, "chara_dot\\tav", Num("chara_dot/tav/cut%04d.png", k + 1),
        [=](cairo_t* cr, int w, int h) { HeroineFrame(cr, w, h, pose); });
  }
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

}  // namespace gen
