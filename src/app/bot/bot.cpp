// The simulated player's frame: look at the screen, decide, touch, run the frame.
#include "app/bot/bot.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/bot/first_start.h"
#include "app/game_app.h"
#include "core/pref_keys.h"
#include "core/z_object_mgr.h"
#include "gameplay/game_scene.h"
#include "gameplay/kd_game_scene.h"
#include "gameplay/scene_refs.h"
#include "minigame/minigame_controller.h"
#include "platform/prefs/prefs.h"
#include "platform/render2d/camera.h"
#include "platform/scene/engine.h"
#include "platform/services/fake_video_ads.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace pm::bot {

namespace {

// The play clock advances by this fixed step per tick, so simulated time doesn't depend on how
// fast the machine runs.
constexpr double kFrame = 1.0 / 60.0;
constexpr int kLookEvery = 4;         // frames between looks at the screen (15 a second)
constexpr double kSampleEvery = 30.0; // seconds of play between samples
constexpr double kStuckAfter = 120.0; // seconds with no taps taken and nothing to press
constexpr float kTapSpread = 70.0f;   // pixels around the egg's middle a tap lands in
constexpr int kVideoCoins = 100;      // what a watched video pays into the wallet, as its popup says
constexpr double kVideoSettles = 3.0; // seconds a video's payout takes to arrive
constexpr int kResyncFrames = 3;      // frames the game scene runs before it shows its store

// Screens that stop play for a while, and the button that goes back to the egg.
struct Interruption
{
    const char* screen;
    const char* button; // a descendant of the screen, by name
};
// Order matters: when several of these screens show at once, look() takes the first one whose
// button it finds.
constexpr std::array kInterruptions = {
    Interruption{"MinigameCanvas/ResultsScreen", "CollectButton"},
    Interruption{"Canvas/Panels/UnlockPanel", "UnlockButton"},
    Interruption{"Canvas/Panels/ShopPanel", "CloseButton"},
};

// Searches depth first and returns the first active match, or null. Inactive objects are skipped
// with everything below them, and the starting transform itself is not tested.
GameObject* childNamed(const Transform& t, std::string_view name)
{
    for (int i = 0; i < t.childCount(); ++i)
    {
        Transform* c = t.getChild(i);
        GameObject& o = c->gameObject();
        if (!o.activeInHierarchy()) continue;
        if (o.name() == name) return &o;
        if (GameObject* deeper = childNamed(*c, name)) return deeper;
    }
    return nullptr;
}

KD_GameScene* eggOf(GameScene* scene)
{
    return scene ? scene->eggController() : nullptr;
}

} // namespace

const char* eventName(EventKind kind)
{
    switch (kind)
    {
    case EventKind::SessionStart:
        return "session";
    case EventKind::FirstStartDone:
        return "first taps";
    case EventKind::EggHatched:
        return "egg hatched";
    case EventKind::Unlock:
        return "unlock";
    case EventKind::MinigameStart:
        return "minigame start";
    case EventKind::MinigameEnd:
        return "minigame end";
    case EventKind::VideoWatched:
        return "video watched";
    case EventKind::VideoDeclined:
        return "video declined";
    case EventKind::LikeCoinCaught:
        return "like-coin caught";
    case EventKind::LikeCoinMissed:
        return "like-coin missed";
    case EventKind::Stuck:
        return "stuck";
    }
    // Reached only by a value outside the enum; the switch has no default, so compilers can warn
    // about a kind without a case.
    return "?";
}

Bot::Bot(GameApp& app, PlayerModel model, uint64_t seed) : m_app(app), m_model(std::move(model))
{
    // Every choice and delay draws from this one generator, so adding or reordering a draw changes
    // the rest of a run with the same seed.
    m_random.seed(seed ^ 0x9e3779b97f4a7c15ull);
}

Engine& Bot::engine() const
{
    return m_app.engine();
}

double Bot::jitter(double mean, double spread)
{
    return mean * (1.0 + static_cast<double>(
                             m_random.range(static_cast<float>(-spread), static_cast<float>(spread))));
}

double Bot::day() const
{
    // Sessions spread evenly over the day; the play inside one is counted on top.
    const double perDay = m_model.sessionsPerDay;
    const double inSession = m_play - m_sessionStart;
    // With 4 sessions a day, session 6 starts at day 1.5: one whole day plus 2 of 4 sessions.
    // Being 864 seconds into it adds 0.01. The clamp to zero covers the time before the first
    // session, when the index is negative.
    return std::floor(std::max(0, m_session) / perDay) + std::fmod(std::max(0, m_session), perDay) / perDay +
           std::max(0.0, inSession) / 86400.0;
}

