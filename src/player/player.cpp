/*
 * Runs the heroine from game start to game over: PlayerGameStart and the parameters file set her
 * up, UpdatePlayer runs once a frame, and DrawPlayer draws her sprite and boost flames.
 * UpdatePlayer reads one byte of input bits, from the live buttons or the replay byte during
 * playback, and turns it into speed, shots, laser, bomb and boost. It then moves her and advances
 * the miss sequence, boost drain, gauge-full flashes, extends and pickup popups, in that order.
 * All state lives in world.player, world.score and world.boss; playerControl gates input, movement
 * and the red tint. DrawPlayer advances animFrame, which the sprite poses and several sounds and
 * effects use as their clock.
 */
#include "player/player.h"

#include <cmath>
#include <cstdio>

#include "assets/images.h"
#include "assets/sounds.h"
#include "enemies/object_pool.h"
#include "persistence/replay.h"
#include "platform/platform.h"
#include "player/weapons.h"
#include "scoring/score.h"
#include "session/effects.h"
#include "session/random.h"
#include "session/world.h"
#include "shell/input.h"
#include "shell/program_state.h"

namespace {

// Bytes skipped before each of the eight values in the parameters file, one per line in
// SetParameter's order.
constexpr int kLabelWidths[8] = {10, 10, 13, 10, 11, 11, 11, 14};
constexpr int kValueBytes = 64;

// Miss sequence times, in frames since the miss.
constexpr int kMissLoseLife = 92;
// Rising 2 pixels a frame from 93 through 191 (99 frames) lifts her 198 pixels, from the re-entry
// y of 600 to 402.
constexpr int kMissRiseStart = 93;
constexpr int kMissRiseEnd = 191;
constexpr int kMissRegainControl = 192;
// These three are compared with missTimer after its increment, so the barrier drops on the frame
// whose t was 291.
constexpr int kMissBarrierDown = 292;
constexpr int kMissBarrierDownExtraBoss = 359;
constexpr int kMissEnd = 492;

// Both play modes take input from replay.playbackInputByte and make Record do nothing.
bool PlayingBack() { return program.playMode == 1 || program.playMode == 2; }

// Difficulties at or below kEasy share the easy pair, and every difficulty above kHard takes the
// last pair. The next target starts at the first threshold; Extends swaps in the later one after
// the first extend. Example: on normal the extra lives come at 3,000,000 and 50,000,000.
void SetExtendThresholds(int difficulty) {
  ScoreState& s = world.score;
  int first, later;
  if (difficulty <= kEasy) {
    first = 1000000, later = 10000000;
  } else if (difficulty == kNormal) {
    first = 3000000, later = 50000000;
  } else if (difficulty == kHard) {
    first = 5000000, later = 80000000;
  } else {
    first = 7000000, later = 100000000;
  }
  SetScoreText(first, s.firstExtendScore);
  SetScoreText(later, s.laterExtendScore);
  CopyScoreText(s.firstExtendScore, s.nextExtendScore);
}

void PlayerGameStart(PlayerState& p) {
  p.playerControl = kControlFull;
  p.lives = 2;
  p.bombs = 2;
  p.powerLevel = 0;
  p.boostGauge = 0;
  p.animFrame = 0;
  p.extendCount = 0;
  p.missCount = 0;
  p.bombsUsed = 0;
  p.boostsUsed = 0;
  world.score.enemyChain = 0;
  p.hitRadius = 1.0;
  p.diagonalDivisor = std::sqrt(2.0);
  p.dyingFlag = 0;
  p.horizontalKeys = 0;
  p.verticalKeys = 0;
  p.extendNoticeTimer = 0;
  SetScoreText(0, world.score.score);
  // The replay buffer is cleared only in live play; during playback it is left as it stands.
  if (!PlayingBack()) ClearReplayBuffer();
  SetExtendThresholds(program.difficulty);
}

// Reads one labelled line: the label is skipped unseen, the value is kept up to a line
// feed or 64 bytes. The numbers are not used: the game plays with fixed values.
void ReadParameterLine(PlayerState& p, int file, int labelWidth) {
  for (int i = 0; i < labelWidth; ++i) ReadByte(file);
  for (int i = 0; i < kValueBytes; ++i) {
    const int c = ReadByte(file);
    // Every byte is stored before the line-feed test, so the line feed itself lands in valueCodes
    // too.
    p.valueCodes[i] = static_cast<double>(static_cast<signed char>(c));
    if (c == 10) {
      p.valueText[i] = '\0';
      break;
    }
    p.valueText[i] = static_cast<char>(c);
  }
}

void SetParameter(PlayerState& p, int line) {
  switch (line) {
    case 0: p.startX = 320.0, p.playerX = p.startX; break;
    case 1: p.startY = 400.0, p.playerY = p.startY; break;
    case 2: p.baseSpeed = 3.0; break;
    case 3: p.slowSpeed = 2.0; break;
    case 4: p.reservedValue = 0; break;
    case 5: p.initialStageState = 9; break;
    case 6: p.routeSwitch = 0; break;
    default: break;
  }
}

// ---------------------------------------------------------------- update steps

void Record(int bit) {
  // Bits accumulate over the frame in replay.replayInputByte; nothing in this file clears it.
  if (!PlayingBack()) replay.replayInputByte |= bit;
}

// Opposite directions held together count two keys on that axis and cancel to zero, yet both are
// still recorded. A diagonal divides both axes by √2: at the default speed of 4.5 each axis moves
// about 3.18, keeping the step near 4.5.
void ReadDirections(PlayerState& p, int bits) {
  const double v = p.currentSpeed;
  if (bits & kReplayLeft) {
    p.dx = -v;
    ++p.horizontalKeys;
    p.movingLeft = 1;
    Record(kReplayLeft);
  }
  if (bits & kReplayRight) {
    p.dx = v;
    ++p.horizontalKeys;
    p.movingRight = 1;
    Record(kReplayRight);
  }
  if (bits & kReplayUp) {
    p.dy = -v;
    ++p.verticalKeys;
    p.movingUp = 1;
    Record(kReplayUp);
  }
  if (bits & kReplayDown) {
    p.dy = v;
    ++p.verticalKeys;
    p.movingDown = 1;
    Record(kReplayDown);
  }
  if (p.horizontalKeys > 1) {
    p.dx = 0;
    p.movingLeft = p.movingRight = 0;
  }
  if (p.verticalKeys > 1) {
    p.dy = 0;
    p.movingUp = p.movingDown = 0;
  }
  if (p.horizontalKeys != 0 && p.verticalKeys != 0) {
    p.dx /= p.diagonalDivisor;
    p.dy /= p.diagonalDivisor;
  }
}

// The bomb is spent and the boss barrier raised at once; BombStep, run from DrawBomb, carries the
// bomb on from bombTimer 0.
void StartBomb(PlayerState& p) {
  PlaySound(snd.bomb_start, kPlayOnce, true);
  --p.bombs;
  ++p.bombsUsed;
  p.bombActive = 1;
  p.bombTimer = 0;
  p.playerControl = kControlUnhittable;
  world.boss.bossBarrier = 1;
  Record(kReplayBomb);
}

// No gauge is taken here; BoostDrain takes 5 a frame, which empties a full 2000 in 400 frames.
void StartBoost(PlayerState& p) {
  PlaySound(snd.boost_start, kPlayOnce, true);
  ++p.boostsUsed;
  p.boosting = 1;
  SpawnEffect(33, 0, 0, 1);
  SpawnEffect(32, 0, 10, 20);
  SpawnEffect(13, p.playerX, p.playerY, 20);
  Record(kReplayBoost);
}

void ReadInput(PlayerState& p) {
  const int bits = ReadPlayerInputBits();
  if (bits & kReplayLaser) {
    // Laser beats Shot: with Laser held the Shot bit is neither acted on nor recorded. With
    // baseSpeed 3 and slowSpeed 2, the laser gives speed 2 (3.6 boosting), a shot 3 (2 boosting),
    // and neither leaves UpdatePlayer's 4.5.
    p.currentSpeed = p.boosting ? 1.2 * p.baseSpeed : p.slowSpeed;
    FireLaserSegment();
    ++p.laserFramesHeld;
    p.laserFiring = 1;
    Record(kReplayLaser);
  } else {
    // Letting go of the laser drops every segment and the held count, so the beam grows again from
    // zero length.
    EmptyLaserSegments();
    p.laserFramesHeld = 0;
    if (bits & kReplayShot) {
      p.currentSpeed = p.boosting ? p.slowSpeed : p.baseSpeed;
      if (p.shotCadence == 0) FireShotVolley();
      p.shooting = 1;
      Record(kReplayShot);
    }
  }
  // The cadence advances every frame, held or not, so a fresh Shot press fires on whichever third
  // frame comes round.
  p.shotCadence = (p.shotCadence + 1) % 3;
  ReadDirections(p, bits);
  // A bomb can't start while one is active, and an unused press is not recorded.
  if ((bits & kReplayBomb) && p.bombs > 0 && !p.bombActive) StartBomb(p);
  if ((bits & kReplayBoost) && p.boostGauge >= kBoostGaugeFull) StartBoost(p);
}

// Each axis is tested alone, and a step that would leave the bounds is dropped, not clamped: at x
// 508 a step of 4.5 to 512.5 leaves her at 508.
void Move(PlayerState& p) {
  const double nx = p.playerX + p.dx;
  if (nx >= kPlayerMinX && nx <= kPlayerMaxX) p.playerX = nx;
  const double ny = p.playerY + p.dy;
  if (ny >= kPlayerMinY && ny <= kPlayerMaxY) p.playerY = ny;
}

// Runs on the miss's first frame. The dropped item is a power item while more than one life is
// left and a full-power item on the last; its angle, Random() % 50 / 100, runs 0 to 0.49. Bombs
// stay at 0 until the life is taken at frame 92, and she is parked below the field with no
// control.
void MissStart(PlayerState& p) {
  ResetRunState();
  ++p.missCount;
  PlaySound(snd.mycrash, kPlayOnce, true);
  world.boss.bossBarrier = 1;
  SpawnEffect(1, p.playerX, p.playerY, 1);
  EmptyLaserSegments();
  SpawnEffect(30, 0, 0, 272);
  const int r = Random();
  const double angle = (r % 50) / 100.0;
  if (p.lives > 1) {
    SpawnPoolObject(kPoolPowerItem, 51, 25, p.playerX, p.playerY, angle, 0, 0.4, 0);
  } else {
    SpawnPoolObject(kPoolFullPowerItem, 53, 25, p.playerX, p.playerY, angle, 0, 0.4, 0);
  }
  p.bombs = 0;
  p.playerX = kReentryX;
  p.playerY = kReentryY;
  p.playerControl = kControlNone;
}

void MissSequence(PlayerState& p) {
  // t is read before the increment, so MissStart sees 0 and the last step tested here is t == 192.
  const int t = p.missTimer;
  if (t == 0) {
    MissStart(p);
  } else if (t == kMissLoseLife) {
    --p.lives;
    AddScore(1);
    if (p.lives > 0) {
      p.bombs = 2;
    } else {
      PlayerGameOver();
    }
  } else if (t >= kMissRiseStart && t <= kMissRiseEnd) {
    p.playerY -= 2;
  } else if (t == kMissRegainControl) {
    p.playerControl = kControlUnhittable;
  }
  ++p.missTimer;
  const bool maniacs = program.difficulty == kManiacs;
  // On maniacs the barrier comes down at 292 only in stage state 35, and at 359 only in state 45;
  // every other difficulty lowers it at 292.
  if (p.missTimer == kMissBarrierDown && (!maniacs || world.session.stageState == 35)) {
    world.boss.bossBarrier = 2;
  }
  if (p.missTimer == kMissBarrierDownExtraBoss && maniacs && world.session.stageState == 45) {
    world.boss.bossBarrier = 2;
  }
  // At 492 she has full control again and the flag and timer are cleared for the next miss.
  if (p.missTimer == kMissEnd) {
    p.dyingFlag = 0;
    p.missTimer = 0;
    p.playerControl = kControlFull;
  }
}

void BoostDrain(PlayerState& p) {
  if (!p.boosting) return;
  p.boostGauge -= 5;
  // Running dry ends the boost, rearms the gauge-full flashes for the next fill and breaks the
  // pickup chain.
  if (p.boostGauge <= 0) {
    p.boosting = 0;
    p.gaugeFullTimer = 0;
    world.score.pickupChain = 0;
  }
}

void GaugeFull(PlayerState& p) {
  if (p.boostGauge < kBoostGaugeFull) return;
  ++p.gaugeFullTimer;
  const int t = p.gaugeFullTimer;
  // Sound and effect on the first full frame, then an effect every 5 frames up to frame 36 (6, 11,
  // … 36: seven more). The timer keeps counting while the gauge stays full.
  if (t == 1) {
    PlaySound(snd.boost_full, kPlayOnce, true);
    SpawnEffect(15, p.playerX, p.playerY, 1);
  } else if (t <= 36 && t % 5 == 1) {
    SpawnEffect(15, p.playerX, p.playerY, 1);
  }
}

void Extends(PlayerState& p) {
  // No extend while the last life is being lost. After the first extend the target becomes the
  // later threshold, and none is given past kMaxExtends.
  if (p.lives <= 1 && p.dyingFlag) return;
  ScoreState& s = world.score;
  if (p.extendCount >= kMaxExtends) return;
  if (!ScoreTextGreater(s.score, s.nextExtendScore)) return;
  PlaySound(snd.extend_item, kPlayOnce, true);
  ++p.extendCount;
  ++p.lives;
  p.extendNoticeTimer = 1;
  if (p.extendCount == 1) CopyScoreText(s.laterExtendScore, s.nextExtendScore);
}

void PickupTallies(PlayerState& p) {
  ++p.framesSinceLastPickup;
  // Popups wait 20 frames after the last one. The counter is reset here only when a popup is
  // spawned. Near the right edge (x over 480) the popup moves 40 left and 40 down.
  if (p.framesSinceLastPickup < 20) return;
  double x = p.playerX + 20, y = p.playerY;
  if (p.playerX > 480) x = p.playerX - 40, y = p.playerY + 40;
  char text[16];
  if (p.plainPickupTally > 0) {
    std::snprintf(text, sizeof text, "*%d", p.plainPickupTally);
    SpawnTallyPopup(x, y, text);
    p.plainPickupTally = 0;
    p.framesSinceLastPickup = 0;
  }
  if (p.doubledPickupTally > 0) {
    std::snprintf(text, sizeof text, "*2*%d", p.doubledPickupTally);
    SpawnTallyPopup(x, y, text);
    p.doubledPickupTally = 0;
    p.framesSinceLastPickup = 0;
  }
}

// ---------------------------------------------------------------- sprite

int SpriteImage(const PlayerState& p) {
  // k steps through four frames, each held 4 animFrames. For the first 128 bomb frames the bomb
  // pose wins: sword frames 0–5 for t 0–59, 3–4 for 60–79, then cut frames from (t − 16) % 64 / 8,
  // giving 0 at 80 and 5 at 127.
  const int k = (p.animFrame % 16) / 4;
  if (p.bombActive && p.bombTimer < 128) {
    const int t = p.bombTimer;
    if (t < 60) return img.chara_dot_tav_sword[(t % 60) / 10];
    if (t < 80) return img.chara_dot_tav_sword[3 + ((t - 60) % 30) / 10];
    return img.chara_dot_tav_cut[((t - 16) % 64) / 8];
  }
  // Firing poses come before plain movement poses; left is tested before right.
  if (p.laserFiring || p.shooting) {
    if (p.movingLeft) return img.chara_dot_tav_gunmove_l[k];
    if (p.movingRight) return img.chara_dot_tav_gunmove_r[k];
    return img.chara_dot_tav_gun[k];
  }
  if (p.movingLeft) return img.chara_dot_tav_move_l[k];
  if (p.movingRight) return img.chara_dot_tav_move_r[k];
  return img.chara_dot_tav_normal[k];
}

}  // namespace

