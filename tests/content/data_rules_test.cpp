// Every designer rule, broken once in an otherwise valid set of documents, stops loading
// with one message naming the file, the JSON path and the rule.
#include <gtest/gtest.h>

#include "content/data/data_error.h"
#include "data_fixtures.h"

namespace {

// Tests the loaders with tables of broken input. A row names a document, a JSON patch for it and
// the full error text; the one test body patches a fresh minimal set, loads it and compares the
// error thrown. Tables are split by the data file they patch and registered at the end of the
// file, each under its own prefix. The last test loads the unpatched set, without which a row's
// error could come from something its patch never touched. To cover a new rule, add a row whose
// patch breaks that rule in a way that is reported first.
struct BrokenDocument
{
    // Becomes the end of the GoogleTest name, so keep to letters and digits and do not repeat one
    // within a table. Two tables may share a name because their prefixes differ.
    const char* name;    // test name
    // Has to be a key of the set minimalDocuments returns, folder included, as in
    // Plexa/GameData.json: the test body looks it up and uses the result directly.
    const char* file;    // document to patch
    // An array of steps applied in order, each seeing the result of the one before. In a path, "-"
    // stands for the place after the last element of an array.
    const char* patch;   // JSON patch applied to it
    // Compared as a whole, so rewording a loader's message, or changing a minimal value that a
    // message quotes, means editing the rows here.
    const char* message; // the error start-up must report
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the struct's own namespace. Without it a failing case would show the struct as raw bytes.
void PrintTo(const BrokenDocument& broken, std::ostream* out)
{
    *out << broken.file << " " << broken.patch;
}

class BrokenDataTest : public ::testing::TestWithParam<BrokenDocument>
{};

// A case passes only on a DataError with exactly the expected text. A different text fails the
// comparison, a clean load reaches FAIL, and an exception of another type gets past the catch and
// is reported by GoogleTest as a failure.
TEST_P(BrokenDataTest, StopsLoadingWithItsMessage)
{
    const BrokenDocument& broken = GetParam();
    DataDocuments documents = minimalDocuments();
    // A reference into the set, not a copy: the patched document has to end up where loadDocuments
    // will read it.
    nlohmann::json& document = documents.find(broken.file)->second;
    // patch returns a new document and leaves its source alone, hence the assignment. A step that
    // replaces or removes something absent throws a library exception here, before the try, so a
    // mistake in a row is not taken for a broken rule.
    document = document.patch(nlohmann::json::parse(broken.patch));
    try
    {
        loadDocuments(documents);
        // Reached only if nothing was thrown. Without it, a rule that had stopped working would
        // let its case pass unnoticed.
        FAIL() << "loaded without error; expected: " << broken.message;
    }
    catch (const DataError& e)
    {
        // Building a std::string makes this a comparison of text; two C strings given to EXPECT_EQ
        // would be compared by address.
        EXPECT_EQ(std::string(e.what()), broken.message);
    }
}

// Without this GoogleTest would number the cases, and inserting a row would then rename the ones
// after it.
std::string caseName(const ::testing::TestParamInfo<BrokenDocument>& param)
{
    return param.param.name;
}

// clang-format off
const BrokenDocument kLevelRules[] = {
    {"LikesNotIncreasing", "levels.json", R"([{"op": "replace", "path": "/levels/1/requiredLikes", "value": 10}])",
     "levels.json: /levels/1/requiredLikes: must be greater than the level before (10): required likes are a running total"},
    {"LikesNotPositive", "levels.json", R"([{"op": "replace", "path": "/levels/0/requiredLikes", "value": 0}])",
     "levels.json: /levels/0/requiredLikes: must be greater than 0, found 0"},
    {"LikesAsText", "levels.json", R"([{"op": "replace", "path": "/levels/0/requiredLikes", "value": "10"}])",
     "levels.json: /levels/0/requiredLikes: must be a whole number, found string \"10\""},
    {"LikesAsFraction", "levels.json", R"([{"op": "replace", "path": "/levels/0/requiredLikes", "value": 10.5}])",
     "levels.json: /levels/0/requiredLikes: must be a whole number, found number 10.5"},
    {"LikesBeyondInt", "levels.json", R"([{"op": "replace", "path": "/levels/1/requiredLikes", "value": 3000000000}])",
     "levels.json: /levels/1/requiredLikes: whole number out of range"},
    {"GoalNotANumber", "levels.json", R"([{"op": "replace", "path": "/levels/1/placeToRequiredTxt", "value": "two"}])",
     "levels.json: /levels/1/placeToRequiredTxt: must be a number such as \"1\" or \"2.5\" (it fills \"REACH {0} MILLION\"), found \"two\""},
    {"GoalMissing", "levels.json", R"([{"op": "remove", "path": "/levels/0/placeToRequiredTxt"}])",
     "levels.json: /levels/0/placeToRequiredTxt: missing field"},
    {"FieldTypo", "levels.json", R"([{"op": "add", "path": "/levels/0/requiredLike", "value": 10}])",
     "levels.json: /levels/0/requiredLike: unknown field; expected one of: requiredLikes, placeToRequiredTxt"},
    {"NoteInsideARecord", "levels.json", R"([{"op": "add", "path": "/levels/0/about", "value": "first egg"}])",
     "levels.json: /levels/0/about: unknown field; expected one of: requiredLikes, placeToRequiredTxt"},
    {"NoteNotText", "levels.json", R"([{"op": "add", "path": "/about", "value": 7}])",
     "levels.json: /about: must be a string (the file's note for designers), found number 7"},
    {"FewerLevelsThanEggs", "levels.json", R"([{"op": "remove", "path": "/levels/1"}])",
     "levels.json: /levels: needs a level for every egg picture (2), found 1"},
    {"NoEggPicture", "levels.json", R"([{"op": "replace", "path": "/eggSprites", "value": []}])",
     "levels.json: /eggSprites: needs at least one egg picture"},
    {"EggPictureTwice", "levels.json", R"([{"op": "replace", "path": "/eggSprites/1", "value": "Eggs/egg_a"}])",
     "levels.json: /eggSprites/1: egg picture \"Eggs/egg_a\" is used twice"},
    {"SpriteWithExtension", "levels.json", R"([{"op": "replace", "path": "/eggSprites/0", "value": "Eggs/egg_a.png"}])",
     "levels.json: /eggSprites/0: must be a resource path such as \"Eggs/egg_01\" (letters, digits, '_' and '-' in parts joined by '/', no extension), found \"Eggs/egg_a.png\""},
    {"TooFewCrackStages", "levels.json", R"([{"op": "remove", "path": "/crackedPartialEggSprites/3"}])",
     "levels.json: /crackedPartialEggSprites: needs at least 4 crack stages (entries 0, 1 and 3 are shown), found 3"},
    {"ThirdFace", "levels.json", R"([{"op": "add", "path": "/faceSprites/-", "value": "Eggs/face_wink"}])",
     "levels.json: /faceSprites: must hold exactly 2 sprites (normal face, cracked face), found 3"},
    {"OneHeart", "levels.json", R"([{"op": "remove", "path": "/heartLikeSprites/1"}])",
     "levels.json: /heartLikeSprites: must hold exactly 2 sprites (empty heart, filled heart), found 1"},
    {"LevelsNotAList", "levels.json", R"([{"op": "replace", "path": "/levels", "value": {"requiredLikes": 10}}])",
     "levels.json: /levels: must be an array, found object"},
};

// Some rows need more than one step to reach their rule. Two prices for three items leaves room
// for a third, so MorePricesThanItems adds two, giving 4 against 3. EmptyCatalogue also empties
// prices and groups, which would otherwise refer to items that are gone. In ItemInTwoGroups item 2
// is free and item 1 is taken, so the error points at index 1. CategoryTwice also reuses item 0,
// and its message shows that the repeated name is reported first. BlankItemName shows that spaces
// alone count as empty.
const BrokenDocument kShopRules[] = {
    {"PriceZero", "shop_items.json", R"([{"op": "replace", "path": "/shopUnlockTuning/1", "value": 0}])",
     "shop_items.json: /shopUnlockTuning/1: price must be greater than 0, found 0"},
    {"MorePricesThanItems", "shop_items.json", R"([{"op": "add", "path": "/shopUnlockTuning/-", "value": 15}, {"op": "add", "path": "/shopUnlockTuning/-", "value": 20}])",
     "shop_items.json: /shopUnlockTuning: has 4 prices for 3 items: at most one price per item"},
    {"GroupNamesUnknownItem", "shop_items.json", R"([{"op": "add", "path": "/affectedToggledItems/0/affectedIndexes/-", "value": 3}])",
     "shop_items.json: /affectedToggledItems/0/affectedIndexes/2: item 3 is not in the catalogue (ids 0 to 2)"},
    {"GroupNamesNegativeItem", "shop_items.json", R"([{"op": "replace", "path": "/affectedToggledItems/0/affectedIndexes/0", "value": -1}])",
     "shop_items.json: /affectedToggledItems/0/affectedIndexes/0: item -1 is not in the catalogue (ids 0 to 2)"},
    {"ItemTwiceInGroup", "shop_items.json", R"([{"op": "add", "path": "/affectedToggledItems/0/affectedIndexes/-", "value": 0}])",
     "shop_items.json: /affectedToggledItems/0/affectedIndexes/2: item 0 is listed twice in this group"},
    {"ItemInTwoGroups", "shop_items.json", R"([{"op": "add", "path": "/affectedToggledItems/-", "value": {"category": "Tops", "affectedIndexes": [2, 1]}}])",
     "shop_items.json: /affectedToggledItems/1/affectedIndexes/1: item 1 is already in equip group 0 (\"Hats\"): an item belongs to one group"},
    {"GroupOfOne", "shop_items.json", R"([{"op": "remove", "path": "/affectedToggledItems/0/affectedIndexes/1"}])",
     "shop_items.json: /affectedToggledItems/0/affectedIndexes: an equip group needs at least two items to exclude each other"},
    {"CategoryTwice", "shop_items.json", R"([{"op": "replace", "path": "/affectedToggledItems/0/affectedIndexes", "value": [0, 1]}, {"op": "add", "path": "/affectedToggledItems/-", "value": {"category": "Hats", "affectedIndexes": [2, 0]}}])",
     "shop_items.json: /affectedToggledItems/1/category: \"Hats\" names two equip groups"},
    {"BlankItemName", "shop_items.json", R"([{"op": "replace", "path": "/shopItems/2/itemName", "value": "  "}])",
     "shop_items.json: /shopItems/2/itemName: must not be empty: the game shows this text"},
    {"ItemNameTwice", "shop_items.json", R"([{"op": "replace", "path": "/shopItems/2/itemName", "value": "Hat A"}])",
     "shop_items.json: /shopItems/2/itemName: \"Hat A\" is already the name of item 0"},
    {"ScaleZero", "shop_items.json", R"([{"op": "replace", "path": "/shopItems/1/setScale", "value": 0}])",
     "shop_items.json: /shopItems/1/setScale: must be greater than 0"},
    {"EmptyCatalogue", "shop_items.json", R"([{"op": "replace", "path": "/shopItems", "value": []}, {"op": "replace", "path": "/shopUnlockTuning", "value": []}, {"op": "replace", "path": "/affectedToggledItems", "value": []}])",
     "shop_items.json: /shopItems: needs at least one item"},
};

// ItemWithoutSlot patches decorations.json but expects an error naming shop_items.json: with slot
// 1 gone nothing shows item 2, and the message points at the item. SlotWithoutItems leaves the
// same item unshown, yet the slot's own error is the one reported. TooFewTrophies depends on
// levels.json, whose 2 egg pictures need 2 - 1 = 1 trophy. The two position rows differ in where
// they point: a wrong length is reported on the whole position, a wrong element on its index.
const BrokenDocument kDecorationRules[] = {
    {"SlotOnNoLayer", "decorations.json", R"([{"op": "replace", "path": "/decorationItems/1/layer", "value": "under"}])",
     "decorations.json: /decorationItems/1/layer: must be \"on\" (the egg), \"beside\" or \"behind\", found \"under\""},
    {"TrophyOfNoSize", "decorations.json", R"([{"op": "replace", "path": "/trophyDecorations/0/scale", "value": 0}])",
     "decorations.json: /trophyDecorations/0/scale: must be greater than 0"},
    {"SlotNamesUnknownItem", "decorations.json", R"([{"op": "add", "path": "/decorationItems/1/indexChecks/-", "value": 7}])",
     "decorations.json: /decorationItems/1/indexChecks/1: item 7 is not in the catalogue (shop_items.json has ids 0 to 2)"},
    {"ItemWithoutSlot", "decorations.json", R"([{"op": "remove", "path": "/decorationItems/1"}])",
     "shop_items.json: /shopItems/2: no decoration slot in decorations.json shows item 2 (\"Bow\")"},
    {"TooFewTrophies", "decorations.json", R"([{"op": "remove", "path": "/trophyDecorations/0"}])",
     "decorations.json: /trophyDecorations: needs one trophy for every egg but the last (1 for the 2 egg pictures of levels.json), found 0"},
    {"SlotNameTwice", "decorations.json", R"([{"op": "replace", "path": "/decorationItems/1/name", "value": "Head"}])",
     "decorations.json: /decorationItems/1/name: \"Head\" is already the name of slot 0"},
    {"SlotNameWithSlash", "decorations.json", R"([{"op": "replace", "path": "/decorationItems/0/name", "value": "Egg/Head"}])",
     "decorations.json: /decorationItems/0/name: must be a scene object name: not empty, no '/', no blanks at either end, found \"Egg/Head\""},
    {"SlotWithoutItems", "decorations.json", R"([{"op": "replace", "path": "/decorationItems/1/indexChecks", "value": []}])",
     "decorations.json: /decorationItems/1/indexChecks: a slot must list at least one item"},
    {"ItemTwiceInSlot", "decorations.json", R"([{"op": "add", "path": "/decorationItems/0/indexChecks/-", "value": 0}])",
     "decorations.json: /decorationItems/0/indexChecks/2: item 0 is listed twice in this slot"},
    {"PositionOfOneNumber", "decorations.json", R"([{"op": "replace", "path": "/trophyTable/position", "value": [0]}])",
     "decorations.json: /trophyTable/position: must be a position [x, y], found array"},
    {"PositionAsText", "decorations.json", R"([{"op": "replace", "path": "/trophyTable/position/1", "value": "-4"}])",
     "decorations.json: /trophyTable/position/1: must be a number, found string \"-4\""},
};

// With two characters the valid ids are 0 and 1, and 2 + 1 = 3 prices are needed, so removing one
// price is enough. The unlock order has four ways to fail: an unknown id, a repeat, a missing
// character and a wrong start. The last uses [1, 0], which lists everyone once, so only the start
// is wrong. The colour rows separate length from content: "#12345" has five digits, which no
// accepted form has, while "#FFFFFG00" has the right eight places but a G among them.
const BrokenDocument kCharacterRules[] = {
    {"UnknownRarity", "characters.json", R"([{"op": "replace", "path": "/listShopBirds/1/rarity", "value": 3}])",
     "characters.json: /listShopBirds/1/rarity: must be 0 (common), 1 (rare) or 2 (epic), found 3"},
    {"PriceNegative", "characters.json", R"([{"op": "replace", "path": "/listPrices/2", "value": -300}])",
     "characters.json: /listPrices/2: price must be greater than 0, found -300"},
    {"TooFewPrices", "characters.json", R"([{"op": "remove", "path": "/listPrices/2"}])",
     "characters.json: /listPrices: needs 3 prices (one per character, plus the one the purse line shows after the last purchase), found 2"},
    {"UnlockOrderNamesUnknown", "characters.json", R"([{"op": "replace", "path": "/listToRandomUnlock/1", "value": 2}])",
     "characters.json: /listToRandomUnlock/1: character 2 is not in the catalogue (ids 0 to 1)"},
    {"UnlockOrderRepeats", "characters.json", R"([{"op": "replace", "path": "/listToRandomUnlock/1", "value": 0}])",
     "characters.json: /listToRandomUnlock/1: character 0 is already at position 0"},
    {"UnlockOrderShort", "characters.json", R"([{"op": "remove", "path": "/listToRandomUnlock/1"}])",
     "characters.json: /listToRandomUnlock: must list each of the 2 characters once, found 1"},
    {"UnlockOrderStartsElsewhere", "characters.json", R"([{"op": "replace", "path": "/listToRandomUnlock", "value": [1, 0]}])",
     "characters.json: /listToRandomUnlock/0: position 0 is the starting character and must be 0, found 1"},
    {"CharacterNameTwice", "characters.json", R"([{"op": "replace", "path": "/listShopBirds/1/textCharacterName", "value": "Pip"}])",
     "characters.json: /listShopBirds/1/textCharacterName: \"Pip\" is already the name of character 0"},
    {"ColourTooShort", "characters.json", R"([{"op": "replace", "path": "/listShopBirds/0/colorFeathers", "value": "#12345"}])",
     "characters.json: /listShopBirds/0/colorFeathers: must be a colour \"#RGB\", \"#RGBA\", \"#RRGGBB\" or \"#RRGGBBAA\", found string \"#12345\""},
    {"ColourNotHex", "characters.json", R"([{"op": "replace", "path": "/listShopBirds/0/colorTrailEnd", "value": "#FFFFFG00"}])",
     "characters.json: /listShopBirds/0/colorTrailEnd: must be a colour \"#RGB\", \"#RGBA\", \"#RRGGBB\" or \"#RRGGBBAA\", found string \"#FFFFFG00\""},
    {"ColourAsNumbers", "characters.json", R"([{"op": "replace", "path": "/listShopBirds/0/colorTrailStart", "value": [1, 1, 1]}])",
     "characters.json: /listShopBirds/0/colorTrailStart: must be a colour \"#RGB\", \"#RGBA\", \"#RRGGBB\" or \"#RRGGBBAA\", found array"},
    {"AchievementIdShort", "characters.json", R"([{"op": "replace", "path": "/achievementFifteenCharacters", "value": "CgkIabc"}])",
     "characters.json: /achievementFifteenCharacters: must be a game-services id of 18 letters, digits, '-' or '_', found \"CgkIabc\""},
};

// An offer's kind is tested in three stages: it must be text, then a known name, then the one its
// slot expects. "VIDEO" fails the second stage; SHOP is known but fails the third in the
// rewardWatchVideo slot. The rewardDaily slot takes either of two kinds. For the overflow row,
// 2147483600 still fits a 32-bit int, but adding 120 gives 2147483720, past the limit of
// 2147483647. The negative rows use values below 0 because 0 itself is allowed.
const BrokenDocument kRewardRules[] = {
    {"UnknownOfferKind", "rewards.json", R"([{"op": "replace", "path": "/rewardShare/types", "value": "VIDEO"}])",
     "rewards.json: /rewardShare/types: unknown offer kind \"VIDEO\"; expected one of: SHOP, SHARE, RATEUS, MOREGAMES, WATCHVIDEO, LIKEUS, FOLLOWUS, FOLLOW_TWITCH, SUBSCRIBE, LEADERBOARD, CHANGEMODE, DAILYREWARD, FREECOINS"},
    {"OfferKindAsNumber", "rewards.json", R"([{"op": "replace", "path": "/rewardShare/types", "value": 1}])",
     "rewards.json: /rewardShare/types: must be a string, found number 1"},
    {"OfferInWrongSlot", "rewards.json", R"([{"op": "replace", "path": "/rewardWatchVideo/types", "value": "SHOP"}])",
     "rewards.json: /rewardWatchVideo/types: the rewardWatchVideo offer must be WATCHVIDEO, found SHOP"},
    {"FreeCoinsSlotWrongKind", "rewards.json", R"([{"op": "replace", "path": "/rewardDaily/types", "value": "SHARE"}])",
     "rewards.json: /rewardDaily/types: the rewardDaily offer must be FREECOINS or DAILYREWARD, found SHARE"},
    {"OfferMissing", "rewards.json", R"([{"op": "remove", "path": "/rewardShop"}])",
     "rewards.json: /rewardShop: missing field"},
    {"RecurringNegative", "rewards.json", R"([{"op": "replace", "path": "/rewardRateUs/timeReccuring", "value": -1}])",
     "rewards.json: /rewardRateUs/timeReccuring: must be 0 or more, found -1"},
    {"RecurringOverflowsWithBonus", "rewards.json", R"([{"op": "replace", "path": "/rewardLikeUs/timeReccuring", "value": 2147483600}])",
     "rewards.json: /rewardLikeUs/timeReccuring: too large: 120 is added to it when the offer is shown"},
    {"PayoutNegative", "rewards.json", R"([{"op": "replace", "path": "/rewardDaily/rewardValue", "value": -5}])",
     "rewards.json: /rewardDaily/rewardValue: must be 0 or more, found -5"},
};

// The minimal tutorial has one page and one finger picture, and these rows empty each list in
// turn. EmptyPageText keeps the page but takes its text away, so the error points inside the
// record and not at the list. DotColourWithoutHash supplies eight valid hex digits, so the missing
// "#" is all that can be refused.
const BrokenDocument kTutorialRules[] = {
    {"NoPages", "tutorial.json", R"([{"op": "replace", "path": "/tutorialFrames", "value": []}])",
     "tutorial.json: /tutorialFrames: needs at least one page"},
    {"EmptyPageText", "tutorial.json", R"([{"op": "replace", "path": "/tutorialFrames/0/tutorialText", "value": ""}])",
     "tutorial.json: /tutorialFrames/0/tutorialText: must not be empty: the game shows this text"},
    {"NoFingerPictures", "tutorial.json", R"([{"op": "replace", "path": "/fingerSprites", "value": []}])",
     "tutorial.json: /fingerSprites: needs at least one picture"},
    {"DotColourWithoutHash", "tutorial.json", R"([{"op": "replace", "path": "/selectedPageDotColor", "value": "FF7676FF"}])",
     "tutorial.json: /selectedPageDotColor: must be a colour \"#RGB\", \"#RGBA\", \"#RRGGBB\" or \"#RRGGBBAA\", found string \"FF7676FF\""},
};

// ReminderDelayOverflows sits right at the edge: 63161284 * 34 = 2147483656, just over the 32-bit
// limit of 2147483647, while 63161283 * 34 = 2147483622 would fit. Save names must avoid three
// things: a fixed preferences key, a numbered one such as ItemUnlocked4 (refused although the
// minimal catalogue stops at item 2), and another row's name. LeaderboardIdMalformed keeps the
// length of 18, so only the "!" is wrong. SettingMisspelt moves a key, which leaves the real one
// missing as well; the unknown key is what gets reported.
const BrokenDocument kGameManagerRules[] = {
    {"ReminderDelayZero", "game_manager.json", R"([{"op": "replace", "path": "/NOTIFICATION_TIME", "value": 0}])",
     "game_manager.json: /NOTIFICATION_TIME: must be greater than 0, found 0"},
    {"ReminderDelayOverflows", "game_manager.json", R"([{"op": "replace", "path": "/NOTIFICATION_TIME", "value": 63161284}])",
     "game_manager.json: /NOTIFICATION_TIME: too large: the last reminder waits 34 times this"},
    {"WithdrawsOtherReminder", "game_manager.json", R"([{"op": "replace", "path": "/NOTIFICATION_ID", "value": 2}])",
     "game_manager.json: /NOTIFICATION_ID: must be 1, the identifier every reminder is scheduled with, found 2"},
    {"LinkWithoutScheme", "game_manager.json", R"([{"op": "replace", "path": "/LIKEUS_URL_ANDROID", "value": "www.example.com/like"}])",
     "game_manager.json: /LIKEUS_URL_ANDROID: must be a web address starting with https:// or http://, found \"www.example.com/like\""},
    {"LinkWithBlank", "game_manager.json", R"([{"op": "replace", "path": "/RATEUS_URL_IOS", "value": "https://example.com/rate us"}])",
     "game_manager.json: /RATEUS_URL_IOS: must be a web address starting with https:// or http://, found \"https://example.com/rate us\""},
    {"HashtagWithBlank", "game_manager.json", R"([{"op": "replace", "path": "/GAME_HASHTAG", "value": "#egg game"}])",
     "game_manager.json: /GAME_HASHTAG: must be a hashtag such as \"#pellowmere\" (\"#\" then letters, digits or '_'), found \"#egg game\""},
    {"EmptyReminderText", "game_manager.json", R"([{"op": "replace", "path": "/NOTIFICATION_MESSAGE", "value": ""}])",
     "game_manager.json: /NOTIFICATION_MESSAGE: must not be empty: the game shows this text"},
    {"NoLeaderboardRow", "game_manager.json", R"([{"op": "replace", "path": "/listLeaderboard", "value": []}])",
     "game_manager.json: /listLeaderboard: needs the row of mode 0"},
    {"SaveNameIsLikesKey", "game_manager.json", R"([{"op": "replace", "path": "/listLeaderboard/0/saveName", "value": "EggLikes"}])",
     "game_manager.json: /listLeaderboard/0/saveName: \"EggLikes\" is already the game's preferences key for: total likes collected by the player"},
    {"SaveNameIsIndexedKey", "game_manager.json", R"([{"op": "replace", "path": "/listLeaderboard/0/saveName", "value": "ItemUnlocked4"}])",
     "game_manager.json: /listLeaderboard/0/saveName: \"ItemUnlocked4\" is already the game's preferences key for: 1 = shop item unlocked (created as 0 at start-up)"},
    {"SaveNameTwice", "game_manager.json", R"([{"op": "add", "path": "/listLeaderboard/-", "value": {"name": "Other", "saveName": "BestEgg", "leaderboardIOS": "egg.other", "leaderboardAndroid": "CgkIabcdefghEAIQAg", "modeColor": "#FFFFFF"}}])",
     "game_manager.json: /listLeaderboard/1/saveName: \"BestEgg\" is already the save name of row 0"},
    {"LeaderboardIdMalformed", "game_manager.json", R"([{"op": "replace", "path": "/listLeaderboard/0/leaderboardAndroid", "value": "CgkIabcdefghEAIQA!"}])",
     "game_manager.json: /listLeaderboard/0/leaderboardAndroid: must be a game-services id of 18 letters, digits, '-' or '_', found \"CgkIabcdefghEAIQA!\""},
    {"ModeColourMalformed", "game_manager.json", R"([{"op": "replace", "path": "/listLeaderboard/0/modeColor", "value": "yellow"}])",
     "game_manager.json: /listLeaderboard/0/modeColor: must be a colour \"#RGB\", \"#RGBA\", \"#RRGGBB\" or \"#RRGGBBAA\", found string \"yellow\""},
    {"ReleaseZero", "game_manager.json", R"([{"op": "replace", "path": "/UPDATE_NUMBER", "value": 0}])",
     "game_manager.json: /UPDATE_NUMBER: must be greater than 0, found 0"},
    {"ProbeMarkerTooLong", "game_manager.json", R"([{"op": "replace", "path": "/INTERNET_PROBE_MARKER", "value": "0123456789012345678901234567890123456789012345678901234567890123456789012345678901"}])",
     "game_manager.json: /INTERNET_PROBE_MARKER: must fit in the 80 characters the probe reads"},
    {"SettingMissing", "game_manager.json", R"([{"op": "remove", "path": "/GAME_HASHTAG"}])",
     "game_manager.json: /GAME_HASHTAG: missing field"},
    {"SettingMisspelt", "game_manager.json", R"([{"op": "move", "from": "/UPDATE_NUMBER", "path": "/UPDATE_NUMBR"}])",
     "game_manager.json: /UPDATE_NUMBR: unknown field; expected one of: NOTIFICATION_ID, RATEUS_URL_IOS, RATEUS_URL_ANDROID, FOLLOWUS_URL_IOS, FOLLOWUS_URL_ANDROID, LIKEUS_URL_IOS, LIKEUS_URL_ANDROID, SUBSCRIBE_URL_IOS, SUBSCRIBE_URL_ANDROID, FOLLOWTWITCH_URL_IOS, FOLLOWTWITCH_URL_ANDROID, MOREGAMES_URL_IOS, MOREGAMES_URL_ANDROID, GAME_HASHTAG, PRIVACY_POLICY_URL, INSTANT_NOTIFICATION_MESSAGE, NOTIFICATION_MESSAGE, NOTIFICATION_TIME, listLeaderboard, UPDATE_NUMBER, INTERNET_PROBE_URL, INTERNET_PROBE_MARKER"},
};

// The minimal document has exactly the four rows required, so removing the last one breaks the
// count. A tag is a row's index, so rows cannot be reordered freely: row 3 has a fixed use.
// "#F00F0" has five digits, a length between the accepted four and six.
const BrokenDocument kArcadeTagRules[] = {
    {"NoUnavailableRow", "arcade_tags.json", R"([{"op": "remove", "path": "/tagProperties/3"}])",
     "arcade_tags.json: /tagProperties: needs at least 4 rows: row 3 labels a game that cannot be opened"},
    {"ShownRowWithoutText", "arcade_tags.json", R"([{"op": "replace", "path": "/tagProperties/2/tag", "value": ""}])",
     "arcade_tags.json: /tagProperties/2/tag: must not be empty: the game shows this text"},
    {"RowColourMalformed", "arcade_tags.json", R"([{"op": "replace", "path": "/tagProperties/1/bgColor", "value": "#F00F0"}])",
     "arcade_tags.json: /tagProperties/1/bgColor: must be a colour \"#RGB\", \"#RGBA\", \"#RRGGBB\" or \"#RRGGBBAA\", found string \"#F00F0\""},
};
const BrokenDocument kArcadeCatalogueRules[] = {
    {"NoGameList", "Plexa/GameData.json", R"([{"op": "remove", "path": "/GameList"}])",
     "Plexa/GameData.json: /GameList: missing field"},
    {"MissingTag", "Plexa/GameData.json", R"([{"op": "remove", "path": "/GameList/2/tag"}])",
     "Plexa/GameData.json: /GameList/2/tag: missing field"},
    {"TagNotANumber", "Plexa/GameData.json", R"([{"op": "replace", "path": "/GameList/2/tag", "value": "3a"}])",
     "Plexa/GameData.json: /GameList/2/tag: must be a whole number or a string of decimal digits, found string \"3a\""},
    {"TagAFraction", "Plexa/GameData.json", R"([{"op": "replace", "path": "/GameList/2/tag", "value": 1.5}])",
     "Plexa/GameData.json: /GameList/2/tag: must be a whole number or a string of decimal digits, found number 1.5"},
    {"TagWithoutRow", "Plexa/GameData.json", R"([{"op": "replace", "path": "/GameList/2/tag", "value": 4}])",
     "Plexa/GameData.json: /GameList/2/tag: tag 4 has no row in arcade_tags.json (rows 0 to 3)"},
    {"NegativeTag", "Plexa/GameData.json", R"([{"op": "replace", "path": "/GameList/2/tag", "value": "-1"}])",
     "Plexa/GameData.json: /GameList/2/tag: must be 0 or more, found -1"},
    {"BadApplicationId", "Plexa/GameData.json", R"([{"op": "replace", "path": "/GameList/2/bundleId", "value": "../../bin/sh"}])",
     "Plexa/GameData.json: /GameList/2/bundleId: must be an application id such as \"com.maker.game\" (dot-separated names of letters, digits and '_'), found \"../../bin/sh\""},
    {"GameNameNotAFileName", "Plexa/GameData.json", R"([{"op": "replace", "path": "/GameList/1/gameName", "value": "a/b"}])",
     "Plexa/GameData.json: /GameList/1/gameName: must be letters, digits, '_' or '-' only: it names the game's icon under Plexa/Icons/, found \"a/b\""},
    {"ListedTwice", "Plexa/GameData.json", R"([{"op": "replace", "path": "/GameList/2/bundleId", "value": "com.maker.featured"}])",
     "Plexa/GameData.json: /GameList/2/bundleId: \"com.maker.featured\" is listed twice"},
    {"NoFeatured", "Plexa/GameData.json", R"([{"op": "replace", "path": "/GameList/1/tag", "value": 2}])",
     "Plexa/GameData.json: /GameList: needs one featured game (tag 0) besides the running game"},
    {"TwoFeatured", "Plexa/GameData.json", R"([{"op": "replace", "path": "/GameList/2/tag", "value": 0}])",
     "Plexa/GameData.json: /GameList/2/tag: a second featured game (tag 0): entry 1 is featured already"},
    {"RunningGameMissing", "Plexa/GameData.json", R"([{"op": "remove", "path": "/GameList/0"}])",
     "Plexa/GameData.json: /GameList: must list the running game \"com.pellowmere.game\" itself: the panel's total leaves it out"},
};

// Binding 0 has no arguments and binding 1 has one, so rows choose whichever makes their point.
// The call must name a known operation before its arguments matter; then their number and kinds
// have to match, and the message shows the signature beside what was given. MissingArgument
// expects a path ending in /arguments although that binding has no such field. ArgumentNotWhole
// points at the element instead, because 1.5 is neither of the two accepted kinds. KeyMisspelt
// also leaves "call" absent, but the unknown key is reported first.
const BrokenDocument kBindingRules[] = {
    {"UnknownOperation", "bindings.json", R"([{"op": "replace", "path": "/bindings/0/call", "value": "GameScene.Jump"}])",
     "bindings.json: /bindings/0/call: there is no operation \"GameScene.Jump\""},
    {"OperationWithoutObject", "bindings.json", R"([{"op": "replace", "path": "/bindings/0/call", "value": "Die"}])",
     "bindings.json: /bindings/0/call: there is no operation \"Die\""},
    {"MissingArgument", "bindings.json", R"([{"op": "replace", "path": "/bindings/0/call", "value": "GameScene.Score"}])",
     "bindings.json: /bindings/0/arguments: GameScene.Score(int) does not take ()"},
    {"ArgumentOfWrongKind", "bindings.json", R"([{"op": "replace", "path": "/bindings/1/arguments", "value": ["zero"]}])",
     "bindings.json: /bindings/1/arguments: GameScene.ChangeMode([int]) does not take (text)"},
    {"ArgumentNotWhole", "bindings.json", R"([{"op": "replace", "path": "/bindings/1/arguments", "value": [1.5]}])",
     "bindings.json: /bindings/1/arguments/0: must be a whole number or a text"},
    {"ArgumentTooMany", "bindings.json", R"([{"op": "add", "path": "/bindings/0/arguments", "value": [1]}])",
     "bindings.json: /bindings/0/arguments: GameScene.Play() does not take (int)"},
    {"ControlMissing", "bindings.json", R"([{"op": "remove", "path": "/bindings/1/control"}])",
     "bindings.json: /bindings/1/control: missing field"},
    {"KeyMisspelt", "bindings.json", R"([{"op": "move", "from": "/bindings/0/call", "path": "/bindings/0/cal"}])",
     "bindings.json: /bindings/0/cal: unknown field; expected one of: control, call, arguments"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Bindings, BrokenDataTest, ::testing::ValuesIn(kBindingRules), caseName);
// The first argument is the prefix of the test names, giving for example
// Levels/BrokenDataTest.StopsLoadingWithItsMessage/GoalMissing, so one file's rules can be run
// with a filter. A new table needs a line of its own here, or its rows never run.
INSTANTIATE_TEST_SUITE_P(Levels, BrokenDataTest, ::testing::ValuesIn(kLevelRules), caseName);
INSTANTIATE_TEST_SUITE_P(ShopItems, BrokenDataTest, ::testing::ValuesIn(kShopRules), caseName);
// These cases lean on levels.json and shop_items.json too, so a change to the minimal eggs or
// items can alter their messages.
INSTANTIATE_TEST_SUITE_P(Decorations, BrokenDataTest, ::testing::ValuesIn(kDecorationRules), caseName);
INSTANTIATE_TEST_SUITE_P(Characters, BrokenDataTest, ::testing::ValuesIn(kCharacterRules), caseName);
INSTANTIATE_TEST_SUITE_P(Rewards, BrokenDataTest, ::testing::ValuesIn(kRewardRules), caseName);
INSTANTIATE_TEST_SUITE_P(Tutorial, BrokenDataTest, ::testing::ValuesIn(kTutorialRules), caseName);
INSTANTIATE_TEST_SUITE_P(GameManager, BrokenDataTest, ::testing::ValuesIn(kGameManagerRules), caseName);
INSTANTIATE_TEST_SUITE_P(ArcadeTags, BrokenDataTest, ::testing::ValuesIn(kArcadeTagRules), caseName);
// The rule that a tag must have a row is tested here, from the side of the game that uses the tag,
// and not among the ArcadeTags cases.
INSTANTIATE_TEST_SUITE_P(ArcadeCatalogue, BrokenDataTest, ::testing::ValuesIn(kArcadeCatalogueRules),
                         caseName);

// The table above relies on this: each case breaks exactly one rule.
TEST(MinimalDocuments, LoadWithoutError)
{
    // When this fails together with many rows above, start here: the minimal set itself no longer
    // satisfies some rule, and rows then report that error in place of their own.
    EXPECT_NO_THROW(loadDocuments(minimalDocuments()));
}

} // namespace
