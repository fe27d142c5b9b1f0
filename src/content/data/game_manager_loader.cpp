// Reading and checking game_manager.json.
#include "content/data/game_manager_loader.h"

#include <climits>
#include <map>

#include "content/data/data_rules.h"
#include "content/data/json_reader.h"
#include "core/pref_keys.h"

using DataJson::failAt;
using DataJson::jsonPath;

namespace {

// The last reminder waits 34 times the base delay; that product must fit an int.
constexpr int kLongestReminderFactor = 34;

// A rule returns "" for a good value and otherwise the text of the error, which FieldReader::read
// hands to fail so that the file and path are added. Only the constant itself passes here: an id
// of 2 is refused with "must be 1, ... found 2".
std::string notificationIdRule(int id)
{
    return id == kReminderNotificationId
               ? ""
               : "must be " + std::to_string(kReminderNotificationId) +
                     ", the identifier every reminder is scheduled with, found " + std::to_string(id);
}

std::string notificationTimeRule(int minutes)
{
    // The lower bound goes first because the upper one alone would let zero and negative minutes
    // through.
    if (const std::string broken = DataRules::positive(minutes); !broken.empty()) return broken;
    // Dividing the limit avoids doing the multiplication that could overflow. With a 32-bit int,
    // INT_MAX / 34 is 63161283: that value passes, since 34 times it is 2147483622, and 63161284
    // is refused.
    return minutes <= INT_MAX / kLongestReminderFactor
               ? ""
               : "too large: the last reminder waits " + std::to_string(kLongestReminderFactor) +
                     " times this";
}

// Bounds the marker on both sides: from one byte up to and including kProbeReadLength.
std::string probeMarkerRule(const std::string& marker)
{
    // An empty string is found in every text, so it could not tell one page from another.
    if (marker.empty()) return "must not be empty";
    // size() counts bytes, so a marker with accented or other multi-byte UTF-8 characters reaches
    // the limit with fewer visible characters.
    return marker.size() <= kProbeReadLength
               ? ""
               : "must fit in the " + std::to_string(kProbeReadLength) + " characters the probe reads";
}

// The best value is stored under the save name, so it must not be a key the game already uses.
std::string saveNameRule(const std::string& saveName)
{
    // A space, tab or line break is refused anywhere in the name, not just at its ends.
    if (saveName.empty() || saveName.find_first_of(" \t\r\n") != std::string::npos)
        return "must be a preferences key: not empty, no blanks";
    // A null result means the name is free. A rule sees one value only, so a name shared by two
    // rows passes here and is caught in loadGameManager.
    if (const PrefKey* taken = PrefKeys::find(saveName))
        return "\"" + saveName +
               "\" is already the game's preferences key for: " + std::string(taken->meaning);
    return "";
}

// The only demand made on the iOS leaderboard id: whatever is not empty passes, even a text of
// blanks.
std::string notEmpty(const std::string& text)
{
    return text.empty() ? "must not be empty" : "";
}

} // namespace

// Called by DataJson::readValue for each element of "listLeaderboard", with the array's name and
// the index already on the path, so a bad name in the second row is reported at
// /listLeaderboard/1/saveName. All five fields are required, and "about" is refused here because a
// row is not the top of the file.
void from_json(const nlohmann::json& json, LeaderboardData& row)
{
    DataJson::FieldReader fields(json,
                                 {"name", "saveName", "leaderboardIOS", "leaderboardAndroid", "modeColor"});
    fields.read("name", row.name, DataRules::shownText);
    fields.read("saveName", row.saveName, saveNameRule);
    fields.read("leaderboardIOS", row.leaderboardIOS, notEmpty);
    fields.read("leaderboardAndroid", row.leaderboardAndroid, DataRules::gameServicesId);
    fields.read("modeColor", row.m_ModeColor);
}

