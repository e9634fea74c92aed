// Hit boxes of the enemy types, tested against weapon rectangles and the heroine's centre.
#include <array>

#include "enemies/enemy_access.h"
#include "enemies/enemy_table.h"
#include "math/trig.h"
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

constexpr BoxSet kSmall{Placement::kCentred, 29, 29, 1, {{3, 25, 3, 25}}};
constexpr BoxSet kViews{Placement::kCentred, 66, 71, 1, {{7, 57, 1, 64}}};
constexpr BoxSet kTall{Placement::kCentred, 100, 100, 1, {{31, 68, 27, 92}}};
constexpr BoxSet kMedium{Placement::kCentred, 64, 64, 1, {{22, 43, 19, 41}}};
constexpr BoxSet kWide{Placement::kCentred, 108, 60, 1, {{13, 94, 8, 53}}};
constexpr BoxSet kAcross{Placement::kCentred, 77, 31, 1, {{1, 75, 9, 22}}};
constexpr BoxSet kUpDown{Placement::kCentred, 31, 77, 1, {{8, 22, 17, 60}}};
// Body, the two upper wings, the two lower legs.
constexpr BoxSet kOpening{Placement::kCentred, 153, 113, 5,
                          {{37, 115, 39, 75},
                           {2, 64, 2, 39},
                           {89, 150, 2, 39},
                           {32, 61, 75, 110},
                           {91, 120, 75, 110}}};
constexpr BoxSet kChaser{Placement::kPivot, 103, 155, 1, {{84, 118, 140, 172}}};
constexpr BoxSet kBig{Placement::kCentred, 110, 110, 1, {{32, 73, 31, 78}}};
constexpr BoxSet kBigTurned{Placement::kCentred, 110, 110, 1, {{19, 92, 27, 78}}};
constexpr BoxSet kTurret{Placement::kCentred, 39, 50, 1, {{2, 29, 21, 46}}};
constexpr BoxSet kMissile{Placement::kCentred, 11, 95, 1, {{1, 9, 23, 51}}};
constexpr BoxSet kRivalBody{Placement::kCentred, 129, 160, 1, {{52, 79, 49, 92}}};
constexpr BoxSet kRivalRight{Placement::kPivot, 97, 135, 1, {{48, 99, 92, 160}}};
constexpr BoxSet kRivalLeft{Placement::kPivot, 18, 135, 1, {{16, 67, 92, 160}}};

// The box set of a type, or nullptr for types that cannot be struck.
constexpr const BoxSet* BoxesOfType(int type) {
  switch (type) {
    case 10: case 11: case 15: return &kSmall;
    case 20: case 25: case 28: return &kViews;
    case 30: case 35: return &kTall;
    case 40: case 45: return &kMedium;
    case 50: case 55: case 56: return &kWide;
    case 60: case 65: return &kAcross;
    case 61: case 66: return &kUpDown;
    case 70: case 75: return &kOpening;
    case 80: case 85: return &kChaser;
    case 90: case 95: return &kBig;
    case 91: case 96: return &kBigTurned;
    case 100: case 105: return &kTurret;
    case 110: case 115: return &kMissile;
    case 301: return &kRivalBody;
    case 302: return &kRivalRight;
    case 303: return &kRivalLeft;
    case 304: case 305: case 310: case 311: case 312: case 320: return &kTurret;
    default: return nullptr;
  }
}

// The same as a table: the hit test runs for every shot against every enemy in reach.
constexpr int kLastBoxedType = 320;
constexpr auto kBoxTable = [] {
  std::array<const BoxSet*, kLastBoxedType + 1> table{};
  for (int t = 0; t <= kLastBoxedType; ++t) table[static_cast<size_t>(t)] = BoxesOfType(t);
  return table;
}();

const BoxSet* BoxesOf(int type) {
  return type >= 0 && type <= kLastBoxedType ? kBoxTable[static_cast<size_t>(type)] : nullptr;
}

// How far any box of the set reaches from the enemy's position, plus a pixel: a rectangle
// beyond it on any side cannot strike a box, whatever the rounding.
constexpr double Reach(const BoxSet& set) {
  const int offX = set.placement == Placement::kCentred ? set.w / 2 : set.w;
  const int offY = set.placement == Placement::kCentred ? set.h / 2 : set.h;
  int reach = 0;
  for (int i = 0; i < set.count; ++i) {
    const Box& b = set.boxes[i];
    for (int v : {b.left - offX, b.right - offX, b.top - offY, b.bottom - offY}) {
      const int a = v < 0 ? -v : v;
      if (a > reach) reach = a;
    }
  }
  return reach + 2;  // the halves are rounded down above
}

constexpr auto kReachTable = [] {
  std::array<double, kLastBoxedType + 1> table{};
  for (int t = 0; t <= kLastBoxedType; ++t) {
    const BoxSet* set = BoxesOfType(t);
    table[static_cast<size_t>(t)] = set != nullptr ? Reach(*set) : 0;
  }
  return table;
}();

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
    const double ccx = e.x + c.u * gmath::Cos(2 * kPi * e.angle);
    const double ccy = e.y + c.u * gmath::Sin(2 * kPi * e.angle);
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
  const double reach = kReachTable[static_cast<size_t>(e.type)];  // a boxed type is in range
  if (x1 > e.x + reach || x2 < e.x - reach || y1 > e.y + reach || y2 < e.y - reach) return 0;
  for (int i = 0; i < set->count; ++i) {
    // A box that ends at or above the centre line does not count.
    const int bottom = TestBox(*set, set->boxes[i], e, x1, y1, x2, y2);
    if (bottom >= 1) return bottom;
  }
  return 0;
}
