// The index of every preferences key the game reads or writes: its text, type, the
// value read when it is absent, and what it means. Game code names keys only through
// this file; a key that is not here does not exist.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/prefs_store.h"

enum class PrefType
{
    Int,
    Float,
    String
};

enum class PrefForm
{
    Fixed,              // used exactly as written
    Indexed,            // the text followed by a decimal index, no separator, no leading zeros
    LeaderboardSaveName // named by the game manager's leaderboard rows (designer data)
};

struct PrefKey
{
    std::string_view text;
    PrefType type;
    PrefForm form;
    int32_t absent;    // what a reader gets when the key does not exist
    bool presenceOnly; // only whether the key exists matters
    std::string_view meaning;

    // The full key of an indexed entry: ItemUnlocked.at(3) is "ItemUnlocked3".
    std::string at(int index) const { return std::string(text) + std::to_string(index); }
};

namespace PrefKeys {
// clang-format off
inline constexpr PrefKey EggLikes            {"EggLikes",             PrefType::Int, PrefForm::Fixed,   0,  false, "total likes collected by the player"};
inline constexpr PrefKey CurrentLevel        {"CurrentLevel",         PrefType::Int, PrefForm::Fixed,   1,  false, "number of the current egg level, from 1 (created as 1 at the first level set-up)"};
inline constexpr PrefKey CatchCoinMinigameMax{"CatchCoinMinigameMax", PrefType::Int, PrefForm::Fixed,   10, false, "coins dropped in one minigame round (created as 10 at start-up)"};
inline constexpr PrefKey ItemUnlocked        {"ItemUnlocked",         PrefType::Int, PrefForm::Indexed, 0,  false, "1 = shop item unlocked (created as 0 at start-up)"};
inline constexpr PrefKey ItemEquipped        {"ItemEquipped",         PrefType::Int, PrefForm::Indexed, 0,  false, "1 = shop item equipped and shown on the egg scene"};
inline constexpr PrefKey currentCoins        {"currentCoins",         PrefType::Int, PrefForm::Fixed,   0,  false, "coins owned"};
inline constexpr PrefKey TutorialDone        {"TutorialDone",         PrefType::Int, PrefForm::Fixed,   0,  true,  "first-run tutorial completed (presence only)"};
inline constexpr PrefKey PrivacyOk           {"PrivacyOk",            PrefType::Int, PrefForm::Fixed,   0,  true,  "privacy terms accepted (presence only)"};
inline constexpr PrefKey followus            {"followus",             PrefType::Int, PrefForm::Fixed,   0,  false, "follow state flag (created as 0 when the follow manager starts)"};
inline constexpr PrefKey rateus              {"rateus",               PrefType::Int, PrefForm::Fixed,   0,  false, "rate state flag (created as 0 when the rate manager starts)"};
inline constexpr PrefKey rewardRateUs        {"rewardRateUs",         PrefType::Int, PrefForm::Fixed,   0,  false, "release in which the rate offer was last taken"};
inline constexpr PrefKey rewardLikeUs        {"rewardLikeUs",         PrefType::Int, PrefForm::Fixed,   0,  false, "like offer taken"};
inline constexpr PrefKey rewardMoreGames     {"rewardMoreGames",      PrefType::Int, PrefForm::Fixed,   0,  false, "more-games offer taken"};
inline constexpr PrefKey rewardFollowUs      {"rewardFollowUs",       PrefType::Int, PrefForm::Fixed,   0,  false, "follow offer taken"};
inline constexpr PrefKey rewardSubscribe     {"rewardSubscribe",      PrefType::Int, PrefForm::Fixed,   0,  false, "subscribe offer taken"};
inline constexpr PrefKey rewardFollowTwitch  {"rewardFollowTwitch",   PrefType::Int, PrefForm::Fixed,   0,  false, "follow-on-stream offer taken"};
inline constexpr PrefKey BestScore           {"",                     PrefType::Int, PrefForm::LeaderboardSaveName, 0, false, "best score of a play mode, under the save name of its leaderboard row"};
inline constexpr PrefKey attempts            {"attempts",             PrefType::Int, PrefForm::Fixed,   0,  false, "misses since the application started (never read)"};
inline constexpr PrefKey Attempts            {"Attempts",             PrefType::Int, PrefForm::Indexed, 0,  false, "misses ever made in a mode (modes 0, 3, 4, 7, 10 and 16)"};
inline constexpr PrefKey Hit                 {"Hit",                  PrefType::Int, PrefForm::Fixed,   0,  false, "legacy purse amount (never read)"};
inline constexpr PrefKey currentBird         {"currentBird",          PrefType::Int, PrefForm::Fixed,   0,  false, "last selected character (never read)"};
inline constexpr PrefKey currentUnlockedBird {"currentUnlockedBird",  PrefType::Int, PrefForm::Fixed,   0,  false, "position reached in the gift-box unlock order"};
inline constexpr PrefKey currentPurchaseCount{"currentPurchaseCount", PrefType::Int, PrefForm::Fixed,   0,  false, "characters bought so far"};
inline constexpr PrefKey birdbought          {"birdbought",           PrefType::Int, PrefForm::Indexed, 0,  false, "1 = character owned"};
inline constexpr PrefKey ballbought          {"ballbought",           PrefType::Int, PrefForm::Indexed, 0,  false, "1 = ball bought"};
// clang-format on

// Every entry, in index order.
inline constexpr const PrefKey* kAll[] = {
    &EggLikes,
    &CurrentLevel,
    &CatchCoinMinigameMax,
    &ItemUnlocked,
    &ItemEquipped,
    &currentCoins,
    &TutorialDone,
    &PrivacyOk,
    &followus,
    &rateus,
    &rewardRateUs,
    &rewardLikeUs,
    &rewardMoreGames,
    &rewardFollowUs,
    &rewardSubscribe,
    &rewardFollowTwitch,
    &BestScore,
    &attempts,
    &Attempts,
    &Hit,
    &currentBird,
    &currentUnlockedBird,
    &currentPurchaseCount,
    &birdbought,
    &ballbought,
};

// The entry a full key belongs to, or nullptr. `saveNames` are the leaderboard rows' save names.
const PrefKey* find(std::string_view key, const std::vector<std::string>& saveNames = {});

// The most likes the egg counts: far beyond any play, far from the integer limit.
inline constexpr int32_t kMaxLikes = 1000000000;

// What the designer data says about stored values.
struct Limits
{
    int32_t eggLevels = 0; // egg pictures; the level after the last one is the final one
};

// Why `value`, read from the store, cannot be the value of `key` (empty when it can): the
// wrong type, or a number outside what the key allows.
std::string refusedValue(const PrefKey& key, const pm::PrefValue& value, const Limits& limits);
} // namespace PrefKeys
