// The game-services screens as an in-game panel, for platforms that have none of their own
// (the desktop): the leaderboard's rows, best first, or the achievements with their progress.
#pragma once

#include <string>

#include "platform/scene/component.h"

namespace pm {
class Text;
} // namespace pm

class PlatformScreensPanel : public pm::Behaviour<PlatformScreensPanel>
{
public:
    static constexpr int kMaxRows = 10;

    // --- designer data ---
    pm::Ref<pm::GameObject> m_panel; // the panel itself
    pm::Ref<pm::Text> m_titleTxt;
    pm::Ref<pm::Text> m_rowsTxt;   // one line per row
    pm::Ref<pm::Text> m_switchTxt; // names the other screen

    // Shows the leaderboard of that identifier, or the achievements when it is empty.
    void Show(const std::string& leaderboard);
    // 0: close; 1: switch between the leaderboard last shown and the achievements; other
    // indexes do nothing.
    void ButtonCallback(int index);

    const char* typeName() const override { return "PlatformScreensPanel"; }

private:
    std::string m_lastBoard; // the leaderboard last shown
    bool m_showingBoard = false;
};
