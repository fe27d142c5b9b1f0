// The resources folder: each kind of asset found by its extension-less path, cached by
// path, missing ones warned about, paths that leave the folder refused, and the folder
// found from the environment or the executable's place.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/log/log.h"
#include "platform/resources/resource_path.h"
#include "platform/resources/resources.h"
#include "platform/scene/engine.h"
#include "resource_fixtures.h"

namespace pm {
namespace {

using namespace test;

// Loads text, sprites and clips from a real folder on disk and compares what comes back, and what
// is logged, with what was written there. GoogleTest builds the fixture anew for each test, so
// files, engine and cache start fresh. Within one test the cache is shared state: a test that
// rewrites a file or switches vector decoding for a path already loaded has to call clearCache
// first. A LogCapture must be alive before the load whose messages it counts. The ResourcesRoot
// tests at the end do without the fixture and check how the folder itself is chosen.
class ResourcesTest : public ::testing::Test
{
protected:
    // The root is checked with EXPECT_TRUE because the ASSERT macros return from the function they
    // stand in, which a constructor does not allow. The helpers may use ASSERT since they are
    // plain void functions.
    ResourcesTest() : m_res(Resources::of(m_engine))
    {
        const fs::path& root = m_dir.path();
        std::vector<int16_t> poke(2 * 2205, 300); // 0.1 s of stereo at 22050 Hz
        writeWav(root / "Audio/snd_EggPoke.wav", 2, 22050, poke);
        writeText(root / "Plexa/GameData.json", R"({"eggs": 3})");
        writeText(root / "Plexa/GameData.txt", "the .json comes first");
        writeText(root / "Notes/Credits.txt", "Made by us");
        writeText(root / "Data/Prices.csv", "coin,1\n");
        // The length is given because the first byte is zero: built from the bare literal, the
        // string would stop there and the file would be empty.
        writeText(root / "Data/Blob.bytes", std::string("\x00\x01\xff", 3));
        writeText(root / "Plexa/Icons/Egg.svg", svgRect(40, 20, "#ff0000"));
        // This picture is blue and the SVG beside it is red, so the colour of a loaded pixel tells
        // which of the two files was used.
        writePng(root / "Plexa/Icons/Egg.png", 1, 1, {{0, 0, 255, 255}}); // the SVG wins
        // Coin exists as a PNG only, so it takes the path that the SVG would otherwise win. The
        // four pixels differ, which shows up swapped rows, columns or colour channels.
        writePng(root / "Plexa/Icons/Coin.png", 2, 2,
                 {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 128}});
        EXPECT_TRUE(m_res.setRoot(root));
    }

