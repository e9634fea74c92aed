/*
 * Fills the global img table with platform image handles for every picture under graphic/ and
 * records the sizes of seven background pictures in bkgSize. SetUpArchiveAndLoadingPicture sets
 * the archive extension and key and loads the loading picture. LoadAllImages then runs the group
 * loaders, which write handles through Load one file at a time, by a numbered pattern
 * (LoadNumbered) or from an explicit file list (LoadListed), and measures the backgrounds last.
 * ReleaseAllImages reads the whole table as a flat run of ints, deletes every handle that is not
 * kInvalidImage and resets the table through the constructor, so the next LoadAllImages starts
 * from all-invalid handles.
 */
#include "assets/images.h"

#include <cstdio>
#include <cstring>

#include "platform/platform.h"

// The one table the drawing code reads handles from; its constructor leaves every entry invalid
// until a loader sets it.
ImageTables img;
// Stays all zero until MeasureBackgrounds runs at the end of LoadAllImages; a picture that failed
// to load also measures as 0 x 0.
BackgroundSizes bkgSize;

namespace {

// N is deduced from the array type, so one call sets every element of any fixed-size handle array,
// whatever its length.
template <int N>
void FillInvalid(int (&handles)[N]) {
  for (int& h : handles) h = kInvalidImage;
}

// Paths are given relative to graphic/, so "bkg/3_3/0001.jpg" becomes "graphic/bkg/3_3/0001.jpg".
// onDemand picks LoadImageOnDemand over LoadImage, and the handle the platform call returns is
// passed back as is.
int Load(const char* path, bool onDemand = false) {
  char full[160];
  std::snprintf(full, sizeof full, "graphic/%s", path);
  return onDemand ? LoadImageOnDemand(full) : LoadImage(full);
}

// Frames first..first+N-1 of a numbered set; `pattern` holds one %d-style conversion
// (for example "bullet/s_01_2/s_01_2__%04d.png").
template <int N>
void LoadNumbered(int (&handles)[N], const char* pattern, int first = 1, bool onDemand = false) {
  // Frame i comes from number first + i, so first shifts the whole window: chara_dot_en07_loop (6
  // entries, first 8) reads 0008 to 0013, while chara_dot_en07_open (7 entries, first 1) reads
  // 0001 to 0007 from the same folder. Each frame gets its own handle even when two sets share a
  // folder.
  for (int i = 0; i < N; ++i) {
    char name[128];
    std::snprintf(name, sizeof name, pattern, first + i);
    handles[i] = Load(name, onDemand);
  }
}

// A set whose files are named one by one, in frame order.
template <int N>
void LoadListed(int (&handles)[N], const char* folder, const char* const (&files)[N]) {
  // The file list is a reference to an array of exactly N names, so a list whose length differs
  // from the handle array's fails to compile. A name listed twice is loaded twice and gets two
  // separate handles.
  for (int i = 0; i < N; ++i) {
    char name[128];
    std::snprintf(name, sizeof name, "%s/%s", folder, files[i]);
    handles[i] = Load(name);
  }
}

// A non-zero result from GetImageSize is taken as failure and reported as 0 x 0, rather than
// leaving the outputs as GetImageSize left them.
void Measure(int image, int* w, int* h) {
  if (GetImageSize(image, w, h) != 0) {
    *w = 0;
    *h = 0;
  }
}

// Each sheet fills a 96-entry handle array; 96 is 16 * 6, and the 8 x 15 and 15 x 28 pairs match
// the cell sizes the header gives for the two fonts.
void LoadFonts() {
  LoadImageGrid("graphic/sprite/char_08x15.png", 96, 16, 6, 8, 15, img.font_small);
  LoadImageGrid("graphic/sprite/char_15x28.png", 96, 16, 6, 15, 28, img.font_large);
}

// Loads the screen/ pictures and the kelvorn notice one by one, then registers the staff roll and
// ending sets as on-demand. screen_loading is not set here; only SetUpArchiveAndLoadingPicture
// sets it.
void LoadScreens() {
  img.screen_title_pic = Load("screen/title/pic.jpg");
  img.screen_title_title = Load("screen/title/title.png");
  img.screen_title_item1 = Load("screen/title/item1.png");
  img.screen_title_item2 = Load("screen/title/item2.png");
  img.screen_title_item3 = Load("screen/title/item3.png");
  img.screen_cursor_w168 = Load("screen/cursor/w168.png");
  img.screen_cursor_w218 = Load("screen/cursor/w218.png");
  img.screen_cursor_w278 = Load("screen/cursor/w278.png");
  img.screen_cursor_w338 = Load("screen/cursor/w338.png");
  img.screen_playing_life = Load("screen/playing/life.png");
  img.screen_playing_hp_gage = Load("screen/playing/hp_gage.png");
  img.screen_playing_hp_gage_memori = Load("screen/playing/hp_gage_memori.png");
  img.screen_playing_gage = Load("screen/playing/gage.png");
  img.screen_playing_msg1 = Load("screen/playing/msg1.png");
  img.screen_playing_msg2_josh = Load("screen/playing/msg2_josh.png");
  img.screen_playing_msg2_lobe = Load("screen/playing/msg2_lobe.png");
  img.screen_playing_msg2_un = Load("screen/playing/msg2_un.png");
  img.screen_playing_main_0000 = Load("screen/playing/main/0000.png");
  img.screen_playing_main_0001_l = Load("screen/playing/main/0001_l.jpg");
  img.screen_playing_main_0001_r = Load("screen/playing/main/0001_r.jpg");
  img.screen_playing_main_0002_l = Load("screen/playing/main/0002_l.jpg");
  img.screen_playing_main_0002_r = Load("screen/playing/main/0002_r.jpg");
  img.screen_playing_main_0003_l = Load("screen/playing/main/0003_l.jpg");
  img.screen_playing_main_0003_r = Load("screen/playing/main/0003_r.jpg");
  img.screen_playing_main_ex_l = Load("screen/playing/main/ex_l.jpg");
  img.screen_playing_main_ex_r = Load("screen/playing/main/ex_r.jpg");
  img.screen_gameover_base = Load("screen/gameover/base.png");
  img.screen_gameover_continue = Load("screen/gameover/continue.png");
  img.screen_gameover_failed = Load("screen/gameover/failed.png");
  img.screen_gameover_yn = Load("screen/gameover/yn.png");
  img.kelvorn = Load("kelvorn/0001.jpg");
  // Only the ending draws these: decoded when it starts (PrepareEndingPictures).
  LoadNumbered(img.staffroll, "staffroll/%04d.jpg", 1, true);
  LoadNumbered(img.ending_1, "ending/1_%04d.jpg", 1, true);
  LoadNumbered(img.ending_2, "ending/2_%04d.jpg", 1, true);
  LoadNumbered(img.ending_3, "ending/3_%04d.jpg", 1, true);
  // ending_4 has six entries, so it reads 4_0001 to 4_0006 while the other three ending sets read
  // five each.
  LoadNumbered(img.ending_4, "ending/4_%04d.jpg", 1, true);
}

// Single pictures load as scalars; the stage-3 sets load by number (bkg_3_1 reads 0001 to 0007,
// bkg_3_2 reads 0001 to 0004), and the three eye loops load by list so a picture can appear twice
// in one loop.
void LoadBackgrounds() {
  img.bkg_1_1_1_1 = Load("bkg/1_1/1_1.jpg");
  img.bkg_1_1_1_2 = Load("bkg/1_1/1_2.jpg");
  img.bkg_2_1_2_1_1 = Load("bkg/2_1/2_1_1.png");
  img.bkg_2_1_2_1_2 = Load("bkg/2_1/2_1_2.jpg");
  img.bkg_2_2_base = Load("bkg/2_2/base.jpg");
  img.bkg_2_2_head0000 = Load("bkg/2_2/head0000.png");
  img.bkg_2_2_head0004 = Load("bkg/2_2/head0004.png");
  // Each eye loop plays its middle picture twice: 1, 2, 3, 2.
  static const char* const kHead1[4] = {"head0001l0001.png", "head0001l0002.png",
                                        "head0001l0003.png", "head0001l0002.png"};
  static const char* const kHead2[4] = {"head0002l0001.png", "head0002l0002.png",
                                        "head0002l0003.png", "head0002l0002.png"};
  static const char* const kHead3[4] = {"head0003l0001.png", "head0003l0002.png",
                                        "head0003l0003.png", "head0003l0002.png"};
  LoadListed(img.bkg_2_2_head0001, "bkg/2_2", kHead1);
  LoadListed(img.bkg_2_2_head0002, "bkg/2_2", kHead2);
  LoadListed(img.bkg_2_2_head0003, "bkg/2_2", kHead3);
  // bkg_2_3 reads file 0002 of its folder, not 0001.
  img.bkg_2_3 = Load("bkg/2_3/0002.jpg");
  LoadNumbered(img.bkg_3_1, "bkg/3_1/%04d.png");
  LoadNumbered(img.bkg_3_2, "bkg/3_2/%04d.png");
  img.bkg_3_3 = Load("bkg/3_3/0001.jpg");
  img.bkg_4_1 = Load("bkg/4_1/0001.jpg");
}

void LoadEffects() {
  LoadNumbered(img.bomb_l, "bomb_l/bomb_l__%d.png");
  LoadNumbered(img.bomb_m_01, "bomb_m_01/bomb_m_01__%d.png");
  LoadNumbered(img.firesmoke_m_01, "firesmoke_m_01/fire_m_01__%d.png");
  img.shockwave_01_shoc_01 = Load("shockwave_01/shoc_01.png");
  img.shockwave_01_l02_0001 = Load("shockwave_01/l02_0001.png");
  img.shockwave_01_l02_0002 = Load("shockwave_01/l02_0002.png");
  LoadNumbered(img.bulletend_normal, "bulletend/normal/normal_%04d.jpg");
}

// Most bullet kinds pair a set with a _2 set from a sibling folder; the _2 sets use %04d while
// several base sets use %d, so each pattern must match its folder's naming. Single-frame kinds
// load as scalars, and bullet_d_m_02_2 reads file 0002 rather than 0001.
void LoadBullets() {
  LoadNumbered(img.bullet_l_01, "bullet/l_01/l_01__%d.jpg");
  LoadNumbered(img.bullet_l_01_2, "bullet/l_01_2/l_01_2__%04d.jpg");
  LoadNumbered(img.bullet_l_02, "bullet/l_02/l_02__%04d.jpg");
  LoadNumbered(img.bullet_l_02_2, "bullet/l_02_2/l_02_2__%04d.jpg");
  img.bullet_m_01 = Load("bullet/m_01/m_01__1.png");
  img.bullet_m_01_2 = Load("bullet/m_01_2/m_01_2__0001.png");
  LoadNumbered(img.bullet_s_01, "bullet/s_01/s_01__%d.png");
  LoadNumbered(img.bullet_s_01_2, "bullet/s_01_2/s_01_2__%04d.png");
  LoadNumbered(img.bullet_s_02, "bullet/s_02/s_02__%d.png");
  LoadNumbered(img.bullet_s_02_2, "bullet/s_02_2/s_02_2__%04d.png");
  LoadNumbered(img.bullet_ss01, "bullet/ss01/ss01__%d.png");
  LoadNumbered(img.bullet_ss01_2, "bullet/ss01_2/ss01_2__%04d.png");
  LoadNumbered(img.bullet_ss02, "bullet/ss02/ss02__%d.png");
  LoadNumbered(img.bullet_ss02_2, "bullet/ss02_2/ss02_2__%04d.png");
  img.bullet_d_m_02 = Load("bullet_d/m_02/0001.png");
  img.bullet_d_m_02_2 = Load("bullet_d/m_02_2/0002.png");
  LoadNumbered(img.bullet_d_m_03, "bullet_d/m_03/%04d.png");
  LoadNumbered(img.bullet_d_m_03_2, "bullet_d/m_03_2/%04d.png");
  LoadNumbered(img.bullet_d_m_04, "bullet_d/m_04/%04d.png");
  LoadNumbered(img.bullet_d_m_04_2, "bullet_d/m_04_2/%04d.png");
  LoadNumbered(img.bullet_d_laser_02, "bullet_d/laser_02/%04d.jpg");
}

// Frame counts come from the array sizes: mybomb reads pichun0001 to pichun0046, myboost and
// myboost_end read 0001 to 0031 each. The laser, laser_start and laser_end groups each use folders
// 1 to 3, with the laser ends loaded as single pictures.
void LoadHeroine() {
  LoadNumbered(img.chara_dot_tav_normal, "chara_dot/tav/normal%04d.png");
  LoadNumbered(img.chara_dot_tav_move_l, "chara_dot/tav/move_l%04d.png");
  LoadNumbered(img.chara_dot_tav_move_r, "chara_dot/tav/move_r%04d.png");
  LoadNumbered(img.chara_dot_tav_gun, "chara_dot/tav/gun%04d.png");
  LoadNumbered(img.chara_dot_tav_gunmove_l, "chara_dot/tav/gunmove_l%04d.png");
  LoadNumbered(img.chara_dot_tav_gunmove_r, "chara_dot/tav/gunmove_r%04d.png");
  LoadNumbered(img.chara_dot_tav_sword, "chara_dot/tav/sword%04d.png");
  LoadNumbered(img.chara_dot_tav_cut, "chara_dot/tav/cut%04d.png");
  LoadNumbered(img.myboost, "myboost/%04d.jpg");
  LoadNumbered(img.myboost_end, "myboost_end/%04d.jpg");
  LoadNumbered(img.my_hantei, "my_hantei/%04d.png");
  LoadNumbered(img.myaura, "myaura/%04d.png");
  LoadNumbered(img.mybomb, "mybomb/pichun%04d.png");
  LoadNumbered(img.mybullet_shot, "mybullet/shot/shot%04d.png");
  LoadNumbered(img.mybullet_laser_1, "mybullet/laser/1/%04d.png");
  LoadNumbered(img.mybullet_laser_2, "mybullet/laser/2/%04d.png");
  LoadNumbered(img.mybullet_laser_3, "mybullet/laser/3/%04d.png");
  img.mybullet_bomb = Load("mybullet/bomb/0001.jpg");
  LoadNumbered(img.mybullet_laser_start_1, "mybullet/laser_start/1/%04d.png");
  LoadNumbered(img.mybullet_laser_start_2, "mybullet/laser_start/2/%04d.png");
  LoadNumbered(img.mybullet_laser_start_3, "mybullet/laser_start/3/%04d.png");
  img.mybullet_laser_end_1 = Load("mybullet/laser_end/1/0001.png");
  img.mybullet_laser_end_2 = Load("mybullet/laser_end/2/0001.png");
  img.mybullet_laser_end_3 = Load("mybullet/laser_end/3/0001.png");
  LoadNumbered(img.mybulletbomb_02, "mybulletbomb/02/%04d.jpg");
  LoadNumbered(img.bomb_laser, "bomb_laser/%04d.jpg");
  LoadNumbered(img.myitem_bomb, "myitem_bomb/%04d.png");
  img.myicon_bomb = Load("myicon_bomb/0001.png");
  LoadNumbered(img.myicon_bomb_full, "myicon_bomb/full/full__%04d.png");
  img.mylast = Load("mylast/0001.png");
  LoadNumbered(img.myitem_extend, "myitem_extend/%04d.png");
  // The six slots step through pictures 1, 2, 3 and back, so when the set loops, 3 shows twice in
  // the middle and 1 twice at the wrap.
  static const char* const kPt[6] = {"0001.png", "0002.png", "0003.png",
                                     "0003.png", "0002.png", "0001.png"};
  LoadListed(img.myitem_pt, "myitem_pt", kPt);
  LoadNumbered(img.myitem_power_1, "myitem_power/1/%04d.png");
  LoadNumbered(img.myitem_power_2, "myitem_power/2/%04d.png");
  LoadNumbered(img.myitem_fullpower, "myitem_fullpower/%04d.png");
}

// Each enemy folder pairs with a _2 folder whose files often carry a different prefix (02__ or
// 2__) from the base set; the three en02 sets are facing pictures named one by one.
void LoadEnemies() {
  LoadNumbered(img.chara_dot_en01, "chara_dot/en01/en01__%d.png");
  LoadNumbered(img.chara_dot_en01_2, "chara_dot/en01_2/02__%04d.png");
  static const char* const kEn02[3] = {"en02_f0001.png", "en02_l0001.png", "en02_r0001.png"};
  static const char* const kEn02_2[3] = {"en02_2_f0001.png", "en02_2_l0001.png",
                                         "en02_2_r0001.png"};
  static const char* const kEn02_3[3] = {"en02_3_f0001.png", "en02_3_l0001.png",
                                         "en02_3_r0001.png"};
  LoadListed(img.chara_dot_en02, "chara_dot/en02", kEn02);
  LoadListed(img.chara_dot_en02_2, "chara_dot/en02_2", kEn02_2);
  LoadListed(img.chara_dot_en02_3, "chara_dot/en02_3", kEn02_3);
  LoadNumbered(img.chara_dot_en03, "chara_dot/en03/en03__%d.png");
  LoadNumbered(img.chara_dot_en03_2, "chara_dot/en03_2/2__%04d.png");
  LoadNumbered(img.chara_dot_en04, "chara_dot/en04/en04__%d.png");
  LoadNumbered(img.chara_dot_en04_2, "chara_dot/en04_2/2__%04d.png");
  LoadNumbered(img.chara_dot_en05, "chara_dot/en05/en05__%04d.png");
  LoadNumbered(img.chara_dot_en05_2, "chara_dot/en05_2/02__%04d.png");
  LoadNumbered(img.chara_dot_en06, "chara_dot/en06/en06__%04d.png");
  LoadNumbered(img.chara_dot_en06_2, "chara_dot/en06_2/2__%04d.png");
  LoadNumbered(img.chara_dot_en07_open, "chara_dot/en07/%04d.png");
  // The loop starts at picture 8, right after the seven opening pictures 1 to 7 of the same
  // folder.
  LoadNumbered(img.chara_dot_en07_loop, "chara_dot/en07/%04d.png", 8);
  LoadNumbered(img.chara_dot_en07_2_open, "chara_dot/en07_2/2__%04d.png");
  LoadNumbered(img.chara_dot_en07_2_loop, "chara_dot/en07_2/2__%04d.png", 8);
  LoadNumbered(img.chara_dot_en08, "chara_dot/en08/en08__%04d.png");
  LoadNumbered(img.chara_dot_en08_2, "chara_dot/en08_2/2__%04d.png");
  LoadNumbered(img.chara_dot_en09, "chara_dot/en09/%04d.png");
  LoadNumbered(img.chara_dot_en09_2, "chara_dot/en09_2/2__%04d.png");
  LoadNumbered(img.chara_dot_en10, "chara_dot/en10/%04d.png");
  LoadNumbered(img.chara_dot_en10_2, "chara_dot/en10_2/2__%04d.png");
}

void LoadRival() {
  LoadNumbered(img.chara_dot_voreror_bombbarrier, "chara_dot/voreror/bombbarrier/%04d.jpg");
  LoadNumbered(img.chara_dot_voreror_hontai_normal, "chara_dot/voreror/hontai/normal%04d.png");
  LoadNumbered(img.chara_dot_voreror_hontai_move_l, "chara_dot/voreror/hontai/move_l%04d.png");
  LoadNumbered(img.chara_dot_voreror_hontai_move_r, "chara_dot/voreror/hontai/move_r%04d.png");
  LoadNumbered(img.chara_dot_voreror_hontai_gun, "chara_dot/voreror/hontai/gun%04d.png");
  LoadNumbered(img.chara_dot_voreror_hontai_gunmove_l,
               "chara_dot/voreror/hontai/gunmove_l%04d.png");
  LoadNumbered(img.chara_dot_voreror_hontai_gunmove_r,
               "chara_dot/voreror/hontai/gunmove_r%04d.png");
  LoadNumbered(img.chara_dot_voreror_hontai_sword, "chara_dot/voreror/hontai/sword%04d.png");
  LoadNumbered(img.chara_dot_voreror_hontai_cut, "chara_dot/voreror/hontai/cut%04d.png");
  LoadNumbered(img.chara_dot_voreror_hontai_pierce, "chara_dot/voreror/hontai/pierce%04d.png");
  LoadNumbered(img.chara_dot_voreror_hontai_laugh, "chara_dot/voreror/hontai/laugh%04d.png");
  LoadNumbered(img.chara_dot_voreror_aura, "chara_dot/voreror/aura/%04d.jpg");
  LoadNumbered(img.chara_dot_voreror_opt_open, "chara_dot/voreror/opt/opt_%04d.png");
  // opt_loop reads opt_0016 to opt_0018, continuing the series past the 15 opening pictures.
  LoadNumbered(img.chara_dot_voreror_opt_loop, "chara_dot/voreror/opt/opt_%04d.png", 16);
  LoadNumbered(img.chara_dot_voreror_optlaser, "chara_dot/voreror/opt/optlaser%04d.png");
  LoadNumbered(img.chara_dot_voreror_back, "chara_dot/voreror/back/%04d.png");
  img.chara_dot_voreror_back_break = Load("chara_dot/voreror/back/break.png");
  LoadNumbered(img.chara_dot_voreror_pod_podstart, "chara_dot/voreror/pod/podstart%04d.png");
  // podstart0008 is loaded a second time here as its own handle, apart from the eight-entry
  // podstart set that already ends with it.
  img.chara_dot_voreror_pod_open = Load("chara_dot/voreror/pod/podstart0008.png");
  LoadNumbered(img.chara_dot_voreror_pod_podshot, "chara_dot/voreror/pod/podshot%04d.png");
  // After the two podend pictures, the set plays podstart pictures 4, 3, 2 and 1, the opening
  // frames in reverse.
  static const char* const kPodEnd[6] = {"podend0001.png",   "podend0002.png",
                                         "podstart0004.png", "podstart0003.png",
                                         "podstart0002.png", "podstart0001.png"};
  LoadListed(img.chara_dot_voreror_pod_podend, "chara_dot/voreror/pod", kPodEnd);
  LoadNumbered(img.chara_dot_voreror_emblem, "chara_dot/voreror/emblem/emblem__%04d.jpg");
}

// The face numbers are sparse, so the sets are listed; faces_tav puts 0122 last, after 0202, so
// slot order and file number do not follow the same order.
void LoadFaces() {
  static const char* const kTav[11] = {"0101.png", "0102.png", "0103.png", "0104.png",
                                       "0111.png", "0112.png", "0113.png", "0121.png",
                                       "0201.png", "0202.png", "0122.png"};
  static const char* const kJoe[8] = {"0101.png", "0102.png", "0103.png", "0104.png",
                                      "0111.png", "0201.png", "0202.png", "0203.png"};
  static const char* const kRobPair[2] = {"0100.png", "0200.png"};
  LoadListed(img.faces_tav, "faces/tav", kTav);
  LoadListed(img.faces_joe, "faces/joe", kJoe);
  img.faces_rob_0101 = Load("faces/rob/0101.png");
  img.faces_rob_0102 = Load("faces/rob/0102.png");
  img.faces_rob_0201 = Load("faces/rob/0201.png");
  img.faces_rob_0202 = Load("faces/rob/0202.png");
  img.faces_rob_0203 = Load("faces/rob/0203.png");
  img.faces_rob_0301 = Load("faces/rob/0301.png");
  img.faces_rob_0302 = Load("faces/rob/0302.png");
  LoadListed(img.faces_rob_pair, "faces/rob", kRobPair);
  // Slot 9 (file 0010) is never shown: it holds no picture, so drawing it draws nothing.
  for (int k = 0; k < 59; ++k) {
    // Written explicitly rather than left as it was, so the slot is invalid whatever the table
    // held before this call; the loop makes 58 loads for 59 slots.
    if (k == 9) {
      img.faces_effect_frame_png[k] = kInvalidImage;
      continue;
    }
    char name[64];
    // Slot k reads file k + 1: slot 0 is 0001.png, slot 58 is 0059.png.
    std::snprintf(name, sizeof name, "faces/effect/frame_png/%04d.png", k + 1);
    img.faces_effect_frame_png[k] = Load(name);
  }
}

// Reads handles set by LoadBackgrounds, so it has to run after it; the stage-2 head pictures, eye
// loops, stage-3 sets and bkg_4_1 are not measured.
void MeasureBackgrounds() {
  Measure(img.bkg_1_1_1_1, &bkgSize.upperW, &bkgSize.upperH);
  Measure(img.bkg_1_1_1_2, &bkgSize.lowerW, &bkgSize.lowerH);
  Measure(img.bkg_2_1_2_1_1, &bkgSize.stripAW, &bkgSize.stripAH);
  Measure(img.bkg_2_1_2_1_2, &bkgSize.stripBW, &bkgSize.stripBH);
  Measure(img.bkg_2_2_base, &bkgSize.baseW, &bkgSize.baseH);
  Measure(img.bkg_2_3, &bkgSize.tunnelW, &bkgSize.tunnelH);
  Measure(img.bkg_3_3, &bkgSize.deepW, &bkgSize.deepH);
}

}  // namespace