void Bot::log(EventKind kind, int value, int amount, std::string text)
{
    // Likes and coins are the bot's own last readings, not fresh ones, so observe() updates them
    // before it logs an event about them.
    m_events.push_back({kind, m_play, m_session, day(), value, amount, m_likes, m_coins, std::move(text)});
}

// Canvas objects yield the middle of their rectangle with no bounds check. World objects go
// through the main camera and give false when off screen, though the out value is still written;
// without a camera it is left untouched.
bool Bot::screenPoint(const GameObject& o, Vec2& out) const
{
    if (auto* rt = dynamic_cast<RectTransform*>(&o.transform()); rt && rt->rootCanvas())
    {
        out = rt->rootCanvas()->canvasToScreenPoint(rt->canvasRect().center());
        return true;
    }
    Camera* cam = Camera::main(engine());
    if (!cam) return false;
    const Vec3 s = cam->worldToScreenPoint(o.transform().position());
    out = {s.x, s.y};
    const Vec2 screen = engine().screenSize();
    return out.x >= 0 && out.y >= 0 && out.x <= screen.x && out.y <= screen.y;
}

void Bot::touch(Vec2 screen)
{
    const int finger = m_nextFinger++;
    // Ids restart at 1000 after a million, which keeps the counter from overflowing on long runs.
    if (m_nextFinger > 1'000'000) m_nextFinger = 1000;
    engine().input().feedTouchDown(finger, screen);
    engine().input().feedTouchUp(finger, screen);
}

// Forgets what belonged to the previous run of the game, above all the object pointers, which a
// restart leaves stale. The wallet, events, samples and first-start flag stay, as they span the
// bot's whole life.
void Bot::startSession()
{
    ++m_session;
    m_sessionStart = m_play;
    // A 10-minute model gives sessions of 480 to 720 seconds.
    m_sessionEnd = m_play + jitter(m_model.sessionMinutes * 60.0, 0.2);
    m_button = nullptr;
    m_likeCoin = nullptr;
    m_offerSeen = nullptr;
    m_offerTaken = false;
    m_videosSeen = 0; // the services start afresh with the game
    m_coinChoices.clear();
    m_minigameOn = false;
    m_idleSince = -1;
    m_stuckLogged = false;
    m_resyncAt = -1;
    // Until observe() has synced again, differences from the last session's figures are not logged
    // as events.
    m_synced = false;
    m_sessionPlaying = false;
    m_screensFound = false;
    m_screens = {};
    log(EventKind::SessionStart, m_session);
    nextTapStretch();
}

// Sessions don't line up with calls: the first call opens one, and later calls carry on with
// whichever is running. A failed restart returns false with no new session begun.
bool Bot::play(double seconds, std::string& error)
{
    const double end = m_play + seconds;
    if (m_session < 0) startSession();
    while (m_play < end)
    {
        if (m_play >= m_sessionEnd)
        {
            // The player puts the phone away: the game goes to the background and is closed.
            m_app.setPaused(true);
            if (!m_app.restart(error)) return false;
            startSession();
        }
        tick();
    }
    return true;
}

void Bot::nextTapStretch()
{
    // Steady tapping alternates with a burst or a pause, so two special stretches never follow
    // each other. A burst chance of 0.3 makes about three in ten of them bursts and the rest
    // pauses.
    switch (m_tapMode)
    {
    case TapMode::Steady: {
        const bool burst = m_random.range(0.0f, 1.0f) < static_cast<float>(m_model.burstChance);
        m_tapMode = burst ? TapMode::Burst : TapMode::Pause;
        m_tapStretchEnd = m_play + jitter(burst ? m_model.burstSeconds : m_model.pauseSeconds, 0.5);
        break;
    }
    case TapMode::Burst:
    case TapMode::Pause:
        m_tapMode = TapMode::Steady;
        m_tapStretchEnd = m_play + jitter(m_model.steadySeconds, 0.5);
        break;
    }
    // A tap time left in the past would make tapEgg() fire a backlog of taps in one frame.
    m_nextTap = std::max(m_nextTap, m_play);
}

