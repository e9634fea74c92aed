// The third boss and the extra boss: set-ups, once-a-frame updates, defeat sequences and the
// part helpers their scripts use. Slot 1 is the body; the constants below name the rest.
#pragma once

// Slots of the bosses' enemy records.
constexpr int kBossFollower = 0;  // extra boss: copies the body's position
constexpr int kBossBody = 1;
constexpr int kLeftWing = 2;
constexpr int kRightWing = 3;
constexpr int kLeftPod = 4;
constexpr int kRightPod = 5;
constexpr int kRingCentre = 100;  // the option ring's hub, also a scratch holder
constexpr int kFirstPart = 10;
constexpr int kFirstStraightMinion = 200;
constexpr int kFirstHomingMinion = 400;

// Part types.
constexpr int kTypeBody = 301;
constexpr int kTypePlainPod = 310;     // unrotated
constexpr int kTypeHeadingPod = 311;   // turned by its heading
constexpr int kTypeAnglePod = 312;     // turned by its angle
constexpr int kTypeLaserOption = 320;

void SetUpThirdBoss();
void UpdateThirdBoss();
void SetUpExtraBoss();
void UpdateExtraBoss();

// Counters, poses and every slot's pattern ints and doubles to 0 (also cancels moves).
void ResetBossPatternState();
// A pattern reset, then every part and minion (slots 10..499) goes up in a small explosion.
void ResetAndClearParts();
void SpawnOption(int slot, int type, double x, double y);
// Lets the draw close the part and free its slot.
void RetireOption(int slot);
// Slots 100..104: the hub and four laser options at the centre of the field.
void SpawnOptionRing();

// The third boss's route after her defeat: true for the extra boss.
bool ExtraRouteChosen();

// Phase scripts (one step a frame).
void ThirdBossPhase1();
void ThirdBossPhase2();
void ThirdBossPhase3();
void ThirdBossPhase4();
void ExtraBossPhase1();
void ExtraBossPhase2();

// Drawing: the boss with its parts and the boss beams; the barrier's fading and glow.
void DrawBoss();
void DrawBossBarrier();
void DrawBossBeams();