// Array members have no default initializers, so each is set invalid here while scalars get -1
// from their declarations. An array missing from this list is not set invalid, and
// ReleaseAllImages would then pass its contents to DeleteImage.
ImageTables::ImageTables() {
  FillInvalid(font_small);
  FillInvalid(font_large);
  FillInvalid(staffroll);
  FillInvalid(ending_1);
  FillInvalid(ending_2);
  FillInvalid(ending_3);
  FillInvalid(ending_4);
  FillInvalid(bkg_2_2_head0001);
  FillInvalid(bkg_2_2_head0002);
  FillInvalid(bkg_2_2_head0003);
  FillInvalid(bkg_3_1);
  FillInvalid(bkg_3_2);
  FillInvalid(bomb_l);
  FillInvalid(bomb_m_01);
  FillInvalid(firesmoke_m_01);
  FillInvalid(bulletend_normal);
  FillInvalid(bullet_l_01);
  FillInvalid(bullet_l_01_2);
  FillInvalid(bullet_l_02);
  FillInvalid(bullet_l_02_2);
  FillInvalid(bullet_s_01);
  FillInvalid(bullet_s_01_2);
  FillInvalid(bullet_s_02);
  FillInvalid(bullet_s_02_2);
  FillInvalid(bullet_ss01);
  FillInvalid(bullet_ss01_2);
  FillInvalid(bullet_ss02);
  FillInvalid(bullet_ss02_2);
  FillInvalid(bullet_d_m_03);
  FillInvalid(bullet_d_m_03_2);
  FillInvalid(bullet_d_m_04);
  FillInvalid(bullet_d_m_04_2);
  FillInvalid(bullet_d_laser_02);
  FillInvalid(chara_dot_tav_normal);
  FillInvalid(chara_dot_tav_move_l);
  FillInvalid(chara_dot_tav_move_r);
  FillInvalid(chara_dot_tav_gun);
  FillInvalid(chara_dot_tav_gunmove_l);
  FillInvalid(chara_dot_tav_gunmove_r);
  FillInvalid(chara_dot_tav_sword);
  FillInvalid(chara_dot_tav_cut);
  FillInvalid(myboost);
  FillInvalid(myboost_end);
  FillInvalid(my_hantei);
  FillInvalid(myaura);
  FillInvalid(mybomb);
  FillInvalid(mybullet_shot);
  FillInvalid(mybullet_laser_1);
  FillInvalid(mybullet_laser_2);
  FillInvalid(mybullet_laser_3);
  FillInvalid(mybullet_laser_start_1);
  FillInvalid(mybullet_laser_start_2);
  FillInvalid(mybullet_laser_start_3);
  FillInvalid(mybulletbomb_02);
  FillInvalid(bomb_laser);
  FillInvalid(myitem_bomb);
  FillInvalid(myicon_bomb_full);
  FillInvalid(myitem_extend);
  FillInvalid(myitem_pt);
  FillInvalid(myitem_power_1);
  FillInvalid(myitem_power_2);
  FillInvalid(myitem_fullpower);
  FillInvalid(chara_dot_en01);
  FillInvalid(chara_dot_en01_2);
  FillInvalid(chara_dot_en02);
  FillInvalid(chara_dot_en02_2);
  FillInvalid(chara_dot_en02_3);
  FillInvalid(chara_dot_en03);
  FillInvalid(chara_dot_en03_2);
  FillInvalid(chara_dot_en04);
  FillInvalid(chara_dot_en04_2);
  FillInvalid(chara_dot_en05);
  FillInvalid(chara_dot_en05_2);
  FillInvalid(chara_dot_en06);
  FillInvalid(chara_dot_en06_2);
  FillInvalid(chara_dot_en07_open);
  FillInvalid(chara_dot_en07_loop);
  FillInvalid(chara_dot_en07_2_open);
  FillInvalid(chara_dot_en07_2_loop);
  FillInvalid(chara_dot_en08);
  FillInvalid(chara_dot_en08_2);
  FillInvalid(chara_dot_en09);
  FillInvalid(chara_dot_en09_2);
  FillInvalid(chara_dot_en10);
  FillInvalid(chara_dot_en10_2);
  FillInvalid(chara_dot_voreror_bombbarrier);
  FillInvalid(chara_dot_voreror_hontai_normal);
  FillInvalid(chara_dot_voreror_hontai_move_l);
  FillInvalid(chara_dot_voreror_hontai_move_r);
  FillInvalid(chara_dot_voreror_hontai_gun);
  FillInvalid(chara_dot_voreror_hontai_gunmove_l);
  FillInvalid(chara_dot_voreror_hontai_gunmove_r);
  FillInvalid(chara_dot_voreror_hontai_sword);
  FillInvalid(chara_dot_voreror_hontai_cut);
  FillInvalid(chara_dot_voreror_hontai_pierce);
  FillInvalid(chara_dot_voreror_hontai_laugh);
  FillInvalid(chara_dot_voreror_aura);
  FillInvalid(chara_dot_voreror_opt_open);
  FillInvalid(chara_dot_voreror_opt_loop);
  FillInvalid(chara_dot_voreror_optlaser);
  FillInvalid(chara_dot_voreror_back);
  FillInvalid(chara_dot_voreror_pod_podstart);
  FillInvalid(chara_dot_voreror_pod_podshot);
  FillInvalid(chara_dot_voreror_pod_podend);
  FillInvalid(chara_dot_voreror_emblem);
  FillInvalid(faces_tav);
  FillInvalid(faces_joe);
  FillInvalid(faces_rob_pair);
  FillInvalid(faces_effect_frame_png);
}