// Touches are fed before the engine steps, so this frame's game code sees them. The frame count
// and clock move last, which keeps every decision in a tick on the same time.
void Bot::tick()
{
    if (m_frame % kLookEvery == 0) look();
    observe();
    minigame();
    tapEgg();

    if (m_button && m_play >= m_buttonDue)
    {
        Vec2 p;
        // The button may have hidden during the reaction delay, so it is checked again. It is
        // dropped either way, which lets look() choose afresh.
        if (m_button->activeInHierarchy() && screenPoint(*m_button, p)) touch(p);
        m_button = nullptr;
    }
    if (m_likeCoin && m_play >= m_likeCoinDue)
    {
        Vec2 p;
        if (m_likeCoinWanted && m_likeCoin->activeInHierarchy() && screenPoint(*m_likeCoin, p))
        {
            touch(p);
            m_likeCoinPaidUntil = m_play + 0.25;
        }
        // The coin gets a single reach. Its pointer is kept, since clearing it would make look()
        // take the same coin for a new one.
        m_likeCoinWanted = false;
    }

    engine().step();
    ++m_frame;
    m_play += kFrame;
}

void Bot::look()
{
    Engine& e = engine();
    GameScene* scene = GameScene::instance;

    // A screen with a button to press: the first start's, or one that stops play. While the
    // egg screen is in play none of them shows.
    const bool inPlay = scene && scene->isOnGameplayAndPlaying();
    if (!m_button && !inPlay)
    {
        const char* name = nullptr;
        // The first-start screens come before the first taps of a session.
        GameObject* button = m_sessionPlaying ? nullptr : firstStartButton(e, name);
        // The two arrays are matched by index, so a new interruption needs a slot in m_screens
        // too.
        static_assert(kInterruptions.size() == std::tuple_size_v<decltype(m_screens)>);
        if (scene && !m_screensFound)
        {
            // The game scene's screens, looked up once a session, shown or not.
            for (size_t i = 0; i < kInterruptions.size(); ++i)
                m_screens[i] = e.findIncludingInactive(kInterruptions[i].screen);
            m_screensFound = true;
        }
        for (size_t i = 0; !button && i < kInterruptions.size(); ++i)
            if (GameObject* screen = m_screens[i].get(); screen && screen->activeInHierarchy())
                button = childNamed(screen->transform(), kInterruptions[i].button);
        if (button)
        {
            // The press is only scheduled here; tick() makes it once the reaction time has passed.
            m_button = button;
            m_buttonDue = m_play + jitter(m_model.buttonReaction, 0.4);
        }
    }

    // The video offer: taken or let go, once per offer.
    GameObject* offer = scene ? scene_refs::objectOf(scene->m_objectWatchVideo) : nullptr;
    const bool offered = offer && offer->activeInHierarchy();
    // The chance is drawn once for each appearance. Clearing m_offerSeen when the offer goes lets
    // the same object count as a new offer later.
    if (offered && m_offerSeen != offer)
    {
        m_offerSeen = offer;
        m_offerTaken = m_random.range(0.0f, 1.0f) < static_cast<float>(m_model.watchVideos);
        if (!m_offerTaken) log(EventKind::VideoDeclined);
    }
    if (offered && m_offerTaken && !m_button)
    {
        // Pressed again while it shows: a press as it slides in can miss it.
        m_button = offer;
        m_buttonDue = m_play + jitter(m_model.buttonReaction, 0.4);
    }
    // A video played to its end: its payout arrives in the next few seconds.
    if (const auto* ads = dynamic_cast<const FakeVideoAds*>(e.services().find<VideoAds>()))
    {
        // The service's list grows through the session, so only entries past the last count are
        // examined.
        const size_t shown = ads->shown().size();
        for (size_t i = m_videosSeen; i < shown; ++i)
            if (ads->shown()[i].result == ShowResult::Finished)
            {
                log(EventKind::VideoWatched);
                // observe() credits coins arriving within this window to the video.
                m_videoPaidUntil = m_play + kVideoSettles;
            }
        m_videosSeen = shown;
    }
    if (!offered) m_offerSeen = nullptr;

    // The like-coin falling across the egg screen.
    GameObject* coin = nullptr;
    if (ZObjectMgr* pools = scene ? ZSingleton<ZObjectMgr>::Instance() : nullptr)
        if (const ZObjectMgr::ObjectList* pool = pools->pool("fallingCoinLikes"))
            for (const Ref<GameObject>& r : *pool)
                if (GameObject* o = r.get(); o && o->activeInHierarchy()) coin = o;
    if (coin && coin != m_likeCoin)
    {
        m_likeCoin = coin;
        m_likeCoinWanted = true;
        m_likeCoinDue = m_play + jitter(m_model.coinReaction, 0.4);
    }
    else if (!coin && m_likeCoin)
    {
        // A coin that vanishes counts as missed unless it was reached for or paid lately. A touch
        // at 10.0 sets the mark to 10.25, so vanishing up to 10.75 is not a miss; a negative mark
        // means it was never touched.
        if (m_play > m_likeCoinPaidUntil + 0.5 || m_likeCoinPaidUntil < 0) log(EventKind::LikeCoinMissed);
        m_likeCoin = nullptr;
        m_likeCoinPaidUntil = -1;
    }

    // Nothing to press for a long while and the egg takes no taps: something unknown shows.
    KD_GameScene* egg = eggOf(scene);
    const bool playing = egg && egg->canCrack();
    // A pending press or a running minigame counts as progress, so the idle clock restarts from
    // zero after either.
    if (playing || m_button || m_minigameOn)
        m_idleSince = -1;
    else if (m_idleSince < 0)
        m_idleSince = m_play;
    else if (!m_stuckLogged && m_play - m_idleSince > kStuckAfter)
    {
        // Names the active direct children of the known roots, such as "Canvas/Panels/ShopPanel",
        // to show what blocked play.
        std::string what;
        for (const char* root : {"Canvas/Panels", "Canvas/Overlay", "TutorialCanvas"})
            if (GameObject* o = e.find(root))
                for (int i = 0; i < o->transform().childCount(); ++i)
                    if (const GameObject& c = o->transform().getChild(i)->gameObject(); c.activeInHierarchy())
                        what += (what.empty() ? "" : ", ") + std::string(root) + "/" + c.name();
        log(EventKind::Stuck, 0, 0, what.empty() ? "nothing known shows" : what);
        // One report per session; startSession() clears the flag.
        m_stuckLogged = true;
    }
}