void LoadPlayerParameters(PlayerState& player) {
  PlayerGameStart(player);
  // A failed open returns 0; the loop then still applies every fixed value. The widths are copied
  // into the state first because each read takes its width from there.
  const int file = OpenFile("data/player.txt");
  for (int i = 0; i < 8; ++i) player.labelWidths[i] = kLabelWidths[i];
  for (int line = 0; line < 8; ++line) {
    if (file != 0) ReadParameterLine(player, file, player.labelWidths[line]);
    SetParameter(player, line);
  }
  if (file != 0) CloseFile(file);
}

void ResetRunState() {
  PlayerState& p = world.player;
  for (PlayerShot& s : p.playerShotPool) s = PlayerShot{};
  for (LaserSegment& s : p.laserSegmentPool) s = LaserSegment{};
  p.bombActive = 0;
  p.bombTimer = 0;
  p.boosting = 0;
  p.shotCadence = 0;
  p.laserFramesHeld = 0;
  p.missTimer = 0;
  p.plainPickupTally = 0;
  p.doubledPickupTally = 0;
  p.framesSinceLastPickup = 0;
  world.score.pickupChain = 0;
  // Cleared only below full: with a full gauge a zero timer would replay the full sound and
  // flashes on the next frame.
  if (p.boostGauge < kBoostGaugeFull) p.gaugeFullTimer = 0;
}

