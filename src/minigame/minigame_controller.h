// The catch-the-coins minigame: shown by a full fever bar, it throws a fixed number of coins
// that fall faster as the game goes on; the player touches them to catch them. The haul is
// paid into the wallet and shown on the results screen, whose button hides the minigame
// again. A perfect game (every coin caught) makes the next one ten coins longer.
#pragma once

#include <string>
#include <vector>

#include "core/z_singleton.h"
#include "platform/math/vec.h"
#include "platform/seq/sequence.h"

namespace pm {
class Text;
} // namespace pm

class MinigameResultScreen;

class MinigameController : public ZSingleton<MinigameController>
{
public:
    // The throw band's margin from each screen edge, and the height coins start at.
    static constexpr float kThrowMargin = 0.725f;
    static constexpr float kThrowHeight = 8.0f;
    static constexpr int kPerfectBonus = 10;

    // --- designer data ---
    pm::Ref<pm::GameObject> m_uiUpperCanvas; // the minigame's own UI layer
    pm::Ref<MinigameResultScreen> m_resultsScreen;
    pm::Ref<pm::Text> m_AmountText; // "caught/thrown"

    // Coins thrown and still falling; every thrown coin leaves it exactly once, caught or fallen.
    std::vector<pm::Ref<pm::GameObject>> m_currentObjects;
    int m_currentAmount = 0;    // coins caught in this game
    int m_currentMaxAmount = 0; // coins to throw in this game

    // Starts a new game with the coin count stored under "CatchCoinMinigameMax".
    void NormalizeGameplay();
    // Resets the count (and reads the game's size) or counts one catch; redraws the status.
    void UpdateAmountStatus(bool normalize);
    // Every touch that began this frame tries to catch a coin; UI elements are not consulted.
    void TapMechanic();
    // Catches the coin under that screen point (pixels), if there is one.
    void CheckIfTouchesAnObject(pm::Vec2 position);
    // Takes the coin out of the flight list; false when it was not in it.
    bool removeFromFlight(const pm::GameObject& coin);

    // The fall-speed range (units per second) for a coin thrown at progress t (0..1) of the
    // game, with r drawn from 0 to 99; the last coin (t = 1) ignores r.
    static pm::Vec2 fallSpeedRange(float t, int r);

    const char* typeName() const override { return "MinigameController"; }

protected:
    void onEnable() override;
    void onDisable() override;
    void start() override;
    void update() override { TapMechanic(); }

private:
    pm::Sequence MinigameFlowSequence();
    // Drops coins that stopped flying without being caught or falling out (their pool took
    // them back); they count as missed. Then whether the flight list is empty.
    bool allCoinsLanded();

    pm::Vec2 m_cameraBoundsPos; // world point of the screen's bottom-left corner
    bool m_isInit = false;
    std::string m_statusBuffer; // the status is written here, so that a catch allocates nothing
};
