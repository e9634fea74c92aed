// contact_sheet <game folder> <output prefix>: draws every image set found below
// <game folder>/graphic as one row (its frames side by side, with names) on a few PNG pages
// <output prefix>1.png, 2.png, ... so the whole art can be reviewed at a glance.
// A set is a folder plus the letter prefix of its file names (normal0001..0004 and
// move_l0001..0004 of one folder are two rows).
#include <cairo.h>

#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include <algorithm>
#include <cstdlib>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The page size in pixels. Rows start 10 pixels in, and a row that would pass kPageH − 10 goes to
// a new page.
constexpr int kPageW = 1800;
constexpr int kPageH = 2400;
constexpr int kMaxCell = 150;  // frames are scaled down to fit this height
// Room kept under each frame for its file name.
constexpr int kLabelH = 16;

// Decodes with libjpeg one scanline at a time into a reused buffer, and packs each pixel into
// cairo's RGB24 word. Null is returned only when the file cannot be opened.
cairo_surface_t* LoadJpeg(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return nullptr;
  jpeg_decompress_struct info;
  jpeg_error_mgr err;
  info.err = jpeg_std_error(&err);
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, f);
  jpeg_read_header(&info, TRUE);
  // Asking for RGB output makes libjpeg deliver three bytes per pixel even for grayscale files,
  // which the packing below relies on.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  int w = static_cast<int>(info.output_width), h = static_cast<int>(info.output_height);
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  unsigned char* data = cairo_image_surface_get_data(s);
  // Cairo rows may be padded, so each row is found through the stride rather than w × 4.
  int stride = cairo_image_surface_get_stride(s);
  std::vector<unsigned char> line(static_cast<size_t>(w) * 3);
  while (info.output_scanline < info.output_height) {
    // y is read before jpeg_read_scanlines advances output_scanline.
    int y = static_cast<int>(info.output_scanline);
    JSAMPROW rows[1] = {line.data()};
    jpeg_read_scanlines(&info, rows, 1);
    auto* out = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x) {
      // Bytes 0x12, 0x34, 0x56 become 0xFF123456, opaque alpha over R, G, B.
      out[x] = 0xFF000000u | (uint32_t(line[x * 3]) << 16) | (uint32_t(line[x * 3 + 1]) << 8) |
               line[x * 3 + 2];
    }
  }
  // The pixels were written straight into the surface's memory, so cairo must be told before it
  // uses them.
  cairo_surface_mark_dirty(s);
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  std::fclose(f);
  return s;
}

cairo_surface_t* LoadAny(const std::string& path) {
  // Only a lower-case ".jpg" suffix goes to the JPEG decoder. Anything else is tried as PNG, and a
  // PNG that fails to load is freed and reported as null.
  if (path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0) return LoadJpeg(path);
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  return s;
}

// Trailing digits and underscores are stripped. For example, "move_l0001" gives "move_l",
// "en05__0001" gives "en05", and "0001" gives the empty string.
std::string LetterPrefix(const std::string& stem) {
  size_t n = stem.size();
  while (n > 0 && (std::isdigit(static_cast<unsigned char>(stem[n - 1])) || stem[n - 1] == '_'))
    --n;
  return stem.substr(0, n);
}

// y is the top of the next free row on this page's surface.
struct Page {
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  double y = 10;
};

// Fills the rectangle with alternating 0.22 and 0.30 grey squares, 8 pixels across and faintly
// blue, so transparent parts of a frame stand out. The clip keeps partial squares inside, and
// save/restore undo the clip and the source.
void Checker(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  for (int j = 0; j * 8 < h; ++j)
    for (int i = 0; i * 8 < w; ++i) {
      double v = ((i + j) % 2) ? 0.22 : 0.30;
      cairo_set_source_rgb(cr, v, v, v + 0.04);
      cairo_rectangle(cr, x + i * 8, y + j * 8, 8, 8);
      cairo_fill(cr);
    }
  cairo_restore(cr);
}

}  // namespace

// contact_sheet --zoom <picture> <out.png> <factor>: one picture enlarged without smoothing.
static int Zoom(const char* in, const char* out, int factor) {
  // An unreadable picture makes the tool exit with 1.
  cairo_surface_t* s = LoadAny(in);
  if (s == nullptr) return 1;
  int w = cairo_image_surface_get_width(s) * factor, h = cairo_image_surface_get_height(s) * factor;
  cairo_surface_t* o = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(o);
  // The checker goes under the picture so its transparent pixels stay visible.
  Checker(cr, 0, 0, w, h);
  cairo_scale(cr, factor, factor);
  cairo_set_source_surface(cr, s, 0, 0);
  // The nearest filter turns each source pixel into a factor × factor block instead of blending.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_write_to_png(o, out);
  cairo_surface_destroy(o);
  cairo_surface_destroy(s);
  return 0;
}


