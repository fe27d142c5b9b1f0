// What a broken file looks like from the text up: invalid JSON names the line and
// column, repeated keys and huge numbers name their path, and a missing file names
// where it was looked for.
#include <gtest/gtest.h>

#include <fstream>

#include "content/data/data_error.h"
#include "data_fixtures.h"

namespace {

// Each case holds bare pointers, which stay valid because the table fills them with string
// literals. The text is passed on as a C string, so a case cannot contain a NUL byte: the text
// would end there.
struct BadText
{
    const char* name;
    const char* text;    // given to the levels loader
    const char* message; // the error it must raise
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// BadText. Without it, a failing case would be printed as raw pointers or bytes instead of its
// name.
void PrintTo(const BadText& bad, std::ostream* out)
{
    *out << bad.name;
}

class BadTextTest : public ::testing::TestWithParam<BadText>
{};

// The expected column is that of the last character read, not the start of the offending token. In
// MissingComma, four spaces and the twelve characters of "eggSprites" with its quotes give column
// 16. Faults found after parsing have no line to name and give a JSON pointer instead, in which a
// slash inside a key is written ~1.
TEST_P(BadTextTest, ReportsWhereTheTextBreaks)
{
    const BadText& bad = GetParam();
    try
    {
        loadLevels(bad.text, "levels.json");
        // Reached only when nothing was thrown. FAIL records the failure and returns from the
        // test.
        FAIL() << "loaded without error; expected: " << bad.message;
    }
    catch (const DataError& e)
    {
        // Converting to std::string compares the characters; two char pointers would be compared
        // by address.
        EXPECT_EQ(std::string(e.what()), bad.message);
    }
}

// clang-format off
const BadText kBadTexts[] = {
    {"Empty", "",
     "levels.json: line 1, column 1: invalid JSON: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal"},
    {"MissingComma", "{\n    \"levels\": []\n    \"eggSprites\": []\n}",
     "levels.json: line 3, column 16: invalid JSON: syntax error while parsing object - unexpected string literal; expected '}'"},
    {"TrailingComma", "{\n    \"levels\": [],\n}",
     "levels.json: line 3, column 1: invalid JSON: syntax error while parsing object key - unexpected '}'; expected string literal"},
    {"TextAfterDocument", "{}\n{}",
     "levels.json: line 2, column 1: invalid JSON: syntax error while parsing value - unexpected '{'; expected end of input"},
    {"Comment", "{\n  // the eggs\n}",
     "levels.json: line 2, column 3: invalid JSON: syntax error while parsing object key - invalid literal; last read: '{<U+000A>  /'; expected string literal"},
    {"BrokenUtf8", "{\"about\": \"egg \xff\"}",
     "levels.json: line 1, column 16: invalid JSON: syntax error while parsing value - invalid string: ill-formed UTF-8 byte; last read: '\"egg \xff'"},
    {"KeyTwice", "{\"levels\": [{\"requiredLikes\": 10, \"requiredLikes\": 20}]}",
     "levels.json: /levels/0/requiredLikes: field given twice in the same object"},
    {"KeyTwiceAtTop", "{\"about\": \"a\",\n \"about\": \"b\"}",
     "levels.json: /about: field given twice in the same object"},
    {"NumberBeyondDouble", "{\"levels\": [{\"requiredLikes\": 10}, {\"requiredLikes\": 1e999}]}",
     "levels.json: /levels/1/requiredLikes: number out of range"},
    {"DocumentNotAnObject", "[]",
     "levels.json: (root): must be an object, found array"},
    {"KeyNeedingEscape", "{\"egg/sprites\": []}",
     "levels.json: /egg~1sprites: unknown field; expected one of: levels, eggSprites, crackedPartialEggSprites, faceSprites, heartLikeSprites, insideEggSprite"},
};
// clang-format on

std::string caseName(const ::testing::TestParamInfo<BadText>& param)
{
    // The result becomes the last part of the test's name, as in
    // Levels/BadTextTest.ReportsWhereTheTextBreaks/Empty, so names in the table must be unique and
    // use only letters, digits and underscores.
    return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(Levels, BadTextTest, ::testing::ValuesIn(kBadTexts), caseName);

TEST(DataError, KeepsFilePlaceAndRuleApart)
{
    try
    {
        loadLevels("{\"levels\": 3}", "levels.json");
        FAIL() << "loaded without error";
    }
    catch (const DataError& e)
    {
        // The same three parts appear joined by ": " in the messages of the table above.
        EXPECT_EQ(e.file(), "levels.json");
        EXPECT_EQ(e.where(), "/levels");
        EXPECT_EQ(e.rule(), "must be an array, found number 3");
    }
}

// Records are nlohmann-readable on their own; errors then still carry the path.
TEST(RecordFromJson, WorksThroughNlohmannOutsideALoader)
{
    // get<ShopItemStruct>() uses the record's own JSON conversion, with no loader around it to
    // supply a file name. The whole number 2 must also be accepted for a float field.
    const auto item =
        nlohmann::json::parse(R"({"itemName": "Hat", "unlockedSprite": "Decorations/hat", "setScale": 2})")
            .get<ShopItemStruct>();
    EXPECT_EQ(item.m_itemName, "Hat");
    EXPECT_EQ(item.m_unlockedSpritePath, "Decorations/hat");
    EXPECT_EQ(item.m_setScale, 2.0f);

    const nlohmann::json broken =
        nlohmann::json::parse(R"({"itemName": "Hat", "unlockedSprite": "Decorations/hat"})");
    try
    {
        (void)broken.get<ShopItemStruct>();
        FAIL() << "read without error";
    }
    catch (const DataError& e)
    {
        // With no loader to name a file, "designer data" takes its place, while the path still
        // starts at the record itself.
        EXPECT_EQ(std::string(e.what()), "designer data: /setScale: missing field");
    }
}

// A loader that fails half-way leaves no path behind for the next file.
TEST(RecordFromJson, PathStartsAfreshAfterAFailedLoad)
{
    // This fails three steps deep, at /levels/0/requiredLikes, and so must run first. If those
    // steps survived the exception, the path reported below would begin with them instead of being
    // /tutorialFrames.
    EXPECT_THROW(loadLevels(R"({"levels": [{"requiredLikes": "x"}]})", "levels.json"), DataError);
    try
    {
        loadTutorial(R"({"tutorialFrames": 1})", "tutorial.json");
        FAIL() << "loaded without error";
    }
    catch (const DataError& e)
    {
        EXPECT_EQ(std::string(e.what()), "tutorial.json: /tutorialFrames: must be an array, found number 1");
    }
}

// Gives each test its own complete resources folder on disk, so a test can spoil one file and know
// that nothing else is wrong.
class DataFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The test's name keeps the folders of different tests apart, even when they run in
        // parallel processes.
        m_root =
            std::filesystem::temp_directory_path() /
            ("pm_content_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted run may have left; a folder that does not exist is no error
        // here.
        std::filesystem::remove_all(m_root);
        // The folders must exist before any writing, since ofstream does not create them and would
        // fail silently.
        std::filesystem::create_directories(m_root / "Data");
        std::filesystem::create_directories(m_root / "Plexa" / "Icons");
        const DataDocuments documents = minimalDocuments();
        for (const auto& [file, document] : documents)
        {
            // The arcade's catalogue lives under the resources folder itself, beside its icons.
            if (file == kArcadeCatalogueFile)
            {
                // The temporary stream closes at the end of the statement, so the file is complete
                // before any test loads it.
                std::ofstream(m_root / file) << document.dump(4);
                for (const nlohmann::json& game : document.at("GameList"))
                    std::ofstream(m_root / "Plexa" / "Icons" /
                                  (game.at("gameName").get<std::string>() + ".svg"))
                        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"></svg>)";
                continue;
            }
            std::ofstream(m_root / "Data" / file) << document.dump(4);
        }
        writeNamedPictures(documents, m_root);
    }
    void TearDown() override { std::filesystem::remove_all(m_root); }

    std::filesystem::path m_root;
};

// Each kind of value arrives in its record field as written.
TEST_F(DataFolderTest, LoadsEveryFileIntoTheRecords)
{
    // The loader takes the resources root, not its Data folder. The values expected below come
    // from minimalDocuments(), so a change there must be matched here.
    const GameData data = loadGameData(m_root);
    EXPECT_EQ(data.levels.m_Levels[1].m_requiredLikes, 20);
    EXPECT_EQ(data.levels.m_Levels[1].m_placeToRequiredTxt, "2.5");
    EXPECT_EQ(data.shop.m_shopItems[1].m_setScale, 0.5f);
    EXPECT_EQ(data.shop.m_AffectedToggledItems[0].m_affectedIndexes, (std::vector<int>{0, 1}));
    EXPECT_EQ(data.decorations.m_trophyDecorations[0].m_position, pm::Vec2(0.5f, -3.5f));
    // Each channel is a byte divided by 255, so 0x12, or 18, becomes about 0.071. Alpha is 1.
    EXPECT_EQ(data.characters.m_listShopBirds[1].colorFeathers,
              pm::Color(0x12 / 255.0f, 0x34 / 255.0f, 0x56 / 255.0f, 1));
    EXPECT_EQ(data.characters.m_listShopBirds[0].colorTrailEnd, pm::Color(1, 1, 1, 0));
    EXPECT_EQ(data.rewards.m_rewardFollowTwitch.types, REWARD_TYPES::FOLLOW_TWITCH);
    EXPECT_EQ(data.gameManager.m_listLeaderboard[0].saveName, "BestEgg");
    EXPECT_EQ(data.tutorial.m_TutorialFrames[0].m_tutorialText, "Tap the egg.");
    EXPECT_EQ(data.arcadeTags[3].Tag, "SOON");
    // ASSERT stops the test here if the size is wrong, before the lines below index past the end.
    ASSERT_EQ(data.arcadeCatalogue.size(), 3u);
    EXPECT_EQ(data.arcadeCatalogue[1].bundleId, "com.maker.featured");
    EXPECT_EQ(data.arcadeCatalogue[1].tag, 0);
    EXPECT_EQ(data.arcadeCatalogue[2].gameName, "Listed");
    EXPECT_EQ(data.arcadeCatalogue[2].tag, 3); // written as the string "3"
}

// The arcade shows every catalogue game's icon: one that is missing stops start-up.
TEST_F(DataFolderTest, CatalogueGameWithoutIconSaysWhichOne)
{
    // Set-up wrote only an .svg for this game, so removing it leaves neither accepted format.
    std::filesystem::remove(m_root / "Plexa" / "Icons" / "Listed.svg");
    try
    {
        loadGameData(m_root);
        FAIL() << "loaded without error";
    }
    catch (const DataError& e)
    {
        EXPECT_EQ(e.file(), "Plexa/GameData.json");
        // Index 2 is the third game, and the path ends at gameName because the icon's file name is
        // built from that field.
        EXPECT_EQ(e.where(), "/GameList/2/gameName");
        // Only this part of the rule is fixed; the full text is printed if it is not found.
        EXPECT_NE(e.rule().find("no icon Plexa/Icons/Listed.svg or .png"), std::string::npos) << e.rule();
    }
}

TEST_F(DataFolderTest, MissingFileSaysWhereItWasLookedFor)
{
    std::filesystem::remove(m_root / "Data" / "rewards.json");
    try
    {
        loadGameData(m_root);
        FAIL() << "loaded without error";
    }
    catch (const DataError& e)
    {
        EXPECT_EQ(std::string(e.what()),
                  "rewards.json: file not found: " + (m_root / "Data" / "rewards.json").string());
    }
}

TEST_F(DataFolderTest, BrokenFileReportsItsOwnLine)
{
    // Opening the stream truncates the valid file written by set-up, leaving the other files
    // intact.
    std::ofstream(m_root / "Data" / "tutorial.json")
        << "{\n  \"tutorialFrames\": [],\n  \"fingerSprites\": [,]\n}";
    try
    {
        loadGameData(m_root);
        FAIL() << "loaded without error";
    }
    catch (const DataError& e)
    {
        EXPECT_EQ(e.file(), "tutorial.json");
        // For a syntax error, where() holds the line and column instead of a path. The stray comma
        // is at column 21: two spaces, fifteen characters of quoted key, a colon, a space and the
        // bracket come before it.
        EXPECT_EQ(e.where(), "line 3, column 21");
    }
}

} // namespace
