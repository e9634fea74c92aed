// The heroine's game start, parameters file, once-a-frame update, miss sequence,
// continue and sprite draw. Her state is world.player; the score is world.score.
#pragma once

#include "player/player_state.h"

// Game start of the heroine (lives, bombs, power, gauge, score and extend thresholds by
// difficulty, counters, the replay recording when not playing back), then the parameters
// file "data/player.txt". A missing, short or garbled file leaves the fixed values.
// The session then copies player.initialStageState into its stage state and calls
// ResetRunState().
void LoadPlayerParameters(PlayerState& player);

// Empties shots and laser segments; clears bomb, boost, cadence, laser, miss timer,
// pickup tallies and the pickup chain; the gauge-full timer only below a full gauge.
void ResetRunState();

// A continue: lives and bombs 2, power and gauge 0, score 0, then the run-state reset,
// and she re-enters from below the screen as after a miss, without losing a life.
void ContinueRestore();

// Once a frame in play, before the object pool moves: input (live buttons, or the played
// replay byte), movement, weapons, miss sequence, boost drain, gauge full, extends and
// pickup tallies. In live play it adds this frame's bits to replay.replayInputByte.
void UpdatePlayer();

// Once a frame, after the weapon draw and the effects: her sprite and boost flames.
// Advances the animation frame counter.
void DrawPlayer();

// This frame's input as replay byte bits, from the live buttons or the played byte.
// Bomb and Boost mean newly pressed here; UpdatePlayer records them only when they start.
int ReadPlayerInputBits();

// Game over at the end of a miss on the last life: game mode 200 (the session keeps a copy
// of the screen for the continue prompt).
void PlayerGameOver();
