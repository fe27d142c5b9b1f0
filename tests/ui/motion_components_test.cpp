// The small motion and effect components on a bare engine: the drift that wraps, the bob
// that keeps its rest, the burst that switches itself off after its last showing, the hop's
// start delay, the heartbeat's rhythm and sound, the swing that never takes the long way,
// the pulse, the spins, the breath, and the canvas that a full-screen mode covers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "core/z_audio_mgr.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/headless_audio_backend.h"
#include "platform/render2d/particle_system.h"
#include "platform/resources/resources.h"
#include "platform/scene/engine.h"
#include "platform/scene/static_reset.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "ui/auto_rotate.h"
#include "ui/canvas_hidden_while_shown.h"
#include "ui/particle_script.h"
#include "ui/rect_tween_up_down.h"
#include "ui/rotator.h"
#include "ui/scale_ease_in_out.h"
#include "ui/z_heartbeat_anim.h"
#include "ui/z_jumper.h"
#include "ui/z_rotator.h"
#include "ui/z_scaler.h"
#include "ui/z_water_mover.h"

namespace {

// Statics such as the audio manager's instance outlive a test, so they are reset on both sides of
// it. The engine member is built before the constructor body and destroyed after the destructor
// body, so both resets run while it exists.
class Motion : public ::testing::Test
{
protected:
    Motion() { pm::resetStatics(); }
    ~Motion() override { pm::resetStatics(); }

    pm::GameObject& object(const char* name = "Thing") { return engine.createObject(name); }
    // Counts 60 frames to the second. Rounding keeps a product that lands just under a whole
    // number from losing a frame.
    void runSeconds(double s) { engine.runFrames(static_cast<int>(std::lround(s * 60))); }
    // The z angle in -180..180.
    static float signedZ(const pm::Transform& t)
    {
        // Angles are read here as 0 to 360, so a swing to -30 shows as 330 and is brought back by
        // taking off 360.
        const float z = t.localEulerAngles().z;
        return z > 180 ? z - 360 : z;
    }

