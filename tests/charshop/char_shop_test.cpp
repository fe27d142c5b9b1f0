// The character shop's purse, purchases and selection.
#include <gmock/gmock.h>

#include "charshop/char_shop_fixture.h"

using charshoptest::CharShopScreen;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class CharShop : public CharShopScreen
{};

TEST_F(CharShop, SecondLinePaysTwoHundredFiftyOnlyWhenThePurseHoldsItAndTheItemIsNew)
{
    struct Case
    {
        int purse;
        bool alreadyOwned;
        // The cases are one coin short, rich enough but already owned, and exactly enough, so the
        // price of 250 itself must be accepted.
        bool buys;
    } const cases[] = {{249, false, false}, {500, true, false}, {250, false, true}};
    build();
    for (const Case& c : cases)
    {
        SCOPED_TRACE("purse " + std::to_string(c.purse) + (c.alreadyOwned ? ", owned" : ""));
        pm::Prefs::SetInt(PrefKeys::ballbought.at(3), c.alreadyOwned ? 1 : 0);
        // Set directly and not through AddCoins, which would play sounds and move the bar.
        scene->m_currentHits = c.purse;
        // Called only to empty the log, so that the check below hears nothing but this purchase.
        sounds();
        scene->BuyBall(3);
        EXPECT_EQ(scene->GetCurrentCoins(), c.buys ? 0 : c.purse);
        EXPECT_EQ(pm::Prefs::GetInt(PrefKeys::ballbought.at(3)), c.buys || c.alreadyOwned ? 1 : 0);
        if (c.buys)
            EXPECT_THAT(sounds(),
                        ElementsAre("snd_boxLand", "snd_buttonDown")); // the box lands, then the press
        else
            EXPECT_THAT(sounds(), ElementsAre("snd_buttonDown"));
    }
}

TEST_F(CharShop, LargeCreditsGrowTheBarOverSixTenthsWithSoundsSmallOnesSetItAtOnce)
{
    build();
    pm::GameObject* bar = object("CharShop/CharShopCanvas/PurseBar/PurseFill");
    auto* image = bar->getComponent<pm::Image>();
    // A lambda, because the scale has to be read anew after each step.
    auto scaleX = [&] { return bar->transform().localScale().x; };

    // The bar's width is coins over price, 6 / 100 = 0.06. Six coins already count as a large
    // credit, while the five added further down are a small one.
    scene->AddCoins(6, true); // price 100: the bar heads for 0.06
    EXPECT_THAT(sounds(), ElementsAre("snd_coinGet", "snd_EggCharge"));
    EXPECT_EQ(image->color(), scene->m_colorFullBarGain);
    runSeconds(0.3);
    // Halfway through the 0.6 s the bar must be on its way, neither still empty nor already there.
    EXPECT_GT(scaleX(), 0.0f);
    EXPECT_LT(scaleX(), 0.06f);
    runSeconds(0.3);
    EXPECT_FLOAT_EQ(scaleX(), 0.06f);
    EXPECT_THAT(sounds(), ElementsAre("snd_purseGain"));
    EXPECT_EQ(image->color(), scene->m_colorFullBarYellow);
    EXPECT_EQ(at<pm::Text>("PurseGain")->text(), "+6");

    scene->AddCoins(5, true);
    // Checked without running a frame: (6 + 5) / 100 = 0.11 is there at once.
    EXPECT_FLOAT_EQ(scaleX(), 0.11f);
    EXPECT_EQ(image->color(), scene->m_colorFullBarGain);
    // Together with the next run this brackets the highlight of a small credit: it still shows
    // after 0.15 s and is gone after 0.25 s.
    runSeconds(0.15);
    EXPECT_EQ(image->color(), scene->m_colorFullBarGain);
    runSeconds(0.1);
    EXPECT_EQ(image->color(), scene->m_colorFullBarYellow);
    EXPECT_THAT(sounds(), ElementsAre("snd_coinGet"));

    // 6 + 5 + 89 = 100, exactly the price, and the bar takes its full colour instead of going back
    // to yellow.
    scene->AddCoins(89, true); // 100 of 100: full
    runSeconds(0.7);
    EXPECT_FLOAT_EQ(scaleX(), 1.0f);
    EXPECT_EQ(image->color(), scene->m_colorFullBarFull);
    EXPECT_EQ(at<pm::Text>("CharShop/CharShopCanvas/PurseText")->text(), "100/100");

    // A credit of nothing clears the gain text and its shadow instead of showing "+0"; the saved
    // purse stays at 100.
    scene->AddCoins(0, true);
    EXPECT_EQ(at<pm::Text>("PurseGain")->text(), "");
    EXPECT_EQ(at<pm::Text>("PurseGainShadow")->text(), "");
    EXPECT_EQ(pm::Prefs::GetInt(PrefKeys::Hit.text), 100);
}

