// gen_pictures <game folder> [--only <text>]: draws every picture of the game (or those whose
// path contains the text) into <game folder>/graphic.
// gen_pictures --icons <folder> <name>: draws the desktop icon into
// <folder>/<n>x<n>/apps/<name>.png for the icon theme's sizes.
// The output is the same bytes on every run (fixed seeds, no time stamps). Nothing outside
// graphic/ (or the icon folder) is touched.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "canvas.h"
#include "desktop_icons.h"
#include "pictures.h"

namespace gen {

std::string Num(const char* pattern, int n) {
  char buf[128];
  std::snprintf(buf, sizeof buf, pattern, n);
  return buf;
}

static bool EndsWith(const std::string& s, const char* suffix) {
  size_t n = std::strlen(suffix);
  return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

void Add(PictureList& out, const char* set, const std::string& file,
         std::function<void(cairo_t*, int, int)> draw, int quality) {
  const SizeRule& size = SizeOf(set);
  Picture p;
  p.file = file;
  p.w = size.w;
  p.h = size.h;
  p.format = EndsWith(file, ".jpg") ? Format::Jpeg : Format::Png;
  p.draw = std::move(draw);
  p.quality = quality;
  out.push_back(std::move(p));
}

static bool Render(const Picture& p, const std::string& root) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.w, p.h);
  cairo_t* cr = cairo_create(s);
  p.draw(cr, p.w, p.h);
  cairo_destroy(cr);
  std::string path = root + "/" + p.file;
  bool ok = p.format == Format::Png ? WritePng(s, path) : WriteJpeg(s, path, p.quality);
  cairo_surface_destroy(s);
  if (!ok) std::fprintf(stderr, "gen_pictures: cannot write %s\n", path.c_str());
  return ok;
}

static int WriteDesktopIcons(const std::string& folder, const std::string& name) {
  int failures = 0;
  for (int size : {32, 48, 64, 128, 256}) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(s);
    DrawDesktopIcon(cr, size);
    cairo_destroy(cr);
    std::string dim = std::to_string(size);
    std::string path = folder + "/" + dim + "x" + dim + "/apps/" + name + ".png";
    if (!WritePng(s, path)) {
      std::fprintf(stderr, "gen_pictures: cannot write %s\n", path.c_str());
      ++failures;
    }
    cairo_surface_destroy(s);
  }
  return failures == 0 ? 0 : 1;
}

}  // namespace gen

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--icons") == 0) {
    return gen::WriteDesktopIcons(argv[2], argv[3]);
  }
  // --only draws just the pictures whose path contains the text (for working on one family).
  const bool only = argc == 4 && std::strcmp(argv[2], "--only") == 0;
  if (argc != 2 && !only) {
    std::fprintf(stderr, "usage: gen_pictures <game folder> [--only <text in the path>]\n"
                         "       gen_pictures --icons <folder> <name>\n");
    return 2;
  }
  auto start = std::chrono::steady_clock::now();
  const std::string root = std::string(argv[1]) + "/graphic";

  gen::PictureList list;
  gen::AddFontPictures(list);
  gen::AddScreenPictures(list);
  gen::AddBackgroundPictures(list);
  gen::AddEffectPictures(list);
  gen::AddBulletPictures(list);
  gen::AddHeroinePictures(list);
  gen::AddPlayerShotPictures(list);
  gen::AddItemPictures(list);
  gen::AddEnemyPictures(list);
  gen::AddRivalPictures(list);
  gen::AddFacePictures(list);
  gen::AddCardPictures(list);
  gen::AddEndingPictures(list);
  if (only) {
    std::erase_if(list, [&](const gen::Picture& p) { return p.file.find(argv[3]) == std::string::npos; });
  }

  // Two workers take pictures in list order; each picture is drawn independently.
  std::atomic<size_t> next{0};
  std::atomic<int> failures{0};
  auto worker = [&] {
    for (;;) {
      size_t i = next.fetch_add(1);
      if (i >= list.size()) return;
      if (!gen::Render(list[i], root)) failures.fetch_add(1);
    }
  };
  std::thread second(worker);
  worker();
  second.join();

  double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("gen_pictures: %zu pictures in %.1f s\n", list.size(), seconds);
  return failures.load() == 0 ? 0 : 1;
}
