// The SDL backend on the dummy video driver: the window it opens, quitting, fullscreen,
// pause and focus reported once per change, frames presented, and the screen size after
// a resize. The no-display check runs in a child process with no display to find.
#include <string>
#include <vector>

#include "sdl_test_window.h"

namespace pm {
namespace {

using test::eventOfType;
using test::key;
using test::mouseButton;

// Feeds hand-built SDL events to a real backend and looks at what the engine, its input and the
// window make of them. push() only queues an event; engine().step() runs the frame that polls it,
// so each check on an event's effect comes after a step. The fixture opens a new window and engine
// for each test, and a test that needs several clean starts calls TearDown() and then SetUp()
// itself. The last test stands apart from the fixture, because it must try to open a window with
// no video driver chosen.
class SdlBackendTest : public test::SdlWindowTest
{};

TEST_F(SdlBackendTest, OpensAResizablePortraitWindowTitledPellowmere)
{
    SDL_Window* w = backend().window();
    EXPECT_STREQ(SDL_GetWindowTitle(w), "Pellowmere");
    const Uint32 flags = SDL_GetWindowFlags(w);
    EXPECT_TRUE(flags & SDL_WINDOW_RESIZABLE);
    EXPECT_TRUE(flags & SDL_WINDOW_ALLOW_HIGHDPI);
    EXPECT_FALSE(backend().fullscreen());

    // Window size is in points and renderer output in pixels. The two can differ on a high-DPI
    // screen, and the engine's screen size has to follow the pixels.
    int width = 0, height = 0, pixelsWide = 0, pixelsHigh = 0;
    SDL_GetWindowSize(w, &width, &height);
    SDL_GetRendererOutputSize(backend().renderer(), &pixelsWide, &pixelsHigh);
    // 540x960, or that shape shrunk to fit a small screen (the dummy screen is 1024x768).
    EXPECT_LE(height, SdlBackend::kWindowHeight);
    // 540 / 960 is 0.5625, which a window shrunk to 432x768 keeps exactly. The tolerance allows
    // for sizes rounded to whole points.
    EXPECT_NEAR(static_cast<double>(width) / height, 540.0 / 960.0, 0.01);
    EXPECT_EQ(engine().screenSize(), Vec2(static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh)));
}

TEST_F(SdlBackendTest, ClosingTheWindowOrQuittingEndsTheGame)
{
    push(eventOfType(SDL_QUIT));
    EXPECT_FALSE(engine().quitRequested()) << "events count once they are polled";
    engine().step();
    EXPECT_TRUE(engine().quitRequested());

    // A fresh engine is needed here: the first one has already been asked to quit, so the check on
    // the close event would pass whatever that event did.
    TearDown();
    SetUp();
    push(windowEvent(SDL_WINDOWEVENT_CLOSE));
    engine().step();
    EXPECT_TRUE(engine().quitRequested());
}

TEST_F(SdlBackendTest, PauseAndFocusReachTheHandlersOncePerChange)
{
    struct Case
    {
        const char* what;
        std::vector<SDL_Event> events;
        // The expected calls in order. std::to_string turns a bool into 1 or 0, so "pause 1" is a
        // pause and "focus 0" a loss of focus.
        std::vector<std::string> calls;
    };
    const SDL_Event minimised = windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    const SDL_Event restored = windowEvent(SDL_WINDOWEVENT_RESTORED);
    const SDL_Event maximised = windowEvent(SDL_WINDOWEVENT_MAXIMIZED);
    const SDL_Event background = eventOfType(SDL_APP_WILLENTERBACKGROUND);
    const SDL_Event foreground = eventOfType(SDL_APP_DIDENTERFOREGROUND);
    const SDL_Event lost = windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    const SDL_Event gained = windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    // Each case starts from a shown, focused window. Where a minimise and a move to the background
    // overlap, the second finds the game already paused and adds no call, and the two ways back
    // give a single "pause 0" between them.
    const Case cases[] = {
        {"minimise and restore", {minimised, restored}, {"pause 1", "pause 0"}},
        {"repeated minimise and restore", {minimised, minimised, restored, restored}, {"pause 1", "pause 0"}},
        {"background and foreground", {background, foreground}, {"pause 1", "pause 0"}},
        {"minimised, then the app goes to the background",
         {minimised, background, foreground, restored},
         {"pause 1", "pause 0"}},
        {"restored straight to maximised", {minimised, maximised}, {"pause 1", "pause 0"}},
        {"maximising a shown window", {maximised}, {}},
        {"focus lost and gained", {lost, lost, gained, gained}, {"focus 0", "focus 1"}},
        {"focus gained while focused", {gained}, {}},
        {"minimised after losing focus",
         {lost, minimised, restored, gained},
         {"focus 0", "pause 1", "pause 0", "focus 1"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Pause and focus state lives on between frames, so each case gets a new window. The
        // handlers are set after SetUp() because they belong to the new backend.
        TearDown();
        SetUp();
        std::vector<std::string> calls;
        backend().setPauseHandler([&](bool p) { calls.push_back("pause " + std::to_string(p)); });
        backend().setFocusHandler([&](bool f) { calls.push_back("focus " + std::to_string(f)); });
        for (const SDL_Event& e : c.events)
            push(e);
        // One step takes all the case's events. A minimise and restore within one frame must still
        // give both calls, not just the state the frame ends in.
        engine().step();
        EXPECT_EQ(calls, c.calls);
    }
}

// Records what the engine sends to components.
struct AppListener : Component
{
    // Pause and focus share one list so that their order is checked too.
    std::vector<std::string> calls;
    void onApplicationPause(bool paused) override { calls.push_back("pause " + std::to_string(paused)); }
    void onApplicationFocus(bool focused) override { calls.push_back("focus " + std::to_string(focused)); }
};

TEST_F(SdlBackendTest, WithoutHandlersPauseAndFocusGoToTheComponents)
{
    AppListener& listener = engine().createObject("Listener").addComponent<AppListener>();
    push(eventOfType(SDL_APP_WILLENTERBACKGROUND));
    push(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    engine().step();
    // The pause began with the app going to the background, yet the window's restored event ends
    // it. Focus is not given back, so no "focus 1" follows.
    push(windowEvent(SDL_WINDOWEVENT_RESTORED));
    engine().step();
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"pause 1", "focus 0", "pause 0"}));
}

TEST_F(SdlBackendTest, APressHeldWhenFocusGoesIsDroppedAndItsReleaseIgnored)
{
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
    engine().step();
    ASSERT_EQ(input().touchCount(), 1);
    // The count is already 0 in the frame that loses focus, so the touch disappears without being
    // listed there as ended.
    push(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    engine().step();
    EXPECT_EQ(input().touchCount(), 0);
    push(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    push(mouseButton(SDL_MOUSEBUTTONUP, 10, 20));
    engine().step();
    EXPECT_EQ(input().touchCount(), 0) << "the release of a dropped press is not a touch";
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 30, 40));
    engine().step();
    ASSERT_EQ(input().touchCount(), 1);
    EXPECT_EQ(input().getTouch(0).phase, TouchPhase::Began) << "the next click is a new press";
}

TEST_F(SdlBackendTest, F11SwitchesDesktopFullscreenOnAndOff)
{
    // Both events fall in one frame. If the repeat counted as a press, the two switches would
    // cancel out and fullscreen() would be false.
    push(key(SDL_KEYDOWN, SDL_SCANCODE_F11));
    push(key(SDL_KEYDOWN, SDL_SCANCODE_F11, true)); // held: the repeat does not switch back
    engine().step();
    EXPECT_TRUE(backend().fullscreen());
    // SDL_WINDOW_FULLSCREEN_DESKTOP is more than one bit and includes SDL_WINDOW_FULLSCREEN, so
    // the masked flags are compared with the whole value; a test for non-zero would also accept
    // exclusive fullscreen.
    EXPECT_EQ(SDL_GetWindowFlags(backend().window()) & SDL_WINDOW_FULLSCREEN_DESKTOP,
              static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP));
    push(key(SDL_KEYUP, SDL_SCANCODE_F11));
    push(key(SDL_KEYDOWN, SDL_SCANCODE_F11));
    engine().step();
    EXPECT_FALSE(backend().fullscreen());
}

