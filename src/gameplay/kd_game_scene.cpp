// The egg controller's frame step and level set-up.
#include "gameplay/kd_game_scene.h"

void KD_GameScene::Gamescene_Update() {}

void KD_GameScene::Gamescene_Setuplevel() { m_canCrack = true; }