void Bot::observe()
{
    GameScene* scene = GameScene::instance;
    KD_GameScene* egg = eggOf(scene);
    if (!scene || !egg) return;
    // If the scene first shows at frame 100, its figures are read from frame 103 on.
    if (m_resyncAt < 0) m_resyncAt = m_frame + kResyncFrames; // the game scene shows from now
    if (m_frame < m_resyncAt) return;
    if (!m_synced)
    {
        m_synced = true;
        // The game has read its store: what shows now is the session's starting point.
        m_level = Prefs::GetInt(PrefKeys::CurrentLevel.text, 1);
        m_unlocked = scene->m_unlockedItemsCount;
        m_coins = scene->m_currentCoins;
        m_likes = egg->currentLikes();
        return;
    }

    // Stays set until the next session, which also stops look() from searching for first-start
    // buttons.
    if (!m_sessionPlaying && egg->canCrack() && scene->isOnGameplayAndPlaying()) m_sessionPlaying = true;
    if (!m_firstStartDone && m_sessionPlaying)
    {
        m_firstStartDone = true;
        log(EventKind::FirstStartDone);
    }
    m_likes = egg->currentLikes();

    const int coins = scene->m_currentCoins;
    if (coins != m_coins)
    {
        const int d = coins - m_coins;
        m_coins = coins;
        // The minigame flag still holds last frame's value here, as it is updated further down.
        // Coins paid in the very frame the minigame closes are therefore credited to it.
        if (d < 0)
            m_wallet.spent -= d;
        else if (m_minigameOn)
            m_wallet.fromMinigames += d;
        else
        {
            // A video's payout, and a like-coin caught in the same frame, if any.
            const int video = m_play <= m_videoPaidUntil && d >= kVideoCoins ? kVideoCoins : 0;
            // Inside the video window a gain of 130 splits into 100 for the video and 30 for a
            // like-coin, while a gain of 60 goes wholly to like-coins.
            m_wallet.fromVideos += video;
            if (d > video)
            {
                m_wallet.fromLikeCoins += d - video;
                log(EventKind::LikeCoinCaught, d - video);
                m_likeCoinPaidUntil = m_play;
            }
        }
    }
    // Catches up one at a time so that each unlock gets its own event: a count going from 2 to 4
    // logs items 3 and 4. The amount comes from the tuning table, or is 0 past its end.
    for (; m_unlocked < scene->m_unlockedItemsCount; ++m_unlocked)
    {
        const auto i = static_cast<size_t>(m_unlocked);
        log(EventKind::Unlock, m_unlocked + 1,
            i < scene->m_shopUnlockTuning.size() ? scene->m_shopUnlockTuning[i] : 0);
    }
    if (m_frame % kLookEvery == 0)
    {
        const int level = Prefs::GetInt(PrefKeys::CurrentLevel.text, 1);
        // Logs the level that was finished, not the new one: going from 3 to 5 logs 3 and 4.
        for (; m_level < level; ++m_level)
            log(EventKind::EggHatched, m_level);
    }

    const bool minigameOn = scene_refs::isActiveSelf(scene->m_MinigameController);
    if (minigameOn != m_minigameOn)
    {
        m_minigameOn = minigameOn;
        if (minigameOn)
        {
            // m_coins was refreshed earlier in this frame, so the difference taken at the end
            // covers just the coins earned in between.
            m_minigameCoinsBefore = m_coins;
            log(EventKind::MinigameStart, ++m_minigames);
        }
        else if (const MinigameController* mg = scene->m_MinigameController.get())
        {
            // The comma expression appends the event and then refers to it in the list. Another
            // log() call could move the list and leave the reference dangling.
            Event& e =
                (log(EventKind::MinigameEnd, mg->m_currentAmount, mg->m_currentMaxAmount), m_events.back());
            e.text = std::to_string(m_coins - m_minigameCoinsBefore);
            m_coinChoices.clear();
        }
    }

    if (const Image* bar = egg->m_feverBar.get()) m_feverPeak = std::max(m_feverPeak, bar->fillAmount());
    if (m_play >= m_nextSample)
    {
        m_samples.push_back({m_play, m_likes, m_coins, m_level, m_unlocked, m_feverPeak});
        // Each sample carries the highest fill since the one before, so a bar that filled and
        // emptied in between still shows.
        m_feverPeak = 0;
        // Adding to the due time instead of restarting from now keeps samples 30 seconds apart
        // without drift.
        m_nextSample += kSampleEvery;
    }
}