    // Members are destroyed in reverse order, so the engine and its resources go before the folder
    // they read from. The engine must also stay declared before the reference taken from it.
    TempDir m_dir;
    Engine m_engine;
    Resources& m_res;
};

// One file for each text extension. GameData alone exists twice, as .json and .txt, so its row is
// the one that proves an order; the other rows prove that the extension is tried at all.
TEST_F(ResourcesTest, TextIsFoundUnderEachExtensionInOrder)
{
    // The file column is the one that should be picked, relative to the root. The text is a
    // std::string and not a C string because the Blob row holds a zero byte.
    struct Case
    {
        const char* path;
        const char* file;
        std::string text;
    };
    const Case cases[] = {
        {"Plexa/GameData", "Plexa/GameData.json", R"({"eggs": 3})"},
        {"Notes/Credits", "Notes/Credits.txt", "Made by us"},
        {"Data/Prices", "Data/Prices.csv", "coin,1\n"},
        {"Data/Blob", "Data/Blob.bytes", std::string("\x00\x01\xff", 3)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        const TextAssetPtr text = m_res.loadText(c.path);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text, c.text);
        // Compares the whole length, so a load that stopped at the zero byte of Blob would give 0
        // here and not 3.
        EXPECT_EQ(text->bytes().size(), c.text.size());
        EXPECT_EQ(text->name, fs::path(c.file).stem().string());
        // The stored path is the resolved one. The expected side goes through canonical because
        // the temporary folder may itself be reached through a link.
        EXPECT_EQ(fs::path(text->sourcePath), fs::canonical(m_dir.path() / c.file));
    }
}

// The first load relies on the default scale of 1. Both sprites come from the same 40 x 20 file,
// and the loop holds them to the rules that must not depend on the scale.
TEST_F(ResourcesTest, SvgSpriteIsRasterisedAtTheScaleAsked)
{
    const SpritePtr one = m_res.loadSprite("Plexa/Icons/Egg");
    const SpritePtr two = m_res.loadSprite("Plexa/Icons/Egg", 2.0f);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    for (const SpritePtr& s : {one, two})
    {
        const Texture& t = *s->texture;
        SCOPED_TRACE(t.rasterScale);
        EXPECT_TRUE(t.vector);
        EXPECT_EQ(fs::path(t.sourcePath).filename(), "Egg.svg");
        EXPECT_EQ(s->name, "Egg");
        EXPECT_EQ(s->pivot, Vec2(0.5f, 0.5f));
        // The rectangle is in texture pixels and covers the whole picture, so it grows with the
        // scale: 40 x 20 for the first sprite, 80 x 40 for the second.
        EXPECT_EQ(s->rect, Rect(0, 0, static_cast<float>(t.width), static_cast<float>(t.height)));
        // The same size in the world at any raster scale: 40 x 20 units at 100 per world unit.
        EXPECT_FLOAT_EQ(s->worldSize().x, 0.4f);
        EXPECT_FLOAT_EQ(s->worldSize().y, 0.2f);
        // Red, opaque, in the middle of the picture.
        const size_t mid = (static_cast<size_t>(t.height / 2) * static_cast<size_t>(t.width) +
                            static_cast<size_t>(t.width / 2)) *
                           4;
        // Stops the test before the indexing below could read past the buffer. At scale 2 the
        // middle pixel starts at byte (20 * 80 + 40) * 4 = 6560 of 12800.
        ASSERT_EQ(t.rgba.size(), static_cast<size_t>(t.width * t.height) * 4);
        // Red also proves that the SVG was chosen over the blue PNG of the same name.
        EXPECT_EQ(t.rgba[mid + 0], 255);
        EXPECT_EQ(t.rgba[mid + 1], 0);
        EXPECT_EQ(t.rgba[mid + 2], 0);
        EXPECT_EQ(t.rgba[mid + 3], 255);
    }
    EXPECT_EQ(one->texture->width, 40);
    EXPECT_EQ(one->texture->height, 20);
    EXPECT_EQ(one->pixelsPerUnit, 100.0f);
    EXPECT_EQ(two->texture->width, 80);
    EXPECT_EQ(two->texture->height, 40);
    EXPECT_EQ(two->texture->rasterScale, 2.0f);
    // Pixels per unit rise together with the pixels, and that keeps the world size fixed: 40 / 100
    // and 80 / 200 are both 0.4.
    EXPECT_EQ(two->pixelsPerUnit, 200.0f);
}

// Without pixels the sprite still has the size the decoder would give it, so layout and
// hit areas agree with what the renderer later rasterises.
TEST_F(ResourcesTest, SvgSpriteMeasuredWithoutPixelsHasTheDecodedSize)
{
    // Set before the first load of this test, so no sprite with pixels is in the cache yet.
    m_res.setDecodeVectorPixels(false);
    for (float scale : {1.0f, 2.0f})
    {
        const SpritePtr s = m_res.loadSprite("Plexa/Icons/Egg", scale);
        ASSERT_NE(s, nullptr);
        const Texture& t = *s->texture;
        EXPECT_TRUE(t.vector);
        EXPECT_TRUE(t.rgba.empty());
        // The products are whole numbers (40 and 80), so the cast to int drops nothing.
        EXPECT_EQ(t.width, static_cast<int>(40 * scale));
        EXPECT_EQ(t.height, static_cast<int>(20 * scale));
        EXPECT_FLOAT_EQ(s->worldSize().x, 0.4f);
        EXPECT_EQ(fs::path(t.sourcePath).filename(), "Egg.svg");
    }
}

// An SVG is sized from its root element before anything is rasterised, whether the pixels
// are decoded now or later by the renderer.
TEST_F(ResourcesTest, SvgSizeComesFromItsRootElementWithinTheLargestPicture)
{
    // Begins with the bracket that closes the opening svg tag, so a row can put its own attributes
    // in front and still form a whole document.
    const std::string shape = R"(><rect width="10" height="10" fill="#0000ff"/></svg>)";
    // The name serves both as the file's stem and as the text looked for in the log, so it has to
    // be unique among the rows.
    struct Case
    {
        const char* name;
        std::string text;
        float scale;
        int width; // 0: refused, with `why` in the error
        int height;
        const char* why;
    };
    // The limit applies after scaling. A width of 3000 would fit, but at scale 2 it becomes 6000
    // and is refused, while 2048 at scale 2 gives exactly 4096 and passes. A missing width and
    // height fall back to the viewBox. Inches count as 96 pixels, so 1in by 0.5in is 96 x 48.
    const Case cases[] = {
        {"Empty", "", 1.0f, 0, 0, "the file is empty"},
        {"Words", "not a picture", 1.0f, 0, 0, "no <svg> element"},
        {"Percent", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100%" height="50")" + shape, 1.0f, 0, 0,
         "not both lengths above 0"},
        {"NoSize", R"(<svg xmlns="http://www.w3.org/2000/svg")" + shape, 1.0f, 0, 0, "gives no size"},
        {"Huge", svgRect(20000, 20000, "#ff0000"), 1.0f, 0, 0, "at most 4096 pixels a side"},
        {"HugeWhenScaled", svgRect(3000, 100, "#ff0000"), 2.0f, 0, 0, "would be 6000x200 pixels"},
        {"HugeViewBox", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 50000 10")" + shape, 1.0f, 0,
         0, "at most 4096"},
        {"ViewBoxOnly", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 30 10")" + shape, 1.0f, 30,
         10, ""},
        {"Inches", R"(<svg xmlns="http://www.w3.org/2000/svg" width="1in" height="0.5in")" + shape, 1.0f, 96,
         48, ""},
        {"LargestSide", svgRect(2048, 8, "#ff0000"), 2.0f, 4096, 16, ""},
    };
    // Both modes run the same table, since a size accepted or refused in one must be treated alike
    // in the other.
    for (const bool decode : {true, false})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.name) + (decode ? " decoded" : " measured"));
            writeText(m_dir.path() / "Sizes" / (std::string(c.name) + ".svg"), c.text);
            // The second pass asks for the same paths and scales again. Without clearing, it would
            // get the decoded sprites of the first pass, and the check for an empty pixel buffer
            // would fail.
            m_res.clearCache();
            m_res.setDecodeVectorPixels(decode);
            // Made anew for each row, so the counts below start at zero.
            LogCapture log;
            const SpritePtr s = m_res.loadSprite(std::string("Sizes/") + c.name, c.scale);
            if (c.width == 0)
            {
                EXPECT_EQ(s, nullptr);
                // This and the next line look for the file name and the reason separately; each
                // must turn up in exactly one error.
                EXPECT_EQ(log.count(LogLevel::Error, std::string(c.name) + ".svg"), 1);
                EXPECT_EQ(log.count(LogLevel::Error, c.why), 1);
                continue;
            }
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->texture->width, c.width);
            EXPECT_EQ(s->texture->height, c.height);
            // Pixels are present exactly when decoding is on; the size above is known either way.
            EXPECT_EQ(s->texture->rgba.empty(), !decode);
        }
}

