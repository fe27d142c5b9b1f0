// The hatching as the player sees it, rendered off-screen from the real game every quarter
// second: the interface around the card is never whited out, the flash covers the card's
// picture and fades out after its step, no second of the show stands still, and the old and
// new eggs slide cut at the picture's edges with their shadow along; at the reference size
// and at half of it. PM_KEEP_SHOTS=DIR keeps the pictures there to look at.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/game_app.h"
#include "core/pref_keys.h"
#include "gameplay/game_scene.h"
#include "gameplay/kd_game_scene.h"
#include "platform/backend/sdl/scene_renderer.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "platform/render2d/sprite_renderer.h"
#include "platform/scene/engine.h"
#include "platform/ui/canvas.h"
#include "support/consent_steps.h"
#include "support/picture.h"

namespace {

namespace fs = std::filesystem;
using pm::test::distance;
using pm::test::Picture;

bool isNearWhite(SDL_Color c)
{
    return c.r >= 236 && c.g >= 236 && c.b >= 226;
}

struct Box
{
    int x0, y0, x1, y1; // pixels, x1 and y1 past the end
    int width() const { return x1 - x0; }
    int area() const { return (x1 - x0) * (y1 - y0); }
    Box inset(int d) const { return {x0 + d, y0 + d, x1 - d, y1 - d}; }
};

// Share of the box's pixels that pass `test`.
template <class Test> double share(const Picture& p, Box b, Test test)
{
    int n = 0;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x)
            n += test(p.at(x, y)) ? 1 : 0;
    return static_cast<double>(n) / b.area();
}

int changedPixels(const Picture& a, const Picture& b, Box box)
{
    int n = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x)
            n += distance(a.at(x, y), b.at(x, y)) > 12 ? 1 : 0;
    return n;
}

// The columns span of pixels that differ between two pictures in `box`, ignoring columns
// with fewer than `minRun` such pixels; x0 == x1 when none.
std::pair<int, int> changedColumns(const Picture& a, const Picture& b, Box box, int minRun)
{
    int lo = box.x1, hi = box.x0;
    for (int x = box.x0; x < box.x1; ++x)
    {
        int n = 0;
        for (int y = box.y0; y < box.y1; ++y)
            n += distance(a.at(x, y), b.at(x, y)) > 12 ? 1 : 0;
        if (n >= minRun)
        {
            lo = std::min(lo, x);
            hi = std::max(hi, x + 1);
        }
    }
    return lo < hi ? std::pair{lo, hi} : std::pair{box.x0, box.x0};
}