// Unlike the game start, missCount, bombsUsed and boostsUsed are kept.
void ContinueRestore() {
  PlayerState& p = world.player;
  p.lives = 2;
  p.bombs = 2;
  p.powerLevel = 0;
  p.boostGauge = 0;
  p.animFrame = 0;
  world.score.enemyChain = 0;
  p.extendCount = 0;
  p.horizontalKeys = 0;
  p.verticalKeys = 0;
  p.extendNoticeTimer = 0;
  SetScoreText(0, world.score.score);
  CopyScoreText(world.score.firstExtendScore, world.score.nextExtendScore);
  ResetRunState();
  p.playerX = kReentryX;
  p.playerY = kReentryY;
  p.playerControl = kControlNone;
  p.dyingFlag = 1;
  // Entering the miss at its rise frame with dyingFlag set skips MissStart and the life loss at
  // 92: she rises to 402, turns unhittable at 192 and gets full control at 492. This must follow
  // ResetRunState, which zeroes missTimer.
  p.missTimer = kMissRiseStart;
}

int ReadPlayerInputBits() {
  // Playback uses the low byte of the recorded input; live input takes Bomb and Boost as presses
  // and the rest as held.
  if (PlayingBack()) return replay.playbackInputByte & 0xFF;
  int bits = 0;
  if (Held(kBtnUp)) bits |= kReplayUp;
  if (Held(kBtnDown)) bits |= kReplayDown;
  if (Held(kBtnLeft)) bits |= kReplayLeft;
  if (Held(kBtnRight)) bits |= kReplayRight;
  if (Held(kBtnShot)) bits |= kReplayShot;
  if (Pressed(kBtnBomb)) bits |= kReplayBomb;
  if (Pressed(kBtnBoost)) bits |= kReplayBoost;
  if (Held(kBtnLaser)) bits |= kReplayLaser;
  return bits;
}

