// Calls the session makes into parts that are still being written. Each has a weak no-op
// stand-in in pending_calls.cpp so the program links until the real one lands.
#pragma once

// Heroine (parameters, update, draws, continue, weapons and collision share).
void LoadPlayerParameters();
void ResetRunState();
void UpdatePlayer();
void DrawPlayer();
void DrawWeapons();
void DrawBomb();
void ContinueRestore();
void PlayerWeaponHits();
double PlayerX();
double PlayerY();

// First and second boss.
void SetUpFirstBoss();
void UpdateFirstBoss();
void SetUpSecondBoss();
void UpdateSecondBoss();
void DrawSecondBoss();

// Third and extra boss.
void SetUpThirdBoss();
void UpdateThirdBoss();
void SetUpExtraBoss();
void UpdateExtraBoss();
void DrawBoss();
void DrawBossBarrier();
