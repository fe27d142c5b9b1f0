// The texture cache: SVG pictures are rasterised again at the scale they are drawn, rounded
// up to quarter-octave steps and kept per step, so steady frames make nothing; a picture
// nobody uses any more is freed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/backend/sdl/texture_cache.h"
#include "platform/log/log.h"
#include "platform/render2d/camera.h"
#include "platform/render2d/sprite_renderer.h"
#include "platform/resources/image_decoder.h"
#include "render_offscreen.h"

namespace pm {
namespace {

using namespace pm::test;

TEST(RasterStep, RoundsUpToTheNextQuarterOctave)
{
    EXPECT_EQ(TextureCache::stepFor(1.0f), 0);
    EXPECT_EQ(TextureCache::stepFor(0.5f), -4);
    EXPECT_EQ(TextureCache::stepFor(2.0f), 4);
    EXPECT_EQ(TextureCache::stepFor(0.25f), -8);
    // Every scale gets a step at least as large, and less than a step larger.
    const float next = std::exp2(1.0f / TextureCache::kStepsPerOctave);
    for (float s = 0.02f; s < 20; s *= 1.07f)
    {
        const float raster = TextureCache::stepScale(TextureCache::stepFor(s));
        EXPECT_GE(raster, s * 0.999f) << s;
        EXPECT_LT(raster, s * next * 1.001f) << s;
    }
}

// A 100x50 SVG: a red box with a 10-unit blue band down its left side (written once).
std::filesystem::path writeSvg()
{
    const auto dir = std::filesystem::temp_directory_path() / ("pm_render_cache_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "box.svg";
    std::ofstream(file)
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50" viewBox="0 0 100 50">)"
        << R"(<rect x="0" y="0" width="100" height="50" fill="#ff0000"/>)"
        << R"(<rect x="0" y="0" width="10" height="50" fill="#0000ff"/></svg>)";
    return file;
}

struct SvgScene
{
    Engine engine{std::make_unique<HeadlessBackend>(Vec2{400, 400})};
    Offscreen picture{{400, 400}};
    SpriteRenderer* box = nullptr;

    SvgScene()
    {
        GameObject& cam = engine.createObject("Main Camera");
        cam.transform().setPosition({0, 0, -10});
        auto& camera = cam.addComponent<Camera>();
        camera.setOrthographicSize(2); // 100 pixels per unit
        camera.setBackgroundColor(Color::black());
        camera.setMain(true);
        const auto texture = decodeSvgFile(writeSvg(), "box", 1.0f);
        EXPECT_TRUE(texture);
        box = &engine.createObject("Box").addComponent<SpriteRenderer>();
        box->setSprite(pm::spriteOf(texture, 100));
    }
    uint64_t builds() { return picture.scene().textures().builds(); }
    void drawAt(float scale)
    {
        box->transform().setLocalScale({scale, scale, 1});
        engine.runFrames(1);
        picture.draw(engine);
    }
};

TEST(TextureCache, SvgPicturesAreRasterisedOncePerStepAndKept)
{
    SvgScene s;
    s.drawAt(1);
    EXPECT_EQ(s.builds(), 1u) << "at its authored size: the decoded pixels";
    s.drawAt(1);
    s.drawAt(1);
    EXPECT_EQ(s.builds(), 1u) << "steady frames make nothing";

    s.drawAt(2.5f); // step 6: 2.83 times
    EXPECT_EQ(s.builds(), 2u);
    int blue = 0;
    for (int x = 0; x < 400; ++x)
        blue += near(s.picture.at(x, 200), kBlue, 10) ? 1 : 0;
    EXPECT_NEAR(blue, 25, 1) << "the blue band drawn 2.5 times as wide";

    s.drawAt(2.6f); // the same step
    s.drawAt(1);    // back to the first
    EXPECT_EQ(s.builds(), 2u) << "each step is kept";
    s.drawAt(1.1f); // step 1
    EXPECT_EQ(s.builds(), 3u);
    EXPECT_EQ(s.picture.scene().textures().size(), 3u);
}

TEST(TextureCache, SvgPicturesAreRasterisedAtTheStepAboveTheirDrawnSize)
{
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_TRUE(renderer);
    {
        TextureCache cache(renderer);
        const auto svg = decodeSvgFile(writeSvg(), "box", 1.0f);
        const auto painted = paintedTexture(100, 50, [](int, int) { return kRed; });
        struct Case
        {
            float drawScale;
            int width, height; // 100x50 authored, times the step's scale, rounded up
        };
        for (const Case& c : {Case{1, 100, 50}, Case{2.5f, 283, 142}, Case{0.3f, 36, 18}, Case{0.5f, 50, 25}})
        {
            const CachedTexture& t = cache.get(svg, c.drawScale);
            EXPECT_EQ(t.width, c.width) << c.drawScale;
            EXPECT_EQ(t.height, c.height) << c.drawScale;
            const CachedTexture& p = cache.get(painted, c.drawScale);
            EXPECT_EQ(p.width, 100) << "a picture that is not an SVG keeps its pixels";
        }
        // An SVG decoded at twice its authored size asks for the same steps.
        const auto sharp = decodeSvgFile(writeSvg(), "box", 2.0f);
        EXPECT_EQ(cache.get(sharp, 1.25f).width, 283) << "1.25 texture pixels per pixel of a 2x raster";
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

TEST(TextureCache, APictureNobodyUsesIsFreed)
{
    SvgScene s;
    s.drawAt(1);
    s.drawAt(2);
    EXPECT_EQ(s.picture.scene().textures().size(), 2u);
    s.box->setSprite(nullptr); // the last holder of the picture
    s.drawAt(1);
    EXPECT_EQ(s.picture.scene().textures().size(), 0u);
}

TEST(TextureCache, APictureWithNoPixelsIsReportedOnceAndSkipped)
{
    SvgScene s;
    auto empty = std::make_shared<Texture>();
    empty->name = "broken";
    empty->width = 4;
    empty->height = 4; // but no pixels
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = empty;
    sprite->rect = {0, 0, 4, 4};
    s.box->setSprite(sprite);
    LogCapture log;
    s.drawAt(1);
    s.drawAt(1);
    EXPECT_EQ(log.count(LogLevel::Error, "'broken'"), 1);
}

} // namespace
} // namespace pm
