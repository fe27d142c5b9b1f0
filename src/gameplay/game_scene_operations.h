// The scene controller's operations that controls and scripts call by name.
#pragma once

#include "platform/scene/operations.h"

// Adds "GameScene.<operation>" for every operation of the controller a control can bind:
// the level set-up, the egg screen's buttons, the rewards', social and score-and-miss operations.
void addGameSceneOperations(pm::OperationTable& table);
