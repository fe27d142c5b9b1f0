// Every operation of the game that a control's click or a driver line can call by name:
// each subsystem's own, gathered once.
#pragma once

#include "platform/scene/operations.h"

const pm::OperationTable& gameOperations();
