/*
 * Gives each of these calls an empty weak definition, so the program links when no other file
 * defines one, and any strong definition elsewhere takes its place at link time. The two position
 * functions return fixed coordinates instead of doing nothing.
 */
#include "session/pending_calls.h"

#define OSTREL_WEAK __attribute__((weak))

OSTREL_WEAK void LoadPlayerParameters() {}
OSTREL_WEAK void ResetRunState() {}
OSTREL_WEAK void UpdatePlayer() {}
OSTREL_WEAK void DrawPlayer() {}
OSTREL_WEAK void DrawWeapons() {}
OSTREL_WEAK void DrawBomb() {}
OSTREL_WEAK void ContinueRestore() {}
OSTREL_WEAK void PlayerWeaponHits() {}
OSTREL_WEAK double PlayerX() { return 320.0; }
OSTREL_WEAK double PlayerY() { return 400.0; }

OSTREL_WEAK void SetUpFirstBoss() {}
OSTREL_WEAK void UpdateFirstBoss() {}
OSTREL_WEAK void SetUpSecondBoss() {}
OSTREL_WEAK void UpdateSecondBoss() {}
OSTREL_WEAK void DrawSecondBoss() {}

OSTREL_WEAK void SetUpThirdBoss() {}
OSTREL_WEAK void UpdateThirdBoss() {}
OSTREL_WEAK void SetUpExtraBoss() {}
OSTREL_WEAK void UpdateExtraBoss() {}
OSTREL_WEAK void DrawBoss() {}
OSTREL_WEAK void DrawBossBarrier() {}
