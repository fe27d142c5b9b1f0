// The arcade in the real game through the headless driver, with the recording fakes for
// installed games, the store's pages and the links opened: what the panel lists and
// counts, how store answers change the tags, refreshing, launching, and the slide's gates.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "arcade/plexa_bg_animation.h"
#include "arcade/plexa_btn.h"
#include "arcade/plexa_btn_tag.h"
#include "arcade/z_plexa.h"
#include "arcade/z_plexa_constraints.h"
#include "core/pref_keys.h"
#include "gameplay/game_scene.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/engine.h"
#include "platform/services/fake_android_bridge.h"
#include "platform/services/fake_http_client.h"
#include "platform/services/fake_url_opener.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "support/driver_session.h"

namespace {

using nlohmann::json;

// The tests expect a catalogue entry with this id to be neither listed nor counted, since it is
// the game that is running.
constexpr const char* kSelf = "com.pellowmere.game";
// Opens the panel and waits past the slide-in (0.35 s to interactable, 0.5 s to rest).
constexpr const char* kOpen = "press ArcadeButton\nframes 40\n";
// Ends in a slash so that a game's catalogue name can be appended: each list button is an object
// named after its game.
constexpr const char* kList = "Canvas/Panels/Arcade/GameRoot/Body/GamesRegion/Content/GamesList/";

// The shipped game's icons, so every test catalogue has pictures.
std::vector<PlexaCatalogueEntry> smallCatalogue()
{
    // The last number is the tag: 0 makes a game the featured one, 3 makes it unavailable. With
    // the running game and the featured PuddleHop taken out, TarnGameList holds MoonMoth at 0,
    // KiteKeeper at 1 and SnailMail at 2, and the tests below index it that way.
    return {{kSelf, "Pellowmere", 2},
            {"com.maker.puddle", "PuddleHop", 0},
            {"com.maker.moth", "MoonMoth", 2},
            {"com.maker.kite", "KiteKeeper", 1},
            {"com.maker.snail", "SnailMail", 3}};
}

// Nothing is cached here: the helpers look up the engine, the arcade and the fakes on each call,
// so they stay right after a test restarts the game and a new scene is built.
class ArcadeSession : public pm::test::DriverSession
{
protected:
    ArcadeSession() : DriverSession(pm::test::SessionOptions("arcade_session")) { skipWelcome(); }

    pm::Engine& engine() { return m_app->engine(); }
    ZPlexa& plexa() { return *ZPlexa::Instance(); }
    // The casts to the fakes are on references, so if another implementation were installed they
    // would throw and end the test instead of handing back null.
    pm::FakeAndroidBridge& bridge()
    {
        return dynamic_cast<pm::FakeAndroidBridge&>(pm::androidBridge(engine()));
    }
    pm::FakeHttpClient& http() { return dynamic_cast<pm::FakeHttpClient&>(pm::httpClient(engine())); }
    pm::FakeUrlOpener& opener() { return dynamic_cast<pm::FakeUrlOpener&>(pm::urlOpener(engine())); }
    // Sets what the fake store returns for one game's page. It has to be called before the first
    // opening, because that is when the checks are sent.
    void answer(const std::string& id, int status)
    {
        http().setAnswer(pm::storeDetailsPage(id), {status, "", 0, false});
    }

    // The catalogue the first opening reads (designer data on the arcade manager).
    void useCatalogue(std::vector<PlexaCatalogueEntry> games) { plexa().m_GamesJsonData = std::move(games); }

