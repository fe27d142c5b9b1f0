// Rewarded videos for tests and headless runs: ready or not as told, and every shown video
// ends at once with the result chosen for the next one. Each request is recorded.
#pragma once

#include <vector>

#include "platform/services/video_ads.h"

namespace pm {

class FakeVideoAds : public VideoAds
{
public:
    struct Shown
    {
        std::string placement;
        ShowResult result;
    };

    bool IsReady(const std::string& placement) override;
    void Show(const std::string& placement, ShowOptions options) override;

    void setReady(bool ready) { m_ready = ready; }
    // The result every later video reports, until changed.
    void setNextResult(ShowResult result) { m_next = result; }

    const std::vector<Shown>& shown() const { return m_shown; }
    int readyQueries() const { return m_readyQueries; }

private:
    bool m_ready = true;
    ShowResult m_next = ShowResult::Finished;
    std::vector<Shown> m_shown;
    int m_readyQueries = 0;
};

} // namespace pm
