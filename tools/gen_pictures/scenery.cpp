#include "scenery.h"

#include <algorithm>
#include <vector>

#include "figure_parts.h"

namespace gen {

namespace {


const Rgb kShipInk = {0.08, 0.06, 0.1};

// The envelope's radius at t (0 the nose, 1 the tail), in units of its half height: a round
// nose, the widest point two fifths along, a long taper to the tail.
double EnvelopeRadius(double t) {
  if (t <= 0 || t >= 1) return 0;
  constexpr double kWidest = 0.4;
  if (t < kWidest) {
    double s = (kWidest - t) / kWidest;
    return std::sqrt(std::max(0.0, 1 - s * s * s));
  }
  double s = (t - kWidest) / (1 - kWidest);
  return std::pow(std::max(0.0, 1 - std::pow(s, 2.4)), 0.6) * (1 - 0.12 * s);
}

// Fills the current path with a linear gradient through the given colour stops.
void FillStops(cairo_t* cr, double x0, double y0, double x1, double y1,
               std::initializer_list<std::pair<double, Rgb>> stops) {
  cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x1, y1);
  for (const auto& s : stops) cairo_pattern_add_color_stop_rgb(g, s.first, s.second.r, s.second.g, s.second.b);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  SetColor(cr, kShipInk, 0.9);
  cairo_set_line_width(cr, 1.2);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// A propeller seen turning: a blurred disc edge on, and its hub.
void Propeller(cairo_t* cr, double x, double y, double r) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, 0.22, 1);
  cairo_arc(cr, 0, 0, r, 0, kTau);
  cairo_restore(cr);
  cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
  cairo_pattern_add_color_stop_rgba(g, 0, 0.9, 0.92, 1, 0.15);
  cairo_pattern_add_color_stop_rgba(g, 0.85, 0.9, 0.92, 1, 0.4);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.9, 0.92, 1, 0.0);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_arc(cr, x, y, r * 0.13, 0, kTau);
  SetColor(cr, Hex(0xc04a3a));
  cairo_fill(cr);
}

// An engine pod on its outrigger: nacelle pointing left with the propeller at its nose.
void EnginePod(cairo_t* cr, double x, double y, double len, Rgb sun, Rgb shade) {
  double r = len * 0.2;
  cairo_move_to(cr, x - len * 0.5, y - r * 0.8);
  cairo_curve_to(cr, x - len * 0.2, y - r * 1.1, x + len * 0.3, y - r, x + len * 0.55, y - r * 0.2);
  cairo_line_to(cr, x + len * 0.55, y + r * 0.3);
  cairo_curve_to(cr, x + len * 0.3, y + r, x - len * 0.2, y + r * 1.1, x - len * 0.5, y + r * 0.8);
  cairo_close_path(cr);
  FillStops(cr, x, y - r, x, y + r,
            {{0, Mix(Hex(0xc8ccd4), sun, 0.35)}, {0.45, Hex(0x8a92a0)}, {1, Mix(Hex(0x363a4a), shade, 0.3)}});
  cairo_rectangle(cr, x - len * 0.22, y - r * 1.02, len * 0.08, r * 2.04);
  SetColor(cr, Hex(0xb0402e), 0.9);
  cairo_fill(cr);
  Propeller(cr, x - len * 0.55, y, r * 2.6);
}