// Four different pixels in a 2 x 2 picture fix the row order, the channel order and the alpha
// handling at once.
TEST_F(ResourcesTest, PngSpriteKeepsItsPixelsTopRowFirst)
{
    const SpritePtr coin = m_res.loadSprite("Plexa/Icons/Coin");
    ASSERT_NE(coin, nullptr);
    const Texture& t = *coin->texture;
    EXPECT_FALSE(t.vector);
    EXPECT_EQ(t.width, 2);
    EXPECT_EQ(t.height, 2);
    // Red and green form the top row, blue and half-transparent white the bottom one. The last
    // pixel keeps 255 in its colours beside alpha 128, so colours are not multiplied by alpha.
    const std::vector<uint8_t> expected = {255, 0, 0,   255, 0,   255, 0,   255,
                                           0,   0, 255, 255, 255, 255, 255, 128};
    EXPECT_EQ(t.rgba, expected);
    EXPECT_EQ(coin->pixelsPerUnit, 100.0f);
    EXPECT_FLOAT_EQ(coin->worldSize().x, 0.02f);
}

TEST_F(ResourcesTest, ClipIsDecodedFromItsWav)
{
    const AudioClipPtr poke = m_res.loadClip("Audio/snd_EggPoke");
    ASSERT_NE(poke, nullptr);
    EXPECT_EQ(poke->name(), "snd_EggPoke");
    EXPECT_EQ(poke->channels(), 2);
    EXPECT_EQ(poke->sampleRate(), 22050);
    // The fixture wrote 4410 values, which is 2205 stereo frames, and 2205 / 22050 is 0.1 s.
    // Counting values in place of frames would give 0.2.
    EXPECT_FLOAT_EQ(poke->length(), 0.1f);
}

