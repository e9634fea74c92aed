// The heroine's weapons: shots, the boost laser and the bomb's blade.
// Her light is cyan and white, edged in deep blue; no enemy bullet uses these hues.
#include <algorithm>
#include <string>

#include "canvas.h"
#include "pictures.h"

namespace gen {

namespace {

struct ShotPalette {
  Rgb edge, deep, body, light;
};
const ShotPalette kShot = {Hex(0x04163e), Hex(0x1a6cff), Hex(0x20dcff), Hex(0xc8faff)};

// A shot pointing up. The game draws shots at about 40% opacity, and a volley overlaps, so
// the shot is slim and fully solid: a crisp dark outline (it holds on clouds), a saturated
// body and a white-hot spine (it reads on steel). Nothing soft around it, or the volley
// fogs the field. It grows longer, a little wider and hotter with each power level.
void Shot(cairo_t* cr, int w, int h, int power) {
  double cx = w / 2.0, k = power / 5.0;
  double len = 24 + 14 * k, half = 1.6 + 2.3 * k;
  double top = (h - len) / 2, bottom = top + len;
  auto outline = [&] {
    cairo_move_to(cr, cx, top);
    cairo_curve_to(cr, cx + half, top + len * 0.16, cx + half, top + len * 0.42, cx + half * 0.75,
                   top + len * 0.62);
    cairo_line_to(cr, cx, bottom);
    cairo_line_to(cr, cx - half * 0.75, top + len * 0.62);
    cairo_curve_to(cr, cx - half, top + len * 0.42, cx - half, top + len * 0.16, cx, top);
    cairo_close_path(cr);
  };
  outline();
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColor(cr, kShot.edge);
  cairo_set_line_width(cr, 2.4);
  cairo_stroke_preserve(cr);
  FillHorizontal(cr, cx - half, cx + half, kShot.light, kShot.deep);
  // The white spine, from the tip down the body, longer with power.
  cairo_move_to(cr, cx - 0.2, top + 2.5);
  cairo_line_to(cr, cx - 0.2, top + len * (0.5 + 0.12 * k));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColor(cr, {1, 1, 1});
  cairo_set_line_width(cr, 0.9 + 1.1 * k);
  cairo_stroke(cr);
}

// A vertical band of `half` width either side of the centre, strongest in the middle.
void Band(cairo_t* cr, double cx, double half, int h, Rgb c, double alpha) {
  cairo_rectangle(cr, cx - half, 0, 2 * half, h);
  cairo_pattern_t* p = cairo_pattern_create_linear(cx - half, 0, cx + half, 0);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0);
  cairo_pattern_add_color_stop_rgba(p, 0.5, c.r, c.g, c.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// One 48-row tile of the laser, seamless top to bottom; `frame` moves the ripples. A deep
// blue halo and dark edge lines keep it visible on clouds.
void LaserTile(cairo_t* cr, int w, int h, int frame) {
  double cx = w / 2.0, core = w * 0.3;
  Band(cr, cx, w / 2.0, h, kShot.deep, 0.8);
  cairo_rectangle(cr, cx - core, 0, 2 * core, h);
  FillHorizontal(cr, cx - core, cx + core, kShot.body, kShot.deep);
  for (int s = -1; s <= 1; s += 2) {
    cairo_rectangle(cr, cx + s * core - 0.6, 0, 1.2, h);
    SetColor(cr, kShot.edge, 0.9);
    cairo_fill(cr);
  }
  Band(cr, cx, core * 0.9, h, kShot.light, 1.0);
  Band(cr, cx, core * 0.45, h, {1, 1, 1}, 1.0);
  // Two bright rings a tile, placed so the tile wraps (y and y + 48 look the same).
  for (int k = -1; k <= 2; ++k) {
    double y = k * 24 + frame * 8;
    GlowEllipse(cr, cx, y, core * 1.1, 5, {1, 1, 1}, 0.7, false);
  }
}

// A star of light rays with a white centre: the laser's muzzle (rays turned by `frame`)
// and its tip.
void Flare(cairo_t* cr, double cx, double cy, double r, int rays, double turn) {
  Glow(cr, cx, cy, r, kShot.deep, 0.7);
  Glow(cr, cx, cy, r * 0.5, kShot.body, 0.95);
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < rays; ++i) {
    double a = i * kTau / rays + turn;
    double len = r * (i % 2 ? 0.65 : 0.95);
    cairo_move_to(cr, cx + std::cos(a) * r * 0.15, cy + std::sin(a) * r * 0.15);
    cairo_line_to(cr, cx + std::cos(a) * len, cy + std::sin(a) * len);
    SetColor(cr, kShot.light, 0.8);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  Glow(cr, cx, cy, r * 0.25, {1, 1, 1}, 1.0);
  Glow(cr, cx, cy, r * 0.15, {1, 1, 1}, 1.0);
}

// The bomb's giant blade: hilt at the centre, blade to the right, sweep trail on the top side.
void BombBlade(cairo_t* cr, int w, int h) {
  SetColor(cr, {0, 0, 0});
  cairo_paint(cr);
  double cx = w / 2.0, cy = h / 2.0;
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  // Trail: a fan of fading light above the blade.
  for (int i = 0; i < 14; ++i) {
    double k = i / 13.0;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -k * 0.32);
    cairo_move_to(cr, 20, 0);
    cairo_line_to(cr, 470, -2);
    cairo_line_to(cr, 470, 4);
    cairo_line_to(cr, 20, 6);
    cairo_close_path(cr);
    SetColor(cr, Mix(kShot.body, kShot.deep, k), 0.16 * (1 - k));
    cairo_fill(cr);
    cairo_restore(cr);
  }
  cairo_restore(cr);
  // The blade itself.
  cairo_move_to(cr, cx + 8, cy - 9);
  cairo_line_to(cr, cx + 440, cy - 7);
  cairo_line_to(cr, cx + 478, cy);
  cairo_line_to(cr, cx + 440, cy + 7);
  cairo_line_to(cr, cx + 8, cy + 9);
  cairo_close_path(cr);
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  FillVertical(cr, cy - 9, cy + 9, kShot.light, kShot.body, 0.8);
  cairo_restore(cr);
  GlowEllipse(cr, cx + 240, cy, 250, 26, kShot.body, 0.6, true);
  GlowEllipse(cr, cx + 240, cy, 235, 6, {1, 1, 1}, 1.0, true);
  AddGlow(cr, cx + 12, cy, 34, kShot.light, 1.0);
}

}  // namespace

void AddPlayerShotPictures(PictureList& out) {
  for (int p = 0; p < 6; ++p) {
    Add(out, "mybullet\\shot", Num("mybullet/shot/shot%04d.png", p + 1),
        [=](cairo_t* cr, int w, int h) { Shot(cr, w, h, p); });
  }
  // Three beam widths (power 0..1, 2..3, 4..5); muzzle and tip grow with them.
  for (int s = 1; s <= 3; ++s) {
    const std::string size = std::to_string(s);
    const double scale = 0.8 + 0.1 * s;
    for (int k = 0; k < 3; ++k) {
      Add(out, ("mybullet\\laser\\" + size).c_str(), "mybullet/laser/" + size + Num("/%04d.png", k + 1),
          [=](cairo_t* cr, int w, int h) { LaserTile(cr, w, h, k); });
    }
    for (int k = 0; k < 2; ++k) {
      Add(out, "mybullet\\laser_start", "mybullet/laser_start/" + size + Num("/%04d.png", k + 1),
          [=](cairo_t* cr, int, int) { Flare(cr, 42, 51, 40 * scale, 8, k * kPi / 8); });
    }
    Add(out, "mybullet\\laser_end", "mybullet/laser_end/" + size + "/0001.png",
        [=](cairo_t* cr, int, int) { Flare(cr, 32, 32, 30 * scale, 4, 0); });
  }
  Add(out, "mybullet\\bomb", "mybullet/bomb/0001.jpg",
      [](cairo_t* cr, int w, int h) { BombBlade(cr, w, h); });
}

}  // namespace gen