// The flying boat in its own frame: nose at the left, the keel along y = 0, `s` px per unit.
void BoatBody(cairo_t* cr, double s, Rgb sun, Rgb shade, bool cockpitOpen, bool wing) {
  Rgb hullLit = Mix(Hex(0xb4bcc8), sun, 0.3), hullMid = Hex(0x7a8494);
  Rgb hullDark = Mix(Hex(0x2a2e3e), shade, 0.35);
  // Tail fin behind the hull.
  cairo_move_to(cr, 52 * s, -14 * s);
  cairo_line_to(cr, 62 * s, -40 * s);
  cairo_line_to(cr, 74 * s, -40 * s);
  cairo_line_to(cr, 76 * s, -12 * s);
  cairo_close_path(cr);
  FillStops(cr, 60 * s, -40 * s, 72 * s, -12 * s, {{0, Hex(0xd85a44)}, {1, Hex(0x6a2030)}});
  // Hull: a boat's keel under a rounded fuselage.
  cairo_move_to(cr, -75 * s, -6 * s);
  cairo_curve_to(cr, -72 * s, -16 * s, -55 * s, -20 * s, -30 * s, -20 * s);
  cairo_line_to(cr, 40 * s, -17 * s);
  cairo_curve_to(cr, 60 * s, -16 * s, 72 * s, -14 * s, 78 * s, -11 * s);
  cairo_line_to(cr, 78 * s, -6 * s);
  cairo_curve_to(cr, 50 * s, -3 * s, 20 * s, 2 * s, -10 * s, 4 * s);
  cairo_curve_to(cr, -40 * s, 6 * s, -62 * s, 4 * s, -75 * s, -6 * s);
  cairo_close_path(cr);
  FillStops(cr, 0, -20 * s, 0, 5 * s, {{0, hullLit}, {0.5, hullMid}, {1, hullDark}});
  // The chine line and a red stripe along the hull.
  cairo_move_to(cr, -70 * s, -7 * s);
  cairo_curve_to(cr, -40 * s, -4 * s, 30 * s, -6 * s, 78 * s, -9 * s);
  SetColor(cr, Hex(0xc8503a));
  cairo_set_line_width(cr, 2.2 * s);
  cairo_stroke(cr);
  // Cabin windows.
  for (int i = 0; i < 6; ++i) {
    cairo_arc(cr, (-22 + i * 11) * s, -13 * s, 2.2 * s, 0, kTau);
    SetColor(cr, Hex(0x1a2a44));
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0x9ad0ff), 0.5);
    cairo_set_line_width(cr, 0.6 * s);
    cairo_stroke(cr);
  }
  // Cockpit canopy near the nose.
  cairo_move_to(cr, -58 * s, -16 * s);
  if (cockpitOpen) {
    cairo_curve_to(cr, -54 * s, -22 * s, -46 * s, -23 * s, -40 * s, -21 * s);
    cairo_line_to(cr, -40 * s, -19 * s);
  } else {
    cairo_curve_to(cr, -54 * s, -27 * s, -40 * s, -28 * s, -34 * s, -20 * s);
  }
  cairo_line_to(cr, -58 * s, -16 * s);
  cairo_close_path(cr);
  FillStops(cr, -50 * s, -28 * s, -46 * s, -16 * s, {{0, Hex(0xd8f2ff)}, {0.4, Hex(0x6aa8d8)}, {1, Hex(0x24406a)}});
  if (cockpitOpen) {
    // The slid-back canopy over the cabin.
    cairo_move_to(cr, -34 * s, -19 * s);
    cairo_curve_to(cr, -30 * s, -27 * s, -18 * s, -27 * s, -14 * s, -19 * s);
    cairo_close_path(cr);
    FillStops(cr, -24 * s, -27 * s, -24 * s, -19 * s, {{0, Hex(0xc8e8ff)}, {1, Hex(0x3a6a9a)}});
  }
  if (!wing) return;
  // The high wing on a pylon, seen nearly edge on, with its two engines.
  cairo_move_to(cr, -20 * s, -19 * s);
  cairo_line_to(cr, -12 * s, -34 * s);
  cairo_line_to(cr, 6 * s, -34 * s);
  cairo_line_to(cr, 4 * s, -18 * s);
  cairo_close_path(cr);
  FillStops(cr, 0, -34 * s, 0, -18 * s, {{0, hullLit}, {1, hullDark}});
  cairo_move_to(cr, -34 * s, -38 * s);
  cairo_curve_to(cr, -30 * s, -42 * s, 10 * s, -42 * s, 22 * s, -37 * s);
  cairo_line_to(cr, 22 * s, -34 * s);
  cairo_line_to(cr, -34 * s, -33 * s);
  cairo_close_path(cr);
  FillStops(cr, 0, -42 * s, 0, -33 * s, {{0, Mix(Hex(0xe8ecf0), sun, 0.3)}, {1, Hex(0x5a6272)}});
  EnginePod(cr, -14 * s, -37 * s, 30 * s, sun, shade);
}

}  // namespace

