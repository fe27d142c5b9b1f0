// Empty components the scene template carries: the player character slot and the pause screen.
#pragma once

#include "platform/scene/component.h"

class FDCharacter : public pm::Behaviour<FDCharacter>
{};

class PauseScene : public pm::Behaviour<PauseScene>
{};
