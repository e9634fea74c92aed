// The list of pictures the generator writes, and the size table they are drawn at.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace gen {

enum class Format { Png, Jpeg };

// One picture file: its path below graphic/, size, format and how to draw it. The draw gets
// a cleared (transparent) surface of the picture's size.
struct Picture {
  std::string file;
  int w = 0, h = 0;
  Format format = Format::Png;
  std::function<void(cairo_t*, int, int)> draw;
  int quality = 88;  // JPEG
};

// Size of an image set (or of a single picture named by set\file stem), with its reason.
struct SizeRule {
  const char* set;
  int w, h;
  const char* why;
};
const SizeRule& SizeOf(const char* set);

using PictureList = std::vector<Picture>;

// Adds one picture of the set `set` (sized by the table) at graphic/<file>.
void Add(PictureList& out, const char* set, const std::string& file,
         std::function<void(cairo_t*, int, int)> draw, int quality = 88);

// Families: each adds its pictures.
void AddFontPictures(PictureList& out);
void AddScreenPictures(PictureList& out);
void AddBackgroundPictures(PictureList& out);
void AddEffectPictures(PictureList& out);
void AddBulletPictures(PictureList& out);
void AddHeroinePictures(PictureList& out);
void AddPlayerShotPictures(PictureList& out);
void AddItemPictures(PictureList& out);
void AddEnemyPictures(PictureList& out);
void AddRivalPictures(PictureList& out);
void AddFacePictures(PictureList& out);
void AddCardPictures(PictureList& out);

// A talk portrait drawn large as a bust (endings): who 0 heroine, 1 commander, 2 rival; code
// as "0102"; the top of the picture's head box centred at (x, y), `scale` times the talk size,
// the shoulders running down to `bottom`.
void DrawBust(cairo_t* cr, int who, const char* code, double x, double y, double scale,
              double bottom);
void AddEndingPictures(PictureList& out);

// "%04d"-style file name helper.
std::string Num(const char* pattern, int n);

}  // namespace gen
