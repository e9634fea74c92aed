// Every picture's size, derived from where and how the game draws it. One row per image set
// (or per single picture, as set\stem); the reason says which drawing rule fixes the size.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "pictures.h"

namespace gen {

// One row per image set or single picture: its name, width, height and the drawing rule that fixes
// the size. Names keep the game's backslash separators (written "\\" here), so callers must pass
// that same form, as second_boss.cpp does with "bkg\\2_2\\head". The sizes line up with the
// drawing code: the head row's 214 x 464 halves to (107, 232), which is exactly Head's cx = w /
// 2.0 and cy = 232. Because SizeOf returns the first match, a second row with the same name would
// never be used.
static const std::vector<SizeRule> kSizes = {
    // ---------------------------------------------------------------- fonts
    {"sprite\\char_08x15", 128, 90, "16 x 6 cells of 8 x 15, cut by the loader's grid"},
    {"sprite\\char_15x28", 240, 168, "16 x 6 cells of 15 x 28, cut by the loader's grid"},

    // ---------------------------------------------------------------- screens
    {"screen\\loading", 640, 480, "full screen, drawn at (0, 0) while loading"},
    {"screen\\title\\pic", 640, 480, "full-screen background of title and option screens"},
    {"screen\\title\\title", 400, 130,
     "logo at (200, 40): spans x 200..600, ends at y 170 above the menu at y 190"},
    {"screen\\title\\item1", 260, 30, "caption strip, same art as the menu entries"},
    {"screen\\title\\item2", 220, 170,
     "menu at (30, 190); entry k on the cursor row y 209 + 31 k, i.e. local y 19 + 31 k, "
     "26 rows high; five entries end at local 169"},
    {"screen\\title\\item3", 300, 40, "heading strip for the difficulty select"},
    {"screen\\cursor\\w168", 168, 26, "cursor bar at (52, 209 + 31 k): 168 wide, one 26-row entry"},
    {"screen\\cursor\\w218", 218, 26, "cursor bar, 218 wide as named"},
    {"screen\\cursor\\w278", 278, 26, "cursor bar, 278 wide as named"},
    {"screen\\cursor\\w338", 338, 26, "cursor bar, 338 wide as named"},
    {"screen\\playing\\life", 54, 16,
     "boss label at (136, 9), ends at x 190 just left of the bar at 193; bar rows 13..19"},
    {"screen\\playing\\hp_gage", 310, 12,
     "bar frame at (193, 11): surrounds the bar (193..499) x (13..20) of length 306"},
    {"screen\\playing\\hp_gage_memori", 2, 8, "tick at (x, 13) over the 7-row bar"},
    {"screen\\playing\\gage", 104, 14,
     "boost gauge frame at (531, 360) around the bar (533..633) x (362..371)"},
    {"screen\\playing\\msg1", 380, 120,
     "talk window at (130, 350): x 130..510 inside the field, y 350..470; face slot left"},
    {"screen\\playing\\msg2_josh", 380, 120, "talk window at (130, 350); face slot right at x 417"},
    {"screen\\playing\\msg2_lobe", 380, 120, "talk window at (130, 350); face slot right at x 417"},
    {"screen\\playing\\msg2_un", 380, 120, "talk window at (130, 350); face slot right at x 417"},
    {"screen\\playing\\main\\0000", 640, 480,
     "full-screen frame overlay at (0, 0) with transparency; the field x 120..520 is clear"},
    {"screen\\playing\\main\\l", 120, 480, "left frame at (0, 0), covers x 0..120"},
    {"screen\\playing\\main\\r", 120, 480,
     "right frame at (520, 0): the score panel; its labels and boxes sit where the panel "
     "draws difficulty (574, 7), high score (538, 120), score (538, 162), chain (584, 188), "
     "lives (531 + 20 i, 235), power (535 + 18 i, 276), bombs (528..624, 316..350) and the "
     "gauge (531, 360)"},
    {"screen\\gameover\\base", 640, 480, "full-screen background of game over and name entry"},
    {"screen\\gameover\\failed", 440, 120,
     "slides down at x 100 to rest at y 120: centred on the screen (100..540)"},
    {"screen\\gameover\\continue", 320, 64, "prompt heading"},
    {"screen\\gameover\\yn", 240, 48, "yes / no choice strip"},
    {"kelvorn", 640, 480, "unlock notice, full screen"},
    {"staffroll", 640, 260,
     "cards drawn at (0, y) while -265 < y < 480, 50 apart: at most 265 high; full width"},
    {"ending", 640, 480, "page picture at (0, 0); text lines at y 300..380 sit on its dark band"},

    // ---------------------------------------------------------------- backgrounds
    {"bkg\\1_1", 400, 480,
     "wrapping layers: 400 wide (field x 120..520); y runs 0..480 and wraps, so one 480-row "
     "period that tiles seamlessly"},
    {"bkg\\2_1\\2_1_1", 400, 1000,
     "strip A, the strip's first part: 1000 rows; transparent where the sky shows"},
    {"bkg\\2_1\\2_1_2", 400, 3780,
     "strip B: with A (1000) and base (960) the stage ends at (5740 - 339) / 0.5 = 10802 "
     "frames, 3 minutes"},
    {"bkg\\2_2\\base", 400, 960,
     "the head's platform: boss view shows rows 339..818; the head's centre (319, 136) is "
     "base row 475"},
    {"bkg\\2_2\\head", 214, 464,
     "the head: drawn centred in the strip and rotated about (107, 232), so (107, 232) is "
     "its centre; the muzzle 180 below and the struck circles out to 169"},
    {"bkg\\2_3", 400, 960, "tunnel, wraps vertically (period 960) at 10 pixels a frame"},
    {"bkg\\3_3", 400, 480, "deep layer: wrapping layer (y 0..480) and the stage-3 loop offset"},
    {"bkg\\4_1", 400, 480, "extra layer, drawn with the deep layer's size"},
    {"bkg\\3_1", 64, 64, "spinning debris particles"},
    {"bkg\\3_2", 96, 96, "tilted wreck particles"},

    // ---------------------------------------------------------------- explosions and effects
    {"bomb_l", 192, 192, "boss explosions (kind 2), distant flashes at alpha 100"},
    {"bomb_m_01", 128, 128, "enemy deaths (kind 3); covers the 108 x 60 gunship"},
    {"firesmoke_m_01", 96, 96, "fire and smoke puffs on the second boss"},
    {"shockwave_01\\shoc_01", 256, 256,
     "ring drawn at up to 2.5 x: 640 across, the whole field at full size"},
    {"shockwave_01\\l02", 160, 160, "shrinking rings announcing the head's shot; sparks at 0.5 x"},
    {"bulletend\\normal", 32, 32, "cancelled bullet sparkle, additive"},

    // ---------------------------------------------------------------- enemy bullets
    {"bullet\\l_01", 48, 48, "hit radius 17: a 34-wide core in a glow, additive (also l_01_2)"},
    {"bullet\\l_02", 96, 96, "hit radius 34: a 68-wide core in a glow, additive (also l_02_2)"},
    {"bullet\\m_01", 20, 20, "hit radius 5: 10-wide core and rim"},
    {"bullet\\s_01", 16, 16, "hit radius 4"},
    {"bullet\\s_02", 14, 14, "hit radius 3"},
    {"bullet\\ss01", 8, 8, "hit radius 1"},
    {"bullet\\ss02", 10, 10, "hit radius 2"},
    {"bullet_d\\m_02", 14, 26, "hit radius 5, points down (turned to its direction)"},
    {"bullet_d\\m_03", 11, 95,
     "missile: the box 11 x 95 of types 110 and 115 (body rows 23..51), nose down"},
    {"bullet_d\\m_04", 10, 22, "hit radius 3, needle pointing down"},
    {"bullet_d\\laser_02", 310, 660,
     "beam: rotated about (155, 630) and drawn 50 out, it reaches 680 (hit points to 690); "
     "stretched over x - 155..x + 155 for boss beams"},

    // ---------------------------------------------------------------- heroine and weapons
    {"chara_dot\\tav", 96, 96,
     "heroine, centred; wings inside x +-44 so the boost flames at x +-51 sit at their tips"},
    {"myboost", 48, 96, "boost flames (myboost and myboost_end) centred at (x +- 51, y - 9), additive"},
    {"my_hantei", 16, 16, "hit-point marker at the centre (hit radius 1)"},
    {"myaura", 112, 112, "full-gauge aura around the heroine"},
    {"mybomb", 192, 192, "the heroine's miss burst"},
    {"mybullet\\shot", 16, 40, "shot, pointing up, one frame per power level"},
    {"mybullet\\laser\\1", 16, 48, "beam tile: width 16 (power 0..1), 48-row tiles"},
    {"mybullet\\laser\\2", 24, 48, "beam tile: width 24 (power 2..3), 48-row tiles"},
    {"mybullet\\laser\\3", 32, 48, "beam tile: width 32 (power 4..5), 48-row tiles"},
    {"mybullet\\laser_start", 84, 102, "muzzle flare placed by its point (42, 51) = centre"},
    {"mybullet\\laser_end", 64, 64, "beam tip placed by its point (32, 32) = centre"},
    {"mybullet\\bomb", 960, 160,
     "sword slash centred on the heroine and swept round her: blade from the centre out to "
     "480, longer than the field is tall"},
    {"mybulletbomb\\02", 48, 48, "shot hit spark, additive"},
    {"bomb_laser", 64, 64, "laser hit spark, additive"},
    {"myitem_bomb", 32, 32, "bomb item, pick-up radius 25"},
    {"myicon_bomb", 30, 30, "panel bomb icons at (535 + 33 i, 318)"},
    {"myicon_bomb\\full", 96, 34, "panel 'full' badge at (528, 316), panel ends at 624"},
    {"mylast", 18, 18, "panel life icons at (531 + 20 i, 235)"},
    {"myitem_extend", 36, 36, "extend item, pick-up radius 25"},
    {"myitem_pt", 20, 20, "score item, drawn at 1.2 x"},
    {"myitem_power\\1", 16, 16, "panel power icons at (535 + 18 i, 276)"},
    {"myitem_power\\2", 32, 32, "power item, pick-up radius 25"},
    {"myitem_fullpower", 36, 36, "full-power item, pick-up radius 25"},

    // ---------------------------------------------------------------- enemies
    {"chara_dot\\en01", 29, 29, "types 10, 11, 15 (en01, en01_2): centred box picture 29 x 29"},
    {"chara_dot\\en02", 66, 71, "types 20 (en02), 25 (en02_2), 28 (en02_3): centred box picture 66 x 71"},
    {"chara_dot\\en03", 100, 100, "types 30, 35: centred box picture 100 x 100"},
    {"chara_dot\\en04", 64, 64, "types 40, 45: centred box picture 64 x 64"},
    {"chara_dot\\en05", 108, 60, "types 50, 55, 56: 108 x 60; guns at (x -23, y -6), (x +22, y -6)"},
    {"chara_dot\\en06", 77, 77,
     "types 60/65 (box 77 x 31) and 61/66 (box 31 x 77) share it: 77 square, disc in the middle"},
    {"chara_dot\\en07", 153, 113, "types 70 (en07), 75 (en07_2): five boxes in a 153 x 113 picture"},
    {"chara_dot\\en08", 206, 200,
     "types 80, 85: rotated about (103, 155); body box (84..118, 140..172), trail above"},
    {"chara_dot\\en09", 110, 110, "types 90..96: centred box picture 110 x 110"},
    {"chara_dot\\en10", 39, 50, "types 100, 105: centred box picture 39 x 50"},

    // ---------------------------------------------------------------- the rival
    {"chara_dot\\voreror\\hontai", 129, 160, "body, type 301: centred box picture 129 x 160"},
    {"chara_dot\\voreror\\back", 115, 170,
     "wings: left about (97, 135), right mirrored about (18, 135): 97 + 18 = 115 wide; box "
     "rows to 160"},
    {"chara_dot\\voreror\\pod", 113, 70,
     "wing pods: left about (106, 35), right mirrored about (7, 35): 106 + 7 = 113 wide"},
    {"chara_dot\\voreror\\opt", 56, 60, "options rotated about (28, 30), their centre"},
    {"chara_dot\\voreror\\bombbarrier", 200, 200, "barrier glow centred on the 129 x 160 body"},
    {"chara_dot\\voreror\\aura", 160, 160, "aura effects at the body, additive"},
    {"chara_dot\\voreror\\emblem", 300, 284,
     "emblem halves unfold to 300 x (2 x 142) beside the body"},

    // ---------------------------------------------------------------- faces
    {"faces\\tav", 62, 118, "face at (131, 351): text starts at x 195, window bottom 470"},
    {"faces\\joe", 92, 118, "face at (417, 351): to the window's right edge 509"},
    {"faces\\rob", 92, 118, "face at (417, 351): to the window's right edge 509"},
    {"faces\\effect\\frame_png", 92, 118, "overlay drawn mirrored over the right-hand faces"},

    {"icon", 64, 64, "window icon"},
};

// Looks up a set's size by comparing the text of the name, not the pointer, so any equal string
// finds its row. The match is exact and case-sensitive, with no prefix matching, so a single
// picture such as "screen\\title\\pic" must be asked for by its full name. The returned reference
// points into the static table and stays valid for the life of the program. `set` must be a
// non-null, NUL-terminated string, since strcmp requires one.
const SizeRule& SizeOf(const char* set) {
  // A linear scan over the roughly hundred rows, so each call's cost grows with the table; the
  // first row whose name matches wins.
  for (const SizeRule& r : kSizes) {
    // strcmp returns 0 only when every character matches, including the terminating NUL, so
    // "bkg\\2_2" does not match the row "bkg\\2_2\\head".
    if (std::strcmp(r.set, set) == 0) return r;
  }
  // Prints the missing name to stderr before stopping, so the unknown set can be found from the
  // message alone.
  std::fprintf(stderr, "gen_pictures: no size for %s\n", set);
  // std::abort never returns, so the function needs no fallback return. A missing row stops the
  // whole run instead of drawing a picture at some default size.
  std::abort();
}

}  // namespace gen
