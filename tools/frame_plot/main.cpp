// ostrel-frame-plot LOG OUT.png [WIDTH HEIGHT]
// Plots a frame-time log (OSTREL_FRAME_LOG=LOG ./ostrel) against the 60-fps frame budget.
// With more frames than pixel columns each column shows the range of its frames, so a
// single long frame still shows as a spike.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "frame_log.h"

namespace {

// This is 16.67 ms. Summarise counts frames over it, and frames over 1.5 times it (25 ms) as
// missed.
constexpr double kBudgetMs = 1000.0 / 60;

// The plot area in pixels, which is the inner rectangle of the axes.
struct Box {
  double left, top, width, height;
};

// 1, 2 or 5 times a power of ten, giving about `wanted` steps over `range`.
double NiceStep(double range, int wanted) {
  // For example, range 35 with 6 wanted gives raw 5.83 and power 1; 1, 2 and 5 are all below raw,
  // so the step is 10 and the grid lines fall at 0, 10, 20 and 30.
  const double raw = range / wanted;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0}) {
    if (raw <= m * power) return m * power;
  }
  return 10 * power;
}

// alignX scales the text's width: 0 starts the text at x, 0.5 centres it and 1 ends it at x. y is
// the baseline.
void Text(cairo_t* cr, double x, double y, const std::string& text, double alignX) {
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  cairo_move_to(cr, x - alignX * e.width, y);
  cairo_show_text(cr, text.c_str());
}

void DrawAxes(cairo_t* cr, const Box& b, size_t frames, double topMs) {
  cairo_set_font_size(cr, 11);
  cairo_set_line_width(cr, 1);
  const double yStep = NiceStep(topMs, 6);
  // The 1e-9 slack keeps the top grid line when repeated adding of yStep lands just above topMs.
  for (double v = 0; v <= topMs + 1e-9; v += yStep) {
    // Rounding and then adding 0.5 puts the 1-pixel line on a pixel centre, so it stays sharp
    // instead of spreading over two rows.
    const double y = std::round(b.top + b.height * (1 - v / topMs)) + 0.5;
    cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
    cairo_move_to(cr, b.left, y);
    cairo_line_to(cr, b.left + b.width, y);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    char label[32];
    std::snprintf(label, sizeof label, "%g ms", v);
    Text(cr, b.left - 6, y + 4, label, 1);
  }
  // Frames are numbered from 0. The floor of 2 keeps the range handed to NiceStep above zero for
  // very short logs.
  const double xStep = NiceStep(static_cast<double>(std::max<size_t>(frames, 2)), 8);
  for (double f = 0; f <= static_cast<double>(frames); f += xStep) {
    // max(frames, 1) keeps the divisor non-zero.
    const double x = std::round(b.left + b.width * f / static_cast<double>(std::max<size_t>(frames, 1))) + 0.5;
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    cairo_move_to(cr, x, b.top + b.height);
    cairo_line_to(cr, x, b.top + b.height + 4);
    cairo_stroke(cr);
    char label[32];
    std::snprintf(label, sizeof label, "%.0f", f);
    Text(cr, x, b.top + b.height + 16, label, 0.5);
  }
  Text(cr, b.left + b.width, b.top + b.height + 30, "frame", 1);
  cairo_rectangle(cr, b.left + 0.5, b.top + 0.5, b.width, b.height);
  cairo_stroke(cr);
}

