// Start-up reads the designer data against the resources folder: a picture the data names
// must be there, hold something and be reached without leaving the folder, or loading stops
// naming the data file, the key and the picture.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "content/data/data_error.h"
#include "data_fixtures.h"

namespace {

namespace fs = std::filesystem;

class CopiedAssets
{
public:
    CopiedAssets()
    {
        char pattern[] = "/tmp/pm-pictures-XXXXXX";
        m_dir = mkdtemp(pattern);
        fs::copy(shippedAssets(), m_dir / "assets", fs::copy_options::recursive);
    }
    ~CopiedAssets() { fs::remove_all(m_dir); }
    CopiedAssets(const CopiedAssets&) = delete;
    CopiedAssets& operator=(const CopiedAssets&) = delete;

    fs::path root() const { return m_dir / "assets"; }
    fs::path outside() const { return m_dir; }

private:
    fs::path m_dir;
};

TEST(NamedPictures, TheShippedFolderHasEveryPictureItsDataNames)
{
    CopiedAssets assets;
    EXPECT_NO_THROW(loadGameData(assets.root()));
}

TEST(NamedPictures, AFaultyPictureStopsLoadingNamingFileKeyAndPicture)
{
    struct Case
    {
        const char* what;
        std::function<void(const CopiedAssets&)> damage;
        const char* file;  // the data file the error names
        const char* where; // the key in it
        const char* why;
    };
    const Case cases[] = {
        {"missing", [](const CopiedAssets& a) { fs::remove(a.root() / "Eggs/egg_03.svg"); }, "levels.json",
         "/eggSprites/2", "Eggs/egg_03.svg nor .png exists"},
        {"empty",
         [](const CopiedAssets& a) { std::ofstream(a.root() / "Tutorial/frame_02.svg", std::ios::trunc); },
         "tutorial.json", "/tutorialFrames/1/frame", "frame_02.svg is empty"},
        {"a link out of the folder",
         [](const CopiedAssets& a) {
             fs::rename(a.root() / "Rewards/icon_gift.svg", a.outside() / "icon_gift.svg");
             fs::create_symlink(a.outside() / "icon_gift.svg", a.root() / "Rewards/icon_gift.svg");
         },
         "rewards.json", "icon", "outside the resources folder"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CopiedAssets assets;
        c.damage(assets);
        try
        {
            loadGameData(assets.root());
            ADD_FAILURE() << "loaded without error";
        }
        catch (const DataError& e)
        {
            EXPECT_EQ(e.file(), c.file);
            EXPECT_NE(e.where().find(c.where), std::string::npos) << e.what();
            EXPECT_NE(e.rule().find(c.why), std::string::npos) << e.what();
        }
    }
}

} // namespace