class HatchingPicture : public ::testing::TestWithParam<pm::Vec2>
{
protected:
    HatchingPicture()
    {
        static int serial = 0;
        m_dir = fs::temp_directory_path() /
                ("pm_hatching_picture_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        if (const char* keep = std::getenv("PM_KEEP_SHOTS"))
        {
            m_keep = fs::path(keep) / std::to_string(static_cast<int>(GetParam().x));
            fs::create_directories(m_keep);
        }
        AppOptions options;
        options.dataDir = m_dir / "data";
        const char* assets = std::getenv("PM_ASSETS");
        options.assetsDir = assets ? assets : "assets";
        options.screen = GetParam();
        m_app = std::make_unique<GameApp>(options);
        pm::Log::setConsoleLevel(pm::LogLevel::Error);
        std::string error;
        if (!m_app->boot(error)) ADD_FAILURE() << error;
        // A later start, one like short of the first egg's goal.
        consent_steps::seedLaterStart();
        pm::Prefs::SetInt(PrefKeys::EggLikes.text, 249);
        if (!m_app->restart(error)) ADD_FAILURE() << error;
        engine().runFrames(30);
        if (!GameScene::instance) ADD_FAILURE() << "the game scene did not start";
    }
    ~HatchingPicture() override
    {
        m_app.reset();
        fs::remove_all(m_dir);
    }
    pm::Engine& engine() { return m_app->engine(); }
    KD_GameScene& egg() { return *GameScene::instance->eggController(); }
    std::unique_ptr<Picture> shoot(const std::string& name)
    {
        const fs::path file = m_dir / (name + ".png");
        EXPECT_TRUE(pm::renderScreenshot(engine(), engine().screenSize(), file));
        if (!m_keep.empty())
            fs::copy_file(file, m_keep / file.filename(), fs::copy_options::overwrite_existing);
        return std::make_unique<Picture>(file);
    }
    // A canvas rectangle of the reference screen (y down from its top) in screen pixels.
    Box screenBox(float x0, float yTop0, float x1, float yTop1)
    {
        const pm::Canvas* canvas = engine().find("Canvas")->getComponent<pm::Canvas>();
        const pm::Vec2 a = canvas->canvasToScreenPoint({x0, 1920 - yTop0});
        const pm::Vec2 b = canvas->canvasToScreenPoint({x1, 1920 - yTop1});
        return {static_cast<int>(std::lround(a.x)), static_cast<int>(std::lround(a.y)),
                static_cast<int>(std::lround(b.x)), static_cast<int>(std::lround(b.y))};
    }
    float scale() { return engine().viewport().width / 1080.0f; }
    // Runs until `seconds` after the completing like.
    void runTo(double seconds)
    {
        const int frame = static_cast<int>(std::lround(seconds * 60));
        engine().runFrames(std::max(0, frame - m_frame));
        m_frame = std::max(m_frame, frame);
    }
    // The picture with and without `path` shown, in the same frame.
    std::pair<std::unique_ptr<Picture>, std::unique_ptr<Picture>> withAndWithout(const std::string& path,
                                                                                 const std::string& name)
    {
        auto with = shoot(name + "_with");
        pm::GameObject* o = engine().find(path);
        EXPECT_NE(o, nullptr) << path;
        if (o) o->setActive(false);
        auto without = shoot(name + "_without");
        if (o) o->setActive(true);
        return {std::move(with), std::move(without)};
    }

    fs::path m_dir, m_keep;
    std::unique_ptr<GameApp> m_app;
    int m_frame = 0;
};

// Quarter-second pictures through the whole hatching.
TEST_P(HatchingPicture, TheInterfaceStaysAndTheFlashCoversThePictureAndFadesAndNoSecondStandsStill)
{
    const Box picture = screenBox(84, 410, 996, 1180);
    const Box topBar = screenBox(0, 0, 1080, 150);
    const Box postLines = screenBox(40, 1200, 1040, 1420); // heart, likes, "liked by", progress
    const auto before = shoot("before");
    ASSERT_TRUE(before->valid());
    const auto notWhite = [](SDL_Color c) { return !isNearWhite(c); };
    const double inkBefore = share(*before, postLines, notWhite);

    egg().UpdateLikes(-1); // the completing like
    ASSERT_TRUE(egg().isCracking());
    std::vector<std::unique_ptr<Picture>> shots;
    for (int i = 0; i <= 35; ++i)
    {
        runTo(0.25 * i + 1.0 / 60);
        shots.push_back(shoot("h_" + std::to_string(100 + i)));
        ASSERT_TRUE(shots.back()->valid());
        const Picture& p = *shots.back();
        EXPECT_LT(changedPixels(p, *before, topBar), topBar.area() / 100)
            << "the top bar at " << 0.25 * i << " s";
        // The likes, the level and the goal line change as they should; what must not happen
        // is the lines fading into the white card.
        EXPECT_GT(share(p, postLines, notWhite), 0.7 * inkBefore)
            << "the post's lines at " << 0.25 * i << " s";
    }

    // The flash (2.375 s to 2.875 s): the picture is white, the rest is not.
    const Picture& flash = *shots[10]; // 2.5 s
    EXPECT_GT(share(flash, picture.inset(static_cast<int>(30 * scale())), isNearWhite), 0.97)
        << "the flash covers the picture";
    EXPECT_LT(share(flash, topBar, isNearWhite), share(*before, topBar, isNearWhite) + 0.01)
        << "and not the top bar";
    // A quarter second after its step the flash is fading, not gone: lighter than the
    // reveal a second on, darker than the flash.
    const Box inner = picture.inset(static_cast<int>(60 * scale()));
    const double fading = share(*shots[12], inner, isNearWhite); // 3.0 s
    const double revealed = share(*shots[16], inner, isNearWhite);
    EXPECT_LT(fading, 0.9);
    EXPECT_GT(fading, revealed + 0.05);

    // Something moves in the picture in every second: of any four quarter-second steps in a
    // row, at least one changes the picture.
    std::vector<int> moved;
    for (size_t i = 1; i < shots.size(); ++i)
        moved.push_back(changedPixels(*shots[i], *shots[i - 1], picture));
    for (size_t i = 0; i + 4 <= moved.size(); ++i)
        EXPECT_TRUE(std::any_of(moved.begin() + static_cast<long>(i),
                                moved.begin() + static_cast<long>(i) + 4,
                                [&](int n) { return n > picture.area() / 500; }))
            << "the picture stands still from " << 0.25 * (static_cast<double>(i) + 1) << " s";
}

TEST_P(HatchingPicture, TheEggsSlideCutAtThePictureWithTheirShadow)
{
    const Box picture = screenBox(84, 410, 996, 1180);
    const Box whole = screenBox(0, 150, 1080, 1920);
    const int slack = static_cast<int>(std::ceil(3 * scale())) + 1;
    const int minRun = std::max(2, static_cast<int>(6 * scale()));
    egg().UpdateLikes(-1);

    // Sliding out, 0.875 s into the 1 s ease-in: the egg straddles the picture's left edge.
    runTo(6.375 + 0.875);
    {
        const auto [with, without] = withAndWithout("EggMain", "out");
        const auto [x0, x1] = changedColumns(*with, *without, whole, minRun);
        ASSERT_GT(x1, x0) << "the leaving egg is drawn";
        EXPECT_NEAR(x0, picture.x0, slack) << "cut at the picture's left edge";
        EXPECT_LT(x1, picture.x0 + picture.width() / 2);
        const auto [shadow, noShadow] = withAndWithout("EggShadow", "out_shadow");
        const auto [s0, s1] = changedColumns(*shadow, *noShadow, whole, 1);
        ASSERT_GT(s1, s0) << "the shadow is drawn";
        EXPECT_LT(s1, picture.x0 + picture.width() / 2) << "the shadow went along";
    }
    // Coming in, 0.125 s into the 1 s ease-out: the new egg straddles the right edge.
    runTo(7.375 + 0.125);
    {
        const auto [with, without] = withAndWithout("EggMain", "in");
        const auto [x0, x1] = changedColumns(*with, *without, whole, minRun);
        ASSERT_GT(x1, x0) << "the coming egg is drawn";
        EXPECT_NEAR(x1, picture.x1, slack) << "cut at the picture's right edge";
        EXPECT_GT(x0, picture.x0 + picture.width() / 2);
    }
}

std::string sizeName(const ::testing::TestParamInfo<pm::Vec2>& p)
{
    return std::to_string(static_cast<int>(p.param.x)) + "x" + std::to_string(static_cast<int>(p.param.y));
}

INSTANTIATE_TEST_SUITE_P(Sizes, HatchingPicture, ::testing::Values(pm::Vec2{1080, 1920}, pm::Vec2{540, 960}),
                         sizeName);

} // namespace
