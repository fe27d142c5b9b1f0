// SDL input into engine touches and keys, through SDL's event queue on the dummy video
// driver: one click is one touch and one finger is one touch (SDL's copies of each as the
// other are dropped), fingers map to touches by device and id, drags move the touch,
// keys map to the game's keys; and window points become output pixels on high-DPI screens.
#include <ostream>
#include <vector>

#include "platform/backend/sdl/sdl_input.h"
#include "sdl_test_window.h"

namespace pm {
namespace {

using test::finger;
using test::key;
using test::mouseButton;
using test::mouseMotion;

class SdlInputTest : public test::SdlWindowTest
{
protected:
    Vec2 pixels() const { return m_backend->metrics().pixels; }
    Vec2 pixelAt(float nx, float ny) const { return {nx * pixels().x, ny * pixels().y}; }

    // This frame's touches as (id, phase, position).
    struct Seen
    {
        int id;
        TouchPhase phase;
        Vec2 position;
        bool operator==(const Seen&) const = default;
        friend void PrintTo(const Seen& s, std::ostream* os)
        {
            *os << "{touch " << s.id << ", phase " << static_cast<int>(s.phase) << ", at " << s.position.x
                << "," << s.position.y << "}";
        }
    };
    std::vector<Seen> step()
    {
        engine().step();
        std::vector<Seen> out;
        for (const Touch& t : input().touches())
            out.push_back({t.fingerId, t.phase, t.position});
        return out;
    }
};

constexpr int kMouse = SdlInput::kMouseFinger;

TEST_F(SdlInputTest, AClickIsOneTouchEvenWithTheTouchSdlMadeOfIt)
{
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 40, 60));
    push(finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.1f, 0.1f));
    EXPECT_EQ(step(), (std::vector<Seen>{{kMouse, TouchPhase::Began, {40, 60}}}));
    push(mouseButton(SDL_MOUSEBUTTONUP, 40, 60));
    push(finger(SDL_FINGERUP, SDL_MOUSE_TOUCHID, 0, 0.1f, 0.1f));
    EXPECT_EQ(step(), (std::vector<Seen>{{kMouse, TouchPhase::Ended, {40, 60}}}));
    EXPECT_TRUE(step().empty());
}

TEST_F(SdlInputTest, AFingerIsOneTouchEvenWithTheClickSdlMadeOfIt)
{
    const SDL_TouchID screen = 7;
    push(finger(SDL_FINGERDOWN, screen, 1234, 0.25f, 0.5f));
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID));
    push(mouseMotion(2, 2, true, SDL_TOUCH_MOUSEID));
    const std::vector<Seen> began = step();
    ASSERT_EQ(began.size(), 1u);
    EXPECT_NE(began[0].id, kMouse) << "fingers and the mouse never share a touch id";
    EXPECT_EQ(began[0].phase, TouchPhase::Began);
    EXPECT_EQ(began[0].position, pixelAt(0.25f, 0.5f));

    push(finger(SDL_FINGERUP, screen, 1234, 0.25f, 0.5f));
    push(mouseButton(SDL_MOUSEBUTTONUP, 1, 1, SDL_TOUCH_MOUSEID));
    EXPECT_EQ(step(), (std::vector<Seen>{{began[0].id, TouchPhase::Ended, pixelAt(0.25f, 0.5f)}}));
    EXPECT_TRUE(step().empty());
}

TEST_F(SdlInputTest, FingersAreTrackedApartByDeviceAndId)
{
    // Two screens may number their fingers alike.
    push(finger(SDL_FINGERDOWN, 1, 5, 0.1f, 0.1f));
    push(finger(SDL_FINGERDOWN, 2, 5, 0.9f, 0.9f));
    const std::vector<Seen> down = step();
    ASSERT_EQ(down.size(), 2u);
    EXPECT_NE(down[0].id, down[1].id);
    const int first = down[0].id, second = down[1].id;

    push(finger(SDL_FINGERMOTION, 2, 5, 0.5f, 0.6f));
    push(finger(SDL_FINGERMOTION, 3, 5, 0.0f, 0.0f)); // a finger that never went down
    EXPECT_EQ(step(), (std::vector<Seen>{{first, TouchPhase::Stationary, pixelAt(0.1f, 0.1f)},
                                         {second, TouchPhase::Moved, pixelAt(0.5f, 0.6f)}}));

    // The first lifts and a new finger goes down in its place: it gets a free id again.
    push(finger(SDL_FINGERUP, 1, 5, 0.1f, 0.1f));
    step();
    push(finger(SDL_FINGERDOWN, 1, 6, 0.3f, 0.3f));
    const std::vector<Seen> after = step();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0], (Seen{second, TouchPhase::Stationary, pixelAt(0.5f, 0.6f)}));
    EXPECT_EQ(after[1], (Seen{first, TouchPhase::Began, pixelAt(0.3f, 0.3f)}));
}

