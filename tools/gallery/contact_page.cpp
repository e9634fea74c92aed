// The gallery's contact page: every shot as a labelled thumbnail on one PNG.
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <filesystem>

#include "gallery.h"

namespace gallery {

namespace {

// Five thumbnails to a row, so the page is always kGap + 5 * (256 + 8) = 1328 pixels wide,
// whatever the number of shots.
constexpr int kColumns = 5;
constexpr int kThumbW = 256;  // 640 x 480 at 0.4
constexpr int kThumbH = 192;
constexpr int kLabelH = 18;
constexpr int kGap = 8;

}  // namespace

bool WriteContactPage(const std::string& outDir, const std::vector<Shot>& shots) {
  namespace fs = std::filesystem;
  const int count = static_cast<int>(shots.size());
  // Rows round up: 11 shots give (11 + 4) / 5 = 3 rows. With no shots one empty row is kept, so
  // the surface still has a height.
  const int rows = count == 0 ? 1 : (count + kColumns - 1) / kColumns;
  const int cellW = kThumbW + kGap, cellH = kThumbH + kLabelH + kGap;
  cairo_surface_t* page =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, kGap + kColumns * cellW, kGap + rows * cellH);
  cairo_t* cr = cairo_create(page);
  cairo_set_source_rgb(cr, 0.12, 0.12, 0.14);
  cairo_paint(cr);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 12);
  for (int i = 0; i < count; ++i) {
    // Shots fill rows left to right: shot 7 sits in column 2 of row 1, at x = 8 + 2 * 264 = 536
    // and y = 8 + 218 = 226.
    const double x = kGap + (i % kColumns) * cellW, y = kGap + (i / kColumns) * cellH;
    cairo_surface_t* shot =
        cairo_image_surface_create_from_png((fs::path(outDir) / shots[i].file).string().c_str());
    // A shot whose PNG fails to load leaves its cell in the background colour but still gets its
    // label, and its surface is destroyed either way.
    if (cairo_surface_status(shot) == CAIRO_STATUS_SUCCESS) {
      cairo_save(cr);
      cairo_translate(cr, x, y);
      // Each shot is fitted to 256 x 192 whatever its size: a 640 x 480 shot scales by 0.4 on both
      // axes.
      cairo_scale(cr, static_cast<double>(kThumbW) / cairo_image_surface_get_width(shot),
                  static_cast<double>(kThumbH) / cairo_image_surface_get_height(shot));
      cairo_set_source_surface(cr, shot, 0, 0);
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
      cairo_paint(cr);
      cairo_restore(cr);
    }
    cairo_surface_destroy(shot);
    cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
    // The label's baseline sits 13 pixels below the thumbnail, inside its 18-pixel band.
    cairo_move_to(cr, x + 2, y + kThumbH + 13);
    cairo_show_text(cr, shots[i].file.c_str());
  }
  cairo_destroy(cr);
  // Only the PNG write decides the result: a shot that failed to load does not fail the page.
  const bool ok =
      cairo_surface_write_to_png(page, (fs::path(outDir) / "gallery.png").string().c_str()) ==
      CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(page);
  // The labels' font lookups leave caches in cairo and fontconfig: release them, as the game
  // releases fontconfig after its own lookups.
  cairo_debug_reset_static_data();
  FcFini();
  return ok;
}

}  // namespace gallery