TEST_F(CharShop, SpendingCountsAPurchaseAndMovesToTheNextPriceEvenPastThePurse)
{
    build();
    // SpendCoins takes the price whatever the purse holds, so a check of the purse has to come
    // before the call. Here 0 - 100 leaves -100, and the price moves on from 100 to 200.
    scene->SpendCoins(scene->GetCurrentShopPrice());
    EXPECT_EQ(scene->GetCurrentCoins(), -100);
    EXPECT_EQ(scene->currentPurchaseCount(), 1);
    EXPECT_EQ(scene->GetCurrentShopPrice(), 200);
    EXPECT_EQ(at<pm::Text>("CharShop/CharShopCanvas/PurseText")->text(), "-100/200");
    EXPECT_FLOAT_EQ(object("PurseFill")->transform().localScale().x, 0.0f); // empty, not backwards
}

TEST_F(CharShop, TheFifteenthCharacterOwnedPostsTheAchievementTheFourteenthDoesNot)
{
    build();
    // The starting character is owned; twelve more make thirteen.
    for (int id = 1; id <= 12; ++id)
        own(id);
    // Both ways to confirm a purchase must reach the same achievement check, so the second round
    // gives back characters 13 and 14 and crosses from fourteen to fifteen again.
    for (bool casino : {false, true})
    {
        SCOPED_TRACE(casino ? "without paying" : "paying");
        pm::Prefs::SetInt(PrefKeys::birdbought.at(13), 0);
        pm::Prefs::SetInt(PrefKeys::birdbought.at(14), 0);
        // Counted in each round, because the post from the first round stays in the record.
        const size_t before = games().progress().size();
        casino ? scene->ConfirmCasinoPurchase(13) : scene->ConfirmBirdPurchase(13); // fourteen
        EXPECT_EQ(games().progress().size(), before);
        casino ? scene->ConfirmCasinoPurchase(14) : scene->ConfirmBirdPurchase(14); // fifteen
        ASSERT_EQ(games().progress().size(), before + 1);
        EXPECT_EQ(games().progress().back().id, "CgkIabcdefghEAIQAw");
    }
    // Two purchases in each of the two rounds: those made without paying raise the count too, and
    // with it the next price.
    EXPECT_EQ(pm::Prefs::GetInt(PrefKeys::currentPurchaseCount.text), 4);
    // The paying round comes first, so it meets the first two prices, 100 and 200.
    EXPECT_EQ(scene->GetCurrentCoins(), -(100 + 200)); // only the paying pair took from the purse
}

TEST_F(CharShop, SelectingALockedCharacterChangesNothingAnOwnedOneDressesTheRig)
{
    build();
    // Kept to show that a refused selection does not scroll the list either.
    const pm::Vec3 scroll = object("CharShop/CharShopCanvas/ShopList/Scroll")->transform().localPosition();
    scene->UseBird(7);
    EXPECT_EQ(scene->GetCurrentSelectedBird(), 0);
    EXPECT_THAT(sounds(), IsEmpty());
    // The key must be absent, not just 0: nothing may be written for a character that is not
    // owned.
    EXPECT_FALSE(pm::Prefs::HasKey(PrefKeys::currentBird.text));
    EXPECT_EQ(object("CharShop/CharShopCanvas/ShopList/Scroll")->transform().localPosition(), scroll);

    // Ownership is the only thing that changes before the same call is made again, so it alone
    // decides the outcome.
    own(7);
    scene->UseBird(7);
    EXPECT_EQ(scene->GetCurrentSelectedBird(), 7);
    EXPECT_EQ(pm::Prefs::GetInt(PrefKeys::currentBird.text), 7);
    EXPECT_THAT(sounds(), ElementsAre("snd_buttonDown"));
    // The rig has a model for each character, so the new one must be switched on and the old one
    // switched off.
    EXPECT_TRUE(object("CharacterRig/Motion/Model7")->activeSelf());
    EXPECT_FALSE(object("CharacterRig/Motion/Model0")->activeSelf());
    EXPECT_EQ(at<pm::Text>("CharacterName")->text(), "Bird 7");
    const ShopBird& bird = scene->m_listShopBirds[7];
    for (const char* trail : {"Trail1", "Trail2"})
    {
        auto* t = object(trail)->getComponent<pm::TrailRenderer>();
        EXPECT_EQ(t->startColor(), bird.colorTrailStart);
        EXPECT_EQ(t->endColor(), bird.colorTrailEnd);
    }
    EXPECT_EQ(at<pm::ParticleSystem>("Feathers")->main().startColor, bird.colorFeathers);
}

