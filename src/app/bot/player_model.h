// How a simulated player plays: how fast and how steadily they tap, how quickly they go for
// a falling like-coin, how many minigame coins they catch, whether they take the video
// offers, and how their play falls into sessions. Three stock players (casual, regular,
// keen); any knob can be changed with "name=value" settings.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pm::bot {

struct PlayerModel
{
    std::string name = "regular";
    // Steady tapping, in taps a second; each gap varies by up to a quarter either way.
    double tapRate = 4.0;
    // Steady stretches last this long on average (seconds), then a burst or a pause follows.
    double steadySeconds = 20.0;
    // The share of stretch ends that turn into a burst rather than a pause.
    double burstChance = 0.3;
    double burstRate = 8.0;    // taps a second in a burst (several fingers above ~10)
    double burstSeconds = 4.0; // a burst's mean length
    double pauseSeconds = 3.0; // a pause's mean length (hands off the screen)
    // Seconds from a like-coin coming into view to the finger landing on it; the coin is
    // missed when it has fallen off the screen by then.
    double coinReaction = 1.2;
    // The share of minigame coins the player goes for, and the seconds each reach takes.
    double minigameCatch = 0.7;
    double minigameReaction = 0.3;
    // The share of video offers the player takes.
    double watchVideos = 0.5;
    // Seconds from a button appearing (tutorial, results, unlock) to its press.
    double buttonReaction = 1.0;
    // Minutes of play per session, and sessions a day (for the calendar of the report).
    double sessionMinutes = 15.0;
    double sessionsPerDay = 3.0;
};

// The stock players, in the report's order.
const std::vector<PlayerModel>& stockModels();
// A stock player by name, or a stock name followed by settings:
// "casual", "keen:tapRate=9,watchVideos=1". nullopt with `error` set when a name or a
// setting is unknown or a value is out of range.
std::optional<PlayerModel> parseModel(std::string_view spec, std::string& error);
// The model's knobs as "name=value" settings, one string (for reports).
std::string describeModel(const PlayerModel& model);

} // namespace pm::bot
