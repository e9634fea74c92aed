// Hit boxes of the enemy types, tested against weapon rectangles and the heroine's centre.
#include <cmath>

#include "enemies/enemy_access.h"
#include "enemies/enemy_table.h"
#include "session/world.h"

namespace {

struct Box {
  int left, right, top, bottom;
};

enum class Placement { kCentred, kPivot };

struct BoxSet {
  Placement placement;
  int w, h;  // picture size (centred) or pivot point (D, E)
  int count;
  Box boxes[5];
};

// The box set of a type, or nullptr for types that cannot be struck.
const BoxSet* BoxesOf(int type) {
  static const BoxSet small{Placement::kCentred, 29, 29, 1, {{3, 25, 3, 25}}};
  static const BoxSet views{Placement::kCentred, 66, 71, 1, {{7, 57, 1, 64}}};
  static const BoxSet tall{Placement::kCentred, 100, 100, 1, {{31, 68, 27, 92}}};
  static const BoxSet medium{Placement::kCentred, 64, 64, 1, {{22, 43, 19, 41}}};
  static const BoxSet wide{Placement::kCentred, 108, 60, 1, {{13, 94, 8, 53}}};
  static const BoxSet across{Placement::kCentred, 77, 31, 1, {{1, 75, 9, 22}}};
  static const BoxSet upDown{Placement::kCentred, 31, 77, 1, {{8, 22, 17, 60}}};
  // Body, the two upper wings, the two lower legs.
  static const BoxSet opening{Placement::kCentred, 153, 113, 5,
                              {{37, 115, 39, 75},
                               {2, 64, 2, 39},
                               {89, 150, 2, 39},
                               {32, 61, 75, 110},
                               {91, 120, 75, 110}}};
  static const BoxSet chaser{Placement::kPivot, 103, 155, 1, {{84, 118, 140, 172}}};
  static const BoxSet big{Placement::kCentred, 110, 110, 1, {{32, 73, 31, 78}}};
  static const BoxSet bigTurned{Placement::kCentred, 110, 110, 1, {{19, 92, 27, 78}}};
  static const BoxSet turret{Placement::kCentred, 39, 50, 1, {{2, 29, 21, 46}}};
  static const BoxSet missile{Placement::kCentred, 11, 95, 1, {{1, 9, 23, 51}}};
  static const BoxSet rivalBody{Placement::kCentred, 129, 160, 1, {{52, 79, 49, 92}}};
  static const BoxSet rivalRight{Placement::kPivot, 97, 135, 1, {{48, 99, 92, 160}}};
  static const BoxSet rivalLeft{Placement::kPivot, 18, 135, 1, {{16, 67, 92, 160}}};
  switch (type) {
    case 10: case 11: case 15: return &small;
    case 20: case 25: case 28: return &views;
    case 30: case 35: return &tall;
    case 40: case 45: return &medium;
    case 50: case 55: case 56: return &wide;
    case 60: case 65: return &across;
    case 61: case 66: return &upDown;
    case 70: case 75: return &opening;
    case 80: case 85: return &chaser;
    case 90: case 95: return &big;
    case 91: case 96: return &bigTurned;
    case 100: case 105: return &turret;
    case 110: case 115: return &missile;
    case 301: return &rivalBody;
    case 302: return &rivalRight;
    case 303: return &rivalLeft;
    case 304: case 305: case 310: case 311: case 312: case 320: return &turret;
    default: return nullptr;
  }
}

// Bottom edge of a struck box below the centre, or 0 when the box is missed.
int TestBox(const BoxSet& set, const Box& b, const Enemy& e, double x1, double y1, double x2,
            double y2) {
  double offsetX, offsetY;
  int bottom;
  if (set.placement == Placement::kCentred) {
    offsetX = set.w / 2.0;
    offsetY = set.h / 2.0;
    bottom = b.bottom - set.h / 2;
  } else {
    offsetX = set.w;
    offsetY = set.h;
    bottom = b.bottom - set.h;
  }
  const bool struck = x1 < e.x + b.right - offsetX && x2 > e.x + b.left - offsetX &&
                      y1 < e.y + b.bottom - offsetY && y2 > e.y + b.top - offsetY;
  return struck ? bottom : 0;
}

// The second boss's head: five circles strung along its axis.
int HitBody201(const Enemy& e, double x1, double y1, double x2, double y2) {
  struct Circle {
    double u, r;
  };
  static const Circle circles[5] = {{-6, 54}, {55, 20}, {90, 31}, {119, 24}, {152, 17}};
  const double cx = (x1 + x2) / 2;
  const double cy = (y1 + y2) / 2;
  for (const Circle& c : circles) {
    const double ccx = e.x + c.u * std::cos(2 * kPi * e.angle);
    const double ccy = e.y + c.u * std::sin(2 * kPi * e.angle);
    const double dx = cx - ccx;
    const double dy = cy - ccy;
    if (dx * dx + dy * dy < c.r * c.r) {
      const int bottom = static_cast<int>(ccy + c.r - e.y);
      if (bottom >= 1) return bottom;
    }
  }
  return 0;
}

}  // namespace

int HitEnemy(double x1, double y1, double x2, double y2, int slot) {
  if (slot < 0 || slot >= kEnemyCount) return 0;
  const Enemy& e = world.enemies.records[slot];
  if (e.type == 201) return HitBody201(e, x1, y1, x2, y2);
  const BoxSet* set = BoxesOf(e.type);
  if (set == nullptr) return 0;
  for (int i = 0; i < set->count; ++i) {
    // A box that ends at or above the centre line does not count.
    const int bottom = TestBox(*set, set->boxes[i], e, x1, y1, x2, y2);
    if (bottom >= 1) return bottom;
  }
  return 0;
}
