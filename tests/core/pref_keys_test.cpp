// The key index: every form of key is recognised, nothing else is.
#include <gtest/gtest.h>

#include <set>

#include "core/pref_keys.h"

namespace {

TEST(PrefKeys, RecognisesEveryFormAndNothingElse)
{
    // The leaderboard key is matched against the names passed in here, so BestScoreMode0 is found
    // while BestScoreMode1, one digit away, is not.
    const std::vector<std::string> saveNames{"BestScoreMode0"};
    struct Case
    {
        const char* key;
        const PrefKey* entry;
    };
    // Expected results are addresses because find returns a pointer to the table's own entry, and
    // null for an unknown key. Attempts16 and attempts differ in case and in having an index, and
    // must lead to two different entries.
    const Case cases[] = {
        {"EggLikes", &PrefKeys::EggLikes},
        {"CurrentLevel", &PrefKeys::CurrentLevel},
        {"ItemUnlocked0", &PrefKeys::ItemUnlocked},
        {"ItemEquipped12", &PrefKeys::ItemEquipped},
        {"Attempts16", &PrefKeys::Attempts},
        {"attempts", &PrefKeys::attempts},
        {"birdbought3", &PrefKeys::birdbought},
        {"BestScoreMode0", &PrefKeys::BestScore},
        {"eggLikes", nullptr},       // case matters
        {"ItemUnlocked", nullptr},   // an indexed key needs its index
        {"ItemUnlocked03", nullptr}, // no leading zeros
        {"ItemUnlocked-1", nullptr},
        {"ItemUnlocked1x", nullptr},
        {"BestScoreMode1", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PrefKeys::find(c.key, saveNames), c.entry) << c.key;
}

TEST(PrefKeys, EntriesAreUniqueAndAllIntegers)
{
    std::set<std::string_view> seen;
    for (const PrefKey* k : PrefKeys::kAll)
    {
        EXPECT_EQ(k->type, PrefType::Int) << k->text; // the game stores integers only
        // Leaderboard entries are matched through the save names given to find, so their own text
        // is left out of the uniqueness check.
        if (k->form != PrefForm::LeaderboardSaveName)
        {
            EXPECT_TRUE(seen.insert(k->text).second) << k->text;
        }
    }
    EXPECT_EQ(PrefKeys::ItemUnlocked.at(3), "ItemUnlocked3");
}

TEST(PrefKeys, RefusesStoredValuesOutsideWhatTheKeyAllows)
{
    // With a limit of 5 the highest level allowed is 5 + 1 = 6: the table below accepts 6 and
    // refuses 7, and the message at the end gives the range as 1..6.
    const PrefKeys::Limits limits{5};
    struct Case
    {
        const PrefKey* key;
        pm::PrefValue value;
        bool refused;
    };
    // A value of the wrong type is refused even when it would read as a valid number, as the
    // string "2" does. The largest 32-bit int is refused for likes, so kMaxLikes lies below it.
    const Case cases[] = {
        {&PrefKeys::CurrentLevel, 1, false},
        {&PrefKeys::CurrentLevel, 6, false}, // past the last egg: the final level
        {&PrefKeys::CurrentLevel, 7, true},
        {&PrefKeys::CurrentLevel, 0, true},
        {&PrefKeys::CurrentLevel, -3, true},
        {&PrefKeys::CurrentLevel, std::string("2"), true},
        {&PrefKeys::EggLikes, 0, false},
        {&PrefKeys::EggLikes, PrefKeys::kMaxLikes, false},
        {&PrefKeys::EggLikes, 2147483647, true},
        {&PrefKeys::EggLikes, -1, true},
        {&PrefKeys::EggLikes, 1.5f, true},
        {&PrefKeys::ItemUnlocked, 1, false},
        {&PrefKeys::ItemUnlocked, 2, true},
        {&PrefKeys::currentCoins, -5, true},
        {&PrefKeys::rewardRateUs, 12, false},
    };
    for (const Case& c : cases)
    {
        // An empty string means the value is accepted; otherwise the text is the reason for
        // refusing it.
        const std::string why = PrefKeys::refusedValue(*c.key, c.value, limits);
        EXPECT_EQ(!why.empty(), c.refused) << c.key->text << " " << why;
    }
    EXPECT_EQ(PrefKeys::refusedValue(PrefKeys::CurrentLevel, 9, limits), "is 9, outside 1..6");
}

} // namespace