// A white tower with red bands on `base`, `height` tall; the lantern room's light and its
// beam toward `beamAngle` (radians, 0 = screen right, negative up).
void Lighthouse(cairo_t* cr, double x, double base, double height, double beamAngle) {
  double wb = height * 0.16, wt = height * 0.11;  // half widths at the foot and the top
  double top = base - height;
  // The beam first, behind the tower: a long soft cone added onto the sky.
  double lampY = top - height * 0.16;
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  for (int side = 0; side < 2; ++side) {
    // The main beam, and a faint one turned away from us on the far side.
    double a = side == 0 ? beamAngle : -kPi + 0.35, len = side == 0 ? 560 : 160, spread = 0.075;
    double strength = side == 0 ? 0.5 : 0.16;
    for (int layer = 0; layer < 3; ++layer) {
      double s = spread * (1.0 - layer * 0.33);
      cairo_move_to(cr, x, lampY);
      cairo_line_to(cr, x + std::cos(a - s) * len, lampY + std::sin(a - s) * len);
      cairo_line_to(cr, x + std::cos(a + s) * len, lampY + std::sin(a + s) * len);
      cairo_close_path(cr);
      cairo_pattern_t* g = cairo_pattern_create_linear(x, lampY, x + std::cos(a) * len,
                                                       lampY + std::sin(a) * len);
      Rgb c = Hex(0xfff0c0);
      cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, strength * 0.45);
      cairo_pattern_add_color_stop_rgba(g, 0.35, c.r, c.g, c.b, strength * 0.2);
      cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
      cairo_set_source(cr, g);
      cairo_fill(cr);
      cairo_pattern_destroy(g);
    }
  }
  cairo_restore(cr);
  // Tower: lit on the left, in shade on the right, banded red.
  cairo_move_to(cr, x - wb, base);
  cairo_line_to(cr, x - wt, top);
  cairo_line_to(cr, x + wt, top);
  cairo_line_to(cr, x + wb, base);
  cairo_close_path(cr);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  FillHorizontal(cr, x - wb, x + wb, Hex(0xfff2e2), Hex(0x7a6a8a));
  for (int band = 0; band < 2; ++band) {
    double by = base - height * (0.3 + band * 0.36);
    cairo_rectangle(cr, x - wb - 2, by - height * 0.12, wb * 2 + 4, height * 0.12);
    FillHorizontal(cr, x - wb, x + wb, Hex(0xe0503e), Hex(0x5a1e30));
  }
  // A warm rim on the sun's side.
  cairo_rectangle(cr, x - wb - 1, top, 1.6, height);
  SetColor(cr, Hex(0xffd8a0), 0.8);
  cairo_fill(cr);
  cairo_restore(cr);
  SetColor(cr, Hex(0x120c1c));
  cairo_set_line_width(cr, 1.2);
  cairo_move_to(cr, x - wb, base);
  cairo_line_to(cr, x - wt, top);
  cairo_line_to(cr, x + wt, top);
  cairo_line_to(cr, x + wb, base);
  cairo_stroke(cr);
  // A lit window halfway up.
  cairo_rectangle(cr, x - 0.8, base - height * 0.52, 1.8, height * 0.07);
  SetColor(cr, Hex(0xffd070));
  cairo_fill(cr);
  // Gallery, lantern room and dome.
  double gw = wt * 1.5;
  cairo_rectangle(cr, x - gw, top - 1.5, gw * 2, 2.5);
  SetColor(cr, Hex(0x1c1424));
  cairo_fill(cr);
  double lw = wt * 0.85, lh = height * 0.14;
  cairo_rectangle(cr, x - lw, top - 1.5 - lh, lw * 2, lh);
  SetColor(cr, Hex(0xfff4c8));
  cairo_fill(cr);
  cairo_move_to(cr, x, top - 1.5 - lh);
  cairo_line_to(cr, x, top - 1.5);
  SetColor(cr, Hex(0x1c1424), 0.8);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  cairo_move_to(cr, x - lw - 1, top - 1.5 - lh);
  cairo_curve_to(cr, x - lw, top - lh - height * 0.12, x + lw, top - lh - height * 0.12, x + lw + 1,
                 top - 1.5 - lh);
  cairo_close_path(cr);
  FillHorizontal(cr, x - lw, x + lw, Hex(0xc04a3e), Hex(0x4a1826));
  AddGlow(cr, x, lampY, height * 0.9, Hex(0xffd890), 0.55);
  AddGlow(cr, x, lampY, height * 0.28, Hex(0xffffff), 0.9);
}