// Compares pointers and not contents, so a second decode of the same file would fail even if it
// gave equal data.
TEST_F(ResourcesTest, SecondLoadGivesTheSameObject)
{
    EXPECT_EQ(m_res.loadText("Plexa/GameData"), m_res.loadText("Plexa/GameData"));
    EXPECT_EQ(m_res.loadSprite("Plexa/Icons/Coin"), m_res.loadSprite("Plexa/Icons/Coin"));
    EXPECT_EQ(m_res.loadClip("Audio/snd_EggPoke"), m_res.loadClip("Audio/snd_EggPoke"));
    // The scale is part of what the cache tells apart; otherwise the second caller would get a
    // texture of the wrong resolution.
    EXPECT_NE(m_res.loadSprite("Plexa/Icons/Egg", 1.0f), m_res.loadSprite("Plexa/Icons/Egg", 2.0f));

    // Changed on disk: the cache keeps the first load until it is cleared.
    const TextAssetPtr before = m_res.loadText("Plexa/GameData");
    writeText(m_dir.path() / "Plexa/GameData.json", R"({"eggs": 4})");
    EXPECT_EQ(m_res.loadText("Plexa/GameData")->text, R"({"eggs": 3})");
    m_res.clearCache();
    EXPECT_EQ(m_res.loadText("Plexa/GameData")->text, R"({"eggs": 4})");
    // Clearing drops the cache's own hold only. The object a caller still holds stays alive and
    // unchanged next to the newly loaded one.
    EXPECT_EQ(before->text, R"({"eggs": 3})") << "a holder keeps what it loaded";
}

// A missing file is a warning and a null result, unlike a refused path or an undecodable file,
// which are errors in the tests below.
TEST_F(ResourcesTest, MissingResourcesAreEmptyWithAWarningNamingThePath)
{
    LogCapture log;
    EXPECT_EQ(m_res.loadText("Plexa/NoSuchData"), nullptr);
    EXPECT_EQ(m_res.loadSprite("Plexa/Icons/NoSuchIcon"), nullptr);
    EXPECT_EQ(m_res.loadClip("Audio/snd_NoSuchSound"), nullptr);
    // The path does exist, but only with text extensions, so the search for a clip must not accept
    // it.
    EXPECT_EQ(m_res.loadClip("Plexa/GameData"), nullptr) << "a JSON file is no clip";
    EXPECT_EQ(m_res.loadTemplate("Prefabs/NoSuchPrefab"), nullptr);
    // One warning for each of the five loads above. The loop below then looks for four of the
    // paths by name.
    EXPECT_EQ(log.count(LogLevel::Warning), 5);
    for (const char* path : {"'Plexa/NoSuchData'", "'Plexa/Icons/NoSuchIcon'", "'Audio/snd_NoSuchSound'",
                             "'Prefabs/NoSuchPrefab'"})
        EXPECT_EQ(log.count(LogLevel::Warning, path), 1) << path;
    // The sprite warning lists the extensions that were tried, in their order of preference.
    // Exactly one sprite was asked for.
    EXPECT_EQ(log.count(LogLevel::Warning, ".svg, .png"), 1);

    // Starts the counts afresh, so the next check sees the messages of the following load alone.
    log.clear();
    // The file is there under exactly this name, yet the load fails because callers must leave the
    // extension off; the warning tells them so.
    EXPECT_EQ(m_res.loadClip("Audio/snd_EggPoke.wav"), nullptr);
    EXPECT_EQ(log.count(LogLevel::Warning, "without its extension"), 1);
}

