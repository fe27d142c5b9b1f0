// The egg screen as the player sees it, rendered off-screen from the real game: the egg
// centred in the card's picture at its size, the likes counter drawn in its colour in its
// place, nothing outside the portrait canvas, and a tap where the shop button is drawn
// landing on it; at the reference size, half of it, and a wider window. Also the
// driver's screenshot command.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "app/driver/runner.h"
#include "app/driver/script.h"
#include "app/game_app.h"
#include "core/pref_keys.h"
#include "platform/backend/sdl/scene_renderer.h"
#include "platform/prefs/prefs.h"
#include "platform/render2d/camera.h"
#include "platform/scene/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/consent_steps.h"
#include "support/picture.h"
#include "ui/welcome_screen_obj.h"

namespace {

namespace fs = std::filesystem;
using pm::test::distance;
using pm::test::Picture;

// The process id keeps test programs running side by side apart, and the counter keeps apart two
// folders made under the same name within one program.
fs::path scratchDir(const std::string& name)
{
    static int counter = 0;
    const fs::path dir = fs::temp_directory_path() / ("pm_screenshot_" + std::to_string(getpid()) + "_" +
                                                      std::to_string(++counter) + "_" + name);
    // An earlier process may have had the same id and left its folder; a store found there would
    // make the start no longer a fresh one.
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Turns a colour of floats into the bytes a picture holds, rounding to the nearest: 0.5 gives
// 127.5 and so 128. Alpha is set to 255 whatever the colour's own is, since the result is compared
// with pixels of a finished picture.
SDL_Color bytes(pm::Color c)
{
    auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {b(c.r), b(c.g), b(c.b), 255};
}

struct Box
{
    int x0, y0, x1, y1; // pixels, x1 and y1 past the end
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
};

// The real game on a headless screen of `size`, on the egg screen.
struct EggScreen
{
    fs::path dir;
    // Held by pointer so that the destructor can end the game at a moment of its choosing, before
    // the folder goes.
    std::unique_ptr<GameApp> app;

    // `firstStart`: a fresh install, with the welcome tutorial over the egg screen.
    explicit EggScreen(pm::Vec2 size, bool firstStart = false)
    {
        dir = scratchDir(std::to_string(static_cast<int>(size.x)) + "x" +
                         std::to_string(static_cast<int>(size.y)));
        AppOptions options;
        // The store lies below the scratch folder, so a test neither reads nor changes the data of
        // another one.
        options.dataDir = dir / "data";
        const char* assets = std::getenv("PM_ASSETS");
        options.assetsDir = assets ? assets : "assets";
        options.screen = size;
        app = std::make_unique<GameApp>(options);
        std::string error;
        // A constructor cannot use the fatal assertions, which return from the function, so a
        // failed start is recorded and the test goes on to its own checks.
        if (!app->boot(error)) ADD_FAILURE() << error;
        // Past the consent screen; a later start has no welcome tutorial over the egg screen either.
        consent_steps::seedLaterStart(!firstStart);
        if (!app->restart(error)) ADD_FAILURE() << error;
        // Half a second at 60 frames a second, for the screen to settle before a picture is taken.
        app->engine().runFrames(30);
    }
    ~EggScreen()
    {
        // The game is closed before its data folder is deleted from under it.
        app.reset();
        fs::remove_all(dir);
    }
    pm::Engine& engine() { return app->engine(); }
    // Draws the scene as it stands and reads the file back. A failed write is recorded without
    // ending the test, so callers check valid() before they look at pixels.
    std::unique_ptr<Picture> shoot(const std::string& name)
    {
        const fs::path file = dir / (name + ".png");
        EXPECT_TRUE(pm::renderScreenshot(engine(), engine().screenSize(), file));
        return std::make_unique<Picture>(file);
    }
    // A canvas rectangle of the reference screen (y down from its top) in screen pixels.
    Box screenBox(float x0, float yTop0, float x1, float yTop1)
    {
        const pm::Canvas* canvas = engine().find("Canvas")->getComponent<pm::Canvas>();
        // Canvas y runs up from the bottom and the arguments run down from the top, hence the
        // subtraction from the canvas height of 1920: 410 from the top is canvas y 1510. The first
        // corner is the top left one, so y0 comes out above y1.
        const pm::Vec2 a = canvas->canvasToScreenPoint({x0, 1920 - yTop0});
        const pm::Vec2 b = canvas->canvasToScreenPoint({x1, 1920 - yTop1});
        return {static_cast<int>(std::lround(a.x)), static_cast<int>(std::lround(a.y)),
                static_cast<int>(std::lround(b.x)), static_cast<int>(std::lround(b.y))};
    }
    // An object's UI rectangle in screen pixels.
    Box screenBoxOf(const std::string& path)
    {
        // The path must name a UI object, whose transform is a RectTransform.
        const auto* rt = dynamic_cast<const pm::RectTransform*>(&engine().find(path)->transform());
        const pm::Rect r = rt->canvasRect();
        // The rectangle has its top at yMax, so the two y values are turned over and swapped to
        // suit screenBox, which turns them back.
        return screenBox(r.xMin(), 1920 - r.yMax(), r.xMax(), 1920 - r.yMin());
    }
    // Pixels for one canvas unit, from the width of the canvas area and not of the window, so bars
    // at the sides do not count. At 540 x 960 it is 0.5, and tolerances multiplied by it shrink
    // with the picture.
    float scale() { return engine().viewport().width / 1080.0f; }
};

// The box of the pixels that differ between two pictures within `area`, ignoring stray
// rows and columns with fewer than `minRun` such pixels (sparkles, anti-aliasing).
Box changedBox(const Picture& with, const Picture& without, Box area, int minRun)
{
    // One counter for each column and each row of the area. A changed pixel adds to both, and the
    // box is then read off the two lists separately.
    std::vector<int> columns(static_cast<size_t>(area.width())), rows(static_cast<size_t>(area.height()));
    for (int y = area.y0; y < area.y1; ++y)
        for (int x = area.x0; x < area.x1; ++x)
            if (distance(with.at(x, y), without.at(x, y)) > 12)
            {
                ++columns[static_cast<size_t>(x - area.x0)];
                ++rows[static_cast<size_t>(y - area.y0)];
            }
    auto span = [minRun](const std::vector<int>& counts, int origin, int& lo, int& hi) {
        // With no count reaching minRun both ends stay at the origin, so the box has no width or
        // height, which callers can test for.
        lo = hi = origin;
        const auto first = std::find_if(counts.begin(), counts.end(), [&](int n) { return n >= minRun; });
        if (first == counts.end()) return;
        const auto last = std::find_if(counts.rbegin(), counts.rend(), [&](int n) { return n >= minRun; });
        lo = origin + static_cast<int>(first - counts.begin());
        // Counted from the reverse end, the position is already one past the last match. With
        // counts 0, 5, 9, 5, 0, a minRun of 5 and origin 10, lo is 11 and hi is 14, a span of 3.
        hi = origin + static_cast<int>(counts.rend() - last);
    };
    Box b{};
    span(columns, area.x0, b.x0, b.x1);
    span(rows, area.y0, b.y0, b.y1);
    return b;
}

// The parameter is the screen size in pixels; the tests below run once for each size in the list
// at the end of the suite.
class EggScreenPicture : public ::testing::TestWithParam<pm::Vec2>
{};

TEST_P(EggScreenPicture, TheEggSitsCentredInTheCardAtItsSize)
{
    EggScreen screen(GetParam());
    const auto with = screen.shoot("egg");
    // No frame is run between the two pictures, so nothing else moves and the difference is the
    // egg alone.
    screen.engine().find("Egg")->setActive(false);
    const auto without = screen.shoot("no_egg");
    ASSERT_TRUE(with->valid() && without->valid());
    EXPECT_EQ(with->width(), static_cast<int>(GetParam().x));
    EXPECT_EQ(with->height(), static_cast<int>(GetParam().y));

    // The card's picture area, and the egg's body in it: 460 x 592 centred at (540, 798)
    // of the reference screen (the egg pictures are 520 x 640 with the body at (260, 328)).
    const float s = screen.scale();
    const Box area = screen.screenBox(84, 410, 996, 1180);
    // A row or column counts from 40 changed pixels at the reference size and from 20 at half of
    // it, which leaves out small sparkles but also trims the egg's narrow ends a little; the 6
    // percent below allows for that.
    const Box egg = changedBox(*with, *without, area, static_cast<int>(40 * s));
    // In reference units this is 310 to 770 across and 502 to 1094 down.
    const Box expected = screen.screenBox(540 - 230, 798 - 296, 540 + 230, 798 + 296);
    EXPECT_NEAR(egg.width(), expected.width(), expected.width() * 0.06) << "egg width";
    EXPECT_NEAR(egg.height(), expected.height(), expected.height() * 0.06) << "egg height";
    // The sum of the two edges is twice the centre, so a tolerance of 12 lets the centre be 6
    // pixels off at the reference size, and 24 in the next check lets it be 12 off.
    EXPECT_NEAR(egg.x0 + egg.x1, expected.x0 + expected.x1, 12 * s) << "horizontally centred in the card";
    EXPECT_NEAR(egg.y0 + egg.y1, expected.y0 + expected.y1, 24 * s) << "at its height in the card";
}

TEST_P(EggScreenPicture, TheLikesCounterIsDrawnInItsColourInItsPlace)
{
    EggScreen screen(GetParam());
    const auto picture = screen.shoot("likes");
    ASSERT_TRUE(picture->valid());
    const auto* likes = screen.engine().find("LikesText")->getComponent<pm::Text>();
    // An empty text would have no ink to find, and the count below would then blame the drawing.
    ASSERT_FALSE(likes->text().empty());
    const SDL_Color ink = bytes(likes->color());
    const Box box = screen.screenBoxOf("LikesText");
    int inked = 0;
    // Glyph edges blend with what is behind them, so a pixel within 40 of the colour counts as
    // ink.
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x)
            inked += distance(picture->at(x, y), ink) <= 40 ? 1 : 0;
    // Thin strokes fill little of their rectangle, so half a percent of its pixels is enough to
    // show the text is there.
    EXPECT_GT(inked, box.width() * box.height() / 200)
        << "'" << likes->text() << "' in its colour in its rectangle";
}

TEST_P(EggScreenPicture, NothingIsDrawnOutsideTheCanvas)
{
    EggScreen screen(GetParam());
    const auto picture = screen.shoot("bars");
    ASSERT_TRUE(picture->valid());
    const pm::Rect v = screen.engine().viewport();
    // The expected colour is read from the camera, so a change of the game's background does not
    // break the test.
    const SDL_Color background = bytes(pm::Camera::main(screen.engine())->backgroundColor());
    const int left = static_cast<int>(std::lround(v.x)), right = static_cast<int>(std::lround(v.xMax()));
    int stray = 0;
    for (int y = 0; y < picture->height(); ++y)
        for (int x = 0; x < picture->width(); ++x)
            if ((x < left || x >= right) && distance(picture->at(x, y), background) > 1) ++stray;
    EXPECT_EQ(stray, 0) << "the bars beside the canvas are the background";

    // The top bar runs from one side of the canvas to the other, and no further.
    const Box bar = screen.screenBox(0, 40, 1080, 41);
    auto isBackground = [&](int x) { return distance(picture->at(x, bar.y0), background) <= 1; };
    // These two columns lie one pixel inside the outermost ones, so a blended edge pixel does not
    // decide the result. As right is past the end, the last canvas column is right - 1 and the one
    // tested is right - 2.
    EXPECT_FALSE(isBackground(left + 1));
    EXPECT_FALSE(isBackground(right - 2));
    if (left > 0)
    {
        EXPECT_TRUE(isBackground(left - 1));
    }
    else
    {
        EXPECT_EQ(v, (pm::Rect{0, 0, GetParam().x, GetParam().y})) << "a portrait screen has no bars";
    }
}

TEST_P(EggScreenPicture, ATapWhereTheShopButtonIsDrawnLandsOnIt)
{
    EggScreen screen(GetParam());
    const auto picture = screen.shoot("shop");
    ASSERT_TRUE(picture->valid());
    // Look for the button's green face around where its rectangle is, and tap the middle of what is drawn.
    const Box around = screen.screenBoxOf("ShopButton");
    // The search reaches half a button's width beyond the rectangle on each side, so a face drawn
    // out of place is still found and the tap then shows the mismatch.
    const int pad = around.width() / 2;
    const SDL_Color green{0x4f, 0xd1, 0xa5, 255};
    // Starts inside out, so the first green pixel sets all four edges. If none is found the width
    // stays negative and the check below stops the test.
    Box drawn{picture->width(), picture->height(), 0, 0};
    for (int y = std::max(0, around.y0 - pad); y < std::min(picture->height(), around.y1 + pad); ++y)
        for (int x = std::max(0, around.x0 - pad); x < std::min(picture->width(), around.x1 + pad); ++x)
            if (distance(picture->at(x, y), green) <= 30)
                drawn = {std::min(drawn.x0, x), std::min(drawn.y0, y), std::max(drawn.x1, x + 1),
                         std::max(drawn.y1, y + 1)};
    ASSERT_GT(drawn.width(), 0) << "the shop button's face is drawn";
    // The middle of the pixels found, not of the object's rectangle; using the rectangle would
    // prove nothing about where the button is drawn.
    const pm::Vec2 tap{(drawn.x0 + drawn.x1) * 0.5f, (drawn.y0 + drawn.y1) * 0.5f};
    std::vector<pm::RaycastResult> hits;
    pm::EventSystem::current()->raycastAll(tap, hits);
    ASSERT_FALSE(hits.empty());
    // The first hit is the one that takes the tap, so something lying over the button would fail
    // here.
    EXPECT_EQ(hits.front().gameObject->name(), "ShopButton");
}

TEST_P(EggScreenPicture, TheWelcomeCardsIncomingPictureSlidesInClippedToThePictureArea)
{
    EggScreen screen(GetParam(), true);
    pm::Engine& e = screen.engine();
    e.runFrames(90); // the card has slid in
    auto* welcome = e.find("TutorialCanvas/WelcomeScreen")->getComponent<WelcomeScreenObj>();
    ASSERT_NE(welcome, nullptr);
    // Called on the component directly, since this test is about the drawing and not about the
    // press reaching the button.
    welcome->ButtonCallback(0);
    // At 60 frames a second 0.15 s is 9 frames, which catches the picture part-way in; once the
    // change is over there would be no cut edge to see.
    e.runFrames(2 + 9); // the press taken, then 0.15 s of the page change
    pm::GameObject* next = e.find("TutorialCanvas/WelcomeScreen/Card/Pictures/NextFrame");
    ASSERT_NE(next, nullptr);
    const auto with = screen.shoot("page_with");
    next->setActive(false);
    const auto without = screen.shoot("page_without");
    ASSERT_TRUE(with->valid() && without->valid());

    const Box area = screen.screenBoxOf("TutorialCanvas/WelcomeScreen/Card/Pictures");
    const Box whole{0, 0, with->width(), with->height()};
    // The whole picture is compared, not just the picture area: anything drawn past the clipping
    // edge has to show up in the box.
    const Box drawn = changedBox(*with, *without, whole, 2);
    // Two units and a pixel of rounding: 3 pixels at the reference size, 2 at half of it.
    const int slack = static_cast<int>(std::ceil(2 * screen.scale())) + 1;
    ASSERT_GT(drawn.width(), 0) << "the incoming picture is drawn";
    // More than a tenth of the area at the left is still free, which shows the slide has not
    // finished.
    EXPECT_GT(drawn.x0, area.x0 + area.width() / 10) << "it comes in from the right";
    EXPECT_NEAR(drawn.x1, area.x1, slack) << "and is cut at the picture area's right edge";
    EXPECT_GE(drawn.y0, area.y0 - slack);
    EXPECT_LE(drawn.y1, area.y1 + slack);
}

// Test names may hold letters, digits and underscores, so the sizes are cut to whole numbers and
// joined by an x, as in 540x960.
std::string sizeName(const ::testing::TestParamInfo<pm::Vec2>& p)
{
    return std::to_string(static_cast<int>(p.param.x)) + "x" + std::to_string(static_cast<int>(p.param.y));
}

// The first two sizes have the canvas's own 9:16 shape and fill the screen; the third is wider, so
// it is the one with bars.
INSTANTIATE_TEST_SUITE_P(Sizes, EggScreenPicture,
                         ::testing::Values(pm::Vec2{1080, 1920}, pm::Vec2{540, 960}, pm::Vec2{1600, 1920}),
                         sizeName);

TEST(DriverScreenshot, TheCommandTakesOneFileName)
{
    using pm::driver::parseScript;
    const auto ok = parseScript("screenshot shots/egg.png");
    ASSERT_FALSE(ok.error);
    EXPECT_EQ(ok.script.commands.at(0).op, pm::driver::Op::Screenshot);
    EXPECT_EQ(ok.script.commands.at(0).text, "shots/egg.png");
    // In the second line the # starts a comment, which leaves the command without a name.
    for (const char* bad : {"screenshot", "screenshot   # no name", "screenshot a.png b.png"})
    {
        const auto r = parseScript(bad);
        ASSERT_TRUE(r.error) << bad;
        EXPECT_EQ(r.error->line, 1);
        EXPECT_NE(r.error->message.find("screenshot takes a file name"), std::string::npos)
            << r.error->message;
    }
}

TEST(DriverScreenshot, WritesTheFrameAtTheScreenSizeAndAFailureIsANote)
{
    // No display: the screenshot needs none, and must not start SDL's video for itself.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    EggScreen screen({540, 960});
    // The current directory belongs to the whole process, so it is kept here and put back as soon
    // as the run is over.
    const fs::path before = fs::current_path();
    fs::current_path(screen.dir); // a relative name is from the current directory
    const auto parsed = pm::driver::parseScript("screenshot egg.png\n"
                                                "screenshot no/such/folder/egg.png\n"
                                                "frames 1\n"
                                                "prefs\n");
    ASSERT_FALSE(parsed.error);
    std::ostringstream out, err;
    // The second command fails on purpose; the frames and prefs after it show whether the script
    // carries on.
    const int status = pm::driver::Runner(*screen.app, out, err).run(parsed.script);
    // Put back ahead of the checks, since a fatal one leaves the test early and the screen's
    // destructor then deletes this folder.
    fs::current_path(before);

    EXPECT_EQ(status, 0);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    const Picture shot(screen.dir / "egg.png");
    ASSERT_TRUE(shot.valid());
    EXPECT_EQ(shot.width(), 540);
    EXPECT_EQ(shot.height(), 960);
    EXPECT_NE(err.str().find("line 2: screenshot 'no/such/folder/egg.png' was not written"),
              std::string::npos)
        << err.str();
    EXPECT_NE(out.str().find("{\"prefs\":"), std::string::npos) << "the run went on";
}

struct DriverRun
{
    int status = 0;
    std::string out, err;
};

// Runs `script` on the game with `cwd` as the current directory.
DriverRun runIn(GameApp& app, const fs::path& cwd, const std::string& script)
{
    const auto parsed = pm::driver::parseScript(script);
    EXPECT_FALSE(parsed.error);
    // The check above has already recorded the failure; the empty result just keeps a script that
    // did not parse from being run.
    if (parsed.error) return {};
    const fs::path before = fs::current_path();
    fs::current_path(cwd);
    std::ostringstream out, err;
    const int status = pm::driver::Runner(app, out, err).run(parsed.script);
    fs::current_path(before);
    return {status, out.str(), err.str()};
}

std::string contentOf(const fs::path& file)
{
    // Binary, so the bytes come back unchanged for comparison. A file that cannot be opened gives
    // an empty string.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool isPng(const fs::path& file)
{
    // Searching backwards from position 0 can match there alone, so this is a test of how the file
    // begins, without a scan of the rest.
    return contentOf(file).rfind("\x89PNG\r\n\x1a\n", 0) == 0;
}

// Files a write left behind under its temporary name.
int temporaryFilesIn(const fs::path& dir)
{
    int n = 0;
    // The iterator does not go into folders behind symlinks, so the linked folder has to be given
    // in a call of its own.
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        n += entry.path().filename().string().find(".part-") != std::string::npos ? 1 : 0;
    return n;
}

TEST(DriverScreenshot, WritesOnlyBelowTheCurrentFolderNeverThroughASymlinkNorInTheDataFolder)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    EggScreen screen({540, 960});
    const fs::path here = screen.dir; // the data folder is its "data"
    const fs::path outside = scratchDir("outside");
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the game runs.
    std::ofstream(outside / "victim.png") << "keep";
    fs::create_directories(here / "shots");
    std::ofstream(here / "shots/egg.png") << "old";
    // Two ways out of the folder: this link stands in for a folder on the path, the next one for
    // the file itself.
    fs::create_directory_symlink(outside, here / "away");
    fs::create_symlink(outside / "victim.png", here / "victim.png");
    // Written out now, so the copy of the store taken next is what the file should still hold
    // after the run.
    pm::Prefs::Save();
    const std::string store = contentOf(here / "data/prefs.db");

    struct Case
    {
        std::string name;
        const char* why;
    };
    // The order counts: each entry becomes one script line, and its index gives the line number
    // expected in the note.
    const Case refused[] = {
        {(outside / "victim.png").string(), "absolute path"},
        {"/dev/full", "absolute path"},
        {"../outside.png", "'..' would leave the current folder"},
        {"shots/../../outside.png", "'..' would leave the current folder"},
        {"away/victim.png", "the folder 'away' is a symlink"},
        {"victim.png", "it is a symlink"},
        {"data/prefs.db", "inside the game's data folder"},
        {"data/shot.png", "inside the game's data folder"},
        {"shots", "not a regular file"},
        {"no/such/folder/egg.png", "the folder 'no' does not exist"},
    };
    // A good name comes first, to show that an existing file is replaced and that the refusals are
    // not a refusal of everything.
    std::string script = "screenshot shots/egg.png\n";
    for (const Case& c : refused)
        script += "screenshot " + c.name + "\n";
    script += "prefs\n";
    const DriverRun run = runIn(*screen.app, here, script);

    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("{\"prefs\":"), std::string::npos) << "the run went on";
    EXPECT_TRUE(isPng(here / "shots/egg.png")) << "the old file is replaced by the picture";
    for (size_t i = 0; i < std::size(refused); ++i)
    {
        const std::string note =
            "line " + std::to_string(i + 2) + ": screenshot '" + refused[i].name + "' was not written: ";
        const size_t at = run.err.find(note);
        ASSERT_NE(at, std::string::npos) << note << "\n" << run.err;
        // Cut at the end of the note's own line, so a reason given for another name cannot satisfy
        // the check.
        const std::string line = run.err.substr(at, run.err.find('\n', at) - at);
        EXPECT_NE(line.find(refused[i].why), std::string::npos) << line;
    }
    EXPECT_EQ(contentOf(outside / "victim.png"), "keep");
    // Still a link, so the picture did not take its place either; the line before shows its target
    // was not written through it.
    EXPECT_TRUE(fs::is_symlink(here / "victim.png"));
    EXPECT_EQ(contentOf(here / "data/prefs.db"), store);
    EXPECT_FALSE(fs::exists(here / "data/shot.png"));
    EXPECT_FALSE(fs::exists(here / "outside.png"));
    EXPECT_EQ(temporaryFilesIn(here), 0);
    EXPECT_EQ(temporaryFilesIn(outside), 0);
    // The screen's destructor removes its own folder, and this one lies beside it.
    fs::remove_all(outside);
}