void FlyingBoat(cairo_t* cr, double x, double y, double s, double angle, Rgb sun, Rgb shade,
                bool cockpitOpen) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  BoatBody(cr, s, sun, shade, cockpitOpen, true);
  cairo_restore(cr);
}

void Airship(cairo_t* cr, double cx, double cy, double length, double angle, Rgb sun, Rgb shade,
             bool lamps) {
  const double half = length * 0.5, radius = length * 0.13;
  const double ca = std::cos(angle), sa = std::sin(angle);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  // The far engine pod and its outrigger, behind the envelope.
  cairo_move_to(cr, length * 0.02, radius * 0.7);
  cairo_line_to(cr, length * 0.1, radius * 0.35);
  SetColor(cr, kShipInk);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  EnginePod(cr, length * 0.1, radius * 0.3, length * 0.07, Scale(sun, 0.6), shade);
  // Tail fins above and below, in the plane of the axis.
  for (int side = -1; side <= 1; side += 2) {
    double root = half * 0.62, tip = half * 0.98;
    cairo_move_to(cr, root, side * radius * 0.45);
    cairo_line_to(cr, tip - half * 0.1, side * radius * 1.25);
    cairo_line_to(cr, tip + half * 0.02, side * radius * 1.22);
    cairo_line_to(cr, tip, side * radius * 0.12);
    cairo_close_path(cr);
    FillStops(cr, root, 0, tip, side * radius * 1.2,
              {{0, Mix(Hex(0xe8dcc4), sun, side < 0 ? 0.35 : 0.1)}, {1, Mix(Hex(0x7a6a6a), shade, 0.4)}});
    cairo_move_to(cr, tip - half * 0.08, side * radius * 1.2);
    cairo_line_to(cr, tip - half * 0.02, side * radius * 0.25);
    SetColor(cr, Hex(0xc04a3a), 0.9);
    cairo_set_line_width(cr, length * 0.012);
    cairo_stroke(cr);
  }
  cairo_restore(cr);

  // The envelope, shaded as a body of revolution lit from the upper left and the front.
  {
    Pixels px(cairo_get_target(cr));
    double lx = -0.45, ly = -0.65, lz = 0.62;
    double ln = std::hypot(lx, std::hypot(ly, lz));
    lx /= ln, ly /= ln, lz /= ln;
    double reach = half + radius;
    int x0 = std::max(0, static_cast<int>(cx - reach)), x1 = std::min(px.w, static_cast<int>(cx + reach) + 1);
    int y0 = std::max(0, static_cast<int>(cy - reach)), y1 = std::min(px.h, static_cast<int>(cy + reach) + 1);
    Rgb fabricLit = Mix(Hex(0xf4ead4), sun, 0.3), fabric = Hex(0xc8b8a0);
    Rgb fabricShade = Mix(Hex(0x5a4a58), shade, 0.5);
    const int ribs = 12;
    for (int y = y0; y < y1; ++y) {
      uint32_t* row = px.Row(y);
      for (int x = x0; x < x1; ++x) {
        // Four samples a pixel for a smooth edge.
        double cover = 0;
        Rgb sum = {0, 0, 0};
        for (int k = 0; k < 4; ++k) {
          double sx = x + 0.25 + 0.5 * (k & 1) - cx, sy = y + 0.25 + 0.5 * (k >> 1) - cy;
          double u = sx * ca + sy * sa, v = -sx * sa + sy * ca;
          double t = (u + half) / length;
          double r = EnvelopeRadius(t) * radius;
          if (r <= 0 || std::fabs(v) >= r) continue;
          double ny = v / r, nz = std::sqrt(std::max(0.0, 1 - ny * ny));
          double slope = (EnvelopeRadius(t + 0.002) - EnvelopeRadius(t - 0.002)) / 0.004 * radius / length;
          double nx = -slope * nz;
          double nn = std::hypot(nx, std::hypot(ny, nz));
          double diffuse = (nx * lx + ny * ly + nz * lz) / nn;
          // Fabric between the ribs sags a little: each bay is lit brighter in its middle.
          double bay = t * ribs - std::floor(t * ribs);
          double sag = std::sin(kPi * bay);
          double lit = diffuse + 0.06 * sag;
          Rgb c = Mix(fabricShade, fabric, Smooth(-0.05, 0.3, lit));
          c = Mix(c, fabricLit, Smooth(0.55, 0.8, lit));
          // Ribs and the long seams of the gores.
          double ribLine = Smooth(0.06, 0.0, std::min(bay, 1 - bay));
          double seamPhase = std::acos(std::clamp(ny, -1.0, 1.0)) / kPi * 6;
          double seam = Smooth(0.08, 0.0, std::fabs(seamPhase - std::round(seamPhase)));
          c = Scale(c, 1 - 0.1 * ribLine - 0.05 * seam * Smooth(0.0, 0.2, nz));
          // A red band along the flank below the middle, and the eagle's wing above it.
          double bandMask = Smooth(0.1, 0.13, ny) * Smooth(0.3, 0.27, ny) * Smooth(0.08, 0.12, t) * Smooth(0.86, 0.8, t);
          c = Mix(c, Scale(Mix(Hex(0xc8402e), fabricShade, 0.2), 0.6 + 0.5 * Clamp01(lit + 0.3)), bandMask);
          // A thin second stripe above the band.
          c = Mix(c, Hex(0x2a3a6a), Smooth(0.02, 0.03, ny) * Smooth(0.06, 0.05, ny) * Smooth(0.12, 0.16, t) * Smooth(0.8, 0.76, t) * 0.8);
          // Sky light bounced on the underside.
          c = Mix(c, Mix(shade, sun, 0.3), Smooth(0.6, 0.98, ny) * 0.35);
          // Ink at the silhouette.
          c = Scale(c, 1 - 0.85 * Smooth(0.9, 0.99, std::fabs(ny)) - 0.85 * Smooth(0.015, 0.0, std::min(t, 1 - t)));
          sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
          cover += 0.25;
        }
        if (cover <= 0) continue;
        Rgb c = Scale(sum, 0.25 / cover);
        Rgb out = Mix(Hex(row[x]), c, cover);
        row[x] = PackOpaque(out.r, out.g, out.b);
      }
    }
    cairo_surface_mark_dirty(cairo_get_target(cr));
  }

  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  // The side fin toward us, flat, seen a little from below.
  cairo_move_to(cr, half * 0.6, radius * 0.15);
  cairo_line_to(cr, half * 0.86, radius * 0.62);
  cairo_line_to(cr, half * 1.0, radius * 0.6);
  cairo_line_to(cr, half * 0.96, radius * 0.1);
  cairo_close_path(cr);
  FillStops(cr, half * 0.6, 0, half, radius * 0.6, {{0, Mix(Hex(0xe0d4bc), sun, 0.2)}, {1, Mix(Hex(0x6a5a5a), shade, 0.4)}});
  // Struts and rigging from the envelope down to the gondola.
  double gs = length * 0.0027, gx = -length * 0.07, gy = radius * 0.9 + 19 * gs;
  for (int i = 0; i < 5; ++i) {
    double ax = gx - 40 * gs + i * 22 * gs;
    double top = EnvelopeRadius((ax + half) / length) * radius * 0.97;
    cairo_move_to(cr, ax, top);
    cairo_line_to(cr, ax + (i - 2) * 4 * gs, gy - 20 * gs);
  }
  SetColor(cr, kShipInk, 0.85);
  cairo_set_line_width(cr, std::max(1.0, length * 0.003));
  cairo_stroke(cr);
  // The gondola: the old flying boat, wingless, hung under the envelope.
  cairo_save(cr);
  cairo_translate(cr, gx, gy);
  BoatBody(cr, gs, sun, shade, false, false);
  if (lamps) {
    for (int i = 0; i < 6; ++i) AddGlow(cr, (-22 + i * 11) * gs, -13 * gs, 5 * gs, Hex(0xffc870), 0.9);
  }
  cairo_restore(cr);
  // The near engine pod on its outrigger.
  double px = length * 0.12, py = radius * 1.05;
  cairo_move_to(cr, px - length * 0.03, radius * 0.82);
  cairo_line_to(cr, px, py);
  cairo_move_to(cr, px - length * 0.16, gy - 10 * gs);
  cairo_line_to(cr, px, py);
  SetColor(cr, kShipInk);
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
  EnginePod(cr, px, py, length * 0.08, sun, shade);
  // Navigation lamps: red at the nose, a white one at the tail.
  cairo_restore(cr);
  double noseX = cx - half * ca * 0.97, noseY = cy - half * sa * 0.97;
  AddGlow(cr, noseX + 4, noseY + radius * 0.3, 10, Hex(0xff5040), 0.9);
  AddGlow(cr, cx + half * ca, cy + half * sa, 8, Hex(0xffffff), 0.7);
}

