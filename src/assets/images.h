// Image handles of every picture the game draws, their loading, and the bitmap-font text.
// Every handle is a platform image handle; -1 when the picture failed to load (drawing -1
// draws nothing). A member is named after its folder below graphic/ (lower case, every other
// character '_'); pictures listed one by one add their file stem; multi-frame sets are arrays
// in frame order.
#pragma once

// Widths and heights of the background pictures that the scroll code measures.
struct BackgroundSizes {
  int upperW = 0, upperH = 0;  // bkg/1_1/1_1.jpg, the upper wrapping sky layer
  int lowerW = 0, lowerH = 0;  // bkg/1_1/1_2.jpg, the lower wrapping layer
  int stripAW = 0, stripAH = 0;  // bkg/2_1/2_1_1.png, first part of the stage-2 strip (H_A)
  int stripBW = 0, stripBH = 0;  // bkg/2_1/2_1_2.jpg, the long fortress strip (H_B)
  int baseW = 0, baseH = 0;      // bkg/2_2/base.jpg, the head's platform (H_base)
  int tunnelW = 0, tunnelH = 0;  // bkg/2_3/0002.jpg (H_tun)
  int deepW = 0, deepH = 0;      // bkg/3_3/0001.jpg (W_deep, H_deep)
};

extern BackgroundSizes bkgSize;

struct ImageTables {
  // ------------------------------------------------------------ bitmap fonts
  int font_small[96];  // sprite/char_08x15.png, 8 x 15 cells
  int font_large[96];  // sprite/char_15x28.png, 15 x 28 cells

  // ------------------------------------------------------------ screens and menus
  int screen_loading = -1;  // screen/loading/0001.jpg
  int screen_title_pic = -1;
  int screen_title_title = -1;
  int screen_title_item1 = -1;
  int screen_title_item2 = -1;
  int screen_title_item3 = -1;
  int screen_cursor_w168 = -1;
  int screen_cursor_w218 = -1;
  int screen_cursor_w278 = -1;
  int screen_cursor_w338 = -1;
  int screen_playing_life = -1;
  int screen_playing_hp_gage = -1;
  int screen_playing_hp_gage_memori = -1;
  int screen_playing_gage = -1;
  int screen_playing_msg1 = -1;
  int screen_playing_msg2_josh = -1;
  int screen_playing_msg2_lobe = -1;
  int screen_playing_msg2_un = -1;
  int screen_playing_main_0000 = -1;
  int screen_playing_main_0001_l = -1;
  int screen_playing_main_0001_r = -1;
  int screen_playing_main_0002_l = -1;
  int screen_playing_main_0002_r = -1;
  int screen_playing_main_0003_l = -1;
  int screen_playing_main_0003_r = -1;
  int screen_playing_main_ex_l = -1;
  int screen_playing_main_ex_r = -1;
  int screen_gameover_base = -1;
  int screen_gameover_continue = -1;
  int screen_gameover_failed = -1;
  int screen_gameover_yn = -1;
  int kelvorn = -1;  // kelvorn/0001.jpg, the unlock notice
  int staffroll[9];
  int ending_1[5];  // ending/1_0001..1_0005.jpg
  int ending_2[5];
  int ending_3[5];
  int ending_4[6];

  // ------------------------------------------------------------ backgrounds
  int bkg_1_1_1_1 = -1;  // upper wrapping layer
  int bkg_1_1_1_2 = -1;  // lower wrapping layer
  int bkg_2_1_2_1_1 = -1;  // strip A
  int bkg_2_1_2_1_2 = -1;  // strip B
  int bkg_2_2_base = -1;
  int bkg_2_2_head0000 = -1;  // the head, drawn centred
  int bkg_2_2_head0004 = -1;  // the wreck, rotated about (107, 232)
  int bkg_2_2_head0001[4];    // l0001, l0002, l0003, l0002
  int bkg_2_2_head0002[4];
  int bkg_2_2_head0003[4];
  int bkg_2_3 = -1;  // bkg/2_3/0002.jpg, the tunnel
  int bkg_3_1[7];
  int bkg_3_2[4];
  int bkg_3_3 = -1;  // deep space layer
  int bkg_4_1 = -1;  // the extra boss's layer

  // ------------------------------------------------------------ explosions and effects
  int bomb_l[8];
  int bomb_m_01[13];
  int firesmoke_m_01[6];
  int shockwave_01_shoc_01 = -1;
  int shockwave_01_l02_0001 = -1;
  int shockwave_01_l02_0002 = -1;
  int bulletend_normal[5];

  // ------------------------------------------------------------ enemy bullets
  int bullet_l_01[4];
  int bullet_l_01_2[4];
  int bullet_l_02[4];
  int bullet_l_02_2[4];
  int bullet_m_01 = -1;
  int bullet_m_01_2 = -1;
  int bullet_s_01[4];
  int bullet_s_01_2[4];
  int bullet_s_02[4];
  int bullet_s_02_2[4];
  int bullet_ss01[2];
  int bullet_ss01_2[2];
  int bullet_ss02[4];
  int bullet_ss02_2[4];
  int bullet_d_m_02 = -1;
  int bullet_d_m_02_2 = -1;
  int bullet_d_m_03[3];
  int bullet_d_m_03_2[3];
  int bullet_d_m_04[2];
  int bullet_d_m_04_2[2];
  int bullet_d_laser_02[2];

