// Program start-up and the run-time screen-mode switch.
#pragma once

#include "shell/command_line.h"

class Scene;

// The whole program: start-up, scene loop, shut-down. Returns the exit code.
int RunProgram(const LaunchOptions& options = LaunchOptions{});

// Every picture, the start-up music and the sound effects: the start-up's long step.
void LoadPicturesAndSounds();

// target 0 full screen, 1 window; reloads every image and gives `scene` a new frame-rate font.
void SwitchWindowMode(int target, Scene* scene);

// F11 / Alt+Enter: the other window mode, switched as the options screen does and stored.
void ToggleWindowMode(Scene* scene);