void Bot::minigame()
{
    GameScene* scene = GameScene::instance;
    if (!m_minigameOn || !scene) return;
    const MinigameController* mg = scene->m_MinigameController.get();
    if (!mg) return;
    // Coins that left the flight are forgotten; new ones get the player's choice.
    std::erase_if(m_coinChoices, [&](const CoinChoice& c) {
        // Choices are matched by object address, so dropping those out of flight gives an object
        // that flies again a fresh choice.
        return std::none_of(mg->m_currentObjects.begin(), mg->m_currentObjects.end(),
                            [&](const Ref<GameObject>& r) { return r.get() == c.coin; });
    });
    for (const Ref<GameObject>& r : mg->m_currentObjects)
    {
        const GameObject* coin = r.get();
        if (!coin) continue;
        auto it = std::find_if(m_coinChoices.begin(), m_coinChoices.end(),
                               [&](const CoinChoice& c) { return c.coin == coin; });
        if (it == m_coinChoices.end())
        {
            const bool go = m_random.range(0.0f, 1.0f) < static_cast<float>(m_model.minigameCatch);
            // A due time of -1 marks a coin the player lets fall for its whole flight.
            m_coinChoices.push_back({coin, go ? m_play + jitter(m_model.minigameReaction, 0.4) : -1});
            // The iterator is the old end and the push may have moved the list, so it can't be
            // used below.
            continue;
        }
        Vec2 p;
        if (it->due >= 0 && m_play >= it->due && coin->activeInHierarchy())
        {
            if (screenPoint(*coin, p)) touch(p);
            it->due = m_play + 0.25; // missed it: another reach
        }
    }
}

void Bot::tapEgg()
{
    // A loop, because a stretch can end before the current time and several may need to be passed.
    while (m_play >= m_tapStretchEnd)
        nextTapStretch();
    GameScene* scene = GameScene::instance;
    KD_GameScene* egg = eggOf(scene);
    const bool playing = egg && egg->canCrack() && !m_minigameOn;
    const double rate = m_tapMode == TapMode::Steady  ? m_model.tapRate
                        : m_tapMode == TapMode::Burst ? m_model.burstRate
                                                      : 0.0;
    if (!playing || rate <= 0)
    {
        // Keeps moving the next tap ahead while no taps are possible, so play resumes without a
        // burst of overdue ones. At 5 taps a second the first comes 0.15 to 0.25 seconds after
        // play resumes.
        m_nextTap = m_play + (rate > 0 ? jitter(1.0 / rate, 0.25) : 0.0);
        return;
    }
    // Used when the egg's transform or the main camera is not available.
    Vec2 middle{540, 1130};
    if (const Transform* t = egg->m_eggTransform.get())
        if (Camera* cam = Camera::main(engine()))
        {
            const Vec3 s = cam->worldToScreenPoint(t->position());
            middle = {s.x, s.y};
        }
    // Rates above the frame rate need several taps in one frame: 120 a second gives about two.
    // Each gets its own finger id from touch().
    while (m_nextTap <= m_play)
    {
        touch({middle.x + m_random.range(-kTapSpread, kTapSpread),
               middle.y + m_random.range(-kTapSpread, kTapSpread)});
        // Counts taps sent, whether or not the egg took them.
        ++m_taps;
        m_nextTap += jitter(1.0 / rate, 0.25);
    }
}

} // namespace pm::bot
