// Rewarded videos: is a placement ready, and show it with a result callback. The game reaches
// the installed implementation through the engine's service registry; every result is handed
// to the callback on the main thread, in a later frame than the Show call or in it.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace pm {

class Engine;

// What became of a shown video; the numbers are the ones reported.
enum class ShowResult
{
    Failed = 0,
    Skipped = 1,
    Finished = 2,
};

const char* showResultName(ShowResult result); // "failed", "skipped", "finished"

struct ShowOptions
{
    std::function<void(ShowResult)> resultCallback;
};

// A video being shown, for the screen that presents it.
struct AdPlayback
{
    std::string placement;
    float duration = 0;    // seconds
    float secondsLeft = 0; // until it finishes by itself
};

class VideoAds
{
public:
    virtual ~VideoAds() = default;

    virtual bool IsReady(const std::string& placement) = 0;
    // Shows the placement; the options' callback hears the result exactly once.
    virtual void Show(const std::string& placement, ShowOptions options) = 0;

    // The video on screen now, if the implementation draws one inside the game.
    virtual std::optional<AdPlayback> nowShowing() const { return std::nullopt; }
    // The player closes the video before its end: it reports Skipped.
    virtual void skip() {}
};

// The installed service, or nullptr.
VideoAds* videoAds(Engine& engine);

} // namespace pm
