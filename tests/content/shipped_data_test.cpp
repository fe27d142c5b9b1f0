// The data the game ships with: it loads, and it is paced the way docs/pacing.md says
// (a player taps 3 to 5 times a second). The arcade's sample catalogue has the shape
// the arcade reads at run time.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "content/data/data_error.h"
#include "data_fixtures.h"

namespace {

constexpr double kSlowTaps = 3.0; // taps per second
constexpr double kFastTaps = 5.0;
constexpr int kLikeCoinPayout = 5;

class ShippedDataTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        try
        {
            s_data = new GameData(loadGameData(shippedAssets()));
        }
        catch (const DataError& e)
        {
            s_error = e.what();
        }
    }
    static void TearDownTestSuite()
    {
        delete s_data;
        s_data = nullptr;
    }
    void SetUp() override { ASSERT_NE(s_data, nullptr) << s_error; }

    // Seconds of tapping that the likes between two levels take.
    static double tappingSeconds(std::size_t level, double tapsPerSecond)
    {
        const auto& levels = s_data->levels.m_Levels;
        const int before = level == 0 ? 0 : levels[level - 1].m_requiredLikes;
        return (levels[level].m_requiredLikes - before) / tapsPerSecond;
    }

    static inline GameData* s_data = nullptr;
    static inline std::string s_error;
};

TEST_F(ShippedDataTest, HasAnEggLevelForEachOfTheTwelvePictures)
{
    EXPECT_GE(s_data->levels.m_EggSprites.size(), 12u);
    EXPECT_GE(s_data->levels.m_Levels.size(), s_data->levels.m_EggSprites.size());
}

TEST_F(ShippedDataTest, FirstEggCracksAfterAboutAMinuteOfTapping)
{
    EXPECT_GE(tappingSeconds(0, kFastTaps), 40.0);
    EXPECT_LE(tappingSeconds(0, kSlowTaps), 100.0);
}

TEST_F(ShippedDataTest, EachEggTakesLongerThanTheOneBefore)
{
    for (std::size_t level = 1; level < s_data->levels.m_Levels.size(); ++level)
        EXPECT_GT(tappingSeconds(level, kFastTaps), tappingSeconds(level - 1, kFastTaps))
            << "level " << level + 1;
}

TEST_F(ShippedDataTest, LastEggTakesHours)
{
    const std::size_t last = s_data->levels.m_EggSprites.size() - 1;
    EXPECT_GE(tappingSeconds(last, kFastTaps), 2 * 3600.0);
}

// The egg screen's pictures are in the resources folder (tools/art/test_art.py checks every picture the data
// names).
TEST_F(ShippedDataTest, EggScreenPicturesAreInTheResourcesFolder)
{
    const EggLevelTable& levels = s_data->levels;
    std::vector<std::string> pictures = levels.m_EggSprites;
    for (const auto* list :
         {&levels.m_crackedPartialEggSprites, &levels.m_faceSprites, &levels.m_HeartLikeSprites})
        pictures.insert(pictures.end(), list->begin(), list->end());
    pictures.push_back(levels.m_insideEggSprite);
    for (const std::string& picture : pictures)
    {
        const std::filesystem::path stem = shippedAssets() / picture;
        EXPECT_TRUE(std::filesystem::exists(stem.string() + ".svg") ||
                    std::filesystem::exists(stem.string() + ".png"))
            << picture;
    }
}

// The first coins of a session are a caught like-coin or a watched video; either pays the first unlock.
TEST_F(ShippedDataTest, FirstUnlockCostsOneLikeCoin)
{
    ASSERT_FALSE(s_data->shop.m_shopUnlockTuning.empty());
    EXPECT_LE(s_data->shop.m_shopUnlockTuning.front(), kLikeCoinPayout);
}

TEST_F(ShippedDataTest, PricesNeverFall)
{
    const auto& prices = s_data->shop.m_shopUnlockTuning;
    for (std::size_t i = 1; i < prices.size(); ++i)
        EXPECT_GE(prices[i], prices[i - 1]) << "unlock " << i;
}

// The catalogue lists the running game too, recognised by the package of its store listing.
std::string runningGamePackage(const ZGameMgrConfig& config)
{
    const std::string& listing = config.RATEUS_URL_ANDROID;
    const std::size_t id = listing.find("id=");
    return id == std::string::npos ? std::string() : listing.substr(id + 3, listing.find('&', id) - id - 3);
}

int catalogueTag(const nlohmann::json& tag)
{
    if (tag.is_number_integer()) return tag.get<int>();
    const std::string text = tag.get<std::string>();
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text.find_first_not_of("0123456789"), std::string::npos) << text;
    return std::stoi(text);
}

TEST_F(ShippedDataTest, ArcadeCatalogueHasTheShapeTheArcadeReads)
{
    std::ifstream file(shippedAssets() / "Plexa" / "GameData.json");
    ASSERT_TRUE(file) << "Plexa/GameData.json is missing";
    const nlohmann::json catalogue = nlohmann::json::parse(file);
    ASSERT_TRUE(catalogue.contains("GameList"));
    const nlohmann::json& games = catalogue.at("GameList");
    ASSERT_TRUE(games.is_array());

    const std::string self = runningGamePackage(s_data->gameManager);
    ASSERT_FALSE(self.empty());
    int featured = 0;
    bool listsItself = false;
    std::set<std::string> packages;
    for (const nlohmann::json& game : games)
    {
        ASSERT_TRUE(game.at("bundleId").is_string());
        ASSERT_TRUE(game.at("gameName").is_string());
        ASSERT_TRUE(game.at("tag").is_number_integer() || game.at("tag").is_string());
        const std::string package = game.at("bundleId").get<std::string>();
        EXPECT_TRUE(packages.insert(package).second) << package << " is listed twice";
        // The name is also the icon's name under Plexa/Icons/.
        EXPECT_EQ(game.at("gameName").get<std::string>().find_first_of("/\\ "), std::string::npos);
        const int tag = catalogueTag(game.at("tag"));
        if (package == self)
        {
            listsItself = true;
            continue;
        }
        if (tag == 0) ++featured;
        EXPECT_GE(tag, 0) << package;
        EXPECT_LT(tag, static_cast<int>(s_data->arcadeTags.size()))
            << package << " has no row in the tag table";
    }
    EXPECT_TRUE(listsItself);
    EXPECT_EQ(featured, 1);
}

} // namespace
