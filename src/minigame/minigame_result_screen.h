// The panel that ends a catch-the-coins game: it shows the haul (caught/thrown), fades in,
// pops once (with a pulsing coin and another sound for a perfect game) and only then takes
// input; its button hides the minigame, which returns the player to the egg screen.
#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/seq/sequence.h"

namespace pm {
class CanvasGroup;
class Text;
} // namespace pm

class ScaleEaseInOut; // a motion component of the UI support, enabled for a perfect game

class MinigameResultScreen : public pm::Behaviour<MinigameResultScreen>
{
public:
    static constexpr float kFadePerSecond = 1.5f;

    // --- designer data ---
    pm::Ref<pm::CanvasGroup> m_CanvasGroup;
    pm::Ref<pm::Text> m_ResultsAmountTxt;
    pm::Ref<ScaleEaseInOut> m_CoinsResultsScaleTween;

    // Shows `text` and starts the panel's entrance.
    void initResults(const std::string& text, bool isPerfect);
    // 0: close the minigame; other indexes do nothing.
    void ButtonCallback(int index);
    // The panel takes touches and its controls respond (the alpha is left alone).
    void setCanvasGroupEnabled(bool value);

    const char* typeName() const override { return "MinigameResultScreen"; }

private:
    pm::Sequence InitResultsSequence(bool perfect);
};