void UpdatePlayer() {
  PlayerState& p = world.player;
  // The per-frame flags are cleared so ReadDirections and SpriteImage see only this frame's input.
  // With control none, both input and movement are skipped.
  p.dx = p.dy = 0;
  p.horizontalKeys = p.verticalKeys = 0;
  p.movingLeft = p.movingRight = p.movingUp = p.movingDown = 0;
  p.shooting = 0;
  p.laserFiring = 0;
  p.currentSpeed = 1.5 * p.baseSpeed;
  if (p.playerControl != kControlNone) ReadInput(p);
  if (p.playerControl >= kControlUnhittable) Move(p);
  MoveWeapons();
  if (p.dyingFlag) MissSequence(p);
  BoostDrain(p);
  GaugeFull(p);
  Extends(p);
  PickupTallies(p);
  // Re-asserted after the miss sequence, which sets full control when it ends, so a bomb keeps her
  // unhittable until its timer reaches 200.
  if (p.bombActive && p.bombTimer < 200) p.playerControl = kControlUnhittable;
}

void PlayerGameOver() {
  // The session keeps the screen for the prompt when it enters the mode.
  world.session.gameMode = kModeContinuePrompt;
}

void DrawPlayer() {
  PlayerState& p = world.player;
  // Tinted red whenever she lacks full control, and restored afterwards so later draws are
  // untinted.
  const bool tinted = p.playerControl == kControlNone || p.playerControl == kControlUnhittable;
  if (tinted) SetDrawBrightness(255, 100, 100);
  const int x = static_cast<int>(p.playerX);
  const int y = static_cast<int>(p.playerY);
  DrawImageRotated(x, y, 1.0, 0.0, SpriteImage(p), true);
  if (p.boosting) {
    // A boost drained from 2000 by 5 a frame has gauge / 5 equal to 50 on exactly one frame (gauge
    // 250). Above 31 (gauge 160 and up) the steady flames show, and below that the ending ones.
    if (p.boostGauge / 5 == 50) SpawnEffect(23, p.playerX, p.playerY, 50);
    SetBlendMode(kBlendAdd, 255);
    const int frame = p.animFrame % 31;
    const int flame = p.boostGauge / 5 > 31 ? img.myboost[frame] : img.myboost_end[frame];
    DrawImageRotated(x + 51, y - 9, 1.0, 0.0, flame, true);
    DrawImageRotated(x - 51, y - 9, 1.0, 0.0, flame, true, true);
    SetBlendMode(kBlendNone, 255);
  }
  if (tinted) SetDrawBrightness(255, 255, 255);
  ++p.animFrame;
}