// Unlike a missing sprite, the file is found here, so the message is an error. Both decoding modes
// are tried because each has to cope with zero bytes of input.
TEST_F(ResourcesTest, AnEmptySvgIsAnErrorNamingItNotACrash)
{
    writeText(m_dir.path() / "Plexa/Icons/Blank.svg", "");
    for (bool decode : {true, false})
    {
        m_res.clearCache();
        m_res.setDecodeVectorPixels(decode);
        LogCapture log;
        EXPECT_EQ(m_res.loadSprite("Plexa/Icons/Blank"), nullptr);
        EXPECT_EQ(log.count(LogLevel::Error, "Blank.svg' could not be decoded: the file is empty"), 1);
    }
}

TEST_F(ResourcesTest, PathsThatLeaveTheFolderAreRefused)
{
    // Files that do exist outside the folder, so a refusal is not a mere miss.
    writeText(m_dir.path().parent_path() / (m_dir.path().filename().string() + "-outside.json"), "{}");
    // Leads to the file just written beside the folder, with the extension left off as the loaders
    // expect.
    const std::string outside = "../" + m_dir.path().filename().string() + "-outside";
    writeText(m_dir.path() / "Plexa/Inner.json", "{}");
    // The target lies inside the folder, so this path can be refused only for being absolute.
    const std::string absolute = (m_dir.path() / "Plexa/Inner").string();
    // The second path goes down one folder and up two, ending above the root although it does not
    // start with dots. A backslash is refused even though GameData exists with a forward slash.
    for (const std::string& path : {outside, std::string("Plexa/../../x"), std::string(".."), absolute,
                                    std::string("Plexa\\GameData"), std::string("")})
    {
        SCOPED_TRACE(path);
        LogCapture log;
        EXPECT_EQ(m_res.loadText(path), nullptr);
        EXPECT_EQ(m_res.loadSprite(path), nullptr);
        EXPECT_EQ(m_res.loadClip(path), nullptr);
        // Three loaders were called, and each must log the refusal itself, with the path quoted as
        // it was given.
        EXPECT_EQ(log.count(LogLevel::Error, "'" + path + "' refused"), 3);
    }
    // The file lies beside the temporary folder and not in it, so it is removed by hand. The
    // checks above are EXPECT and not ASSERT, so this line is still reached when one fails.
    fs::remove(m_dir.path().parent_path() / (m_dir.path().filename().string() + "-outside.json"));
    // Dots inside names and single-dot folders stay inside.
    EXPECT_EQ(resourcePathError("Plexa/./GameData"), "");
    // Only a path part that consists of exactly two dots climbs; a name that merely begins with
    // them is ordinary. An empty result means that there is no objection.
    EXPECT_EQ(resourcePathError("Plexa/..GameData"), "");
}