// contact_sheet --mock <game folder> <out.png>: one play screen put together from the pictures
// at the places the game draws them, to check that frames, panel and sprites line up.
static void Put(cairo_t* cr, const fs::path& root, const char* file, double x, double y,
                bool centred = false, double alpha = 1.0) {
  // A missing file is skipped. With centred, (x, y) is the picture's middle, so a 32 × 32 picture
  // at (320, 400) is drawn from (304, 384).
  cairo_surface_t* s = LoadAny((root / file).string());
  if (s == nullptr) return;
  if (centred) {
    x -= cairo_image_surface_get_width(s) / 2;
    y -= cairo_image_surface_get_height(s) / 2;
  }
  cairo_set_source_surface(cr, s, x, y);
  cairo_paint_with_alpha(cr, alpha);
  cairo_surface_destroy(s);
}

static void SheetText(cairo_t* cr, const fs::path& root, double x, double y, const char* text,
                      bool large) {
  // The font sheet is reloaded on each call, and the text is skipped if it is missing.
  cairo_surface_t* s = LoadAny((root / (large ? "sprite/char_15x28.png" : "sprite/char_08x15.png")).string());
  if (s == nullptr) return;
  int cw = large ? 15 : 8, ch = large ? 28 : 15;
  for (const char* p = text; *p; ++p) {
    // The char is read as signed, so bytes above 127 come out negative and fall to code 45. Codes
    // 35..47 shift down two, so '/' (47) also becomes 45.
    int code = static_cast<signed char>(*p);
    if (code >= 35 && code <= 47) code -= 2;
    if (code < 32 || code > 127) code = 45;
    // Glyphs sit 16 to a row. For example, 'A' (65) is cell 33: column 1, row 2. The sheet is
    // therefore shifted left by cw and up by 2 × ch.
    int cell = code - 32;
    cairo_save(cr);
    // The clip keeps only the one glyph cell of the shifted sheet.
    cairo_rectangle(cr, x, y, cw, ch);
    cairo_clip(cr);
    cairo_set_source_surface(cr, s, x - (cell % 16) * cw, y - (cell / 16) * ch);
    cairo_paint(cr);
    cairo_restore(cr);
    x += cw;
  }
  cairo_surface_destroy(s);
}