    pm::Engine engine;
};

TEST_F(Motion, ACloudDriftsLeftAndComesBackTwentyUnitsToTheRightPastMinusEleven)
{
    pm::GameObject& cloud = object("Cloud");
    // Starts 0.01 short of the edge, so the wrap falls within the first few frames.
    cloud.transform().setLocalPosition({-10.99f, 3, 0});
    auto& mover = cloud.addComponent<ZWaterMover>();
    engine.step();
    EXPECT_GE(mover.currentSpeed, 0.4f);
    EXPECT_LE(mover.currentSpeed, 0.6f);
    // The first frame has picked a random speed; a fixed one replaces it so that the position
    // after the wrap can be worked out.
    mover.currentSpeed = 0.5f;
    runSeconds(0.1);
    EXPECT_NEAR(cloud.transform().localPosition().x, 9.0f - 0.04f, 0.02f);
    EXPECT_EQ(cloud.transform().localPosition().y, 3.0f);
    // 90 s at 0.5 units a second is 45 units, more than two crossings of the 20 unit range, and
    // the bounds are checked on each frame.
    for (int i = 0; i < 60 * 90; ++i)
    {
        engine.step();
        const float x = cloud.transform().localPosition().x;
        ASSERT_GT(x, -11.0f);
        ASSERT_LE(x, 9.0f);
    }
}

TEST_F(Motion, ABobKeepsItsFirstFrameRestWhenHiddenAndShownAgain)
{
    pm::GameObject& o = object("Caption");
    auto& rt = o.addComponent<pm::RectTransform>();
    rt.setAnchoredPosition({100, 200});
    auto& bob = o.addComponent<RectTweenUpDown>();
    bob.m_RectTransform = &rt;
    bob.m_amplitude = 2;
    bob.m_magnitude = 10;
    runSeconds(0.5);
    const auto expected = [&] {
        // Here m_amplitude multiplies the time and m_magnitude is the height of the swing: at 0.5
        // s, 200 + sin(1) * 10 is about 208.4. The clock is read at each call, so the same formula
        // serves after the pause.
        return 200.0f + std::sin(static_cast<float>(engine.time().time()) * 2) * 10;
    };
    EXPECT_NEAR(rt.anchoredPosition().y, expected(), 1e-3f);
    EXPECT_EQ(rt.anchoredPosition().x, 100.0f);

    o.setActive(false);
    // Moved while hidden, so a bob that took its rest again on being shown would swing about 0 and
    // fail.
    rt.setAnchoredPosition({0, 0});
    runSeconds(0.3);
    o.setActive(true); // shown again: at once on the swing about the old rest
    EXPECT_EQ(rt.anchoredPosition().x, 100.0f);
    EXPECT_NEAR(rt.anchoredPosition().y, expected(), 1e-3f);
    runSeconds(0.4);
    EXPECT_NEAR(rt.anchoredPosition().y, expected(), 1e-3f);
}

TEST_F(Motion, ABurstShownTwiceSwitchesOffOneDurationAfterTheSecondShowing)
{
    pm::GameObject& burst = object("FallingCoinGetPar");
    burst.addComponent<pm::ParticleSystem>().main().duration = 0.5f;
    auto& script = burst.addComponent<ParticleScript>();
    script.Reset();
    ASSERT_TRUE(script.m_ParticleSystem);
    engine.step(); // shown at once with the scene: this showing's wait runs from here
    runSeconds(0.3);
    // The first wait would end at 0.5 s. Showing it again at 0.3 s moves the end to 0.8 s, so the
    // checks at 0.75 s and 0.85 s fall on either side of the second end, both past the first.
    burst.setActive(false);
    burst.setActive(true);
    runSeconds(0.45);
    EXPECT_TRUE(burst.activeSelf()) << "switched off by the first showing's wait";
    runSeconds(0.1);
    EXPECT_FALSE(burst.activeSelf());

    // Without an emitter it goes at once (the next frame).
    pm::GameObject& bare = object("Bare");
    bare.addComponent<ParticleScript>().Reset();
    engine.runFrames(2);
    EXPECT_FALSE(bare.activeSelf());
}

TEST_F(Motion, AHopStartsAtOnceOrAfterItsStartDelay)
{
    struct Case
    {
        float delay;
        double firstMoveAfter;
    };
    for (const Case c : {Case{0.0f, 0.0}, Case{0.5f, 0.5}})
    {
        pm::GameObject& o = object("Hopper");
        o.transform().setLocalPosition({1, 1, 0});
        auto& hop = o.addComponent<ZJumper>();
        hop.duration = 0.5f;
        hop.positionChange = {0, 2, 0};
        hop.startDelay = c.delay;
        hop.isScale = true;
        const double start = engine.time().time();
        // The exact comparison holds because the height is untouched until the hop begins. The 2 s
        // limit ends the loop if it never does.
        while (o.transform().localPosition().y == 1.0f && engine.time().time() - start < 2)
            engine.step();
        // Two frames are allowed for getting started, with one and a half either way: a delay of
        // 0.5 s should show movement at about 0.533 s.
        EXPECT_NEAR(engine.time().time() - start, c.firstMoveAfter + 2.0 / 60, 1.5 / 60)
            << "delay " << c.delay;
        // Up by two and back, for ever; the height squashes by 0.06 on the way.
        float top = 0, bottom = 10, squash = 1;
        // 150 frames are 2.5 s, five times the hop's duration, so both ends of the movement are
        // met.
        for (int i = 0; i < 150; ++i)
        {
            engine.step();
            top = std::max(top, o.transform().localPosition().y);
            bottom = std::min(bottom, o.transform().localPosition().y);
            squash = std::min(squash, o.transform().localScale().y);
        }
        EXPECT_NEAR(top, 3.0f, 0.02f);
        EXPECT_NEAR(bottom, 1.0f, 0.02f);
        EXPECT_NEAR(squash, 0.94f, 0.01f);
        engine.destroy(o);
        engine.step();
    }
}

TEST_F(Motion, AHeartbeatSwellsAndRestsInItsRhythmAndSoundsOnlyWithAClip)
{
    if (const char* assets = std::getenv("PM_ASSETS")) pm::resources().setRoot(assets);
    pm::GameObject& heart = object("Heart");
    auto& beat = heart.addComponent<ZHeartbeatAnim>();
    pm::GameObject& loud = object("LoudHeart");
    auto& loudBeat = loud.addComponent<ZHeartbeatAnim>();
    // 441 samples at 44100 a second make 10 ms of silence. The clip's name is what the play count
    // is asked for below.
    loudBeat.m_audioBeat = std::make_shared<pm::AudioClip>("beat", 44100, 1, std::vector<int16_t>(441, 0));
    engine.step();
    EXPECT_EQ(beat.defaultScale, 1.0f);

    // Over (nearly) three cycles of 2.4 s: up to 1.3 at 0.2 s, back at 0.4 s, rest until 2.4 s.
    int beats = 0;
    // Remembers whether the last frame was above 1.15, halfway up the swell, so a beat that stays
    // above it for several frames counts once.
    bool up = false;
    float top = 0;
    // A cycle is 2.4 * 60 = 144 frames. Stopping 12 frames short of three cycles takes in the
    // third swell, which begins at 4.8 s, and ends before a fourth could begin at 7.2 s.
    for (int i = 0; i < 3 * 144 - 12; ++i)
    {
        engine.step();
        const float s = heart.transform().localScale().x;
        top = std::max(top, s);
        if (s > 1.15f && !up) ++beats;
        up = s > 1.15f;
        EXPECT_EQ(heart.transform().localScale().z, s);
    }
    EXPECT_EQ(beats, 3);
    EXPECT_NEAR(top, 1.3f, 1e-3f);
    const auto& audio = dynamic_cast<pm::HeadlessAudioBackend&>(pm::audioBackend(engine));
    // Two hearts have beaten three times each, but only one has a clip, so three plays are
    // expected in all.
    EXPECT_EQ(audio.playCount("beat"), 3);
    EXPECT_EQ(ZAudioMgr::Instance()->sources().size(), static_cast<size_t>(ZAudioMgr::kSourceCount));
}

TEST_F(Motion, TheSwingRunsBetweenPlusAndMinusThirtyTheShortWay)
{
    pm::GameObject& o = object("Swinger");
    o.addComponent<Rotator>();
    float low = 0, high = 0;
    for (int i = 0; i < 60 * 5; ++i)
    {
        engine.step();
        const float z = signedZ(o.transform());
        // Checked on each frame because the end points alone would not tell the two ways round
        // apart: the long way from 30 to -30 passes through 180.
        ASSERT_GE(z, -30.01f) << "frame " << i;
        ASSERT_LE(z, 30.01f) << "frame " << i;
        low = std::min(low, z);
        high = std::max(high, z);
    }
    EXPECT_NEAR(low, -30, 0.01f);
    EXPECT_NEAR(high, 30, 0.01f);
}

TEST_F(Motion, ThePulseFollowsTheSineOfGameTimeWhileEnabled)
{
    pm::GameObject& coin = object("Coin");
    auto& pulse = coin.addComponent<ScaleEaseInOut>();
    // The names work the other way round from the bob's: here m_magnitude multiplies the time and
    // m_amplitude is the size of the pulse.
    pulse.m_magnitude = 4;
    pulse.m_amplitude = 0.12f;
    runSeconds(0.7);
    const float t = static_cast<float>(engine.time().time());
    // The absolute value keeps the scale from going below 1. At 0.7 s it is |sin(2.8)| * 0.12 + 1,
    // about 1.04.
    const float s = std::fabs(std::sin(t * 4) * 0.12f) + 1;
    EXPECT_NEAR(coin.transform().localScale().x, s, 1e-5f);
    EXPECT_NEAR(coin.transform().localScale().y, s, 1e-5f);
    EXPECT_EQ(coin.transform().localScale().z, 0.0f);
    pulse.setEnabled(false);
    // Set by hand after the pulse is disabled. Were it still running, the scale would be near 1.09
    // after another 0.3 s.
    coin.transform().setLocalScale({1, 1, 0});
    runSeconds(0.3);
    EXPECT_EQ(coin.transform().localScale().x, 1.0f);
}

TEST_F(Motion, SpinsTurnAtTheirRates)
{
    pm::GameObject& rays = object("Rays");
    rays.addComponent<AutoRotate>().m_spinSpeed = 30;
    // The random starting angle must be in place before it is read as the start.
    engine.step();
    const float start = rays.transform().localEulerAngles().z;
    runSeconds(1.0);
    // Adding 360 before the remainder keeps a turn through zero right: from 350 to 20 is -330,
    // which becomes 30. The tolerance is a little over one frame's turn of 0.5 degrees.
    EXPECT_NEAR(std::fmod(rays.transform().localEulerAngles().z - start + 360.0f, 360.0f), 30.0f, 0.6f);
    // Shown again, it starts from another random angle.
    rays.setActive(false);
    rays.setActive(true);
    EXPECT_GT(std::fabs(rays.transform().localEulerAngles().z - start), 1e-3f);

    pm::GameObject& parent = object("Parent");
    // The parent's quarter turn separates the two readings: 45 is measured relative to the parent,
    // while the world angle starts at 90 and reaches 90 + 45 = 135.
    parent.transform().setLocalEulerAngles({0, 0, 90});
    pm::GameObject& local = engine.createObject("Local", &parent.transform());
    local.addComponent<ZRotator>().speed = {0, 0, 45};
    pm::GameObject& world = engine.createObject("World", &parent.transform());
    auto& worldSpin = world.addComponent<ZRotator>();
    worldSpin.isWorld = true;
    worldSpin.speed = {0, 0, 45};
    runSeconds(1.0);
    EXPECT_NEAR(local.transform().localEulerAngles().z, 45, 0.5f);
    EXPECT_NEAR(world.transform().eulerAngles().z, 135, 0.5f);
}

TEST_F(Motion, ABreathSwellsTheScaleByTwoHundredthsAndBack)
{
    pm::GameObject& o = object("Face");
    o.transform().setLocalScale({2, 2, 2});
    o.addComponent<ZScaler>();
    // Both start outside the possible range, so the first frame replaces them.
    float low = 10, high = 0;
    for (int i = 0; i < 60; ++i)
    {
        engine.step();
        low = std::min(low, o.transform().localScale().x);
        high = std::max(high, o.transform().localScale().x);
    }
    EXPECT_NEAR(low, 2.0f, 1e-3f);
    // The swell adds 0.02 to the starting scale; two percent of 2 would have reached 2.04.
    EXPECT_NEAR(high, 2.02f, 1e-3f);
}

TEST_F(Motion, ACoveredCanvasIsOffExactlyWhileTheCoverShows)
{
    pm::GameObject& canvasObj = object("Canvas");
    canvasObj.addComponent<pm::RectTransform>();
    auto& canvas = canvasObj.addComponent<pm::Canvas>();
    pm::GameObject& cover = object("MinigameRoot");
    // The cover is hidden before the component is added, so the canvas is still on at the first
    // check.
    cover.setActive(false);
    cover.addComponent<CanvasHiddenWhileShown>().m_coveredCanvas = &canvas;
    engine.step();
    EXPECT_TRUE(canvas.enabled());
    cover.setActive(true);
    // No step runs between showing the cover and this check, so the canvas must switch within the
    // activation itself. Only its enabled flag changes, not the object's active state.
    EXPECT_FALSE(canvas.enabled());
    EXPECT_TRUE(canvasObj.activeSelf()); // its objects keep running
    cover.setActive(false);
    EXPECT_TRUE(canvas.enabled());
}

} // namespace
