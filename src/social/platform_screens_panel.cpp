// The in-game leaderboard and achievements panel.
#include "social/platform_screens_panel.h"

#include <cmath>

#include "gameplay/scene_refs.h"
#include "platform/locale/number_format.h"
#include "platform/scene/engine.h"
#include "platform/services/game_services.h"
#include "platform/ui/text.h"

// Both screens share one panel, one title and one rows text, and Show refills them on each call
// from whatever the game services hold at that moment. The argument picks the list, and a missing
// service or an empty list leaves a placeholder line. ButtonCallback hides the panel or calls Show
// again with the board identifier kept from an earlier call.
void PlatformScreensPanel::Show(const std::string& leaderboard)
{
    pm::GameServices* services = pm::gameServices(engine());
    m_showingBoard = !leaderboard.empty();
    // The achievements view leaves the stored identifier alone, so switching back finds the same
    // board.
    if (m_showingBoard) m_lastBoard = leaderboard;
    std::string rows;
    int n = 0;
    if (leaderboard.empty())
    {
        if (pm::Text* title = m_titleTxt.get()) title->setText("ACHIEVEMENTS");
        if (services)
            for (const pm::AchievementEntry& a : services->achievements())
            {
                // The count is compared before it grows, so ten rows pass and an eleventh entry
                // ends the loop.
                if (n++ == kMaxRows) break;
                // Rounding down keeps 99.9 at 99%, so unfinished progress never reads as 100%.
                rows += a.id + "   " + std::to_string(static_cast<int>(std::floor(a.percent))) + "%\n";
            }
        if (rows.empty()) rows = "No achievements yet";
    }
    else
    {
        if (pm::Text* title = m_titleTxt.get()) title->setText("LEADERBOARD");
        if (services)
            for (const pm::LeaderboardEntry& e : services->leaderboard(leaderboard))
            {
                if (n++ == kMaxRows) break;
                rows += std::to_string(n) + ".  " + e.player + "   " + pm::formatGrouped(e.score) + "\n";
            }
        if (rows.empty()) rows = "No scores yet";
    }
    if (!rows.empty() && rows.back() == '\n') rows.pop_back();
    if (pm::Text* text = m_rowsTxt.get()) text->setText(rows);
    if (pm::Text* other = m_switchTxt.get()) other->setText(m_showingBoard ? "ACHIEVEMENTS" : "LEADERBOARD");
    scene_refs::setActive(m_panel, true);
}

void PlatformScreensPanel::ButtonCallback(int index)
{
    if (index == 0) scene_refs::setActive(m_panel, false);
    // The empty string selects the achievements, also when no board has been shown yet.
    if (index == 1) Show(m_showingBoard || m_lastBoard.empty() ? std::string() : m_lastBoard);
}
