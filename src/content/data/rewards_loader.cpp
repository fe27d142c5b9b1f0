// Reading and checking rewards.json.
#include "content/data/rewards_loader.h"

#include <climits>
#include <optional>
#include <vector>

#include "content/data/data_rules.h"
#include "content/data/json_reader.h"

using DataJson::jsonPath;

// The position of the matching name in kRewardTypeNames becomes the enum value, so that table must
// stay in enum order without gaps: a match at index 2 yields static_cast<REWARD_TYPES>(2). The
// comparison is exact, so a difference in case counts as an unknown kind and leads to the error
// that lists the known names.
void from_json(const nlohmann::json& json, REWARD_TYPES& type)
{
    std::string name;
    DataJson::readValue(json, name);
    for (std::size_t i = 0; i < kRewardTypeNames.size(); ++i)
    {
        if (kRewardTypeNames[i] != name) continue;
        type = static_cast<REWARD_TYPES>(i);
        return;
    }
    std::string known;
    for (const std::string_view member : kRewardTypeNames)
        known += (known.empty() ? "" : ", ") + std::string(member);
    DataJson::fail("unknown offer kind \"" + name + "\"; expected one of: " + known);
}

namespace {

// The rewards manager adds 120 to this value for the offer just shown.
std::string reccuringRule(int value)
{
    if (const std::string broken = DataRules::notNegative(value); !broken.empty()) return broken;
    // Compares against INT_MAX - 120 because adding 120 to the value first could itself overflow.
    // With a 32-bit int, 2147483527 passes and 2147483528 is refused. An empty string means the
    // value is accepted.
    return value <= INT_MAX - 120 ? "" : "too large: 120 is added to it when the offer is shown";
}

struct Slot
{
    std::string_view key;
    // Pointer to the table's member, which lets one row drive the accepted key, the read and the
    // kind check in loadRewards.
    ZRewardData RewardTable::*record;
    std::vector<REWARD_TYPES> kinds; // the kinds the slot's offer may carry; empty for any
};

// Rows are read and checked in this order. A new offer slot needs a row here and a ZRewardData
// member in RewardTable; loadRewards picks it up from there.
const std::vector<Slot>& slots()
{
    using T = REWARD_TYPES;
    static const std::vector<Slot> kSlots = {
        {"rewardNewChar", &RewardTable::m_rewardNewChar, {}},
        {"rewardWatchVideo", &RewardTable::m_rewardWatchVideo, {T::WATCHVIDEO}},
        {"rewardShare", &RewardTable::m_rewardShare, {T::SHARE}},
        {"rewardLikeUs", &RewardTable::m_rewardLikeUs, {T::LIKEUS}},
        {"rewardFollowUs", &RewardTable::m_rewardFollowUs, {T::FOLLOWUS}},
        {"rewardSubscribe", &RewardTable::m_rewardSubscribe, {T::SUBSCRIBE}},
        {"rewardFollowTwitch", &RewardTable::m_rewardFollowTwitch, {T::FOLLOW_TWITCH}},
        {"rewardMoreGames", &RewardTable::m_rewardMoreGames, {T::MOREGAMES}},
        {"rewardRateUs", &RewardTable::m_rewardRateUs, {T::RATEUS}},
        {"rewardLeaderboard", &RewardTable::m_rewardLeaderboard, {T::LEADERBOARD}},
        {"rewardShop", &RewardTable::m_rewardShop, {T::SHOP}},
        {"rewardChangeMode", &RewardTable::m_rewardChangeMode, {T::CHANGEMODE}},
        {"rewardDaily", &RewardTable::m_rewardDaily, {T::FREECOINS, T::DAILYREWARD}},
    };
    return kSlots;
}

} // namespace

// A new field must be added both to the key list and as a read. The types field goes through the
// REWARD_TYPES overload above; whether that kind suits the slot is checked in loadRewards, since a
// record doesn't know which slot it fills.
void from_json(const nlohmann::json& json, ZRewardData& reward)
{
    DataJson::FieldReader fields(json, {"types", "displayName", "icon", "baseColor", "highlightColor",
                                        "rewardValue", "timeInitial", "timeReccuring"});
    fields.read("types", reward.types);
    fields.read("displayName", reward.displayName, DataRules::shownText);
    fields.read("icon", reward.icon, DataRules::picturePath);
    fields.read("baseColor", reward.baseColor);
    fields.read("highlightColor", reward.highlightColor);
    fields.read("rewardValue", reward.rewardValue, DataRules::notNegative);
    fields.read("timeInitial", reward.timeInitial, DataRules::notNegative);
    fields.read("timeReccuring", reward.timeReccuring, reccuringRule);
}

RewardTable loadRewards(std::string_view text, std::string_view fileName)
{
    // Opened before parsing and kept until return, so it spans the slot checks too; the fail calls
    // below pass no file name themselves.
    DataJson::ReadScope scope(fileName);
    const nlohmann::json document = parseDataDocument(text, fileName);

    RewardTable table;
    std::vector<std::string_view> keys;
    for (const Slot& slot : slots())
        keys.push_back(slot.key);
    // Not an offer slot, so it has no row in slots() and must be added to the accepted keys by
    // hand.
    keys.push_back("sponsoredGames");
    DataJson::FieldReader fields(document, keys, DataJson::ObjectKind::FileTop);
    fields.readEach("sponsoredGames", table.sponsoredGames, DataRules::objectName);
    for (const Slot& slot : slots())
    {
        ZRewardData& record = table.*slot.record;
        fields.read(slot.key, record);
        // Without this skip, an empty list would leave fits false and refuse every kind for
        // rewardNewChar.
        if (slot.kinds.empty()) continue;
        bool fits = false;
        std::string expected;
        // Runs through all kinds even after a match, because the error text needs the full list:
        // for rewardDaily, its two kinds joined by " or ".
        for (const REWARD_TYPES kind : slot.kinds)
        {
            fits = fits || kind == record.types;
            expected += (expected.empty() ? "" : " or ") + std::string(rewardTypeName(kind));
        }
        if (!fits)
            DataJson::failAt(jsonPath(slot.key, "types"), "the " + std::string(slot.key) + " offer must be " +
                                                              expected + ", found " +
                                                              std::string(rewardTypeName(record.types)));
    }
    return table;
}
