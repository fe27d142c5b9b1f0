// The minimal documents: two eggs, three shop items in one group of two, two slots, two
// characters, the thirteen reward offers, one tutorial page, one leaderboard row and the
// four tag rows the arcade needs.
#include "data_fixtures.h"

#include <cstdlib>
#include <fstream>
#include <set>
#include <stdexcept>

#include "content/game_operations.h"

namespace {

// Builds a set of JSON documents in memory and feeds it to the real loaders. minimalDocuments
// returns the set keyed by data file name, a caller may patch it, and loadDocuments turns each
// document back into text, loads it and then checks the files against each other.
// writeNamedPictures walks the same set for picture paths and writes a stub for each. The
// documents depend on one another by index and count, so a change to one list often needs a
// matching change in another file's document.
nlohmann::json rewardRecord(const char* kind)
{
    return {{"types", kind},          {"displayName", "Offer"},      {"icon", "Rewards/icon"},
            {"baseColor", "#FF0000"}, {"highlightColor", "#00FF00"}, {"rewardValue", 0},
            {"timeInitial", 30},      {"timeReccuring", 60}};
}

} // namespace

// Each call builds a new set, so a test can patch its own without touching another's. Many lists
// are kept at the shortest length their rule allows, so that taking away one entry is enough to
// break it.
DataDocuments minimalDocuments()
{
    DataDocuments documents;
    // Two egg pictures call for two levels, and the required likes must rise, here from 10 to 20.
    // Four crack stages are the fewest accepted.
    documents[std::string(kLevelsFile)] = R"({
        "levels": [{"requiredLikes": 10, "placeToRequiredTxt": "1"}, {"requiredLikes": 20, "placeToRequiredTxt": "2.5"}],
        "eggSprites": ["Eggs/egg_a", "Eggs/egg_b"],
        "crackedPartialEggSprites": ["Eggs/crack_1", "Eggs/crack_2", "Eggs/crack_3", "Eggs/crack_4"],
        "faceSprites": ["Eggs/face_normal", "Eggs/face_cracked"],
        "heartLikeSprites": ["UI/heart_empty", "UI/heart_full"],
        "insideEggSprite": "Eggs/inside"
    })"_json;
    // Two prices for three items is valid, since only more prices than items is refused. The group
    // has the minimum of two members, and item 2 stays outside it.
    documents[std::string(kShopItemsFile)] = R"({
        "shopItems": [
            {"itemName": "Hat A", "unlockedSprite": "Decorations/hat_a", "setScale": 1},
            {"itemName": "Hat B", "unlockedSprite": "Decorations/hat_b", "setScale": 0.5},
            {"itemName": "Bow", "unlockedSprite": "Decorations/bow", "setScale": 1.5}
        ],
        "shopUnlockTuning": [5, 10],
        "affectedToggledItems": [{"category": "Hats", "affectedIndexes": [0, 1]}],
        "notBoughtSprite": "Shop/locked"
    })"_json;
    // The slots cover items 0, 1 and then 2, as each item needs a slot that shows it. One trophy
    // is enough for two eggs, because the last egg needs none.
    documents[std::string(kDecorationsFile)] = R"({
        "trophyTable": {"sprite": "Decorations/shelf", "position": [0, -4], "scale": 1},
        "trophyDecorations": [{"sprite": "Decorations/trophy", "position": [0.5, -3.5], "scale": 0.5}],
        "decorationItems": [
            {"name": "Head", "layer": "on", "position": [0, 0], "scale": 1, "indexChecks": [0, 1]},
            {"name": "Neck", "layer": "behind", "position": [0, -1], "scale": 0.9, "indexChecks": [2]}
        ]
    })"_json;
    // Two characters need three prices, one more than there are characters. The unlock order lists
    // each id once and starts with 0.
    documents[std::string(kCharactersFile)] = R"({
        "listShopBirds": [
            {"objectCharacter": "Prefabs/Characters/pip", "imagePortrait": "Characters/pip", "textCharacterName": "Pip",
             "colorTrailStart": "#FFFFFF", "colorTrailEnd": "#FFFFFF00", "colorFeathers": "#ffcc00", "rarity": 0},
            {"objectCharacter": "Prefabs/Characters/dot", "imagePortrait": "Characters/dot", "textCharacterName": "Dot",
             "colorTrailStart": "#000000", "colorTrailEnd": "#00000000", "colorFeathers": "#123456", "rarity": 2}
        ],
        "listPrices": [100, 200, 300],
        "listToRandomUnlock": [0, 1],
        "achievementFifteenCharacters": "CgkIabcdefghEAIQAw"
    })"_json;
    // The records differ only in their kind, which has to suit the slot it sits in. The library
    // reads a list of pairs that start with a string as an object, while the single name under
    // sponsoredGames stays an array.
    documents[std::string(kRewardsFile)] = {
        {"rewardNewChar", rewardRecord("SHOP")},
        {"rewardWatchVideo", rewardRecord("WATCHVIDEO")},
        {"rewardShare", rewardRecord("SHARE")},
        {"rewardLikeUs", rewardRecord("LIKEUS")},
        {"rewardFollowUs", rewardRecord("FOLLOWUS")},
        {"rewardSubscribe", rewardRecord("SUBSCRIBE")},
        {"rewardFollowTwitch", rewardRecord("FOLLOW_TWITCH")},
        {"rewardMoreGames", rewardRecord("MOREGAMES")},
        {"rewardRateUs", rewardRecord("RATEUS")},
        {"rewardLeaderboard", rewardRecord("LEADERBOARD")},
        {"rewardShop", rewardRecord("SHOP")},
        {"rewardChangeMode", rewardRecord("CHANGEMODE")},
        {"rewardDaily", rewardRecord("FREECOINS")},
        {"sponsoredGames", {"PuddleHop"}},
    };
    documents[std::string(kTutorialFile)] = R"({
        "tutorialFrames": [{"frame": "Tutorial/page", "tutorialText": "Tap the egg."}],
        "selectedPageDotColor": "#FF7676FF",
        "fingerSprites": ["Tutorial/finger"]
    })"_json;
    documents[std::string(kGameManagerFile)] = R"({
        "NOTIFICATION_ID": 1,
        "RATEUS_URL_IOS": "https://example.com/rate-ios", "RATEUS_URL_ANDROID": "https://example.com/rate",
        "FOLLOWUS_URL_IOS": "https://example.com/follow-ios", "FOLLOWUS_URL_ANDROID": "https://example.com/follow",
        "LIKEUS_URL_IOS": "https://example.com/like-ios", "LIKEUS_URL_ANDROID": "https://example.com/like",
        "SUBSCRIBE_URL_IOS": "https://example.com/sub-ios", "SUBSCRIBE_URL_ANDROID": "https://example.com/sub",
        "FOLLOWTWITCH_URL_IOS": "https://example.com/tw-ios", "FOLLOWTWITCH_URL_ANDROID": "https://example.com/tw",
        "MOREGAMES_URL_IOS": "https://example.com/more-ios", "MOREGAMES_URL_ANDROID": "http://example.com/more",
        "GAME_HASHTAG": "#egg", "PRIVACY_POLICY_URL": "https://example.com/privacy-policy/",
        "INSTANT_NOTIFICATION_MESSAGE": "Come back!",
        "NOTIFICATION_MESSAGE": "Your egg waits.",
        "NOTIFICATION_TIME": 60,
        "listLeaderboard": [{"name": "Egg", "saveName": "BestEgg", "leaderboardIOS": "egg.likes",
                             "leaderboardAndroid": "CgkIabcdefghEAIQAQ", "modeColor": "#FFD23F"}],
        "UPDATE_NUMBER": 3,
        "INTERNET_PROBE_URL": "https://example.com/",
        "INTERNET_PROBE_MARKER": "Example Domain"
    })"_json;
    // Rows 0 to 3 are the minimum. The catalogue's tags are indexes into this list, so its tags 1,
    // 0 and "3" each find a row.
    documents[std::string(kArcadeTagsFile)] = R"({
        "tagProperties": [
            {"tag": "", "bgColor": "#00000000", "textColor": "#00000000"},
            {"tag": "NEW", "bgColor": "#FF0000", "textColor": "#FFFFFF"},
            {"tag": "HOT", "bgColor": "#FF8800", "textColor": "#FFFFFF"},
            {"tag": "SOON", "bgColor": "#888888", "textColor": "#FFFFFF"}
        ]
    })"_json;
    // One binding leaves its arguments out and the other passes a whole number, so both forms are
    // loaded.
    documents[std::string(kBindingsFile)] = R"({
        "bindings": [
            {"control": "Canvas/Play", "call": "GameScene.Play"},
            {"control": "Canvas/Mode", "call": "GameScene.ChangeMode", "arguments": [0]}
        ]
    })"_json;
    // Entry 0 is the running game, which must be listed, and entry 1 the one featured game. Entry
    // 2 writes its tag as text to cover that accepted form.
    documents[std::string(kArcadeCatalogueFile)] = R"({
        "GameList": [
            {"bundleId": "com.pellowmere.game", "gameName": "Pellowmere", "tag": 1},
            {"bundleId": "com.maker.featured", "gameName": "Featured", "tag": 0},
            {"bundleId": "com.maker.listed", "gameName": "Listed", "tag": "3"}
        ]
    })"_json;
    return documents;
}

