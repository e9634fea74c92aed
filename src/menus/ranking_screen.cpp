// The ranking: the ten entries of the score table in rank order.
#include "assets/images.h"
#include "menus/difficulty_names.h"
#include "menus/option_scene.h"
#include "persistence/score_file.h"
#include "platform/platform.h"
#include "shell/input.h"
#include "shell/program_state.h"

void RankingUpdate(scOption& scene) {
  // Only Shot leaves; Bomb and Start are ignored here.
  if (Pressed(kBtnShot)) {
    scene.endFlag = true;
    program.nextScene = kSceneTitle;
  }
}

void RankingDraw(scOption& scene) {
  ClearScreen();
  SetDrawBrightness(255, 255, 255);
  DrawImage(0, 0, img.screen_title_pic, true);
  DrawSpriteText(200, 100, "RANKING", 1);
  for (int k = 0; k < kRankingEntries; ++k) {
    const RankingEntry& entry = scores.ranking[k];
    // The row comes from the entry's own rank field, not its index k: rank 1 is drawn at y 160,
    // rank 2 at y 180.
    int y = 140 + 20 * entry.rank;
    if (const char* name = DifficultyName(entry.difficulty)) DrawSpriteText(230, y, name, 0);
    const int* g = entry.groups;
    // Prints the groups from the highest index down, two digits each. For example, g[5] = 1 with
    // the rest 0 prints "010000000000".
    DrawTextFormatted(120, y, scene.white, "%02d%02d%02d%02d%02d%02d", g[5], g[4], g[3], g[2],
                      g[1], g[0]);
    // The name is drawn one character every 8 pixels. A difficulty outside 4..7 draws no
    // difficulty name.
    for (int i = 0; i < kNameLength; ++i) {
      const char letter[2] = {scores.names[k][i], 0};
      DrawSpriteText(50 + 8 * i, y, letter, 0);
    }
  }
  scene.fps.draw(616, 468);
  PresentFrame();
}