void from_json(const nlohmann::json& json, ZGameMgrConfig& config)
{
    // This list and the reads below must stay in step. A key read but not listed fails either way,
    // as unknown when the file has it and as missing when it does not; a key listed but never read
    // would be accepted and silently ignored.
    DataJson::FieldReader fields(json, {"NOTIFICATION_ID",          "RATEUS_URL_IOS",
                                        "RATEUS_URL_ANDROID",       "FOLLOWUS_URL_IOS",
                                        "FOLLOWUS_URL_ANDROID",     "LIKEUS_URL_IOS",
                                        "LIKEUS_URL_ANDROID",       "SUBSCRIBE_URL_IOS",
                                        "SUBSCRIBE_URL_ANDROID",    "FOLLOWTWITCH_URL_IOS",
                                        "FOLLOWTWITCH_URL_ANDROID", "MOREGAMES_URL_IOS",
                                        "MOREGAMES_URL_ANDROID",    "GAME_HASHTAG",
                                        "PRIVACY_POLICY_URL",       "INSTANT_NOTIFICATION_MESSAGE",
                                        "NOTIFICATION_MESSAGE",     "NOTIFICATION_TIME",
                                        "listLeaderboard",          "UPDATE_NUMBER",
                                        "INTERNET_PROBE_URL",       "INTERNET_PROBE_MARKER"},
                                 DataJson::ObjectKind::FileTop);
    // The reads run in this order and the first fault throws, so a file with several faults
    // reports them one per run.
    fields.read("NOTIFICATION_ID", config.NOTIFICATION_ID, notificationIdRule);
    fields.read("RATEUS_URL_IOS", config.RATEUS_URL_IOS, DataRules::webAddress);
    fields.read("RATEUS_URL_ANDROID", config.RATEUS_URL_ANDROID, DataRules::webAddress);
    fields.read("FOLLOWUS_URL_IOS", config.FOLLOWUS_URL_IOS, DataRules::webAddress);
    fields.read("FOLLOWUS_URL_ANDROID", config.FOLLOWUS_URL_ANDROID, DataRules::webAddress);
    fields.read("LIKEUS_URL_IOS", config.LIKEUS_URL_IOS, DataRules::webAddress);
    fields.read("LIKEUS_URL_ANDROID", config.LIKEUS_URL_ANDROID, DataRules::webAddress);
    fields.read("SUBSCRIBE_URL_IOS", config.SUBSCRIBE_URL_IOS, DataRules::webAddress);
    fields.read("SUBSCRIBE_URL_ANDROID", config.SUBSCRIBE_URL_ANDROID, DataRules::webAddress);
    fields.read("FOLLOWTWITCH_URL_IOS", config.FOLLOWTWITCH_URL_IOS, DataRules::webAddress);
    fields.read("FOLLOWTWITCH_URL_ANDROID", config.FOLLOWTWITCH_URL_ANDROID, DataRules::webAddress);
    fields.read("MOREGAMES_URL_IOS", config.MOREGAMES_URL_IOS, DataRules::webAddress);
    fields.read("MOREGAMES_URL_ANDROID", config.MOREGAMES_URL_ANDROID, DataRules::webAddress);
    fields.read("GAME_HASHTAG", config.GAME_HASHTAG, DataRules::hashtag);
    fields.read("PRIVACY_POLICY_URL", config.PRIVACY_POLICY_URL, DataRules::webAddress);
    fields.read("INSTANT_NOTIFICATION_MESSAGE", config.INSTANT_NOTIFICATION_MESSAGE, DataRules::shownText);
    fields.read("NOTIFICATION_MESSAGE", config.NOTIFICATION_MESSAGE, DataRules::shownText);
    fields.read("NOTIFICATION_TIME", config.NOTIFICATION_TIME, notificationTimeRule);
    // Each row goes through the LeaderboardData overload above. An empty array passes this read
    // and is refused later in loadGameManager.
    fields.read("listLeaderboard", config.m_listLeaderboard);
    fields.read("UPDATE_NUMBER", config.UPDATE_NUMBER, DataRules::positive);
    fields.read("INTERNET_PROBE_URL", config.INTERNET_PROBE_URL, DataRules::webAddress);
    fields.read("INTERNET_PROBE_MARKER", config.INTERNET_PROBE_MARKER, probeMarkerRule);
}

// Works in three steps: parse the text, read and check each field alone, then check what only the
// whole list can show. A config is returned only when all three succeed.
ZGameMgrConfig loadGameManager(std::string_view text, std::string_view fileName)
{
    // Has to exist before from_json runs, because fail and failAt take the file name from it. It
    // lives to the end of the function, so the checks after the reading name the file too.
    DataJson::ReadScope scope(fileName);
    const nlohmann::json document = parseDataDocument(text, fileName);

    ZGameMgrConfig config;
    from_json(document, config);

    // The egg game plays mode 0, whose row must exist.
    if (config.m_listLeaderboard.empty()) failAt(jsonPath("listLeaderboard"), "needs the row of mode 0");
    // Save name to the first row that uses it, so that the error can name both rows.
    std::map<std::string, std::size_t> saveNames;
    for (std::size_t i = 0; i < config.m_listLeaderboard.size(); ++i)
    {
        // emplace leaves an existing entry alone, so on a clash it->second is still the earlier
        // row. If rows 0 and 2 share a name, the error stands at /listLeaderboard/2/saveName and
        // names row 0.
        const auto [it, added] = saveNames.emplace(config.m_listLeaderboard[i].saveName, i);
        if (!added)
            failAt(jsonPath("listLeaderboard", i, "saveName"),
                   "\"" + it->first + "\" is already the save name of row " + std::to_string(it->second));
    }
    return config;
}