// Everything is painted back to front: backgrounds, enemies, bullets, items, shots, glows, the hit
// marker, the talk box, the side panels, and then the gauges and text over them.
static int Mock(const char* game, const char* out) {
  fs::path root = fs::path(game) / "graphic";
  cairo_surface_t* o = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 640, 480);
  cairo_t* cr = cairo_create(o);
  Put(cr, root, "bkg/1_1/1_2.jpg", 120, 0);
  // The second background is blended over the first at 210/255 opacity.
  Put(cr, root, "bkg/1_1/1_1.jpg", 120, 0, false, 210 / 255.0);
  Put(cr, root, "chara_dot/en02/en02_f0001.png", 250, 150, true);
  Put(cr, root, "chara_dot/en05/en05__0001.png", 400, 110, true);
  Put(cr, root, "chara_dot/en01/en01__1.png", 200, 260, true);
  Put(cr, root, "chara_dot/en01/en01__2.png", 230, 280, true);
  Put(cr, root, "chara_dot/en04/en04__1.png", 430, 230, true);
  for (int i = 0; i < 9; ++i) {
    Put(cr, root, "bullet/s_01/s_01__1.png", 250 + i * 12, 200 + (i % 3) * 10, true);
    Put(cr, root, "bullet/m_01/m_01__1.png", 400 - i * 15, 160 + i * 14, true);
    Put(cr, root, "bullet/ss02_2/ss02_2__0001.png", 300 + i * 9, 300 + i * 4, true);
  }
  Put(cr, root, "myitem_pt/0001.png", 330, 330, true);
  Put(cr, root, "myitem_power/2/0001.png", 360, 340, true);
  Put(cr, root, "mybullet/shot/shot0003.png", 320, 350, true, 100 / 255.0);
  Put(cr, root, "mybullet/shot/shot0003.png", 306, 345, true, 100 / 255.0);
  Put(cr, root, "chara_dot/tav/gun0001.png", 320, 400, true);
  // The boost pictures are added onto what lies below them, and the operator returns to OVER
  // before the next picture.
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  Put(cr, root, "myboost/0005.jpg", 371, 391, true);
  Put(cr, root, "myboost/0005.jpg", 269, 391, true);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  Put(cr, root, "my_hantei/0001.png", 320, 400, true);
  Put(cr, root, "screen/playing/msg2_josh.png", 130, 350);
  Put(cr, root, "faces/joe/0102.png", 417, 351);
  Put(cr, root, "faces/effect/frame_png/0020.png", 417, 351);
  Put(cr, root, "screen/playing/main/0001_l.jpg", 0, 0);
  Put(cr, root, "screen/playing/main/0001_r.jpg", 520, 0);
  SheetText(cr, root, 574, 7, "NORMAL", false);
  SheetText(cr, root, 538, 120, "000123456780", false);
  SheetText(cr, root, 538, 162, "000012345670", false);
  SheetText(cr, root, 584, 188, "37", false);
  for (int i = 0; i < 2; ++i) Put(cr, root, "mylast/0001.png", 531 + 20 * i, 235);
  for (int i = 0; i < 5; ++i) Put(cr, root, "myitem_power/1/0001.png", 535 + 18 * i, 276);
  for (int i = 0; i < 2; ++i) Put(cr, root, "myicon_bomb/0001.png", 535 + 33 * i, 318);
  // The red fills go down before the gauge pictures, so the gauge frames sit over them.
  cairo_rectangle(cr, 533, 362, 60, 9);
  cairo_set_source_rgb(cr, 1, 0, 0);
  cairo_fill(cr);
  Put(cr, root, "screen/playing/gage.png", 531, 360);
  Put(cr, root, "screen/playing/life.png", 136, 9);
  cairo_rectangle(cr, 193, 13, 200, 7);
  cairo_set_source_rgb(cr, 1, 0, 0);
  cairo_fill(cr);
  Put(cr, root, "screen/playing/hp_gage_memori.png", 437, 13);
  Put(cr, root, "screen/playing/hp_gage_memori.png", 315, 13);
  Put(cr, root, "screen/playing/hp_gage.png", 193, 11);
  SheetText(cr, root, 165, 100, "PAUSE", true);
  SheetText(cr, root, 140, 60, "2026/12/13 --------", false);
  cairo_destroy(cr);
  cairo_surface_write_to_png(o, out);
  cairo_surface_destroy(o);
  return 0;
}