TEST_F(SdlInputTest, OnlyTheLeftButtonPressesAndMovesOnlyCountWhileItIsHeld)
{
    push(mouseMotion(5, 5, false));
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, 0, SDL_BUTTON_RIGHT));
    push(mouseButton(SDL_MOUSEBUTTONUP, 5, 5, 0)); // a release with no press before it
    EXPECT_TRUE(step().empty());

    push(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    step();
    push(mouseMotion(30, 40, true));
    push(mouseMotion(50, 70, true)); // moves in one frame give the latest position
    EXPECT_EQ(step(), (std::vector<Seen>{{kMouse, TouchPhase::Moved, {50, 70}}}));
    EXPECT_EQ(input().getTouch(0).deltaPosition, Vec2(40, 60));
    push(mouseButton(SDL_MOUSEBUTTONUP, 55, 75));
    EXPECT_EQ(step(), (std::vector<Seen>{{kMouse, TouchPhase::Ended, {55, 75}}}));
    push(mouseMotion(60, 80, false));
    EXPECT_TRUE(step().empty());
}

TEST_F(SdlInputTest, KeysMapToTheGamesKeys)
{
    struct Case
    {
        SDL_Scancode scancode;
        bool mapped;
        Key key;
    };
    const Case cases[] = {
        {SDL_SCANCODE_ESCAPE, true, Key::Escape},
        {SDL_SCANCODE_AC_BACK, true, Key::Escape}, // Android's back button
        {SDL_SCANCODE_P, true, Key::P},
        {SDL_SCANCODE_RETURN, true, Key::Return},
        {SDL_SCANCODE_1, false, Key::Escape},
        {SDL_SCANCODE_BACKSPACE, false, Key::Escape},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(SDL_GetScancodeName(c.scancode));
        push(key(SDL_KEYDOWN, c.scancode));
        engine().step();
        for (size_t k = 0; k < static_cast<size_t>(Key::Count); ++k)
        {
            const bool expected = c.mapped && static_cast<Key>(k) == c.key;
            EXPECT_EQ(input().getKeyDown(static_cast<Key>(k)), expected) << "key " << k;
        }
        push(key(SDL_KEYDOWN, c.scancode, true));
        engine().step();
        EXPECT_FALSE(input().getKeyDown(c.key)) << "a held key goes down once";
        EXPECT_EQ(input().getKey(c.key), c.mapped);
        push(key(SDL_KEYUP, c.scancode));
        engine().step();
        EXPECT_FALSE(input().getKey(c.key));
    }
}

