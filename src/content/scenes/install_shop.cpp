// The decoration shop panel with one cell per catalogue item in a scrolling grid, and the
// unlock panel with its gift box, price, button, sun rays and confetti; both hidden until
// the egg screen opens them. The cells are built from the catalogue when the scene is.
#include <algorithm>
#include <string>

#include "content/data/game_data.h"
#include "content/scenes/installers.h"
#include "content/scenes/scene_parts.h"
#include "content/scenes/ui_builder.h"
#include "gameplay/game_scene.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/shadow.h"
#include "shop/confetti_rain.h"
#include "shop/shop_item_script.h"
#include "shop/shop_panel_script.h"
#include "shop/spinning_rays.h"
#include "shop/unlock_panel_script.h"
#include "ui/layout_adapters.h"

namespace content {

namespace {

using pm::Vec2;

// The cell grid: three columns of cells in the panel's white face.
constexpr Vec2 kCellSize{272, 340};
constexpr Vec2 kCellSpacing{24, 24};
constexpr Vec2 kViewSize{880, 1180};
// In a cell: the middle of the item's picture and of the egg it is tried on, and the smaller
// egg that stands in front of a backdrop.
constexpr Vec2 kIconCentre{136, 215};
constexpr Vec2 kIconSize{170, 204};
constexpr Vec2 kBackdropEggCentre{136, 197};
constexpr Vec2 kBackdropEggSize{92, 113};

// The template cell: the card, the egg it is tried on, the icon, the name and the switch.
ShopItemScript& buildCellTemplate(pm::Engine& e, pm::Transform& parent, const GameData& data)
{
    pm::Image& card = uiImage(e, "ShopItem", parent, kCellSize * 0.5f, kCellSize, "Shop/cell");
    pm::Transform& c = card.transform();
    auto& cell = card.gameObject().addComponent<ShopItemScript>();
    // The worn pictures share the egg's canvas, so they are shown over a faint egg.
    uiImage(e, "TryOnEgg", c, kIconCentre, kIconSize, "Shop/cell_egg").setPreserveAspect(true);
    pm::Image& icon = uiImage(e, "Icon", c, kIconCentre, kIconSize, "");
    icon.setPreserveAspect(true);
    pm::Text& name = uiLabel(e, "ItemName", c, {136, 84}, {256, 44}, 28, Palette::kInk,
                             pm::TextAnchor::MiddleCenter, true);
    // Long names ("Sunset Backdrop") shrink to one line instead of losing their second word.
    name.setResizeTextForBestFit(true);
    name.setResizeTextSizes(18, 28);
    pm::RectTransform& switchRoot = uiRect(e, "EquipSwitch", c, {136, 38}, {148, 56});
    auto& group = switchRoot.gameObject().addComponent<pm::CanvasGroup>();
    auto& back = switchRoot.gameObject().addComponent<pm::Image>();
    back.setSprite(sprite("Shop/switch"));
    switchRoot.gameObject().addComponent<pm::Button>();
    pm::Text& status = uiLabel(e, "EquipStatus", switchRoot, {74, 30}, {148, 52}, 36, Palette::kWhite,
                               pm::TextAnchor::MiddleCenter, true);
    auto& shadow = status.gameObject().addComponent<pm::Shadow>();
    shadow.setEffectDistance({0, -3});

    cell.m_notBoughtSprite = sprite(data.shop.m_notBoughtSprite);
    cell.m_itemNameText = name;
    cell.m_IconImage = icon;
    cell.m_EquipButtonCanvasGroup = group;
    cell.m_equipStatusTxt = status;
    cell.m_equipImage = back;
    cell.m_equipStatusShadow = shadow;
    return cell;
}

// Whether a slot behind the egg (a backdrop) lists the item.
bool showsBehindTheEgg(const DecorationLayout& layout, int id)
{
    for (const DecorationSlotStruct& slot : layout.m_DecorationItems)
        if (slot.m_layer == DecorationLayer::Behind &&
            std::find(slot.m_indexChecks.begin(), slot.m_indexChecks.end(), id) != slot.m_indexChecks.end())
            return true;
    return false;
}

// A backdrop's cell shows the egg standing in front of it, at the size it has on the egg
// screen (about half the backdrop's width), once the backdrop is unlocked; the egg behind
// the padlock of the locked cell shrinks to that size too, so the backdrop hides it.
void standEggInFront(pm::Engine& e, ShopItemScript& cell)
{
    pm::Transform* behind = cell.transform().find("TryOnEgg");
    auto* rect = behind ? dynamic_cast<pm::RectTransform*>(behind) : nullptr;
    if (!rect) return;
    rect->setSizeDelta(kBackdropEggSize);
    rect->setAnchoredPosition(rect->anchoredPosition() - Vec2{0, kIconCentre.y - kBackdropEggCentre.y});
    pm::Image& front =
        uiImage(e, "EggInFront", cell.transform(), kBackdropEggCentre, kBackdropEggSize, "Shop/cell_egg");
    front.setPreserveAspect(true);
    if (pm::Transform* icon = cell.transform().find("Icon"))
        front.transform().setSiblingIndex(icon->siblingIndex() + 1);
    cell.m_shownWhenUnlocked.emplace_back(front.gameObject());
}

ShopPanelScript& buildShopPanel(GameSceneSkeleton& s)
{
    pm::Engine& e = s.e;
    pm::GameObject& panelObj = hiddenPanel(e, s.panels, "ShopPanel");
    pm::Transform& panel = panelObj.transform();
    auto& shop = panelObj.addComponent<ShopPanelScript>();
    uiImage(e, "Frame", panel, down(540, 1000), {960, 1400}, "Sprites/panel");
    uiLabel(e, "Hint", panel, down(540, 370), {760, 60}, 36, Palette::kSoftInk, pm::TextAnchor::MiddleLeft)
        .setText("Switch on what your egg wears");
    pm::Button& close = uiButton(e, "CloseButton", panel, down(940, 370), {96, 96}, "Shop/button_close");
    close.onClick().addListener(&shop, &ShopPanelScript::ButtonCallback, 0);

    // The list: a masked view over a grid that grows with the cells; wheel and drag scroll it.
    pm::Image& view = uiImage(e, "ScrollView", panel, down(540, 1050), kViewSize, "", Palette::kCard);
    view.setRaycastTarget(true); // a drag between the cells still scrolls
    view.gameObject().addComponent<pm::RectMask2D>();
    auto& scroll = view.gameObject().addComponent<pm::ScrollRect>();
    scroll.setHorizontal(false);
    pm::GameObject& contentObj = e.createObject("Content", &view.transform());
    auto& content = contentObj.addComponent<pm::RectTransform>();
    content.setAnchors({0, 1}, {1, 1});
    content.setPivot({0.5f, 1});
    content.setSizeDelta({0, 0});
    content.setAnchoredPosition({0, 0});
    auto& grid = contentObj.addComponent<pm::GridLayoutGroup>();
    grid.setCellSize(kCellSize);
    grid.setSpacing(kCellSpacing);
    grid.setConstraint(pm::GridConstraint::FixedColumnCount);
    grid.setConstraintCount(3);
    grid.setPadding({0, 0, 8, 24});
    grid.setChildAlignment(pm::TextAnchor::UpperCenter);
    contentObj.addComponent<pm::ContentSizeFitter>().setVerticalFit(pm::FitMode::PreferredSize);
    scroll.setContent(&content);
    // Three cells share the view's width, never wider than designed (272 each of at most
    // 816), always 340 high; a narrower view narrows them.
    auto& fit = contentObj.addComponent<UIGridHorizontalRectFix>();
    fit.m_RectBasis = static_cast<pm::RectTransform&>(view.transform());
    fit.m_RectTransform = content;
    fit.m_rectWidthLimit = {0, 3 * kCellSize.x};
    fit.m_GridLayoutGroup = grid;
    fit.m_FixedElementCount = 3;
    fit.m_HeightReference = kCellSize.y;

    // The template stays outside the grid, hidden; the cells are its copies.
    ShopItemScript& templ = buildCellTemplate(e, panel, s.data);
    shop.m_ShopItemRef = templ.gameObject();
    shop.m_ShopItemsRect = content;
    shop.m_scrollRect = scroll;
    shop.Editor_InitiateShopItems(s.scene);
    for (const pm::Ref<ShopItemScript>& ref : shop.m_ShopItemsList)
    {
        ShopItemScript* cell = ref.get();
        if (cell && showsBehindTheEgg(s.data.decorations, cell->m_itemId)) standEggInFront(e, *cell);
        pm::Transform* toggle = cell ? cell->transform().find("EquipSwitch") : nullptr;
        pm::Button* button = toggle ? toggle->gameObject().getComponent<pm::Button>() : nullptr;
        if (button)
            button->onClick().addListener([target = pm::Ref<ShopItemScript>(*cell)] {
                if (ShopItemScript* c = target.get()) c->toggleEquip();
            });
    }
    return shop;
}

UnlockPanelScript& buildUnlockPanel(GameSceneSkeleton& s)
{
    pm::Engine& e = s.e;
    pm::GameObject& panelObj = hiddenPanel(e, s.panels, "UnlockPanel");
    pm::Transform& panel = panelObj.transform();
    auto& unlock = panelObj.addComponent<UnlockPanelScript>();
    uiImage(e, "Frame", panel, down(540, 1000), {960, 1400}, "Sprites/panel");
    pm::Text& top = uiLabel(e, "UnlockText", panel, down(540, 470), {860, 200}, 64, Palette::kInk,
                            pm::TextAnchor::MiddleCenter, true);

    // The reveal: sun rays turning behind the item, the egg it is tried on, the item.
    pm::RectTransform& rays = uiRect(e, "SunRays", panel, down(540, 960), {1000, 1000});
    uiImage(e, "Rays", rays, {500, 500}, {1000, 1000}, "Sprites/sun_rays")
        .gameObject()
        .addComponent<SpinningRays>();
    uiImage(e, "TryOnEgg", rays, {500, 500}, {416, 512}, "Shop/cell_egg").setPreserveAspect(true);
    pm::Image& item = uiImage(e, "UnlockedItem", panel, down(540, 960), {416, 512}, "");
    item.setPreserveAspect(true);

    pm::Image& box = uiImage(e, "GiftBox", panel, down(540, 960), {420, 420}, "Shop/gift_box");
    uiImage(e, "PriceCoin", panel, down(440, 1290), {72, 72}, "Sprites/coin");
    pm::Text& amount = uiLabel(e, "AmountText", panel, down(570, 1290), {200, 72}, 56, Palette::kInk,
                               pm::TextAnchor::MiddleLeft, true);
    pm::Button& button =
        uiButton(e, "UnlockButton", panel, down(540, 1480), {440, 150}, "Shop/button_unlock");
    uiLabel(e, "Label", button.transform(), {220, 82}, {400, 100}, 52, Palette::kWhite,
            pm::TextAnchor::MiddleCenter, true)
        .setText("UNLOCK");
    button.onClick().addListener(&unlock, &UnlockPanelScript::ButtonCallback, 0);

    // Confetti over everything on the panel.
    pm::RectTransform& confetti = uiFill(e, "Confetti", panel);
    confetti.gameObject().addComponent<ConfettiRain>();
    const pm::Color colours[] = {Palette::kHeart,
                                 Palette::kGold,
                                 {0x4f / 255.0f, 0xd1 / 255.0f, 0xa5 / 255.0f},
                                 {0x9b / 255.0f, 0x8c / 255.0f, 1},
                                 {0x5a / 255.0f, 0xb8 / 255.0f, 1}};
    for (int i = 0; i < 60; ++i)
        uiImage(e, "Piece" + std::to_string(i), confetti, {0, 0}, i % 3 == 0 ? Vec2{22, 22} : Vec2{16, 30},
                i % 3 == 0 ? "Shop/confetti_round" : "Shop/confetti_strip", colours[i % 5]);
    confetti.gameObject().setActive(false);
    rays.gameObject().setActive(false);
    item.gameObject().setActive(false);
    button.gameObject().setActive(false);

    unlock.m_UnlockText = top;
    unlock.m_AmountTxt = amount;
    unlock.m_unlockedItemImage = item;
    unlock.m_UnlockConfetti = confetti.gameObject();
    unlock.m_giftBoxObj = box.gameObject();
    unlock.m_sunRays = rays.gameObject();
    unlock.m_unlockBtn = button.gameObject();
    unlock.setScene(s.scene);
    return unlock;
}

} // namespace

void installShop(GameSceneSkeleton& s)
{
    ShopPanelScript& shop = buildShopPanel(s);
    UnlockPanelScript& unlock = buildUnlockPanel(s);
    s.scene.m_shopPanel = shop;
    s.scene.m_unlockPanel = unlock;
    s.scene.links.closeShop = [ref = pm::Ref<ShopPanelScript>(shop)] {
        if (ShopPanelScript* panel = ref.get()) panel->ButtonCallback(0);
    };
    s.scene.links.startUnlockSequence = [ref = pm::Ref<UnlockPanelScript>(unlock)] {
        if (UnlockPanelScript* panel = ref.get()) panel->startUnlockSequence();
    };
}

} // namespace content