// --mock needs exactly four arguments and --zoom exactly five. Any other call is sheet mode with
// three to five arguments: folder, prefix, an optional filter and an optional zoom.
int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--mock") return Mock(argv[2], argv[3]);
  if (argc == 5 && std::string(argv[1]) == "--zoom") return Zoom(argv[2], argv[3], std::atoi(argv[4]));
  if (argc < 3 || argc > 5) {
    std::fprintf(stderr, "usage: contact_sheet <game folder> <output prefix> [filter] [zoom]\n");
    return 2;
  }
  fs::path root = fs::path(argv[1]) / "graphic";
  if (!fs::is_directory(root)) {
    std::fprintf(stderr, "contact_sheet: %s has no pictures\n", root.c_str());
    return 1;
  }
  // set name -> files in name order
  std::map<std::string, std::vector<fs::path>> sets;
  // The walk descends into every subfolder and keeps only regular files ending in .png or .jpg.
  // The key is the folder, two spaces, then the prefix, such as "chara_dot/en05  en05".
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    std::string ext = entry.path().extension().string();
    if (ext != ".png" && ext != ".jpg") continue;
    std::string folder = fs::relative(entry.path().parent_path(), root).string();
    std::string key = folder + "  " + LetterPrefix(entry.path().stem().string());
    // Optional filter: only sets whose name contains the text.
    if (argc >= 4 && key.find(argv[3]) == std::string::npos) continue;
    // The std::map keeps the sets sorted by key, and that order becomes the order of the rows.
    sets[key].push_back(entry.path());
  }

  std::vector<Page> pages;
  // Each new page starts painted dark grey and is appended to pages.
  auto newPage = [&] {
    Page p;
    p.surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPageW, kPageH);
    p.cr = cairo_create(p.surface);
    cairo_set_source_rgb(p.cr, 0.12, 0.12, 0.15);
    cairo_paint(p.cr);
    pages.push_back(p);
  };
  newPage();

  for (auto& [name, files] : sets) {
    // Natural order: frame 2 before frame 10.
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
      std::string x = a.filename().string(), y = b.filename().string();
      auto key = [](const std::string& s) {
        // The last run of digits is the frame number.
        size_t end = s.find_last_of("0123456789");
        // A name with no digits keys as (name, −1). Otherwise "shot0003" keys as ("shot", 3), so
        // it sorts before ("shot", 10).
        if (end == std::string::npos) return std::make_pair(s, -1L);
        size_t i = end;
        while (i > 0 && std::isdigit(static_cast<unsigned char>(s[i - 1]))) --i;
        std::string head = s.substr(0, i);
        long num = std::atol(s.c_str() + i);
        return std::make_pair(head, num);
      };
      auto kx = key(x), ky = key(y);
      // Equal keys, such as "a01" and "a1", fall back to plain name order.
      return kx != ky ? kx < ky : x < y;
    });
    std::vector<cairo_surface_t*> images;
    // maxH starts at 1 so the scale's division cannot be by zero when no frame of the set loads.
    int maxH = 1;
    for (const auto& f : files) {
      cairo_surface_t* s = LoadAny(f.string());
      images.push_back(s);
      // Null surfaces stay in images so that index i still matches files[i].
      if (s) maxH = std::max(maxH, cairo_image_surface_get_height(s));
    }
    // Optional zoom for close review; otherwise large frames shrink to fit a row.
    double scale = argc >= 5 ? std::atof(argv[4]) : std::min(1.0, double(kMaxCell) / maxH);
    // Lay frames out, wrapping when the row is full.
    double rowH = maxH * scale + kLabelH + 22;
    double x = 10;
    Page* page = &pages.back();
    auto ensure = [&](double need) {
      if (page->y + need > kPageH - 10) {
        newPage();
        // push_back can move the pages, so the pointer is taken again from pages.back(), and cr is
        // refreshed after each ensure.
        page = &pages.back();
      }
    };
    ensure(rowH);
    cairo_t* cr = page->cr;
    cairo_set_source_rgb(cr, 1, 0.85, 0.4);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 13);
    cairo_move_to(cr, 10, page->y + 13);
    cairo_show_text(cr, (name + "  (" + std::to_string(files.size()) + ")").c_str());
    double top = page->y + 18;
    for (size_t i = 0; i < images.size(); ++i) {
      cairo_surface_t* s = images[i];
      // An unreadable frame gets a 40 × 40 checker placeholder and still gets its label.
      double w = s ? cairo_image_surface_get_width(s) * scale : 40;
      double h = s ? cairo_image_surface_get_height(s) * scale : 40;
      // When the next frame would pass the right margin, it wraps to a new line below the tallest
      // frame and its label, on a new page if needed.
      if (x + w > kPageW - 10) {
        x = 10;
        page->y = top + maxH * scale + kLabelH;
        ensure(rowH);
        cr = page->cr;
        top = page->y + 4;
      }
      Checker(cr, x, top, w, h);
      if (s) {
        cairo_save(cr);
        cairo_translate(cr, x, top);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        // Each surface is freed as soon as it is painted.
        cairo_surface_destroy(s);
      }
      cairo_set_source_rgb(cr, 0.7, 0.75, 0.8);
      cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                             CAIRO_FONT_WEIGHT_NORMAL);
      cairo_set_font_size(cr, 9);
      cairo_move_to(cr, x, top + h + 10);
      cairo_show_text(cr, files[i].filename().string().c_str());
      // Each frame advances at least 60 pixels plus an 8-pixel gap, leaving room for the label
      // under narrow frames.
      x += std::max(w, 60.0) + 8;
    }
    // The next set starts below this row's tallest frame, its label and a 6-pixel gap.
    page->y = top + maxH * scale + kLabelH + 6;
  }

  // Pages are written as prefix1.png, prefix2.png and so on, in creation order, and each path is
  // printed.
  int n = 0;
  for (Page& p : pages) {
    cairo_destroy(p.cr);
    std::string out = std::string(argv[2]) + std::to_string(++n) + ".png";
    cairo_surface_write_to_png(p.surface, out.c_str());
    cairo_surface_destroy(p.surface);
    std::printf("%s\n", out.c_str());
  }
  return 0;
}
