/*
 * Draws the frame around play and its readouts. These are the stage's side pictures, difficulty,
 * best and current score, lives, power, bombs, pickup chain, boost gauge and the boss life bar.
 * DrawHud draws them in that order from world.player, world.score and world.session. Drawing also
 * advances the extend-notice timer, so its 120 frames count draws. GaugeLength turns a value into
 * a bar length for both gauges.
 */
#include "session/hud.h"

#include <cstdio>

#include "assets/images.h"
#include "platform/platform.h"
#include "session/score_file_bridge.h"
#include "session/world.h"
#include "shell/program_state.h"

namespace {

void DrawFramePair(int left, int right) {
  DrawImage(0, 0, left, false);
  DrawImage(520, 0, right, false);
}

// The previous stage's frame under the new one, with the plain frame fading in and out.
void DrawFrameTransition(int oldLeft, int oldRight, int t) {
  // For 50 frames the old pair covers the new one while the plain frame fades in (t 25: alpha
  // 127). For the next 50 the plain frame fades out to reveal the new pair, and from 100 on only
  // the new pair shows.
  if (t < 50) {
    DrawFramePair(oldLeft, oldRight);
    SetBlendMode(kBlendAlpha, 255 * t / 50);
    DrawImage(0, 0, img.screen_playing_main_0000, true);
    SetBlendMode(kBlendNone, 0);
  } else if (t < 100) {
    SetBlendMode(kBlendAlpha, 255 - (t - 50) * 255 / 50);
    DrawImage(0, 0, img.screen_playing_main_0000, true);
    SetBlendMode(kBlendNone, 0);
  }
}

void DrawFramePictures() {
  int stage = world.session.stageState;
  int t = world.session.stageFrame;
  // Below 9 the plain frame; then one pair per band of ten states. The change from the previous
  // pair is animated in states 19-23 and 29-33, and in 39-45 for the last band.
  if (stage < 9) {
    DrawImage(0, 0, img.screen_playing_main_0000, true);
  } else if (stage <= 18) {
    DrawFramePair(img.screen_playing_main_0001_l, img.screen_playing_main_0001_r);
  } else if (stage <= 28) {
    DrawFramePair(img.screen_playing_main_0002_l, img.screen_playing_main_0002_r);
    if (stage <= 23)
      DrawFrameTransition(img.screen_playing_main_0001_l, img.screen_playing_main_0001_r, t);
  } else if (stage <= 38) {
    DrawFramePair(img.screen_playing_main_0003_l, img.screen_playing_main_0003_r);
    if (stage <= 33)
      DrawFrameTransition(img.screen_playing_main_0002_l, img.screen_playing_main_0002_r, t);
  } else {
    DrawFramePair(img.screen_playing_main_ex_l, img.screen_playing_main_ex_r);
    if (stage <= 45)
      DrawFrameTransition(img.screen_playing_main_0003_l, img.screen_playing_main_0003_r, t);
  }
}

const char* DifficultyText(int difficulty) {
  switch (difficulty) {
    case 4: return "EASY";
    case 6: return "HARD";
    case 7: return "MANIACS";
    default: return "NORMAL";
  }
}

void DrawScoreLine() {
  PlayerState& p = world.player;
  if (p.extendNoticeTimer >= 1) {
    // The notice replaces the score for 120 frames, shown three frames in four.
    if (p.animFrame % 4 <= 2) {
      SetDrawBrightness(255, 100, 100);
      DrawSpriteText(538, 162, "Extend!", 0);
      SetDrawBrightness(255, 255, 255);
    }
    p.extendNoticeTimer += 1;
    if (p.extendNoticeTimer > 120) p.extendNoticeTimer = 0;
  } else {
    DrawSpriteText(538, 162, world.score.score.digits, 0);
  }
}

void DrawCounters() {
  const PlayerState& p = world.player;
  int counter = p.animFrame;
  // One icon per life beyond the current one.
  for (int i = 0; i < p.lives - 1; ++i) DrawImage(531 + 20 * i, 235, img.mylast, true);
  for (int i = 0; i < p.powerLevel; ++i)
    DrawImage(535 + 18 * i, 276, img.myitem_power_1[(counter % 44) / 4], true);
  // Three or more bombs show one animated full icon instead of separate icons.
  if (p.bombs >= 3) {
    DrawImage(528, 316, img.myicon_bomb_full[(counter % 14) / 2], true);
  } else {
    for (int i = 0; i < p.bombs; ++i) DrawImage(535 + 33 * i, 318, img.myicon_bomb, true);
  }

  char chain[16];
  std::snprintf(chain, sizeof chain, "%d", world.score.pickupChain);
  bool tinted = p.boosting != 0 && counter % 4 <= 2;
  if (tinted) SetDrawBrightness(100, 100, 255);
  DrawSpriteText(584, 188, chain, 0);
  if (tinted) SetDrawBrightness(255, 255, 255);

  // Gauge out of 2000 on a 100-pixel bar, e.g. 1000 draws 50. When full it blinks every other
  // frame; it is yellow when full or boosting, red otherwise.
  bool full = p.boostGauge >= 2000;
  bool show = full ? counter % 2 == 0 : true;
  uint32_t colour = (full || p.boosting != 0) ? MakeColor(255, 255, 0) : MakeColor(255, 0, 0);
  if (show) DrawRect(533, 362, 533 + GaugeLength(p.boostGauge, 2000, 100), 371, colour, true);
  DrawImage(531, 360, img.screen_playing_gage, true);
}

void DrawBossBar() {
  int stage = world.session.stageState;
  const Enemy& boss = world.enemies.records[1];
  int full;
  const int* ticks;
  int tickCount;
  static const int ticks15[] = {437, 315};
  static const int ticks25[] = {391, 284};
  static const int ticks35[] = {437, 361, 223};
  static const int ticks45[] = {269};
  // Only stage states 15, 25, 35 and 45 draw a bar: 15 and 45 against fixed totals, the others
  // against enemy record 1's maxHp.
  switch (stage) {
    case 15: full = 10000; ticks = ticks15; tickCount = 2; break;
    case 25: full = boss.maxHp; ticks = ticks25; tickCount = 2; break;
    case 35: full = boss.maxHp; ticks = ticks35; tickCount = 3; break;
    case 45: full = 180000; ticks = ticks45; tickCount = 1; break;
    default: return;
  }
  DrawImage(136, 9, img.screen_playing_life, true);
  // Darkens two frames in four while bossHitFlag is set.
  bool dark = world.session.bossHitFlag != 0 && world.player.animFrame % 4 > 1;
  uint32_t colour = dark ? MakeColor(100, 0, 0) : MakeColor(255, 0, 0);
  DrawRect(193, 13, 193 + GaugeLength(boss.hp, full, 306), 20, colour, true);
  for (int i = 0; i < tickCount; ++i) DrawImage(ticks[i], 13, img.screen_playing_hp_gage_memori, true);
  DrawImage(193, 11, img.screen_playing_hp_gage, true);
}

}  // namespace

int GaugeLength(int value, int maximum, int full) {
  // A boss without a recorded maximum shows no bar rather than dividing by zero.
  if (maximum <= 0 || value <= 0) return 0;
  // Multiplied in long long; e.g. 90000 of 180000 on a 306-pixel bar gives 153.
  return static_cast<int>(static_cast<long long>(value) * full / maximum);
}

void DrawHud() {
  DrawFramePictures();
  DrawSpriteText(574, 7, DifficultyText(program.difficulty), 0);
  char best[13];
  HighScoreText(world.score.score.digits, best);
  DrawSpriteText(538, 120, best, 0);
  DrawScoreLine();
  DrawCounters();
  DrawBossBar();
}