// A sword held in a fist at `hand`, its blade along `angle` (radians, 0 the screen's right).
void HeldSword(cairo_t* cr, Pt hand, double angle, double len, const Model& m) {
  cairo_save(cr);
  cairo_translate(cr, hand.x, hand.y);
  cairo_rotate(cr, angle);
  GlowEllipse(cr, len * 0.55, 0, len * 0.6, len * 0.09, m.glow, 0.55, true);
  Shape blade = [=](cairo_t* c) {
    cairo_move_to(c, len * 0.08, -len * 0.035);
    cairo_line_to(c, len * 0.9, -len * 0.03);
    cairo_line_to(c, len, 0);
    cairo_line_to(c, len * 0.9, len * 0.03);
    cairo_line_to(c, len * 0.08, len * 0.035);
    cairo_close_path(c);
  };
  CelFill(cr, blade, {Hex(0xffffff), m.blade}, len * 0.02, m.outline, 1.2);
  // The two bevels of the blade: one half turned from the light in cool steel, and the ridge
  // between them.
  cairo_save(cr);
  blade(cr);
  cairo_clip(cr);
  cairo_rectangle(cr, 0, 0, len, len * 0.05);
  SetColor(cr, Mix(m.blade, m.suitShade, 0.45), 0.55);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_move_to(cr, len * 0.1, 0);
  cairo_line_to(cr, len * 0.93, 0);
  SetColor(cr, Mix(m.blade, m.suitShade, 0.3), 0.8);
  cairo_set_line_width(cr, std::max(0.6, len * 0.005));
  cairo_stroke(cr);
  CelFill(cr, [=](cairo_t* c) { RoundRect(c, len * 0.04, -len * 0.1, len * 0.05, len * 0.2, 2); },
          {m.trim, m.trimShade}, 1.5, m.outline, 1.2);
  CelFill(cr, [=](cairo_t* c) { RoundRect(c, -len * 0.12, -len * 0.025, len * 0.17, len * 0.05, 2); },
          {m.suit, m.suitShade}, 1.5, m.outline, 1.2);
  cairo_restore(cr);
}

void TextScrim(cairo_t* cr, int w, int h, Rgb tint, double strength) {
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  cairo_surface_flush(mask);
  unsigned char* data = cairo_image_surface_get_data(mask);
  int stride = cairo_image_surface_get_stride(mask);
  for (int y = 0; y < h; ++y) {
    // Full strength over the four text rows (300..380), a long soft ramp above and a shorter
    // one below, so the picture's lower edge keeps some of its colour.
    double v = Smooth(250, 300, y) * (1 - 0.45 * Smooth(390, 470, y));
    for (int x = 0; x < w; ++x) {
      // Lines start at x 20 and rarely reach the right edge.
      double across = 1 - 0.35 * Smooth(w * 0.55, w, x);
      double a = Clamp01(strength * v * across);
      data[y * stride + x] = static_cast<unsigned char>(std::lround(a * 255));
    }
  }
  cairo_surface_mark_dirty(mask);
  SetColor(cr, tint);
  cairo_mask_surface(cr, mask, 0, 0);
  cairo_surface_destroy(mask);
}

}  // namespace gen