TEST_F(SdlInputTest, HeldLettersAreMoreFingersWhereThePointerIs)
{
    // Before the pointer has been over the window, a letter taps its middle.
    push(key(SDL_KEYDOWN, SDL_SCANCODE_F));
    const std::vector<Seen> first = step();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].phase, TouchPhase::Began);
    EXPECT_EQ(first[0].position, pixelAt(0.5f, 0.5f));
    const int f = first[0].id;
    EXPECT_NE(f, kMouse);

    // Two more letters in one frame begin together where the pointer now is, beside the
    // held F; a repeat of F and P (a shortcut) begin nothing.
    push(mouseMotion(40, 60, false));
    push(key(SDL_KEYDOWN, SDL_SCANCODE_J));
    push(key(SDL_KEYDOWN, SDL_SCANCODE_K));
    push(key(SDL_KEYDOWN, SDL_SCANCODE_F, true));
    push(key(SDL_KEYDOWN, SDL_SCANCODE_P));
    const std::vector<Seen> together = step();
    ASSERT_EQ(together.size(), 3u);
    EXPECT_EQ(together[0], (Seen{f, TouchPhase::Stationary, pixelAt(0.5f, 0.5f)}));
    EXPECT_EQ(together[1].phase, TouchPhase::Began);
    EXPECT_EQ(together[1].position, Vec2(40, 60));
    EXPECT_EQ(together[2].phase, TouchPhase::Began);
    EXPECT_NE(together[1].id, together[2].id);
    EXPECT_TRUE(input().getKeyDown(Key::P));

    // Letting go lifts each where it landed; the mouse still clicks beside them.
    push(key(SDL_KEYUP, SDL_SCANCODE_F));
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 70, 80));
    const std::vector<Seen> lifted = step();
    ASSERT_EQ(lifted.size(), 4u);
    EXPECT_EQ(lifted[0], (Seen{f, TouchPhase::Ended, pixelAt(0.5f, 0.5f)}));
    EXPECT_EQ(lifted[3], (Seen{kMouse, TouchPhase::Began, {70, 80}}));
    push(key(SDL_KEYUP, SDL_SCANCODE_J));
    push(key(SDL_KEYUP, SDL_SCANCODE_K));
    push(key(SDL_KEYUP, SDL_SCANCODE_Q)); // never went down here
    push(mouseButton(SDL_MOUSEBUTTONUP, 70, 80));
    for (const Seen& s : step())
        EXPECT_EQ(s.phase, TouchPhase::Ended);
    EXPECT_TRUE(step().empty());

    // Letters struck faster than the frames come: every stroke of a frame begins in it.
    for (int i = 0; i < 4; ++i)
    {
        push(key(SDL_KEYDOWN, SDL_SCANCODE_A));
        push(key(SDL_KEYUP, SDL_SCANCODE_A));
    }
    int began = 0;
    for (const Seen& s : step())
        began += s.phase == TouchPhase::Began;
    EXPECT_EQ(began, 4);
}

// The event-to-touch mapping on its own, for screens where a point is not a pixel.
TEST(SdlInputMapping, WindowPointsBecomeOutputPixels)
{
    const WindowMetrics retina{{540, 960}, {1080, 1920}};
    EXPECT_EQ(retina.pointToPixel({100, 200}), Vec2(200, 400));
    EXPECT_EQ(retina.normalizedToPixel({0.5f, 0.25f}), Vec2(540, 480));
    EXPECT_EQ((WindowMetrics{{0, 0}, {10, 10}}).pointToPixel({3, 4}), Vec2(3, 4)) << "no size yet: as given";

    SdlInput mapping;
    Input in;
    mapping.handle(test::mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200), in, retina);
    mapping.handle(test::finger(SDL_FINGERDOWN, 1, 1, 0.5f, 0.25f), in, retina);
    in.beginFrame();
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.getTouch(0).position, Vec2(200, 400));
    EXPECT_EQ(in.getTouch(1).position, Vec2(540, 480));
}

TEST(SdlInputMapping, MoreFingersThanTheEngineTracksAreDropped)
{
    const WindowMetrics screen{{100, 100}, {100, 100}};
    SdlInput mapping;
    Input in;
    for (int f = 0; f < Input::kMaxTouches + 3; ++f)
        mapping.handle(test::finger(SDL_FINGERDOWN, 1, f, 0.5f, 0.5f), in, screen);
    EXPECT_EQ(mapping.fingerCount(), Input::kMaxTouches);
    // Lifting the extra ones is harmless, and a freed slot takes the next finger.
    for (int f = Input::kMaxTouches; f < Input::kMaxTouches + 3; ++f)
        EXPECT_TRUE(mapping.handle(test::finger(SDL_FINGERUP, 1, f, 0.5f, 0.5f), in, screen));
    mapping.handle(test::finger(SDL_FINGERUP, 1, 0, 0.5f, 0.5f), in, screen);
    mapping.handle(test::finger(SDL_FINGERDOWN, 1, 99, 0.5f, 0.5f), in, screen);
    EXPECT_EQ(mapping.fingerCount(), Input::kMaxTouches);
}

} // namespace
} // namespace pm
