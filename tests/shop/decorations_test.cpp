// The egg scene's scenery: the trophy shelf filling with the completed eggs, and the
// decoration slots showing the first switched-on item of their priority lists.
#include <gtest/gtest.h>

#include "shop_fixture.h"

namespace shoptest {
namespace {

class Decorations : public ShopScreen
{
protected:
    std::vector<bool> trophiesShown() const
    {
        std::vector<bool> shown;
        for (pm::GameObject* t : trophyObjects)
            shown.push_back(t->activeSelf());
        return shown;
    }
};

struct ShelfCase
{
    int level;
    bool shelf;
    std::vector<bool> trophies;
};

class TrophyShelf : public Decorations, public ::testing::WithParamInterface<ShelfCase>
{};

// Five eggs; four trophies would do, six are there to see that level 6 fills them all.
TEST_P(TrophyShelf, HoldsOneTrophyPerCompletedEgg)
{
    const ShelfCase& c = GetParam();
    Prefs::SetInt(PrefKeys::CurrentLevel.text, c.level);
    buildShop({.requiredLikes = {10, 20, 30, 40, 50}}, {}, 6);
    egg->RefreshDecorations();
    EXPECT_EQ(egg->currentLevel(), c.level);
    EXPECT_EQ(shelf->activeSelf(), c.shelf);
    EXPECT_EQ(trophiesShown(), c.trophies);
}

INSTANTIATE_TEST_SUITE_P(Levels, TrophyShelf,
                         ::testing::Values(ShelfCase{1, false, {false, false, false, false, false, false}},
                                           ShelfCase{3, true, {true, true, false, false, false, false}},
                                           ShelfCase{5, true, {true, true, true, true, false, false}},
                                           ShelfCase{6, true, {true, true, true, true, true, true}}));

TEST_F(Decorations, ASlotShowsItsFirstEquippedItemOrHidesWithNoSprite)
{
    buildShop({.shopItems = 9}, {{"Head", {4, 7}}, {"Other", {7, 8}}, {"Empty", {1, 2}}});
    unlockInStore(4, true);
    unlockInStore(7, true);
    unlockInStore(1, false);
    egg->RefreshDecorations();
    EXPECT_TRUE(slots[0]->gameObject().activeSelf());
    EXPECT_EQ(nameOf(slots[0]->m_SpriteRenderer->sprite()), "item4") << "4 comes before 7 in its list";
    EXPECT_EQ(nameOf(slots[1]->m_SpriteRenderer->sprite()), "item7") << "an item may show in two slots";
    EXPECT_FALSE(slots[2]->gameObject().activeSelf());
    EXPECT_EQ(slots[2]->m_SpriteRenderer->sprite(), nullptr);

    Prefs::SetInt(PrefKeys::ItemEquipped.at(4), 0);
    Prefs::SetInt(PrefKeys::ItemEquipped.at(7), 0);
    egg->RefreshDecorations();
    EXPECT_FALSE(slots[0]->gameObject().activeSelf());
    EXPECT_EQ(slots[0]->m_SpriteRenderer->sprite(), nullptr);
    // Only the equip keys count: an equipped key shows even without its unlock key.
    Prefs::SetInt(PrefKeys::ItemEquipped.at(8), 1);
    egg->RefreshDecorations();
    EXPECT_EQ(nameOf(slots[1]->m_SpriteRenderer->sprite()), "item8");
}

TEST_F(Decorations, AHatchingRefreshesTheShelfAtTheNextLevelSetUp)
{
    Prefs::SetInt(PrefKeys::EggLikes.text, 9);
    buildShop({.requiredLikes = {10, 20, 30}}, {}, 2);
    EXPECT_FALSE(shelf->activeSelf());
    tap();
    runUntil([&] { return egg->canCrack(); }, 12.0);
    ASSERT_EQ(egg->currentLevel(), 2);
    EXPECT_TRUE(shelf->activeSelf());
    EXPECT_EQ(trophiesShown(), (std::vector<bool>{true, false}));
}

} // namespace
} // namespace shoptest
