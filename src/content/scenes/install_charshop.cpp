// The character shop: the shop scene (its backdrop, the list of character buttons, the
// purse, the gift box and the character rig, standing apart in the world where the camera
// goes while it shows), the unlock popup over the egg screen, and the links from the scene
// controller and the reward button into them.
#include <string>

#include "charshop/shop_scene.h"
#include "charshop/z_unlock_manager.h"
#include "content/data/game_data.h"
#include "content/scenes/installers.h"
#include "content/scenes/scene_parts.h"
#include "content/scenes/ui_builder.h"
#include "gameplay/game_scene.h"
#include "platform/render2d/light_2d.h"
#include "platform/render2d/particle_system.h"
#include "platform/render2d/particle_system_renderer.h"
#include "platform/render2d/trail_renderer.h"
#include "platform/resources/resources.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/scroll_rect.h"
#include "rewards/z_rewards_mgr.h"
#include "social/z_platform_center_mgr.h"

namespace content {

namespace {

// Where the shop scene stands in the world: the browse view's and the gift box's centres
// (the camera goes to these when the shop opens in either mode).
constexpr pm::Vec3 kBrowseCentre{-44.65f, -0.3f, 0};
constexpr pm::Vec3 kGiftCentre{41.79f, -10.7f, 0};
constexpr int kColumns = 4;
constexpr float kCellW = 250, kCellH = 205; // six rows, so the lowest placement (217.81) shows the last one
// The shop's world sprites stack from this base: feathers at 60, trails and the two gift box faces
// at 61, character models at 62, the celebration burst at 63. Move the base and the stack keeps
// its internal order.
constexpr int kWorldOrder = 60;

const pm::Color kLockedFace{0.80f, 0.83f, 0.89f, 1};
const pm::Color kSelectedFace{1.0f, 0.82f, 0.25f, 1};
const pm::Color kShopBack{0.16f, 0.18f, 0.30f, 1};

// Callers give the bare clip name; the folder is added here, so "snd_swoosh" is loaded as
// "Audio/snd_swoosh".
pm::AudioClipPtr clip(const std::string& name)
{
    return pm::resources().loadClip("Audio/" + name);
}

// Makes a canvas under a parent object rather than at the top of the scene, so it goes on and off
// with that parent. It shares the reference resolution, which lets the pixel positions used in
// this installer mean the same on the back, front and popup canvases. Without `touches` it gets no
// raycaster, and controls on it would receive no clicks.
pm::Canvas& childCanvas(pm::Engine& e, const std::string& name, pm::Transform& parent, int order,
                        bool touches)
{
    pm::GameObject& o = e.createObject(name, &parent);
    o.addComponent<pm::RectTransform>();
    auto& canvas = o.addComponent<pm::Canvas>();
    canvas.setReferenceResolution(kReference);
    canvas.setSortingOrder(order);
    if (touches) o.addComponent<pm::GraphicRaycaster>();
    return canvas;
}

// A button with a caption; `action` runs on its click.
pm::Button& captionButton(pm::Engine& e, const std::string& name, pm::Transform& parent, pm::Vec2 centre,
                          pm::Vec2 size, const std::string& caption, int fontSize,
                          std::function<void()> action)
{
    // Child positions count from the parent's lower left corner, so half the size puts the caption
    // in the middle: {260, 75} on the 520 by 150 play button. The child's name matters too,
    // because buildShopScene finds the label again as "Caption".
    pm::Button& b = uiButton(e, name, parent, centre, size, "Sprites/button_wide");
    uiLabel(e, "Caption", b.gameObject().transform(), {size.x / 2, size.y / 2}, size, fontSize,
            Palette::kWhite, pm::TextAnchor::MiddleCenter, true)
        .setText(caption);
    b.onClick().addListener(std::move(action));
    return b;
}

// What installCharShop needs from the build in order to wire the links. These are plain pointers
// to things the engine created; anything that runs later holds a pm::Ref instead.
struct ShopParts
{
    ShopScene* shop = nullptr;
    pm::GameObject* root = nullptr;
};

// The list of character buttons: a window that clips, and the scrolling grid inside it.
void buildList(GameSceneSkeleton& s, ShopScene& shop, pm::Transform& canvas)
{
    pm::Engine& e = s.e;
    pm::RectTransform& list = uiRect(e, "ShopList", canvas, down(540, 560), {1000, 1000});
    list.setPivot({0.5f, 1}); // the list hangs from its top edge
    // Placed again because the anchored position belongs to the pivot: after the pivot moves to
    // the top edge, the same point must name that edge and no longer the centre.
    list.setAnchoredPosition(down(540, 560));
    list.gameObject().addComponent<pm::RectMask2D>();
    // The mask clips but takes no touches, so a fully transparent image serves as the touch target
    // for the whole window.
    auto& dragArea = list.gameObject().addComponent<pm::Image>();
    dragArea.setColor(pm::Color::clear()); // a drag may start between the buttons too
    dragArea.setRaycastTarget(true);
    const size_t count = s.data.characters.m_listShopBirds.size();
    // Rounds up so that a part-filled last row still gets its height: 21 characters give (21 + 3)
    // / 4 = 6 rows and a grid 1230 high, in a window of 1000. An empty list gives no rows and
    // height 0.
    const int rows = static_cast<int>((count + kColumns - 1) / kColumns);
    const float height = static_cast<float>(rows) * kCellH;
    pm::RectTransform& scroll = uiRect(e, "Scroll", list, {0, 0}, {1000, height});
    // Anchored and pivoted at the top centre of the window, so an anchored y of 0 shows the first
    // row and a positive y moves the grid up to reveal lower rows.
    scroll.setAnchors({0.5f, 1}, {0.5f, 1});
    scroll.setPivot({0.5f, 1});
    scroll.setAnchoredPosition({0, 0});
    for (size_t i = 0; i < count; ++i)
    {
        // The index in the character list is the character's id throughout: the buttons, the
        // portraits, the rig's models and the popup's pictures are built in this order, and
        // UseBird receives it. Reordering one of them alone would show the wrong character.
        const int id = static_cast<int>(i);
        const float x = kCellW / 2 + kCellW * static_cast<float>(id % kColumns);
        // Here y grows upwards, so rows are counted down from the grid's height. With six rows, id
        // 5 is column 1, row 1: x = 125 + 250 = 375 and y = 1230 - 102.5 - 205 = 922.5.
        const float y = height - kCellH / 2 - kCellH * static_cast<float>(id / kColumns);
        pm::Button& b =
            uiButton(e, "Character" + std::to_string(id), scroll, {x, y}, {230, 185}, "CharShop/button");
        pm::Transform& bt = b.gameObject().transform();
        auto& button = b.gameObject().addComponent<ZShopButton>();
        button.m_imageButtonImage = *b.gameObject().getComponent<pm::Image>();
        button.m_imageCharacterPortrait = uiImage(e, "Portrait", bt, {115, 95}, {160, 160},
                                                  s.data.characters.m_listShopBirds[i].imagePortrait);
        button.m_imageButtonOverlay = uiImage(e, "Lock", bt, {115, 92}, {230, 185}, "CharShop/lock_overlay");
        button.m_textLabel = uiLabel(e, "Label", bt, {115, 22}, {220, 40}, 28, Palette::kWhite,
                                     pm::TextAnchor::MiddleCenter, true);
        button.m_textLabel->setText("LOCKED");
        // Looks the scene up at the click instead of capturing it, so a click without a scene does
        // nothing. The id is captured by value, since the loop variable is gone by then.
        b.onClick().addListener([id] {
            if (GameScene* scene = GameScene::instance.get()) scene->UseBird(id);
        });
        // Pushed together in the same pass, so m_listButtons and m_portraits stay parallel and one
        // id indexes both.
        shop.m_listButtons.emplace_back(button);
        shop.m_portraits.push_back(sprite(s.data.characters.m_listShopBirds[i].imagePortrait));
    }
    // The player scrolls it by drag or wheel too; the set-up places it by the selection.
    auto& scrollView = list.gameObject().addComponent<pm::ScrollRect>();
    scrollView.setContent(&scroll);
    scrollView.setHorizontal(false);
    scrollView.setVertical(true);
    shop.m_objectShopContainer = list;
    shop.m_objectScroll = scroll.gameObject();
}

// The character rig: every character's model (one shown at a time), two trails and an
// emitter, on a holder that sways so the trails draw.
void buildRig(GameSceneSkeleton& s, pm::Transform& world)
{
    pm::Engine& e = s.e;
    GameScene& scene = s.scene;
    pm::GameObject& rig = e.createObject("CharacterRig", &world);
    rig.transform().setLocalPosition({kBrowseCentre.x, kBrowseCentre.y + 35.6f, 0}); // under the name
    // The tweens below move this child and leave the rig itself in place, so their targets of 7
    // and 3 are offsets from the rig's position.
    pm::GameObject& motion = e.createObject("Motion", &rig.transform());
    for (size_t i = 0; i < s.data.characters.m_listShopBirds.size(); ++i)
    {
        pm::SpriteRenderer& model =
            worldSprite(e, "Model" + std::to_string(i), &motion.transform(), {0, 0, 0},
                        s.data.characters.m_listShopBirds[i].imagePortrait, kWorldOrder + 2);
        model.gameObject().transform().setLocalScale({6.5f, 6.5f, 1});
        // The first model starts visible, matching the trail and feather colours, which are also
        // taken from character 0.
        model.gameObject().setActive(i == 0);
        scene.m_listCharacterObjects.emplace_back(model.gameObject());
    }
    // Side -1 becomes Trail1 at x = -9 and side 1 becomes Trail2 at x = 9. Both sit on the swaying
    // holder, because a trail is drawn only behind something that moves.
    for (int side : {-1, 1})
    {
        pm::GameObject& o = e.createObject(side < 0 ? "Trail1" : "Trail2", &motion.transform());
        o.transform().setLocalPosition({static_cast<float>(side) * 9.0f, -2, 0});
        auto& trail = o.addComponent<pm::TrailRenderer>();
        trail.setTime(0.45f);
        trail.setStartWidth(3.5f);
        trail.setEndWidth(0);
        trail.setMinVertexDistance(0.3f);
        trail.setSortingOrder(kWorldOrder + 1);
        if (!s.data.characters.m_listShopBirds.empty()) // dressed for the character selected at the start
        {
            trail.setStartColor(s.data.characters.m_listShopBirds[0].colorTrailStart);
            trail.setEndColor(s.data.characters.m_listShopBirds[0].colorTrailEnd);
        }
        (side < 0 ? scene.m_objectCharTrail1 : scene.m_objectCharTrail2) = o;
    }
    pm::GameObject& feathers = e.createObject("Feathers", &motion.transform());
    auto& ps = feathers.addComponent<pm::ParticleSystem>();
    ps.main().startLifetime = {0.8f, 1.6f};
    ps.main().startSpeed = {3, 9};
    ps.main().startSize = {1.2f, 2.6f};
    ps.main().gravityModifier = 0.25f;
    // A ceiling that steady emission does not reach: 14 a second living at most 1.6 seconds is
    // about 22 feathers at once.
    ps.main().maxParticles = 60;
    // In world space a feather stays where it was shed while the holder sways on; in local space
    // the whole cloud would swing along with the character.
    ps.main().simulationSpace = pm::ParticleSimulationSpace::World;
    ps.emission().rateOverTime = 14;
    // The catalogue may be empty, and then there is no entry 0 to read; the feathers keep the
    // emitter's default colour.
    if (!s.data.characters.m_listShopBirds.empty())
        ps.main().startColor = s.data.characters.m_listShopBirds[0].colorFeathers;
    ps.shape().radius = 5;
    auto& pr = feathers.addComponent<pm::ParticleSystemRenderer>();
    pr.setSprite(sprite("Sprites/heart_particle"));
    pr.setSortingOrder(kWorldOrder);
    scene.m_objectCharParticle = feathers;

    // A slow figure of eight, for ever.
    pm::Tween::moveLocalX(motion.transform(), 7, 0.9f)
        .ease(pm::Ease::Quad, pm::EaseDir::InOut)
        .pingPong()
        .loops(-1);
    // Takes half the time of the sideways move, so the holder rises to 3 and comes back down
    // during one 0.9 second crossing. Changing one duration without the other breaks that match.
    pm::Tween::moveLocalY(motion.transform(), 3, 0.45f)
        .ease(pm::Ease::Quad, pm::EaseDir::InOut)
        .pingPong()
        .loops(-1);

    // On the rig and not on the swaying holder, so the light keeps still while the character
    // moves.
    auto& light = rig.addComponent<pm::Light2D>();
    scene.m_MainDirectionalLight = light;
}

// The gift box: two faces at right angles, so that it reads as a box at every quarter turn,
// and the celebration emitter that bursts with it.
void buildGiftBox(GameSceneSkeleton& s, ShopScene& shop, pm::Transform& world)
{
    pm::Engine& e = s.e;
    pm::GameObject& box = e.createObject("CharGiftBox", &world);
    box.transform().setLocalPosition({kGiftCentre.x, kGiftCentre.y + 4, 0});
    // The faces carry a scale of 0.2 inside this 120, so they appear at 24 times their sprite
    // size. Change either number and the box changes size on screen.
    box.transform().setLocalScale({120, 120, 120});
    for (int face = 0; face < 2; ++face)
    {
        pm::SpriteRenderer& r = worldSprite(e, face == 0 ? "FaceFront" : "FaceSide", &box.transform(),
                                            {0, 0, 0}, "CharShop/gift_box", kWorldOrder + 1);
        r.gameObject().transform().setLocalScale({0.2f, 0.2f, 0.2f});
        r.gameObject().transform().setLocalEulerAngles({0, face == 0 ? 0.0f : 90.0f, 0});
    }
    // Hidden until the scene controller, which holds it as m_objectBox, has a box to show.
    box.setActive(false);
    s.scene.m_objectBox = box;

    // Its place is the box's own, one unit apart in z, and its order is two above the faces, so
    // the shower is drawn over the box.
    pm::ParticleSystem& burst = burstEmitter(e, "Celebrate", &world, {kGiftCentre.x, kGiftCentre.y + 4, -1},
                                             "Sprites/twinkle", kWorldOrder + 3);
    // Room for the added bursts: 50 a second over half a second is about 25 particles, which
    // leaves some 235 of the 260 for them.
    burst.main().maxParticles = 260;
    burst.main().duration = 0.5f;
    burst.main().startLifetime = {0.8f, 1.6f};
    burst.main().startSpeed = {40, 110};
    burst.main().startSize = {4, 9};
    burst.main().gravityModifier = 1.5f;
    burst.emission().rateOverTime = 50; // a light shower for every box; rare and epic add their bursts
    burst.shape().radius = 4;
    burst.gameObject().setActive(false);
    shop.m_particleCelebrate = burst;
}

// Builds the whole shop under one root and returns it switched off. The ShopScene component sits
// on that root, so the root's active state is what tells the back key whether the shop is showing.
// The character and price lists must be in the scene controller before the call, because the first
// texts are asked of it here.
ShopParts buildShopScene(GameSceneSkeleton& s)
{
    pm::Engine& e = s.e;
    GameScene& scene = s.scene;
    pm::GameObject& root = e.createObject("CharShop");
    auto& shop = root.addComponent<ShopScene>();

    // The backdrop takes the touches that no control does, so none reaches the egg behind.
    pm::Canvas& back = childCanvas(e, "CharShopBack", root.transform(), -5, true);
    auto& backdrop = uiFill(e, "CharShopBackdrop", back.transform()).gameObject().addComponent<pm::Image>();
    backdrop.setColor(kShopBack);
    backdrop.setRaycastTarget(true);

    // Sorted above the back canvas, 5 against -5, so the controls are offered a touch before the
    // backdrop is.
    pm::Canvas& front = childCanvas(e, "CharShopCanvas", root.transform(), 5, true);
    pm::Transform& c = front.transform();
    // Two labels go by the name m_textName: this one belongs to the scene controller and shows the
    // current character, while the one in ShopScene is the large gold gift title further down.
    scene.m_textName = uiLabel(e, "CharacterName", c, down(540, 105), {900, 110}, 80, Palette::kWhite,
                               pm::TextAnchor::MiddleCenter, true);
    pm::Image& badge = uiImage(e, "RarityBadge", c, down(840, 190), {300, 90}, "CharShop/badge_rare");
    badge.gameObject().setActive(false);
    shop.m_imageRarityBadge = badge;
    // Both badges are loaded now so that the shop can swap the picture on the single badge image,
    // which starts hidden.
    shop.m_spriteRare = sprite("CharShop/badge_rare");
    shop.m_spriteEpic = sprite("CharShop/badge_epic");
    shop.m_textRarity = uiLabel(e, "RarityText", c, down(840, 190), {300, 70}, 48, Palette::kWhite,
                                pm::TextAnchor::MiddleCenter, true);
    shop.m_textName = uiLabel(e, "GiftTitle", c, down(540, 330), {900, 260}, 96, Palette::kGold,
                              pm::TextAnchor::MiddleCenter, true);

    // The purse: "purse/price" over a bar that fills from its left end, and the last amount.
    pm::Image& barBack = uiImage(e, "PurseBar", c, down(540, 1660), {700, 44}, "Sprites/coin_progress_bg");
    pm::Image& fill =
        uiImage(e, "PurseFill", barBack.transform(), {0, 22}, {700, 44}, "Sprites/coin_progress");
    // With the pivot on the left edge, scaling x from 0 to 1 fills the bar rightwards; a centred
    // pivot would make it grow from the middle. The position is then set again for the new pivot:
    // x 0 is the bar's left end and y 22 is half its height of 44.
    static_cast<pm::RectTransform&>(fill.transform()).setPivot({0, 0.5f});
    static_cast<pm::RectTransform&>(fill.transform()).setAnchoredPosition({0, 22});
    fill.transform().setLocalScale({0, 1, 1});
    scene.m_objectFullBar = fill.gameObject();
    scene.m_textHit = uiLabel(e, "PurseText", c, down(540, 1600), {600, 70}, 52, Palette::kWhite,
                              pm::TextAnchor::MiddleCenter, true);
    // Created before the gold text so that it is drawn beneath it, offset by 3 to the right and 3
    // down. The two labels must be given the same text to read as one.
    scene.m_textMeshCoinShadow = uiLabel(e, "PurseGainShadow", c, down(873, 1603), {200, 70}, 52,
                                         Palette::kInk, pm::TextAnchor::MiddleLeft, true);
    scene.m_textMeshCoin = uiLabel(e, "PurseGain", c, down(870, 1600), {200, 70}, 52, Palette::kGold,
                                   pm::TextAnchor::MiddleLeft, true);
    scene.m_textHit->setText("0/" + std::to_string(scene.GetCurrentShopPrice()));
    // There may be no current character, in which case the name label is left without one.
    if (const ShopBird* first = scene.GetCurrentShopBird())
        scene.m_textName->setText(first->m_textCharacterName);

    buildList(s, shop, c);

    // The listeners copy this reference and test it at each click, so a click does nothing once
    // the shop can no longer be reached.
    auto shopRef = pm::Ref<ShopScene>(shop);
    shop.m_objectButton =
        captionButton(e, "PlayButton", c, down(540, 1790), {520, 150}, "PLAY", 64, [shopRef] {
            if (ShopScene* sc = shopRef.get()) sc->Back();
        }).gameObject();
    pm::Button& unlock =
        captionButton(e, "GiftUnlockButton", c, down(540, 1450), {600, 190}, "UNLOCK", 64, [shopRef] {
            if (ShopScene* sc = shopRef.get()) sc->UnlockNow();
        });
    // Dereferenced without a test, so it relies on captionButton having named its label "Caption".
    // Renaming the label there breaks this line.
    pm::Transform& caption = *unlock.gameObject().transform().find("Caption");
    // Lifts the caption from the middle of the 190 high button, y 95, to y 120, which leaves the
    // lower part for the price at y 55.
    static_cast<pm::RectTransform&>(caption).setAnchoredPosition({300, 120});
    shop.m_textButtonPrice = uiLabel(e, "Price", unlock.gameObject().transform(), {300, 55}, {400, 70}, 48,
                                     Palette::kGold, pm::TextAnchor::MiddleCenter, true);
    unlock.gameObject().setActive(false);
    shop.m_objectButtonUnlock = unlock.gameObject();
    captionButton(e, "BackButton", c, down(130, 1790), {200, 150}, "<", 72, [shopRef] {
        if (ShopScene* sc = shopRef.get(); sc && !sc->ceremonyRunning())
            sc->Back(); // a box opening finishes first
    });

    // Created after the other controls on this canvas, so it covers them all when it is switched
    // on.
    pm::Image& flash = uiImage(e, "Flash", c, {540, 960}, kReference, "", Palette::kWhite);
    flash.gameObject().setActive(false);
    shop.m_objectFlash = flash.gameObject();

    // The rig and the gift box hang from the shop's root as well, so hiding the root hides them
    // with the canvases.
    pm::GameObject& world = e.createObject("CharShopWorld", &root.transform());
    buildRig(s, world.transform());
    buildGiftBox(s, shop, world.transform());

    shop.m_colorBird = kSelectedFace;
    shop.m_colorNotbought = kLockedFace;
    shop.m_audioButton = clip("snd_boxSpin"); // each quarter turn of the box, and the scene's own presses
    shop.m_audioReward = clip("snd_spaceyWoosh");
    shop.m_audioCelebrate = clip("snd_WinJingle");
    shop.m_audioPop = clip("snd_boxPop");
    shop.m_audioCharge = clip("snd_EggCharge");
    shop.m_audioFall = clip("snd_boxLand");
    shop.m_spriteLocked = sprite("CharShop/button_locked");
    shop.m_spriteUnlocked = sprite("CharShop/button");
    // Switched off last, as one step for everything above. Parts that were hidden on their own,
    // such as the badge, the unlock button, the flash and the box, stay hidden when the root comes
    // back on.
    root.setActive(false);
    return {&shop, &root};
}

// Builds the unlock popup apart from the shop's root, so it can open while the shop is hidden. The
// manager sits on the holder, which stays active, and the popup's canvas beneath it is what gets
// switched off.
void buildPopup(GameSceneSkeleton& s)
{
    pm::Engine& e = s.e;
    pm::GameObject& holder = e.createObject("UnlockMgr");
    auto& mgr = holder.addComponent<ZUnlockManager>();
    // Over the tutorial and the minigame: the P key may open it at any time.
    pm::Canvas& canvas = childCanvas(e, "UnlockPopup", holder.transform(), 25, true);
    pm::Transform& c = canvas.transform();

    pm::Image& dim = uiImage(e, "UnlockBackground", c, {540, 960}, kReference, "", Palette::kInk);
    // The darkness comes from the manager's own m_backgroundAlpha, so the image starts at the
    // value held there and the number is kept in one place.
    dim.setColor(Palette::kInk.withAlpha(mgr.m_backgroundAlpha));
    dim.setRaycastTarget(true); // the popup holds every touch
    mgr.m_unlockBackgroundImage = dim;
    mgr.m_textUnlockText = uiLabel(e, "PriceText", c, down(540, 420), {800, 100}, 72, Palette::kGold,
                                   pm::TextAnchor::MiddleCenter, true);
    // This label is driven by the scene controller, as its second purse text, although it stands
    // in the popup.
    s.scene.m_textHit2 = uiLabel(e, "PopupPurseText", c, down(540, 500), {600, 60}, 40, Palette::kSoftInk,
                                 pm::TextAnchor::MiddleCenter, true);
    mgr.m_textItemUnlocked = uiLabel(e, "ItemUnlockedText", c, down(540, 520), {800, 80}, 44, Palette::kWhite,
                                     pm::TextAnchor::MiddleCenter, true);

    // A small 10 by 10 anchor: children at {5, 5} share its centre. Within it the rays are drawn
    // first, then the revealed character, then the gift on top.
    pm::RectTransform& stage = uiRect(e, "Stage", c, down(540, 930), {10, 10});
    pm::Image& rays =
        uiImage(e, "Celebration", stage, {5, 5}, {900, 900}, "Sprites/sun_rays", Palette::kGold);
    rays.gameObject().setActive(false);
    mgr.m_objectCelebrationParticle = rays.gameObject();
    pm::RectTransform& reveal = uiRect(e, "Reveal", stage, {5, 5}, {10, 10});
    // One hidden picture for each character, in id order, so the child's index is the character's
    // id.
    for (size_t i = 0; i < s.data.characters.m_listShopBirds.size(); ++i)
        uiImage(e, "Character" + std::to_string(i), reveal, {5, 5}, {11, 11},
                s.data.characters.m_listShopBirds[i].imagePortrait)
            .gameObject()
            .setActive(false);
    // At scale 0 nothing shows even when a picture is active. The pictures are just 11 units wide,
    // so this scale is what decides the size of the character on screen.
    reveal.transform().setLocalScale({0, 0, 0});
    mgr.m_rootUnlockObject = reveal.gameObject();
    pm::Image& gift = uiImage(e, "Gift", stage, {5, 5}, {420, 420}, "CharShop/gift_box");
    mgr.m_objectGift = gift;

    auto mgrRef = pm::Ref<ZUnlockManager>(mgr);
    pm::RectTransform& area = uiRect(e, "ButtonArea", c, down(540, 1330), {700, 10});
    pm::Button& unlock =
        uiButton(e, "UnlockNowButton", c, down(540, 1447), {640, 180}, "Sprites/button_wide");
    unlock.onClick().addListener([mgrRef] {
        if (ZUnlockManager* m = mgrRef.get()) m->UnlockBirdAnim();
    });
    mgr.m_objectPanindaButton = unlock.gameObject();
    pm::Text& title = uiLabel(e, "UnlockTitle", area, {350, 5}, {700, 120}, 68, Palette::kWhite,
                              pm::TextAnchor::MiddleCenter, true);
    auto& titleRect = static_cast<pm::RectTransform&>(title.transform());
    titleRect.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    mgr.m_textPaninda = title;
    area.setAsLastSibling(); // the title draws over the button

    // The play button rests small and pulses to 0.18 when it is offered.
    pm::Button& playButton =
        captionButton(e, "UnlockPlayButton", c, down(540, 1640), {3600, 1000}, "PLAY", 420, [mgrRef] {
            if (ZUnlockManager* m = mgrRef.get()) m->PlayFromUnlock();
        });
    // The button is laid out large and scaled down: 3600 by 1000 at 0.15 shows as 540 by 150, and
    // at 0.18 as 648 by 180. Its caption shrinks with it, from 420 to 63.
    playButton.gameObject().transform().setLocalScale({0.15f, 0.15f, 0.15f});
    playButton.gameObject().setActive(false);
    mgr.m_objectUnlockPlayButton = playButton.gameObject();
    pm::Button& share = captionButton(e, "ShareButton", c, down(540, 1810), {360, 110}, "SHARE", 48, [] {
        // The manager and its link are looked up at the click, so sharing may be connected after
        // this popup is built; with either one absent the button does nothing.
        if (ZRewardsMgr* r = ZRewardsMgr::instance; r && r->links.share) r->links.share();
    });
    share.gameObject().setActive(false);
    mgr.m_objectShareUnlock = share.gameObject();
    captionButton(e, "CloseButton", c, down(960, 160), {130, 130}, "X", 64, [mgrRef] {
        if (ZUnlockManager* m = mgrRef.get()) m->CloseButton();
    });

    mgr.m_audioSwoosh = clip("snd_swoosh");
    mgr.m_audioWinSpacey = clip("snd_spaceyWoosh");
    mgr.m_audioSuccess = clip("snd_CharUnlock");
    mgr.m_audioButton = clip("snd_buttonDown");
    canvas.gameObject().setActive(false);
    mgr.m_rootUnlock = canvas.gameObject();
}

} // namespace

// Runs in a fixed order: the catalogue goes into the scene controller, then the shop and the popup
// are built, then the links are set, since they need the finished shop. The reward manager's
// object must exist before this runs, or its links are skipped.
void installCharShop(GameSceneSkeleton& s)
{
    GameScene& scene = s.scene;
    const CharacterCatalogue& data = s.data.characters;
    // The buttons and models are built from the catalogue while clicks are answered by the scene
    // controller, so both must hold the characters in the same order.
    scene.m_listShopBirds = data.m_listShopBirds;
    scene.m_listPrices = data.m_listPrices;
    scene.m_listToRandomUnlock = data.m_listToRandomUnlock;
    scene.m_achievementFifteenCharacters = data.m_achievementFifteenCharacters;
    scene.m_colorFullBarYellow = Palette::kGold;
    scene.m_colorFullBarGain = pm::Color{1.0f, 0.55f, 0.2f, 1};
    scene.m_colorFullBarFull = pm::Color{0.35f, 0.85f, 0.45f, 1};
    scene.m_colorCOinYellow = Palette::kGold;
    scene.m_audioCoin = clip("snd_coinGet");
    scene.m_audioAddCoinGain = clip("snd_EggCharge");
    scene.m_audioAddCoinFull = clip("snd_purseGain");
    scene.m_audioThrow = clip("snd_swoosh");
    // Keeps a button sound that has been set already; this one is the fallback.
    if (!scene.m_audioButton) scene.m_audioButton = clip("snd_buttonDown");
    // The egg screen is what the shop hides: its back canvas, its canvas and the egg itself
    // (which the gift box's view would show at its edge).
    scene.m_rootUIScore = s.back.gameObject();
    // The search includes inactive objects because the egg may be switched off at this point. If
    // there is no such object, m_rootUIBestScore is left as it was.
    if (pm::GameObject* egg = s.e.findIncludingInactive("World/EggMain")) scene.m_rootUIBestScore = *egg;
    scene.m_rootMain = s.canvas.gameObject();

    const ShopParts parts = buildShopScene(s);
    scene.m_objectShop = *parts.root;
    buildPopup(s);

    auto shopRef = pm::Ref<ShopScene>(*parts.shop);
    scene.charShopLinks.setupScene = [shopRef](bool browse) {
        if (ShopScene* sc = shopRef.get()) sc->SetupScene(browse);
    };
    scene.charShopLinks.selectBird = [shopRef] {
        if (ShopScene* sc = shopRef.get()) sc->SelectBird();
    };
    // Finds the manager when called and passes on the character's id and price. This ShowUnlock
    // opens the popup; the scene controller's method of the same name, used by the next link,
    // takes no arguments and leads to the gift box.
    scene.charShopLinks.showUnlockPopup = [](int id, int price) {
        if (ZUnlockManager* m = ZSingleton<ZUnlockManager>::Instance()) m->ShowUnlock(id, price);
    };
    // The results step's unlock badge leads to the gift box.
    scene.links.showUnlock = [] {
        if (GameScene* sc = GameScene::instance.get()) sc->ShowUnlock();
    };
    scene.charShopLinks.postAchievement = [](const std::string& id) {
        if (ZPlatformCenterMgr* gs = ZSingleton<ZPlatformCenterMgr>::Instance())
            gs->PostUnlockAchievement(id);
    };

    // Returns true when the key has been used up, so the caller should go no further with it. The
    // popup is asked first because it lies over the shop. A hidden or missing shop gives false.
    // While a box is opening the answer is still true, though the shop does not close, so the key
    // cannot fall through to the screen behind.
    scene.charShopLinks.backKey = [shopRef] {
        if (ZUnlockManager* m = ZSingleton<ZUnlockManager>::Instance(); m && m->BackKey()) return true;
        ShopScene* sc = shopRef.get();
        if (!sc || !sc->gameObject().activeSelf()) return false;
        if (!sc->ceremonyRunning()) sc->Back(); // the box finishes what it started
        return true;
    };

    // The reward button's shop offer opens the shop in gift-box mode; its shop routine the popup.
    pm::GameObject* rewardsObject = s.e.findIncludingInactive("RewardsMgr");
    // Both the object and its component may be absent; the shop still works without them, and just
    // the reward button's ways in are left unconnected.
    if (ZRewardsMgr* rewards = rewardsObject ? rewardsObject->getComponent<ZRewardsMgr>() : nullptr)
    {
        // The same root that the scene controller holds as m_objectShop, so both refer to one shop
        // and see the same active state.
        rewards->m_objectShop = *parts.root;
        rewards->links.characterShopSetup = [] {
            if (GameScene* sc = GameScene::instance.get()) sc->ShowUnlock();
        };
        rewards->links.unlockNewItem = [] {
            if (GameScene* sc = GameScene::instance.get()) sc->UnlockNewItem();
        };
    }
}

} // namespace content
