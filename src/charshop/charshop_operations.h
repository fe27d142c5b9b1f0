// The character shop's operations by name: the scene controller's purse, purchases and
// selection, the shop scene's buttons and the unlock popup's steps.
#pragma once

#include "platform/scene/operations.h"

void addCharShopOperations(pm::OperationTable& table);
