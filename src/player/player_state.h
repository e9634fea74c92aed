// The heroine: position, state, lives, bombs, power, gauge, shots, laser and bomb, and the
// parameters read from data/player.txt at every game start.
#pragma once

constexpr int kPlayerShotCount = 100;
constexpr int kLaserSegmentCount = 100;

// playerControl values.
constexpr int kControlNone = 0;      // miss sequence: no control, not hittable
constexpr int kControlUnhittable = 1;  // bomb, re-entry
constexpr int kControlFull = 2;

constexpr int kBoostGaugeFull = 2000;
constexpr int kMaxPowerLevel = 5;
constexpr int kMaxBombs = 3;
constexpr int kMaxExtends = 2;

// Play field bounds of the heroine's centre (inclusive); a step outside is dropped.
constexpr double kPlayerMinX = 130.0;
constexpr double kPlayerMaxX = 510.0;
constexpr double kPlayerMinY = 15.0;
constexpr double kPlayerMaxY = 449.0;

// Where she re-enters from after a miss or a continue.
constexpr double kReentryX = 320.0;
constexpr double kReentryY = 600.0;

struct PlayerShot {
  int active;
  double x, y;
  double angle;  // turns, 0.75 straight up
  double speed;
};

struct LaserSegment {
  int active;
  double halfWidth;
  double x, y;  // y is the top edge; a segment is 30 pixels tall
  double angle;  // turns
  double speed;
};

struct PlayerState {
  // ---- parameters file (read at every game start)
  double valueCodes[64];   // every value byte as a signed byte; nothing reads them
  char valueText[64];      // the line being read
  int labelWidths[8];
  double startX, startY;     // 320, 400
  int reservedValue;         // 0
  int initialStageState;     // 9: the session's stage state when play begins
  int routeSwitch;           // 0; 1 or more forces the extra route after the third boss

  // ---- session variables of the heroine
  double playerX, playerY;
  double baseSpeed, slowSpeed;  // 3.0, 2.0
  int playerControl;
  int lives;
  int bombs;
  int powerLevel;
  int boostGauge;
  int boosting;
  int animFrame;     // advanced once a frame by the sprite draw
  double dx, dy;     // this frame's movement before the bounds test
  int laserFiring;   // the laser was fired this frame (pickups home in)
  int missCount;     // results shown by the tally; missCount also picks the boss route
  int bombsUsed;
  int boostsUsed;
  int extendCount;

  // ---- the player record
  int horizontalKeys, verticalKeys;
  double currentSpeed;
  double diagonalDivisor;  // square root of 2
  int shotCadence;         // 0..2: a held Shot fires on 0
  int laserFramesHeld;
  double laserTopY, laserHitY;
  int laserBlocked;
  int laserTileCount;
  double laserLength;
  int movingLeft, movingRight, movingUp, movingDown;
  int shooting;
  int bombActive, bombTimer;
  int gaugeFullTimer;  // frames since the gauge reached 2000
  int plainPickupTally, doubledPickupTally, framesSinceLastPickup;
  double hitRadius;    // 1.0
  int dyingFlag, missTimer;
  int extendNoticeTimer;  // the heads-up display counts it up to 120 ("Extend!")

  PlayerShot playerShotPool[kPlayerShotCount];
  LaserSegment laserSegmentPool[kLaserSegmentCount];

  void Reset() { *this = PlayerState{}; }
};
