// Stand-ins for values and calls of other subsystems whose headers are not written yet.
#pragma once

struct PoolObject;

struct PendingState {
  double playerX = 320, playerY = 400;
  int playerControl = 2;
  int laserFiring = 0;
  double hitRadius = 1.0;
  int dyingFlag = 0;
  int enemyChain = 0;
  int stageState = 0;
  int stageFrame = 0;
  double stripHeight = 0;
  double upperSpeed = 2.0;
  double scrollRate = 0.5;
};
extern PendingState pending;

void AddScore(int amount);
void CollectItem(int slot);
