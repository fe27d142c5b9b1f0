// A simulated player on the real game: it taps the egg, goes for the like-coins and the
// minigame's coins, takes video offers and presses through every screen with the same
// touches a player's fingers give, following a player model; between sessions it closes
// the game and starts it again. It keeps a log of what happened when, in play time (the
// seconds the game was open) and on the player's calendar (sessions a day).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/bot/player_model.h"
#include "platform/math/vec.h"
#include "platform/random/random.h"
#include "platform/scene/game_object.h"

class GameApp;

namespace pm {
class Engine;
class GameObject;
} // namespace pm

namespace pm::bot {

enum class EventKind
{
    SessionStart,   // value: the session's number (0 is the first)
    FirstStartDone, // the egg takes its first taps
    EggHatched,     // value: the egg that hatched (1 is the first)
    Unlock,         // value: unlocks so far; amount: its price
    MinigameStart,  // value: minigames so far
    MinigameEnd,    // value: coins caught; amount: coins thrown; coins: paid into the wallet
    VideoWatched,   // a video played to its end
    VideoDeclined,
    LikeCoinCaught,
    LikeCoinMissed,
    Stuck, // text: what shows; the egg took no taps for a long time with nothing to press
};

const char* eventName(EventKind kind);

struct Event
{
    EventKind kind;
    double playTime; // seconds of play since the first start
    int session;
    double day; // the player's calendar, in days since the first start
    int value = 0;
    int amount = 0;
    int likes = 0; // the likes total and the wallet at the time
    int coins = 0;
    std::string text;
};

// The state every half minute of play, for the charts.
struct Sample
{
    double playTime;
    int likes, coins, level, unlocked;
    float feverPeak; // the fullest the fever bar got since the previous sample
};

// Where the coins came from and where they went, over the whole run.
struct WalletFlow
{
    int fromLikeCoins = 0, fromMinigames = 0, fromVideos = 0, spent = 0;
};

class Bot
{
public:
    // `app` is booted; the bot plays it from its current state. `seed` drives the player's
    // choices only (the game keeps its own random numbers).
    Bot(GameApp& app, PlayerModel model, uint64_t seed);

    // Plays on for `seconds` more of play time, over as many sessions as the model makes.
    // False when the game could not start again between sessions (`error` says why).
    bool play(double seconds, std::string& error);

    const PlayerModel& model() const { return m_model; }
    const std::vector<Event>& events() const { return m_events; }
    const std::vector<Sample>& samples() const { return m_samples; }
    const WalletFlow& wallet() const { return m_wallet; }
    double playTime() const { return m_play; }
    long long taps() const { return m_taps; }

private:
    enum class TapMode
    {
        Steady,
        Burst,
        Pause
    };
    struct CoinChoice
    {
        const GameObject* coin;
        double due; // when the finger lands; negative: let it fall
    };

    void tick();
    void observe();
    void look();
    void tapEgg();
    void minigame();
    void nextTapStretch();
    void startSession();
    void log(EventKind kind, int value = 0, int amount = 0, std::string text = {});
    void touch(Vec2 screen);
    bool screenPoint(const GameObject& o, Vec2& out) const;
    double jitter(double mean, double spread); // mean × (1 ± spread)
    double day() const;
    Engine& engine() const;

    GameApp& m_app;
    PlayerModel m_model;
    Random m_random;
    std::vector<Event> m_events;
    std::vector<Sample> m_samples;
    WalletFlow m_wallet;

    double m_play = 0;         // play time so far
    double m_sessionStart = 0; // play time the session began at
    double m_sessionEnd = 0;   // play time the session ends at
    int m_session = -1;
    long long m_frame = 0;     // frames the bot ran
    long long m_resyncAt = -1; // the frame the session's starting state is read at, a few
    bool m_synced = false;     // frames after the game scene first shows (-1: not yet)
    long long m_taps = 0;
    int m_nextFinger = 1000; // above the driver's, should both touch the same game

    TapMode m_tapMode = TapMode::Steady;
    double m_tapStretchEnd = 0;
    double m_nextTap = 0;

    // What shows, as last seen.
    int m_level = 0, m_unlocked = 0, m_coins = 0, m_likes = 0;
    bool m_minigameOn = false;
    int m_minigameCoinsBefore = 0;
    int m_minigames = 0;
    bool m_firstStartDone = false;
    bool m_sessionPlaying = false;            // the egg took taps in this session: the first start is behind
    bool m_screensFound = false;              // the screens that stop play, looked up this session
    std::array<Ref<GameObject>, 3> m_screens; // one per screen that stops play (bot.cpp)
    float m_feverPeak = 0;
    double m_nextSample = 0;
    double m_idleSince = -1; // play time since when the egg takes no taps and nothing is pressed
    bool m_stuckLogged = false;

    // A button the player is about to press, and when.
    Ref<GameObject> m_button; // absent once gone (a screen closed with its scene)
    double m_buttonDue = 0;
    // The like-coin the player is going for, and when the finger lands.
    Ref<GameObject> m_likeCoin;
    double m_likeCoinDue = 0;
    bool m_likeCoinWanted = false;
    double m_videoPaidUntil = -1; // coins that arrive before then came from a video
    double m_likeCoinPaidUntil = -1;
    size_t m_videosSeen = 0; // videos the game has shown this session
    const GameObject* m_offerSeen = nullptr;
    bool m_offerTaken = false;
    std::vector<CoinChoice> m_coinChoices;
};

} // namespace pm::bot