  // ------------------------------------------------------------ heroine, weapons, pick-ups
  int chara_dot_tav_normal[4];
  int chara_dot_tav_move_l[4];
  int chara_dot_tav_move_r[4];
  int chara_dot_tav_gun[4];
  int chara_dot_tav_gunmove_l[4];
  int chara_dot_tav_gunmove_r[4];
  int chara_dot_tav_sword[6];
  int chara_dot_tav_cut[8];
  int myboost[31];
  int myboost_end[31];
  int my_hantei[2];
  int myaura[5];
  int mybomb[46];  // pichun0001..0046
  int mybullet_shot[6];
  int mybullet_laser_1[3];
  int mybullet_laser_2[3];
  int mybullet_laser_3[3];
  int mybullet_bomb = -1;
  int mybullet_laser_start_1[2];
  int mybullet_laser_start_2[2];
  int mybullet_laser_start_3[2];
  int mybullet_laser_end_1 = -1;
  int mybullet_laser_end_2 = -1;
  int mybullet_laser_end_3 = -1;
  int mybulletbomb_02[9];
  int bomb_laser[15];
  int myitem_bomb[8];
  int myicon_bomb = -1;
  int myicon_bomb_full[7];
  int mylast = -1;
  int myitem_extend[12];
  int myitem_pt[6];  // 0001, 0002, 0003, 0003, 0002, 0001
  int myitem_power_1[11];
  int myitem_power_2[9];
  int myitem_fullpower[6];

  // ------------------------------------------------------------ enemies
  int chara_dot_en01[4];
  int chara_dot_en01_2[4];
  int chara_dot_en02[3];    // type 20: front, left, right
  int chara_dot_en02_2[3];  // type 25: front, left, right
  int chara_dot_en02_3[3];  // type 28: front, left, right
  int chara_dot_en03[4];
  int chara_dot_en03_2[4];
  int chara_dot_en04[6];
  int chara_dot_en04_2[6];
  int chara_dot_en05[6];
  int chara_dot_en05_2[6];
  int chara_dot_en06[4];
  int chara_dot_en06_2[4];
  int chara_dot_en07_open[7];    // type 70: opening (entry 0 is the closed picture)
  int chara_dot_en07_loop[6];    // type 70: loop
  int chara_dot_en07_2_open[7];  // type 75: pictures 1 to 7
  int chara_dot_en07_2_loop[6];  // type 75: pictures 8 to 13
  int chara_dot_en08[10];
  int chara_dot_en08_2[10];
  int chara_dot_en09[8];
  int chara_dot_en09_2[8];
  int chara_dot_en10[4];
  int chara_dot_en10_2[4];

  // ------------------------------------------------------------ the rival (third and extra boss)
  int chara_dot_voreror_bombbarrier[60];
  int chara_dot_voreror_hontai_normal[3];
  int chara_dot_voreror_hontai_move_l[3];
  int chara_dot_voreror_hontai_move_r[3];
  int chara_dot_voreror_hontai_gun[3];
  int chara_dot_voreror_hontai_gunmove_l[3];
  int chara_dot_voreror_hontai_gunmove_r[3];
  int chara_dot_voreror_hontai_sword[6];
  int chara_dot_voreror_hontai_cut[7];
  int chara_dot_voreror_hontai_pierce[7];
  int chara_dot_voreror_hontai_laugh[5];
  int chara_dot_voreror_aura[5];
  int chara_dot_voreror_opt_open[15];  // opt_0001..0015, the opening
  int chara_dot_voreror_opt_loop[3];   // opt_0016..0018, looped while open
  int chara_dot_voreror_optlaser[5];   // optlaser0001..0005
  int chara_dot_voreror_back[3];
  int chara_dot_voreror_back_break = -1;
  int chara_dot_voreror_pod_podstart[8];  // [0] closed, [1..7] opening
  int chara_dot_voreror_pod_open = -1;    // podstart0008 again, the open pod
  int chara_dot_voreror_pod_podshot[6];
  int chara_dot_voreror_pod_podend[6];  // podend0001, podend0002, podstart0004..0001
  int chara_dot_voreror_emblem[2];

  // ------------------------------------------------------------ talk faces
  int faces_tav[11];  // 0101 0102 0103 0104 0111 0112 0113 0121 0201 0202 0122
  int faces_joe[8];   // 0101 0102 0103 0104 0111 0201 0202 0203
  int faces_rob_0101 = -1;
  int faces_rob_0102 = -1;
  int faces_rob_0201 = -1;
  int faces_rob_0202 = -1;
  int faces_rob_0203 = -1;
  int faces_rob_0301 = -1;
  int faces_rob_0302 = -1;
  int faces_rob_pair[2];            // 0100, 0200 (the hooded speaker)
  int faces_effect_frame_png[59];  // slot k: file k + 1; slot 9 holds no picture (-1)

  ImageTables();  // every handle -1
};

extern ImageTables img;

// The archive names (the pictures are read from the plain folder) and the loading picture.
void SetUpArchiveAndLoadingPicture();
// Every picture of the game, then the background sizes. Replaces every handle.
void LoadAllImages();
// Releases every handle in `img` (before a reload after a screen-mode change).
void ReleaseAllImages();

// Cell of the font sheet that a character is drawn with (0..95).
int SpriteTextCell(char ch);
// Draws up to 256 characters of text at (x, y): small font (font 0, 8 pixels a character)
// or large font (non-zero, 15 pixels).
void DrawSpriteText(int x, int y, const char* text, int font);