TEST_F(SdlBackendTest, EscapeInFullscreenOnlyLeavesItAndInAWindowIsTheBackKey)
{
    push(key(SDL_KEYDOWN, SDL_SCANCODE_F11));
    push(key(SDL_KEYUP, SDL_SCANCODE_F11));
    engine().step();
    ASSERT_TRUE(backend().fullscreen());

    // This press is used up by leaving fullscreen. Its repeat and release, pushed below, must stay
    // hidden from the game as well, and only a new press counts as the back key.
    push(key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
    engine().step();
    EXPECT_FALSE(backend().fullscreen());
    EXPECT_FALSE(input().getKeyDown(Key::Escape)) << "leaving fullscreen is all it does";
    push(key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, true)); // still held
    push(key(SDL_KEYUP, SDL_SCANCODE_ESCAPE));
    engine().step();
    EXPECT_FALSE(backend().fullscreen()) << "the held key does not switch back";
    EXPECT_FALSE(input().getKey(Key::Escape)) << "the game never saw it held";

    push(key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
    engine().step();
    EXPECT_TRUE(input().getKeyDown(Key::Escape)) << "in a window Escape is the back key";
    EXPECT_FALSE(backend().fullscreen());
}

TEST_F(SdlBackendTest, EachFramePresentsOnceExceptWhileMinimised)
{
    engine().runFrames(3);
    EXPECT_EQ(backend().presentedFrames(), 3);
    push(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    engine().runFrames(2);
    EXPECT_EQ(backend().presentedFrames(), 3);
    push(windowEvent(SDL_WINDOWEVENT_RESTORED));
    // The restored event is polled before this same step presents, so the count goes from 3 to 4
    // with no frame lost.
    engine().step();
    EXPECT_EQ(backend().presentedFrames(), 4);
}

TEST_F(SdlBackendTest, TheScreenFollowsTheWindowsSize)
{
    // No event is pushed by hand here: the resize goes through SDL itself. 600x800 is not the
    // opening 540:960 shape, so the screen size must follow the window and not keep that ratio.
    SDL_SetWindowSize(backend().window(), 600, 800);
    engine().step();
    int pixelsWide = 0, pixelsHigh = 0;
    SDL_GetRendererOutputSize(backend().renderer(), &pixelsWide, &pixelsHigh);
    EXPECT_EQ(engine().screenSize(), Vec2(static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh)));
    EXPECT_EQ(engine().screenSize(), Vec2(600, 800));
}

// 0 when the backend refused to open without a display, saying so.
int openWithNoDisplay()
{
    // The fixture may have set this variable to the dummy driver, which opens without a display.
    // Clearing the environment is confined to the death test's child process.
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    std::string error;
    // 1 means that a window opened after all, and 2 below that opening failed with some other
    // message.
    if (SdlBackend::open(error)) return 1;
    // The death test matches its pattern against the child's stderr, so the message has to be
    // printed there.
    std::fprintf(stderr, "%s\n", error.c_str());
    return error.find("no display") != std::string::npos ? 0 : 2;
}

TEST(SdlBackendDeathTest, WithNoDisplayItSaysSoInsteadOfOpeningAnInvisibleWindow)
{
    // In this style the child starts the test program afresh and runs only this test, instead of
    // carrying on from a fork of a process that may already have used SDL.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(openWithNoDisplay()), ::testing::ExitedWithCode(0),
                "no display to open a window on");
}

} // namespace
} // namespace pm
