// The key index: every form of key is recognised, nothing else is.
#include <gtest/gtest.h>

#include <set>

#include "core/pref_keys.h"

namespace {

TEST(PrefKeys, RecognisesEveryFormAndNothingElse)
{
    const std::vector<std::string> saveNames{"BestScoreMode0"};
    struct Case
    {
        const char* key;
        const PrefKey* entry;
    };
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
        if (k->form != PrefForm::LeaderboardSaveName)
        {
            EXPECT_TRUE(seen.insert(k->text).second) << k->text;
        }
    }
    EXPECT_EQ(PrefKeys::ItemUnlocked.at(3), "ItemUnlocked3");
}

} // namespace
