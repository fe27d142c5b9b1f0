// The follow and share manager: opens the maker's pages (more games, like, follow, the stream
// channel, the video channel) and shares a screenshot: capture, wait until the file is
// written, hand it to the share bridge. Reached through Instance() by the rewards manager's
// social offers and by the scene controller's share button.
#pragma once

#include <string>

#include "core/z_singleton.h"
#include "platform/seq/sequence.h"

class ZFollowUsMgr : public ZSingleton<ZFollowUsMgr>
{
public:
    static constexpr const char* kWriteCheck = "ScreenshotWriteCheck";
    static constexpr float kWriteCheckInterval = 0.5f;

    // --- designer data ---
    std::string ScreenshotName = "brevan_screenshot.png";

    // The "followus" key, read on the first frame.
    int isFollowUs = 0;

    void MoreGames();
    void LikeUs();
    void FollowTwitch();
    void Subscribe();
    void FollowUs();

    // Shares a screenshot with no text.
    void Share();
    // Captures the screen into ScreenshotName and starts the write check.
    void ShareScreenshotWithText(const std::string& text);
    // Tests for the file at once, then every half second for as long as it takes; hands it on
    // when it is there.
    pm::Sequence ScreenshotWriteCheck();
    // Hands the file to the share bridge (the game's hashtag as subject) and stops the check.
    void ShareScreenshotRoutine();

    const std::string& screenshotText() const { return m_screenshotText; }
    const std::string& screenshotPath() const { return m_screenshotPath; }

    const char* typeName() const override { return "ZFollowUsMgr"; }

protected:
    void start() override;

private:
    std::string m_screenshotText;
    std::string m_screenshotPath;
};