// One column per pixel: the range of the frames that fall into it; longer frames than the
// plot's top are drawn to the top edge in red.
void DrawFrames(cairo_t* cr, const Box& b, const std::vector<double>& ms, double topMs) {
  const size_t n = ms.size();
  auto yOf = [&](double v) { return b.top + b.height * (1 - std::min(v, topMs) / topMs); };
  cairo_set_line_width(cr, 1);
  // When every frame gets at least one pixel, the frames are drawn as a polyline through each
  // frame's centre. Otherwise each pixel column gets a vertical bar from its shortest frame to its
  // longest.
  if (n <= static_cast<size_t>(b.width)) {
    cairo_set_source_rgb(cr, 0.1, 0.35, 0.75);
    for (size_t i = 0; i < n; ++i) {
      const double x = b.left + b.width * (static_cast<double>(i) + 0.5) / static_cast<double>(n);
      if (i == 0) cairo_move_to(cr, x, yOf(ms[i]));
      else cairo_line_to(cr, x, yOf(ms[i]));
    }
    cairo_stroke(cr);
  } else {
    const int columns = static_cast<int>(b.width);
    for (int c = 0; c < columns; ++c) {
      // For example, with n = 2500 and 1000 columns, column 0 covers frames [0, 2) and column 1
      // covers [2, 5). The max with from + 1 keeps the range handed to minmax_element non-empty.
      const size_t from = n * static_cast<size_t>(c) / static_cast<size_t>(columns);
      const size_t to = std::max(from + 1, n * static_cast<size_t>(c + 1) / static_cast<size_t>(columns));
      const auto [lo, hi] = std::minmax_element(ms.begin() + static_cast<long>(from),
                                                ms.begin() + static_cast<long>(to));
      const double x = b.left + c + 0.5;
      cairo_set_source_rgb(cr, 0.1, 0.35, 0.75);
      // Reaching half a pixel past both ends makes a column whose frames are all equal still draw
      // a visible 1-pixel dot.
      cairo_move_to(cr, x, yOf(*lo) + 0.5);
      cairo_line_to(cr, x, yOf(*hi) - 0.5);
      cairo_stroke(cr);
    }
  }
  // Frames that yOf clipped to the top get red marks along the top edge, placed by frame index the
  // same way as the polyline.
  cairo_set_source_rgb(cr, 0.85, 0.1, 0.1);
  for (size_t i = 0; i < n; ++i) {
    if (ms[i] <= topMs) continue;
    const double x = b.left + b.width * (static_cast<double>(i) + 0.5) / static_cast<double>(n);
    cairo_rectangle(cr, x - 1.5, b.top, 3, 5);
    cairo_fill(cr);
  }
}

// A frame's work (update, or update and draw) as a line: with more frames than columns,
// the longest of each column's frames.
void DrawWork(cairo_t* cr, const Box& b, const std::vector<double>& ms, double topMs, double r,
              double g, double bl) {
  const size_t n = ms.size();
  if (n == 0) return;
  auto yOf = [&](double v) { return b.top + b.height * (1 - std::min(v, topMs) / topMs); };
  // The column count is the smaller of frames and pixels. Short logs join every frame, and long
  // ones take each column's maximum so that a brief spike in work still shows.
  const size_t columns = std::min(n, static_cast<size_t>(b.width));
  cairo_set_source_rgb(cr, r, g, bl);
  cairo_set_line_width(cr, 1);
  for (size_t c = 0; c < columns; ++c) {
    const size_t from = n * c / columns;
    const size_t to = std::max(from + 1, n * (c + 1) / columns);
    const double hi = *std::max_element(ms.begin() + static_cast<long>(from),
                                        ms.begin() + static_cast<long>(to));
    // When n fits in the width, columns equals n, and these x positions match DrawFrames'
    // polyline.
    const double x = b.left + b.width * (static_cast<double>(c) + 0.5) / static_cast<double>(columns);
    if (c == 0) cairo_move_to(cr, x, yOf(hi));
    else cairo_line_to(cr, x, yOf(hi));
  }
  cairo_stroke(cr);
}

void DrawBudget(cairo_t* cr, const Box& b, double topMs) {
  // topMs is at least 2 * budget * 1.05 = 35 ms, so this line always falls inside the box.
  const double y = b.top + b.height * (1 - kBudgetMs / topMs);
  const double dash[] = {6, 4};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_set_source_rgb(cr, 0.85, 0.1, 0.1);
  cairo_set_line_width(cr, 1.5);
  cairo_move_to(cr, b.left, y);
  cairo_line_to(cr, b.left + b.width, y);
  cairo_stroke(cr);
  // The dash pattern stays in the cairo state until it is cleared, so it is reset here to leave
  // later strokes solid.
  cairo_set_dash(cr, nullptr, 0, 0);
  Text(cr, b.left + b.width - 4, y - 4, "16.67 ms (60 fps)", 1);
}

}  // namespace

