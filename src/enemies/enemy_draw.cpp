// Pictures of the enemy types. The draw also finishes the openings of types 70, 75, 100
// and 105, so those state changes happen in every frame the play field is drawn.
#include "enemies/enemy_access.h"
#include "assets/images.h"
#include "enemies/enemy_table.h"
#include "platform/platform.h"
#include "session/world.h"

namespace {

void DrawAt(const Enemy& e, int image, double rotation = 0, bool mirror = false) {
  DrawImageRotated(static_cast<int>(e.x), static_cast<int>(e.y), 1, rotation, image, true, mirror);
}

// Front, left and right views by the last frame's motion.
void DrawThreeViews(const Enemy& e, const int* views) {
  int view = 0;
  if (!(e.moved < 0.5 || e.heading == kPi)) {
    if (e.heading < -kPi / 5) {
      view = 1;
    } else if (e.heading > kPi / 5) {
      view = 2;
    }
  }
  DrawAt(e, views[view]);
}

// Closed in state 1, opening once arrived, then the loop.
void DrawOpening(Enemy& e, const int* opening, const int* loop) {
  if (e.state == 1) {
    DrawAt(e, opening[0]);
  } else if (e.state == 2) {
    if (e.animTimer < 28) {
      DrawAt(e, opening[(e.animTimer % 28) / 4]);
    } else {
      e.animTimer = 0;
      e.state = 3;
    }
  } else {
    DrawAt(e, loop[(e.animTimer % 24) / 4]);
  }
}

// Turrets face the heroine, mirrored on the right half of the field; state 2 lasts one frame.
void DrawTurret(Enemy& e, const int* pictures) {
  const bool mirror = e.x > 320;
  const double rotation = 2 * kPi * e.angle + (mirror ? kPi : 0);
  if (e.state == 1) {
    DrawAt(e, pictures[0], 0, mirror);
  } else if (e.state == 2) {
    DrawAt(e, pictures[1], rotation, mirror);
    e.animTimer = 0;
    e.state = 3;
  } else {
    DrawAt(e, pictures[2 + e.animTimer % 2], rotation, mirror);
  }
}

void DrawChaser(const Enemy& e, const int* frames) {
  DrawImageRotatedAbout(static_cast<int>(e.x), static_cast<int>(e.y), 103, 155, 1,
                        kPi + e.heading, frames[(e.animTimer % 40) / 4], true);
}

void DrawEnemy(Enemy& e) {
  const int a = e.animTimer;
  switch (e.type) {
    case 10: case 11: DrawAt(e, img.chara_dot_en01[(a % 16) / 4]); break;
    case 15: DrawAt(e, img.chara_dot_en01_2[(a % 16) / 4]); break;
    case 20: DrawThreeViews(e, img.chara_dot_en02); break;
    case 25: DrawThreeViews(e, img.chara_dot_en02_2); break;
    case 28: DrawThreeViews(e, img.chara_dot_en02_3); break;
    case 30: DrawAt(e, img.chara_dot_en03[(a % 16) / 4]); break;
    case 35: DrawAt(e, img.chara_dot_en03_2[(a % 16) / 4]); break;
    case 40: DrawAt(e, img.chara_dot_en04[(a % 12) / 2]); break;
    case 45: DrawAt(e, img.chara_dot_en04_2[(a % 12) / 2]); break;
    case 50: DrawAt(e, img.chara_dot_en05[(a % 24) / 4]); break;
    case 55: case 56: DrawAt(e, img.chara_dot_en05_2[(a % 24) / 4]); break;
    case 60: case 61: DrawAt(e, img.chara_dot_en06[(a % 16) / 4]); break;
    case 65: case 66: DrawAt(e, img.chara_dot_en06_2[(a % 16) / 4]); break;
    case 70: DrawOpening(e, img.chara_dot_en07_open, img.chara_dot_en07_loop); break;
    case 75: DrawOpening(e, img.chara_dot_en07_2_open, img.chara_dot_en07_2_loop); break;
    case 80: DrawChaser(e, img.chara_dot_en08); break;
    case 85: DrawChaser(e, img.chara_dot_en08_2); break;
    case 90: DrawAt(e, img.chara_dot_en09[(a % 32) / 4]); break;
    case 91: DrawAt(e, img.chara_dot_en09[(a % 32) / 4], kPi / 2); break;
    case 95: DrawAt(e, img.chara_dot_en09_2[(a % 32) / 4]); break;
    case 96: DrawAt(e, img.chara_dot_en09_2[(a % 32) / 4], kPi / 2); break;
    case 100: DrawTurret(e, img.chara_dot_en10); break;
    case 105: DrawTurret(e, img.chara_dot_en10_2); break;
    case 110: DrawAt(e, img.bullet_d_m_03[(a % 12) / 4], kPi + e.heading); break;
    case 115: DrawAt(e, img.bullet_d_m_03_2[(a % 12) / 4], kPi + e.heading); break;
    default: break;  // markers, bosses and their parts draw themselves
  }
}

// Types whose draw also moves their state on, so it runs with drawing off too.
bool DrawChangesState(int type) { return type == 70 || type == 75 || type == 100 || type == 105; }

}  // namespace

void DrawEnemies() {
  Enemy* records = world.enemies.records;
  const bool drawing = DrawingEnabled();
  for (int i = 0; i < kEnemyCount; ++i) {
    Enemy& e = records[i];
    if (e.state < 1) continue;
    if (drawing || DrawChangesState(e.type)) DrawEnemy(e);
    ++e.animTimer;
  }
}
