// The recording video-ads fake.
#include "platform/services/fake_video_ads.h"

namespace pm {

bool FakeVideoAds::IsReady(const std::string&)
{
    ++m_readyQueries;
    return m_ready;
}

void FakeVideoAds::Show(const std::string& placement, ShowOptions options)
{
    const ShowResult result = m_ready ? m_next : ShowResult::Failed; // nothing loaded to play
    m_shown.push_back({placement, result});
    if (options.resultCallback) options.resultCallback(result);
}

} // namespace pm