int main(int argc, char** argv) {
  // Bad usage exits with 2; unreadable or empty logs and write failures exit with 1.
  if (argc != 3 && argc != 5) {
    std::fprintf(stderr, "usage: ostrel-frame-plot LOG OUT.png [WIDTH HEIGHT]\n");
    return 2;
  }
  int width = 1200, height = 480;
  if (argc == 5) {
    width = std::atoi(argv[3]);
    height = std::atoi(argv[4]);
    // atoi returns 0 for text that is not a number, and this range check then rejects it.
    if (width < 200 || height < 150 || width > 20000 || height > 20000) {
      std::fprintf(stderr, "ostrel-frame-plot: size must be 200x150 to 20000x20000\n");
      return 2;
    }
  }
  frame_plot::FrameLog log;
  if (!frame_plot::ReadFrameLog(argv[1], &log)) {
    std::fprintf(stderr, "ostrel-frame-plot: cannot read %s\n", argv[1]);
    return 1;
  }
  if (log.ms.empty()) {
    std::fprintf(stderr, "ostrel-frame-plot: %s holds no frame times\n", argv[1]);
    return 1;
  }
  const frame_plot::FrameStats st = frame_plot::Summarise(log.ms, kBudgetMs);
  // Room for twice the budget at least; beyond the 99th percentile's double, spikes clip.
  const double wanted = std::max(2 * kBudgetMs, std::min(st.max, 2 * st.p99)) * 1.05;
  // The top is rounded up to a multiple of 5 ms. For example, p99 18 and max 90 give min(90, 36) =
  // 36, then max(33.3, 36) × 1.05 = 37.8, so topMs is 40 and the 90 ms frame clips with a red
  // mark.
  const double topMs = std::ceil(wanted / 5) * 5;

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  // The margins are 64 px on the left for the y labels, 20 px on the right, 36 px on top for the
  // title and 44 px at the bottom for the frame labels and legend.
  const Box box{64, 36, static_cast<double>(width - 84), static_cast<double>(height - 36 - 44)};

  // Axes are drawn first so the data covers the grid lines, and the budget line is drawn last so
  // it lies over the data.
  DrawAxes(cr, box, log.ms.size(), topMs);
  DrawFrames(cr, box, log.ms, topMs);
  // updateMs and drawMs are filled and cleared together, so they have the same length. work is
  // empty for logs without phase times, and DrawWork then draws nothing.
  std::vector<double> work = log.updateMs;  // update and draw together
  for (size_t i = 0; i < work.size(); ++i) work[i] += log.drawMs[i];
  // Orange is drawn before green, so the update line lies on top of update plus draw.
  DrawWork(cr, box, work, topMs, 0.95, 0.55, 0.05);
  DrawWork(cr, box, log.updateMs, topMs, 0.1, 0.6, 0.2);
  DrawBudget(cr, box, topMs);

  char title[256];
  // The percentage divides by the frame count, which is non-zero because an empty log has already
  // returned.
  std::snprintf(title, sizeof title,
                "%zu frames   mean %.2f ms   median %.2f ms   99%% %.2f ms   max %.2f ms   "
                "over 16.67 ms: %ld   over 25 ms: %ld (%.2f%%)",
                log.ms.size(), st.mean, st.median, st.p99, st.max, st.over, st.missed,
                100.0 * static_cast<double>(st.missed) / static_cast<double>(log.ms.size()));
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_font_size(cr, 13);
  Text(cr, box.left, 22, title, 0);
  // The legend and the per-phase lines on stdout appear only when the log carries update and draw
  // times.
  if (!work.empty()) {
    const frame_plot::FrameStats u = frame_plot::Summarise(log.updateMs, kBudgetMs);
    const frame_plot::FrameStats d = frame_plot::Summarise(log.drawMs, kBudgetMs);
    char legend[256];
    std::snprintf(legend, sizeof legend,
                  "blue: frame interval   green: update (median %.2f, max %.2f ms)   "
                  "orange: update + draw (draw median %.2f, max %.2f ms)",
                  u.median, u.max, d.median, d.max);
    cairo_set_font_size(cr, 11);
    Text(cr, box.left, box.top + box.height + 30, legend, 0);
    std::printf("update: median %.3f ms, 99%% %.3f ms, max %.3f ms\n", u.median, u.p99, u.max);
    std::printf("draw:   median %.3f ms, 99%% %.3f ms, max %.3f ms\n", d.median, d.p99, d.max);
  }

  cairo_destroy(cr);
  // The status is kept so that the surface is destroyed before any error is reported.
  const cairo_status_t status = cairo_surface_write_to_png(surface, argv[2]);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "ostrel-frame-plot: cannot write %s: %s\n", argv[2],
                 cairo_status_to_string(status));
    return 1;
  }
  // Skipped lines only produce a warning; the PNG is still written and the exit code is 0.
  if (log.skippedLines > 0) {
    std::fprintf(stderr, "ostrel-frame-plot: skipped %ld malformed lines\n", log.skippedLines);
  }
  return 0;
}
