// The scene-wide managers' operations that controls and scripts call by name.
#pragma once

#include "platform/scene/operations.h"

// "ZCameraMgr.DoShake".
void addCoreOperations(pm::OperationTable& table);