// Sets the archive extension and key before loading the loading picture, so that load runs with
// them in place. The loading picture is the one handle LoadAllImages does not set.
void SetUpArchiveAndLoadingPicture() {
  SetArchiveExtension("tav");
  SetArchiveKey("quarterdeck");
  img.screen_loading = Load("screen/loading/0001.jpg");
}

// Copies the table into an int array instead of naming each member, so every handle, scalar or
// array element, is visited with no list to keep in step with the struct. The static_assert checks
// only that the size divides evenly; the array is static, keeping a copy of this size off the
// stack.
void ReleaseAllImages() {
  // The tables hold nothing but handles.
  static_assert(sizeof(ImageTables) % sizeof(int) == 0);
  static int handles[sizeof(ImageTables) / sizeof(int)];
  std::memcpy(handles, &img, sizeof img);
  for (int handle : handles) {
    // Entries that were never loaded still hold kInvalidImage and are skipped.
    if (handle != kInvalidImage) DeleteImage(handle);
  }
  // Resetting through the constructor makes every handle invalid, so a second ReleaseAllImages in
  // a row deletes nothing.
  img = ImageTables{};
}

// Each group overwrites its handles without deleting what they held, so calling this twice without
// ReleaseAllImages in between leaves the earlier pictures loaded. MeasureBackgrounds runs last
// because it reads background handles.
void LoadAllImages() {
  LoadFonts();
  LoadScreens();
  LoadBackgrounds();
  LoadEffects();
  LoadBullets();
  LoadHeroine();
  LoadEnemies();
  LoadFaces();
  // The rival's pictures come last, as their own step.
  LoadRival();
  MeasureBackgrounds();
}