GameData loadDocuments(const DataDocuments& documents)
{
    // Gives the loaders text, so they parse as they would a file's content. The map must hold
    // every file asked for below, because the result of find is used directly.
    const auto text = [&documents](std::string_view file) { return documents.find(file)->second.dump(); };
    GameData data;
    data.gameManager = loadGameManager(text(kGameManagerFile), kGameManagerFile);
    data.levels = loadLevels(text(kLevelsFile), kLevelsFile);
    data.shop = loadShopItems(text(kShopItemsFile), kShopItemsFile);
    data.decorations = loadDecorations(text(kDecorationsFile), kDecorationsFile);
    data.characters = loadCharacters(text(kCharactersFile), kCharactersFile);
    data.rewards = loadRewards(text(kRewardsFile), kRewardsFile);
    data.tutorial = loadTutorial(text(kTutorialFile), kTutorialFile);
    data.arcadeTags = loadArcadeTags(text(kArcadeTagsFile), kArcadeTagsFile);
    data.arcadeCatalogue =
        loadArcadeCatalogue(text(kArcadeCatalogueFile), kArcadeCatalogueFile, kApplicationId);
    data.bindings = loadBindings(text(kBindingsFile), kBindingsFile);
    // The checks across files come after the loaders, so an error inside one file is reported
    // ahead of a mismatch between two.
    checkBindings(data.bindings, kBindingsFile, gameOperations());
    checkGameData(data);
    return data;
}