    // Also finds buttons of a closed panel. Null means the game got no button at all, which is how
    // the tests check that a game was left out.
    pm::GameObject* listed(const std::string& name) { return engine().findIncludingInactive(kList + name); }
    // Meant for games that are in the list; to check that one is absent, use listed() instead.
    PlexaBtn& button(const std::string& name)
    {
        pm::GameObject* o = listed(name);
        EXPECT_NE(o, nullptr) << name << " has no button";
        return *o->getComponent<PlexaBtn>();
    }
    bool interactable(const std::string& name) { return button(name).m_ButtonComponent->interactable(); }
    // Reads the label's own active flag and not its state in the hierarchy, so the answer also
    // holds while the panel is closed.
    bool labelShown(const std::string& name) { return button(name).gameTag->gameObject().activeSelf(); }
    std::string labelText(const std::string& name)
    {
        return engine()
            .findIncludingInactive(kList + name + "/Foot/Tag/TagText")
            ->getComponent<pm::Text>()
            ->text();
    }
    std::string totalText()
    {
        return engine()
            .find("Canvas/Panels/Arcade/GameRoot/TopBar/TotalGames")
            ->getComponent<pm::Text>()
            ->text();
    }
    // The listed buttons that are shown (the template stays hidden).
    int shownButtons()
    {
        int n = 0;
        // Empty references are skipped and each shown button adds one. Because activeInHierarchy
        // takes the parents into account, the count is only useful while the panel is open.
        for (const pm::Ref<PlexaBtn>& b : plexa().TarnGameListBtn)
            n += b && b->gameObject().activeInHierarchy();
        return n;
    }
};

TEST_F(ArcadeSession, ListsTheFeaturedGameOnTopAndTheOthersWithTheRunningGameLeftOut)
{
    // Five entries less the running game leave four to count, and less the featured one leave
    // three to list. KiteKeeper is the one installed game, hence "1/4".
    useCatalogue(smallCatalogue());
    bridge().setInstalled("com.maker.kite", true);
    run(kOpen);
    ASSERT_TRUE(plexa().PanelEnabled());
    ASSERT_NE(plexa().currentFeatured, nullptr);
    EXPECT_EQ(plexa().currentFeatured->BundleId, "com.maker.puddle");
    // The featured card must point at the very entry that currentFeatured names, not at an equal
    // copy.
    EXPECT_EQ(plexa().FeaturedGame->data, plexa().currentFeatured);
    EXPECT_EQ(plexa().FeaturedGame->m_ImageComponent->sprite()->name, "PuddleHop");
    ASSERT_EQ(plexa().TarnGameList.size(), 3u);
    EXPECT_EQ(shownButtons(), 3);
    EXPECT_EQ(plexa().TarnGameList[0]->GameName, "MoonMoth"); // catalogue order
    EXPECT_EQ(listed("Pellowmere"), nullptr);
    EXPECT_EQ(totalText(), "1/4"); // the featured game counts, the running game does not
    // The installed game shows no label; the others show their row of the tag table.
    EXPECT_FALSE(labelShown("KiteKeeper"));
    EXPECT_TRUE(labelShown("MoonMoth"));
    EXPECT_EQ(labelText("MoonMoth"), plexa().TagProperties()[2].Tag);
}

TEST_F(ArcadeSession, CountsInstalledGamesOverTheCatalogueLessTheRunningGame)
{
    // Six entries less the running game give the 5. MoonMoth and TinyHarbour are installed and
    // give the 2, so a game's tag has no bearing on whether it counts.
    useCatalogue({{kSelf, "Pellowmere", 1},
                  {"com.maker.a", "PuddleHop", 0},
                  {"com.maker.b", "MoonMoth", 1},
                  {"com.maker.c", "KiteKeeper", 2},
                  {"com.maker.d", "SnailMail", 1},
                  {"com.maker.e", "TinyHarbour", 4}});
    bridge().setInstalled("com.maker.b", true);
    bridge().setInstalled("com.maker.e", true);
    bridge().setInstalled(kSelf, true); // the running game is never counted
    run(kOpen);
    EXPECT_EQ(totalText(), "2/5");
}

TEST_F(ArcadeSession, TheLaterOfTwoFeaturedEntriesIsShownAndTheEarlierNowhere)
{
    auto games = smallCatalogue();
    // Appended last, so this entry follows PuddleHop, which has tag 0 too. The last one read takes
    // the featured place.
    games.push_back({"com.maker.late", "TinyHarbour", 0});
    useCatalogue(games);
    run(kOpen);
    EXPECT_EQ(plexa().currentFeatured->BundleId, "com.maker.late");
    // The replaced featured game does not fall back into the list: the three shown are still
    // MoonMoth, KiteKeeper and SnailMail.
    EXPECT_EQ(listed("PuddleHop"), nullptr);
    EXPECT_EQ(shownButtons(), 3);
}

TEST_F(ArcadeSession, UnavailableGameIsGreyedAndDisabledFromTheStartAndAStoreAnswerNeverRevivesIt)
{
    useCatalogue(smallCatalogue());
    answer("com.maker.snail", 200);
    // Three frames are far short of the slide-in, so this looks at the button's state as the panel
    // starts to open.
    run("press ArcadeButton\nframes 3\n");
    EXPECT_FALSE(interactable("SnailMail"));
    run("frames 40\n");
    // The good answer moves the tag from 3 to -1, yet the button keeps the grey and the disabled
    // state that its catalogue tag gave it. The tag alone therefore does not tell whether a button
    // can be pressed.
    EXPECT_EQ(plexa().TarnGameList[2]->Tag, -1); // checked: available as far as the store knows
    EXPECT_FALSE(interactable("SnailMail"));
    EXPECT_EQ(button("SnailMail").m_ImageComponent->color(), pm::Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_TRUE(interactable("MoonMoth"));
}

TEST_F(ArcadeSession, StoreAnswers404TurnAGameUnavailableAndOthersLeaveItListed)
{
    useCatalogue(smallCatalogue());
    // The two failing statuses part here: 404 means the page does not exist and sets tag 3, while
    // 500 says nothing about the game and ends in -1 like a found page.
    answer("com.maker.moth", 404);
    answer("com.maker.kite", 500);
    // The capture has to exist before the panel opens, since the answers are logged during the
    // opening.
    pm::LogCapture log;
    run(kOpen);
    EXPECT_EQ(plexa().TarnGameList[0]->Tag, 3);
    EXPECT_FALSE(interactable("MoonMoth"));
    EXPECT_EQ(button("MoonMoth").m_ImageComponent->color(), pm::Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(labelText("MoonMoth"), plexa().TagProperties()[3].Tag);
    // The logged line is the status, the page asked for and a number that matches the game's place
    // in TarnGameList: 0 for MoonMoth, 1 for KiteKeeper.
    EXPECT_TRUE(log.contains("response: 404_" + pm::storeDetailsPage("com.maker.moth") + "_0"));
    EXPECT_EQ(plexa().TarnGameList[1]->Tag, -1);
    EXPECT_TRUE(interactable("KiteKeeper"));
    EXPECT_TRUE(log.contains("response: 500_" + pm::storeDetailsPage("com.maker.kite") + "_1"));
}

TEST_F(ArcadeSession, WithoutNetworkEveryStoreCheckAnswersZeroAndEveryGameStaysAvailable)
{
    useCatalogue(smallCatalogue());
    answer("com.maker.moth", 404); // never reached
    pm::LogCapture log;
    // The network goes off before the press because the checks start with the first opening.
    run("network off\n" + std::string(kOpen));
    // Status 0 stands for no answer. There are three such lines, one for each listed game, and
    // none for the featured one.
    EXPECT_EQ(log.count(pm::LogLevel::Info, "response: 0_"), 3);
    EXPECT_EQ(plexa().TarnGameList[0]->Tag, -1);
    EXPECT_EQ(plexa().TarnGameList[1]->Tag, -1);
    EXPECT_TRUE(interactable("MoonMoth"));
    EXPECT_TRUE(interactable("KiteKeeper"));
}

TEST_F(ArcadeSession, OnlyGamesThatAreNotInstalledAreCheckedAndOnlyOnTheFirstOpening)
{
    useCatalogue(smallCatalogue());
    bridge().setInstalled("com.maker.kite", true);
    // The 40 frames after Escape outlast the 0.35 s slide-out, so the next press meets a closed
    // panel and really opens it a second time.
    run(std::string(kOpen) + "key escape\nframes 40\n" + kOpen);
    std::vector<std::string> checked;
    for (const auto& r : http().log())
        checked.push_back(r.url);
    // KiteKeeper is missing because it is installed, PuddleHop because it is featured, and no page
    // appears twice although the panel opened twice. The order is that of the list.
    EXPECT_EQ(checked, (std::vector<std::string>{pm::storeDetailsPage("com.maker.moth"),
                                                 pm::storeDetailsPage("com.maker.snail")}));
}

TEST_F(ArcadeSession, GameInstalledWhileClosedLosesItsLabelAtTheNextOpeningButNotTheCount)
{
    useCatalogue(smallCatalogue());
    run(std::string(kOpen) + "key escape\nframes 40\n");
    ASSERT_FALSE(plexa().PanelEnabled());
    EXPECT_TRUE(labelShown("MoonMoth"));
    // Both change while the panel is closed, so only the next opening can notice: one game is in
    // the list, the other is the featured one.
    bridge().setInstalled("com.maker.moth", true);
    bridge().setInstalled("com.maker.puddle", true);
    // Started after the first opening, so the line found below can only come from the second.
    pm::LogCapture log;
    run(kOpen);
    EXPECT_TRUE(log.contains("Refresh!"));
    EXPECT_FALSE(labelShown("MoonMoth"));
    EXPECT_TRUE(plexa().currentFeatured->isInstalled);
    // Two games are installed by now, but the refresh updates the entries and labels and leaves
    // the total as it was.
    EXPECT_EQ(totalText(), "0/4"); // counted once, when the catalogue loaded
}

TEST_F(ArcadeSession, PressingAnInstalledGameLaunchesItAndHidesThePanelAtOnce)
{
    useCatalogue(smallCatalogue());
    bridge().setInstalled("com.maker.kite", true);
    // Two frames are just enough for the click to land. A slide-out would need 0.35 s, so a panel
    // that is already disabled here was hidden without one.
    run(std::string(kOpen) + "press " + kList + "KiteKeeper\nframes 2\n");
    EXPECT_EQ(bridge().launches(), (std::vector<std::string>{"com.maker.kite"}));
    EXPECT_TRUE(opener().opened().empty());
    EXPECT_FALSE(plexa().PanelEnabled());
    EXPECT_FALSE(plexa().GameRoot->gameObject().activeSelf());
    // With its raycaster off, the closed panel cannot catch presses meant for what lies beneath
    // it.
    EXPECT_FALSE(plexa().m_GraphicRaycaster->enabled());
}

TEST_F(ArcadeSession, PressingAGameThatIsNotInstalledOpensItsStorePage)
{
    useCatalogue(smallCatalogue());
    run(std::string(kOpen) + "press " + kList + "MoonMoth\nframes 2\n");
    EXPECT_TRUE(bridge().launches().empty());
    ASSERT_EQ(opener().opened().size(), 1u);
    // The address is built from the game's bundle id, the same one that the store check asks for.
    EXPECT_EQ(opener().opened()[0].url, pm::storeDetailsPage("com.maker.moth"));
    EXPECT_TRUE(opener().opened()[0].accepted);
    EXPECT_FALSE(plexa().PanelEnabled());
}

TEST_F(ArcadeSession, AFailedLaunchClosesThePanelAllTheSame)
{
    useCatalogue(smallCatalogue());
    bridge().setInstalled("com.maker.kite", true);
    // The game counts as installed but its start fails, so the press takes the launch path and not
    // the store path.
    bridge().setStartFails(true);
    run(std::string(kOpen) + "press " + kList + "KiteKeeper\nframes 2\n");
    // started() records the attempt even though it failed, which shows that the panel closed after
    // trying and not instead of trying.
    EXPECT_EQ(bridge().started().size(), 1u);
    EXPECT_FALSE(plexa().PanelEnabled());
}

TEST_F(ArcadeSession, APressDuringTheSlideInDoesNothing)
{
    useCatalogue(smallCatalogue());
    // The button's click lands two frames after the press command: well inside the 0.35 s.
    run("press ArcadeButton\nframes 3\npress " + std::string(kList) + "MoonMoth\nframes 3\n");
    EXPECT_FALSE(plexa().isInteractable());
    EXPECT_TRUE(opener().opened().empty());
    EXPECT_TRUE(plexa().PanelEnabled());
    // Brings the total well past 0.35 s, showing that the ignored press did not hold up or cancel
    // the slide-in.
    run("frames 30\n");
    EXPECT_TRUE(plexa().isInteractable());
}

TEST_F(ArcadeSession, SlidesUpFromBelowAndTakesInputBeforeItSettles)
{
    useCatalogue(smallCatalogue());
    // The click lands at the end of these two frames, so the slide has only begun and the root
    // still lies more than 700 below its resting place.
    run("press ArcadeButton\nframes 2\n");
    pm::Transform& root = *plexa().GameRoot;
    EXPECT_LT(root.localPosition().y, -700);
    run("frames 20\n"); // 0.33 s into the slide
    EXPECT_FALSE(plexa().isInteractable());
    // Two more frames make 22 since the click, about 0.37 s and past the 0.35 s gate. The root is
    // still below 0 because the slide itself runs for 0.5 s, which is 30 frames.
    run("frames 2\n");
    EXPECT_TRUE(plexa().isInteractable());
    EXPECT_LT(root.localPosition().y, 0);
    // 32 frames since the click, about 0.53 s, so the slide has ended and the root must rest at
    // exactly 0.
    run("frames 10\n");
    EXPECT_FLOAT_EQ(root.localPosition().y, 0);
}

TEST_F(ArcadeSession, ALaunchBeforeTheSlideHasSettledLeavesTheNextOpeningASlideOfItsOwn)
{
    useCatalogue(smallCatalogue());
    bridge().setInstalled("com.maker.kite", true);
    // Interactable at 0.35 s, the tween still running until 0.5 s: the launch hides it mid-way.
    run("press ArcadeButton\nframes 23\npress " + std::string(kList) + "KiteKeeper\nframes 2\n");
    ASSERT_EQ(bridge().launches().size(), 1u);
    ASSERT_FALSE(plexa().PanelEnabled());
    // The 30 frames outlast what was left of the cut-off tween. The new opening must then start
    // from below again; a leftover tween or position would show as a root already near 0 after
    // three frames.
    run("frames 30\npress ArcadeButton\nframes 3\n");
    EXPECT_LT(plexa().GameRoot->localPosition().y, -700);
    run("frames 40\n");
    EXPECT_FLOAT_EQ(plexa().GameRoot->localPosition().y, 0);
}

TEST_F(ArcadeSession, EscapeClosesThePanelFirstAndASecondPressDuringTheSlideOutIsSwallowed)
{
    useCatalogue(smallCatalogue());
    // The second Escape comes 5 frames after the first, in the middle of the slide-out.
    // quitRequested tells whether either of them got past the panel to the game.
    run(std::string(kOpen) + "key escape\nframes 5\nkey escape\nframes 5\n");
    EXPECT_FALSE(engine().quitRequested());
    EXPECT_TRUE(plexa().PanelEnabled()); // still sliding out
    run("frames 12\n");                  // 0.35 s after the first press
    // Had the second Escape restarted the slide-out, only about 17 frames of it would have passed
    // by now, fewer than the 21 it takes, and the panel would still be enabled.
    EXPECT_FALSE(plexa().PanelEnabled());
    EXPECT_FALSE(engine().quitRequested());
}

TEST_F(ArcadeSession, TheCloseButtonSlidesThePanelOutOnce)
{
    useCatalogue(smallCatalogue());
    const std::string close = "press Canvas/Panels/Arcade/GameRoot/TopBar/CloseButton\n";
    // The click lands after two of these six frames, so the slide-out has run for four when its
    // position is read.
    run(std::string(kOpen) + close + "frames 6\n");
    EXPECT_FALSE(plexa().isInteractable());
    const float y = plexa().GameRoot->localPosition().y;
    EXPECT_LT(y, 0);
    run(close + "frames 4\n"); // a second press during the slide-out
    // The panel must go on downwards from where it was; a slide-out begun afresh would not keep to
    // the first one's end time, which the next steps check.
    EXPECT_LT(plexa().GameRoot->localPosition().y, y);
    run("frames 12\n"); // 20 frames since the first click landed: still sliding out
    EXPECT_TRUE(plexa().PanelEnabled());
    // The first click landed at frame 2 and the second at frame 8. The 21 frames of the slide-out,
    // counted from the second, would end at frame 29, but only 24 have run.
    run("frames 2\n"); // 0.35 s after the first click, not after the second
    EXPECT_FALSE(plexa().PanelEnabled());
    // And it opens again from hidden.
    run(kOpen);
    EXPECT_TRUE(plexa().PanelEnabled());
    EXPECT_TRUE(plexa().isInteractable());
}

TEST_F(ArcadeSession, ADisplayNotchShiftsTheTopBarAndTheRegionOnceOnly)
{
    // The device reports its notch; the scene built at the next start carries it.
    bridge().setDisplayNotch(40);
    // The restart comes before useCatalogue because it builds the scene anew, and the catalogue
    // belongs to the arcade object in that scene.
    run("restart\nframes 5\n");
    ASSERT_TRUE(GameScene::instance->m_hasNotch);
    useCatalogue(smallCatalogue());
    // Read before the first opening, when the bar has not been shifted yet.
    const pm::Vec2 bar = plexa().m_TopBarRect->anchoredPosition();
    run(std::string(kOpen) + "key escape\nframes 40\n" + kOpen);
    // The panel has opened twice by now, so a shift made on every opening would show as 80 instead
    // of 40.
    EXPECT_EQ(plexa().m_TopBarRect->anchoredPosition(), (pm::Vec2{bar.x, bar.y - 40}));
    EXPECT_EQ(plexa().m_GamesRegionRect->offsetMax(), (pm::Vec2{0, -40}));
}

// The reference screen leaves the list 1000 wide; with the grid's 20 between columns the
// cells are 490 wide and half that plus the name's height high.
TEST_F(ArcadeSession, TheLayoutFitsTheListWidth)
{
    useCatalogue(smallCatalogue());
    run(kOpen);
    auto* list = dynamic_cast<pm::RectTransform*>(&plexa().GameListCanvas->transform());
    ASSERT_NE(list, nullptr);
    EXPECT_FLOAT_EQ(list->rect().width, 1000);
    auto* grid = plexa().GameListCanvas->getComponent<pm::GridLayoutGroup>();
    ASSERT_FLOAT_EQ(grid->spacing().x, 20);
    auto* fit = plexa().GameRoot->gameObject().getComponent<ZPlexaConstraints>();
    ASSERT_NE(fit, nullptr);
    // Two columns and one gap fill the width: (1000 - 20) / 2 = 490. Half of that is 245, to which
    // the height for the name is added.
    EXPECT_EQ(grid->cellSize(), (pm::Vec2{490, 245 + fit->m_RefGridElementHeight}));
    auto* featured = plexa().FeaturedGame->gameObject().getComponent<pm::LayoutElement>();
    // The featured card takes the full width, so its height is half of 1000 plus its own offset.
    EXPECT_FLOAT_EQ(featured->preferredHeight(), 500 + fit->m_ReferenceFeaturedGameOffset);
    // And the buttons take those sizes.
    auto* cell = dynamic_cast<pm::RectTransform*>(&button("MoonMoth").transform());
    EXPECT_FLOAT_EQ(cell->rect().width, 490);
}

TEST_F(ArcadeSession, TheListScrollsByDragAndWheelAndEveryOpeningStartsAtTheTop)
{
    // Three listed games become six, which makes three rows in two columns below the featured
    // card.
    auto games = smallCatalogue(); // enough listed games to overflow the region
    games.push_back({"com.maker.b1", "BubbleBakery", 1});
    games.push_back({"com.maker.b2", "TinyHarbour", 1});
    games.push_back({"com.maker.b3", "StackySnacks", 1});
    useCatalogue(games);
    run(kOpen);
    pm::ScrollRect& scroll = *plexa().m_ScrollRect;
    // The normalized position is 1 at the top and 0 at the bottom.
    ASSERT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1);
    // A falling y carries the list towards its end, so the position drops below 1.
    run("drag 540 1500 540 1300\nframes 2\n");
    const float dragged = scroll.verticalNormalizedPosition();
    EXPECT_LT(dragged, 1);
    EXPECT_TRUE(opener().opened().empty()); // the drag began on the featured card: no click
    // A positive wheel step goes the other way, back towards the top.
    run("wheel 540 1000 1\nframes 1\n");
    EXPECT_GT(scroll.verticalNormalizedPosition(), dragged);
    // Leaves the list far from the top before closing, so that the 1 read after reopening must
    // have been set by the opening.
    run("drag 540 1500 540 500\nframes 2\nkey escape\nframes 40\n" + std::string(kOpen));
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1);
}

TEST_F(ArcadeSession, TheBackgroundDriftsAndWrapsItsTextureWindow)
{
    useCatalogue(smallCatalogue());
    run(kOpen);
    pm::GameObject* back = engine().find("Canvas/Panels/Arcade/GameRoot/Background");
    ASSERT_NE(back, nullptr);
    auto* drift = back->getComponent<PlexaBGAnimation>();
    auto* image = back->getComponent<pm::RawImage>();
    drift->m_scrollingSpeed = {0.6f, -0.3f};
    // The start values make both axes wrap within one second: x goes 0.9 + 0.6 = 1.5 and comes
    // back as 0.5, y goes 0.1 - 0.3 = -0.2 and comes back as 0.8.
    image->setUvRect({0.9f, 0.1f, 4.0f, 7.0f});
    run("frames 60\n"); // one second
    const pm::Rect uv = image->uvRect();
    // The tolerance allows for the rounding of sixty small float steps. Width and height are
    // compared exactly because the drift must not touch them.
    EXPECT_NEAR(uv.x, 0.5f, 1e-3f);
    EXPECT_NEAR(uv.y, 0.8f, 1e-3f);
    EXPECT_EQ(uv.width, 4.0f);
    EXPECT_EQ(uv.height, 7.0f);
}

// A store page that never answers holds nothing up: the panel opens, closes and opens
// again while the check waits, and the check ends at its time-out with the game available.
TEST_F(ArcadeSession, AHangingStorePageNeverHoldsUpThePanel)
{
    useCatalogue(smallCatalogue());
    // The last field set to true makes this page hang, so the 200 beside it is never delivered.
    http().setAnswer(pm::storeDetailsPage("com.maker.moth"), {200, "", 0, true});
    run(std::string(kOpen) + "key escape\nframes 40\n" + kOpen);
    EXPECT_TRUE(plexa().isInteractable());
    // Until the check ends, the game keeps the tag from the catalogue.
    EXPECT_EQ(plexa().TarnGameList[0]->Tag, 2); // still waiting
    // One and not two: the second opening did not send the check again while the first was
    // waiting.
    EXPECT_EQ(http().pending(), 1u);
    // Waits the whole time-out from here, although part of it has already passed, so the check is
    // certain to have ended.
    run("wait " + std::to_string(plexa().m_storeCheckTimeout) + "\n");
    EXPECT_EQ(http().pending(), 0u);
    EXPECT_EQ(plexa().TarnGameList[0]->Tag, -1);
    EXPECT_TRUE(interactable("MoonMoth"));
}

} // namespace