TEST(DriverScreenshot, AFailedWriteIsANoteAndTheOldFileStaysWhole)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    EggScreen screen({540, 960});
    // Content that a picture could not contain by chance, so a partial overwrite is noticed.
    std::ofstream(screen.dir / "egg.png") << "old";
    pm::Prefs::Save(); // the store's writer has nothing left to write while files are capped

    // A cap on file sizes fails the write part-way, as a full disk does.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit capped = saved;
    // Just the soft limit is lowered, which the process may raise again itself. A picture of 540 x
    // 960 needs more than these 4096 bytes, so writing starts and then fails.
    capped.rlim_cur = 4096;
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write return the error whose text is expected below, so it has to be set before the cap.
    void (*previous)(int) = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &capped), 0);
    const DriverRun run = runIn(*screen.app, screen.dir, "screenshot egg.png\nprefs\n");
    // Undone in reverse order and before the checks: with the cap still on, the test program's own
    // output to a file could fail too.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previous);

    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.err.find("line 1: screenshot 'egg.png' was not written: writing failed: File too large"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.out.find("{\"prefs\":"), std::string::npos) << "the run went on";
    // The old text is intact although part of the new picture was written, so that part went to
    // another name, and the next check shows it was removed.
    EXPECT_EQ(contentOf(screen.dir / "egg.png"), "old");
    EXPECT_EQ(temporaryFilesIn(screen.dir), 0);
}

} // namespace