namespace {
// The keys whose values (a path, or a list of them) name pictures.
bool namesPictures(const std::string& key)
{
    // Matched by exact name: a new picture field in a data file must be added here, or no stub is
    // written for it. objectCharacter also holds a path but names a prefab, so it is left out.
    static const std::set<std::string> kKeys = {"eggSprites",      "crackedPartialEggSprites",
                                                "faceSprites",     "heartLikeSprites",
                                                "insideEggSprite", "unlockedSprite",
                                                "notBoughtSprite", "sprite",
                                                "imagePortrait",   "icon",
                                                "frame",           "fingerSprites"};
    return kKeys.count(key) > 0;
}

// Walks the document depth first, so a picture field is found at whatever depth it lies. Text,
// numbers and other plain values end the descent.
void collectPictures(const nlohmann::json& value, std::set<std::string>& out)
{
    if (value.is_array())
        for (const nlohmann::json& element : value)
            collectPictures(element, out);
    if (!value.is_object()) return;
    for (const auto& [key, child] : value.items())
    {
        if (namesPictures(key) && child.is_string()) out.insert(child.get<std::string>());
        // Takes the paths here because the recursive call below sees the list's strings without
        // their key and would pass them over.
        if (namesPictures(key) && child.is_array())
            for (const nlohmann::json& path : child)
                if (path.is_string()) out.insert(path.get<std::string>());
        collectPictures(child, out);
    }
}
} // namespace

// Collects into one set before writing, so a picture named many times gives one file: the thirteen
// offers share Rewards/icon.
void writeNamedPictures(const DataDocuments& documents, const std::filesystem::path& root)
{
    std::set<std::string> pictures;
    for (const auto& [file, document] : documents)
        collectPictures(document, pictures);
    for (const std::string& picture : pictures)
    {
        // Documents name pictures without an extension, so Eggs/egg_a becomes Eggs/egg_a.svg under
        // the root.
        const std::filesystem::path file = root / (picture + ".svg");
        // Has to come first, since opening a file for writing does not create its folders.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"></svg>)";
    }
}

std::filesystem::path shippedAssets()
{
    const char* assets = std::getenv("PM_ASSETS");
    // An empty variable counts as unset; otherwise the path would be empty and the failure would
    // show up later, far from its cause.
    if (!assets || !*assets)
        throw std::runtime_error("PM_ASSETS is not set: point it at the repository's assets/");
    return assets;
}