TEST_F(CharShop, TheListScrollsDownForASelectionPastTheEleventhAndMarksOnlyTheSelectedButton)
{
    build();
    struct Case
    {
        int selected;
        float y;
    } const cases[] = {{11, -0.0673768f}, {12, 217.81f}, {0, -0.0673768f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("selected " + std::to_string(c.selected));
        own(c.selected);
        // The selection is made while the shop is closed; opening it then places the list and
        // marks the buttons.
        scene->UseBird(c.selected);
        scene->ShowShop(true);
        EXPECT_FLOAT_EQ(object("CharShop/CharShopCanvas/ShopList/Scroll")->transform().localPosition().y,
                        c.y);
        // Covers both sides of the step as well as 13, which no case owns, so a locked button is
        // checked each time.
        for (int id : {0, 11, 12, 13})
        {
            auto* face = shop->m_listButtons[static_cast<size_t>(id)]->m_imageButtonImage.get();
            EXPECT_EQ(face->color(), id == c.selected ? shop->m_colorBird : shop->m_colorNotbought) << id;
            // The overlay covers what is not owned. Ownership builds up from case to case, so it
            // is asked for here and not assumed.
            EXPECT_EQ(
                shop->m_listButtons[static_cast<size_t>(id)]->m_imageButtonOverlay->gameObject().activeSelf(),
                !owned(id))
                << id;
        }
        // Rarity shown for the selected one: 12 % 3 = 0 common, 11 % 3 = 2 epic.
        EXPECT_EQ(at<pm::Text>("RarityText")->text(), c.selected == 11 ? "EPIC" : "");
        // Closes the shop so that the next case opens it afresh and the list is placed again.
        shop->Back();
    }
}

TEST_F(CharShop, OpeningTheShopHidesTheEggScreenAndLeavingBringsItAndItsCameraBack)
{
    build();
    auto* camera = at<pm::Camera>("Main Camera");
    // The view is copied before the shop opens, because the shop uses the same camera and changes
    // it.
    const pm::Vec3 eggView = camera->gameObject().transform().localPosition();
    const float eggSize = camera->orthographicSize();
    scene->ShowShop(true);
    EXPECT_EQ(scene->m_eState, GAME_STATE::SHOP);
    EXPECT_FALSE(object("Canvas")->activeSelf());
    EXPECT_TRUE(object("CharShop")->activeSelf());
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 60);
    EXPECT_FALSE(scene->isOnGameplayAndPlaying()); // no play time passes behind the shop
    runSeconds(0.5);
    shop->Back();
    // One frame after leaving, the egg screen and its camera must be back.
    engine.step();
    EXPECT_EQ(scene->m_eState, GAME_STATE::IDLE);
    EXPECT_TRUE(object("Canvas")->activeSelf());
    EXPECT_FALSE(object("CharShop")->activeSelf());
    EXPECT_EQ(camera->gameObject().transform().localPosition(), eggView);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), eggSize);
    EXPECT_TRUE(scene->isOnGameplayAndPlaying());
}

} // namespace

namespace {

TEST_F(CharShop, TheListFollowsAFingerFromAGapBetweenButtonsDownToTheLastRow)
{
    build();
    scene->ShowShop(true);
    // Gives the shop half a second to open before the finger goes down.
    runSeconds(0.5);
    pm::GameObject* scroll = object("CharShop/CharShopCanvas/ShopList/Scroll");
    const float top = scroll->transform().localPosition().y;
    // Screen x 540 falls between the second and third columns.
    engine.input().feedTouchDown(7, {540, 1300});
    engine.step();
    // Ten moves of 50 take the finger from 1300 to 800. Each gets a frame of its own, so the list
    // sees a drag and not one jump.
    for (int i = 1; i <= 10; ++i)
    {
        engine.input().feedTouchMove(7, {540, 1300.0f - 50.0f * static_cast<float>(i)});
        engine.step();
    }
    engine.input().feedTouchUp(7, {540, 800});
    engine.step();
    // The bottom: 26 characters make seven rows of 205 in a window of 1000.
    EXPECT_FLOAT_EQ(scroll->transform().localPosition().y, 7 * 205.0f - 1000.0f);
    // The list began at its top, just below 0, so the whole distance came from the drag.
    EXPECT_LT(top, 0.0f);
    EXPECT_EQ(scene->GetCurrentSelectedBird(), 0); // a drag selects nothing
}

} // namespace