// A path can look harmless as text and still lead out through a link, so these cases depend on
// where the file really is.
TEST_F(ResourcesTest, SymlinksStayInsideTheFolder)
{
    TempDir outside;
    writeText(outside.path() / "Secret.json", R"({"secret": 1})");
    writeText(outside.path() / "Pictures/Egg.svg", svgRect(10, 10, "#00ff00"));
    const fs::path root = m_dir.path();
    fs::create_symlink(outside.path() / "Secret.json", root / "Plexa/Leak.json");
    fs::create_directory_symlink(outside.path() / "Pictures", root / "Plexa/Elsewhere");
    // A relative target counts from the folder of the link, so this goes from Notes up to the root
    // and down into Plexa. It contains dots but stays inside.
    fs::create_symlink("../Plexa/GameData.json", root / "Notes/Alias.json");
    fs::create_symlink(root / "Plexa/Icons/Egg.svg", root / "Plexa/Icons/Same.svg");
    // This link points to itself and the next one to a file that does not exist. Creating them
    // succeeds because the target is not looked at until the link is followed.
    fs::create_symlink("Loop.json", root / "Notes/Loop.json");
    fs::create_symlink("Gone.json", root / "Notes/Dangling.json");

    // A link to another file of the folder is that file.
    const TextAssetPtr alias = m_res.loadText("Notes/Alias");
    ASSERT_NE(alias, nullptr);
    EXPECT_EQ(alias->text, R"({"eggs": 3})");
    EXPECT_NE(m_res.loadSprite("Plexa/Icons/Same"), nullptr);

    // The flag picks the loader: the linked folder holds only an SVG, which a text load would not
    // look for.
    struct Case
    {
        std::string path;
        bool sprite;
        const char* why;
    };
    // In the second row the link is a folder in the middle of the path and the last part is a
    // regular file, so checking the last part alone would miss it.
    const Case cases[] = {
        {"Plexa/Leak", false, "outside the resources folder"},
        {"Plexa/Elsewhere/Egg", true, "outside the resources folder"},
        {"Notes/Loop", false, "cannot be resolved"},
        {"Notes/Dangling", false, "cannot be resolved"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        LogCapture log;
        if (c.sprite)
            EXPECT_EQ(m_res.loadSprite(c.path), nullptr);
        else
            EXPECT_EQ(m_res.loadText(c.path), nullptr);
        EXPECT_EQ(log.count(LogLevel::Error, "'" + c.path + "' refused"), 1);
        EXPECT_EQ(log.count(LogLevel::Error, c.why), 1);
    }
}

// The two kinds differ on purpose of their callers: a broken clip comes back as an empty object, a
// broken sprite as null.
TEST_F(ResourcesTest, BrokenFilesAreReportedWithTheirPath)
{
    writeText(m_dir.path() / "Audio/snd_Broken.wav", "RIFF but not really");
    writeText(m_dir.path() / "Plexa/Icons/Broken.png", "not a picture");
    LogCapture log;
    const AudioClipPtr broken = m_res.loadClip("Audio/snd_Broken");
    ASSERT_NE(broken, nullptr);
    EXPECT_TRUE(broken->empty());
    EXPECT_EQ(m_res.loadClip("Audio/snd_Broken"), broken) << "kept, so it is reported once";
    EXPECT_EQ(m_res.loadSprite("Plexa/Icons/Broken"), nullptr);
    // Still one error after two loads, since the second was answered from the cache.
    EXPECT_EQ(log.count(LogLevel::Error, "Audio/snd_Broken.wav"), 1);
    EXPECT_EQ(log.count(LogLevel::Error, "Plexa/Icons/Broken.png"), 1);
}

// Tries a path that exists but is a file, then one that does not exist at all.
TEST_F(ResourcesTest, SetRootRefusesWhatIsNotAFolder)
{
    LogCapture log;
    EXPECT_FALSE(m_res.setRoot(m_dir.path() / "Plexa/GameData.json"));
    EXPECT_FALSE(m_res.setRoot(m_dir.path() / "nowhere"));
    EXPECT_EQ(log.count(LogLevel::Error, "nowhere"), 1);
    // Nothing was loaded earlier in this test, so the text has to come from disk, which proves
    // that the old root is still in use and not just the cache.
    EXPECT_NE(m_res.loadText("Plexa/GameData"), nullptr) << "the folder before is kept";
}

// Only folders are created. The executables in the table are mere paths, from which the candidate
// places are worked out.
TEST(ResourcesRoot, TheFirstUsualPlaceThatExistsIsUsed)
{
    TempDir dir;
    const fs::path sources = dir.path() / "repo/assets";
    fs::create_directories(sources);
    fs::create_directories(dir.path() / "repo/build/release/src");
    fs::create_directories(dir.path() / "portable/assets");
    fs::create_directories(dir.path() / "share/pellowmere"); // the portable copy's ../share/pellowmere
    fs::create_directories(dir.path() / "opt/game/bin");
    fs::create_directories(dir.path() / "opt/game/share/pellowmere");
    fs::create_directories(dir.path() / "lonely/bin");

    // No value in the expected column means that none of the candidate places exists.
    struct Case
    {
        fs::path executable;
        fs::path buildTree;
        std::optional<fs::path> expected;
    };
    // For the third row the install place would be repo/build/release/share/pellowmere, which was
    // not created, so the search falls through to the sources. In the last row an empty build tree
    // must not count as a place.
    const Case cases[] = {
        // A portable copy's own folder comes before an install layout or a source tree.
        {dir.path() / "portable/pellowmere", sources, dir.path() / "portable/assets"},
        // An install, wherever its prefix is, comes before the sources the build came from.
        {dir.path() / "opt/game/bin/pellowmere", sources, dir.path() / "opt/game/share/pellowmere"},
        {dir.path() / "repo/build/release/src/pellowmere", sources, sources},
        {dir.path() / "lonely/bin/pellowmere", sources / "gone", std::nullopt},
        {dir.path() / "lonely/bin/pellowmere", {}, std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.executable.string());
        // Paths compare part by part without resolving dots, so bin/../share must already be
        // folded to share in the result for the second row to match.
        EXPECT_EQ(firstFolder(resourceFolderCandidates(c.executable, "../share/pellowmere", c.buildTree)),
                  c.expected);
    }
}

TEST(ResourcesRoot, ThisBuildFindsTheSourceTreesAssets)
{
    // PM_ASSETS names the repository's assets for the tests; the build tree must find the same
    // folder without it, wherever the build directory is.
    const char* assets = std::getenv(kAssetsVariable);
    // Stops here when the variable is not set, because a path cannot be built from a null pointer
    // further down.
    ASSERT_NE(assets, nullptr);
    const fs::path exe = runningExecutable();
    ASSERT_FALSE(exe.empty());
    const auto found = firstFolder(resourceFolderCandidates(exe));
    ASSERT_TRUE(found.has_value());
    // Both sides are resolved first, since the same folder may be spelled differently in the
    // variable and in the build.
    EXPECT_EQ(fs::weakly_canonical(*found), fs::weakly_canonical(assets));
}

// Sets an environment variable for one scope, then puts back what was there.
class ScopedEnv
{
public:
    // The old value is copied into a string before setenv runs, because the text getenv points to
    // may change with the environment. The name is kept as a pointer and must outlive the object.
    ScopedEnv(const char* name, const std::string& value) : m_name(name)
    {
        if (const char* old = std::getenv(name)) m_old = old;
        setenv(name, value.c_str(), 1);
    }
    // A variable that was not set is removed again and not left as an empty string, which getenv
    // would report as set.
    ~ScopedEnv()
    {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }
    // A copy would restore the variable a second time, at the end of its own scope.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(ResourcesRoot, TheEnvironmentNamesTheFolder)
{
    TempDir dir;
    fs::create_directories(dir.path() / "mine");
    {
        // Declared before the engine, so the variable is in place when the resources look for
        // their folder and is restored only after the engine is gone.
        ScopedEnv env(kAssetsVariable, (dir.path() / "mine").string());
        Engine engine;
        EXPECT_EQ(Resources::of(engine).root(), fs::weakly_canonical(dir.path() / "mine"));
    }
    {
        // Named but missing: an error, and no other folder quietly taken instead.
        ScopedEnv env(kAssetsVariable, (dir.path() / "nowhere").string());
        Engine engine;
        // The capture starts after the engine is built, so the error counted below comes from
        // asking for its resources.
        LogCapture log;
        EXPECT_TRUE(Resources::of(engine).root().empty());
        EXPECT_EQ(log.count(LogLevel::Error, "PM_ASSETS names"), 1);
    }
}

// The free function resources() follows the newest living engine: it answers for the second one
// inside the block and for the first again once the second is destroyed.
TEST(ResourcesRoot, EachEngineHasItsOwn)
{
    TempDir a, b;
    writeText(a.path() / "Plexa/GameData.json", "a");
    writeText(b.path() / "Plexa/GameData.json", "b");
    Engine first;
    resources().setRoot(a.path());
    {
        Engine second;
        EXPECT_EQ(&resources(), &Resources::of(second));
        resources().setRoot(b.path());
        EXPECT_EQ(resources().loadText("Plexa/GameData")->text, "b");
    }
    EXPECT_EQ(&resources(), &Resources::of(first));
    // The root set while the second engine was current did not touch the first one's.
    EXPECT_EQ(resources().loadText("Plexa/GameData")->text, "a");
}

} // namespace
} // namespace pm
