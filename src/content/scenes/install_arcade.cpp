// The arcade: a full-screen panel of the maker's other games on its own nested canvas over
// the egg screen, hidden until the arcade button opens it. The featured game's card sits
// on top of a two-column grid of the listed games, all in a scrolling region below the top
// bar with the close button and the installed count.
#include "arcade/plexa_bg_animation.h"
#include "arcade/plexa_btn.h"
#include "arcade/plexa_btn_tag.h"
#include "arcade/z_plexa.h"
#include "arcade/z_plexa_constraints.h"
#include "content/data/game_data.h"
#include "content/scenes/installers.h"
#include "content/scenes/scene_parts.h"
#include "content/scenes/ui_builder.h"
#include "gameplay/game_scene.h"
#include "platform/resources/resources.h"
#include "platform/services/android_bridge.h"
#include "platform/ui/canvas.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/linear_layout_group.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/scroll_rect.h"
#include "ui/layout_adapters.h"

namespace content {

namespace {

constexpr float kTopBarHeight = 180;
constexpr float kListPadding = 40;     // around the featured card and the grid
constexpr float kGridSpacing = 20;     // between the grid's two columns
constexpr float kFeaturedOffset = 60;  // the featured card is this much higher than half the list wide
constexpr float kGridNameHeight = 130; // a grid cell's room below its icon, for the tag label
constexpr float kBackgroundTile = 256; // canvas units per repeat of the background pattern
constexpr pm::Color kPanelColour{0xf4 / 255.0f, 0xf1 / 255.0f, 0xff / 255.0f}; // the pattern's ground

// A rect with the given anchors and offsets from them (Unity's stretch presets).
pm::RectTransform& uiAnchored(pm::Engine& e, const std::string& name, pm::Transform& parent,
                              pm::Vec2 anchorMin, pm::Vec2 anchorMax, pm::Vec2 offsetMin, pm::Vec2 offsetMax)
{
    pm::GameObject& o = e.createObject(name, &parent);
    auto& rt = o.addComponent<pm::RectTransform>();
    rt.setAnchors(anchorMin, anchorMax);
    rt.setPivot({0.5f, 0.5f});
    rt.setOffsetMin(offsetMin);
    rt.setOffsetMax(offsetMax);
    return rt;
}

// A tag label: a tinted pill with its text, colours and text set from the tag table.
PlexaBtnTag& tagLabel(pm::Engine& e, pm::Transform& parent, pm::Vec2 centre)
{
    pm::Image& pill = uiImage(e, "Tag", parent, centre, {150, 56}, "Plexa/tag_label");
    pm::Text& text = uiLabel(e, "TagText", pill.transform(), {75, 28}, {150, 56}, 30, Palette::kWhite,
                             pm::TextAnchor::MiddleCenter, true);
    pill.setColor(pm::Color::clear()); // nothing shows until a row of the tag table is applied
    auto& tag = pill.gameObject().addComponent<PlexaBtnTag>();
    tag.m_ImageComponent = pill;
    tag.m_TextComponent = text;
    return tag;
}

// The card of the featured game: its icon large on the left, its name beside it.
PlexaBtn& featuredCard(pm::Engine& e, pm::Transform& content)
{
    pm::Image& face = uiImage(e, "FeaturedGame", content, {0, 0}, {1000, 560}, "Plexa/featured_card");
    face.setRaycastTarget(true);
    auto& button = face.gameObject().addComponent<pm::Button>();
    face.gameObject().addComponent<pm::LayoutElement>();
    pm::RectTransform& card = *dynamic_cast<pm::RectTransform*>(&face.transform());
    // Icon and texts keep to the card's left and right, whatever height the layout gives it.
    pm::RectTransform& iconRect = uiAnchored(e, "Icon", card, {0, 0.5f}, {0, 0.5f}, {40, -200}, {440, 200});
    auto& icon = iconRect.gameObject().addComponent<pm::Image>();
    icon.setRaycastTarget(false);
    pm::RectTransform& side = uiAnchored(e, "Side", card, {0, 0}, {1, 1}, {480, 40}, {-40, -40});
    uiLabel(e, "Caption", side, {240, 380}, {480, 60}, 34, Palette::kSoftInk, pm::TextAnchor::MiddleLeft,
            true)
        .setText("FEATURED");
    uiLabel(e, "Pick", side, {240, 310}, {480, 60}, 40, Palette::kInk, pm::TextAnchor::MiddleLeft, true)
        .setText("Our pick for you");
    PlexaBtnTag& tag = tagLabel(e, side, {405, 240});
    auto& plexaBtn = face.gameObject().addComponent<PlexaBtn>();
    plexaBtn.gameTag = tag;
    plexaBtn.m_ButtonComponent = button;
    plexaBtn.m_ImageComponent = icon;
    return plexaBtn;
}

// The template of a listed game's button: its icon above its label; copies are made per game.
pm::GameObject& gameButtonTemplate(pm::Engine& e, pm::Transform& list)
{
    pm::Image& face = uiImage(e, "GameButton", list, {0, 0}, {490, 375}, "Plexa/game_button");
    face.setRaycastTarget(true);
    auto& button = face.gameObject().addComponent<pm::Button>();
    pm::RectTransform& cell = *dynamic_cast<pm::RectTransform*>(&face.transform());
    pm::RectTransform& iconRect = uiAnchored(e, "Icon", cell, {0.5f, 1}, {0.5f, 1}, {-115, -250}, {115, -20});
    auto& icon = iconRect.gameObject().addComponent<pm::Image>();
    icon.setRaycastTarget(false);
    pm::RectTransform& foot = uiAnchored(e, "Foot", cell, {0, 0}, {1, 0}, {0, 0}, {0, kGridNameHeight});
    PlexaBtnTag& tag = tagLabel(e, foot, {245, 65});
    auto& plexaBtn = face.gameObject().addComponent<PlexaBtn>();
    plexaBtn.gameTag = tag;
    plexaBtn.m_ButtonComponent = button;
    plexaBtn.m_ImageComponent = icon;
    face.gameObject().setActive(false);
    return face.gameObject();
}

} // namespace

void installArcade(GameSceneSkeleton& s)
{
    pm::Engine& e = s.e;
    // Its own canvas and raycaster, so the panel takes touches only while it is open and the
    // egg screen's raycaster is never switched by it.
    pm::RectTransform& arcadeRect = uiFill(e, "Arcade", s.panels);
    pm::GameObject& arcade = arcadeRect.gameObject();
    arcade.addComponent<pm::Canvas>();
    auto& raycaster = arcade.addComponent<pm::GraphicRaycaster>();

    pm::RectTransform& blockerRect = uiFill(e, "RaycastBlocker", arcadeRect);
    auto& blocker = blockerRect.gameObject().addComponent<pm::Image>();
    blocker.setColor(Palette::kInk.withAlpha(0.45f));
    blocker.setRaycastTarget(true); // the egg screen takes no touch while the panel shows

    pm::RectTransform& root = uiFill(e, "GameRoot", arcadeRect);
    // [SECTION] the drifting background, over a plain fill of its own colour
    uiFill(e, "Backdrop", root).gameObject().addComponent<pm::Image>().setColor(kPanelColour);
    pm::RectTransform& backRect = uiFill(e, "Background", root);
    auto& back = backRect.gameObject().addComponent<pm::RawImage>();
    if (pm::SpritePtr pattern = sprite("Plexa/panel_pattern")) back.setTexture(pattern->texture);
    back.setUvRect({0, 0, kReference.x / kBackgroundTile, kReference.y / kBackgroundTile});
    back.setRaycastTarget(true); // a touch between the games lands on the panel, not the egg
    auto& drift = backRect.gameObject().addComponent<PlexaBGAnimation>();
    drift.m_ImageComponent = back;
    drift.m_scrollingSpeed = {0.04f, 0.06f};

    // [SECTION] the top bar: title, installed count, close button
    pm::RectTransform& topBar = uiAnchored(e, "TopBar", root, {0, 1}, {1, 1}, {0, -kTopBarHeight}, {0, 0});
    auto& barFace = topBar.gameObject().addComponent<pm::Image>();
    barFace.setSprite(sprite("Plexa/topbar"));
    barFace.setRaycastTarget(true);
    uiLabel(e, "Title", topBar, {300, 100}, {520, 80}, 56, Palette::kInk, pm::TextAnchor::MiddleLeft, true)
        .setText("MORE GAMES");
    pm::Text& total = uiLabel(e, "TotalGames", topBar, {700, 100}, {200, 70}, 44, Palette::kHeart,
                              pm::TextAnchor::MiddleRight, true);
    uiLabel(e, "TotalCaption", topBar, {700, 45}, {200, 40}, 26, Palette::kSoftInk,
            pm::TextAnchor::MiddleRight)
        .setText("installed");
    pm::Button& close = uiButton(e, "CloseButton", topBar, {960, 95}, {120, 120}, "Plexa/close");

    // [SECTION] the scrolling region: the featured card over the grid of listed games
    pm::RectTransform& body = uiAnchored(e, "Body", root, {0, 0}, {1, 1}, {0, 0}, {0, -kTopBarHeight});
    pm::RectTransform& region = uiFill(e, "GamesRegion", body);
    region.gameObject().addComponent<pm::RectMask2D>();
    auto& dragArea = region.gameObject().addComponent<pm::Image>();
    dragArea.setColor(pm::Color::clear()); // a drag may start between the games too
    dragArea.setRaycastTarget(true);
    auto& scroll = region.gameObject().addComponent<pm::ScrollRect>();
    scroll.setHorizontal(false);
    pm::RectTransform& content = uiAnchored(e, "Content", region, {0, 1}, {1, 1}, {0, 0}, {0, 0});
    content.setPivot({0.5f, 1});
    auto& column = content.gameObject().addComponent<pm::VerticalLayoutGroup>();
    column.setPadding({kListPadding, kListPadding, kListPadding, kListPadding});
    column.setSpacing(kListPadding);
    column.setChildControlWidth(true);
    column.setChildControlHeight(true);
    column.setChildForceExpandWidth(true);
    column.setChildForceExpandHeight(false);
    content.gameObject().addComponent<pm::ContentSizeFitter>().setVerticalFit(pm::FitMode::PreferredSize);
    scroll.setContent(&content);
    scroll.setViewport(&region);

    PlexaBtn& featured = featuredCard(e, content);
    pm::RectTransform& list = uiRect(e, "GamesList", content, {0, 0}, {1000, 400});
    auto& grid = list.gameObject().addComponent<pm::GridLayoutGroup>();
    grid.setConstraint(pm::GridConstraint::FixedColumnCount);
    grid.setConstraintCount(2);
    grid.setSpacing({kGridSpacing, kGridSpacing + 10});
    pm::GameObject& templateBtn = gameButtonTemplate(e, list);

    auto& fit = root.gameObject().addComponent<ZPlexaConstraints>();
    fit.m_GamesListMainRect = list;
    fit.m_FeaturedImageLayoutElement = *featured.gameObject().getComponent<pm::LayoutElement>();
    fit.m_ReferenceFeaturedGameOffset = kFeaturedOffset;
    fit.m_GamesGridLayoutGroup = grid;
    fit.m_RefGridElementHeight = kGridNameHeight;

    // The game list is the game's one drag surface: a drag starts past 6 pixels on a screen
    // of 235 pixels per inch, and past proportionally more on a denser one. A screen that
    // reports no density (headless runs, some desktops) keeps the event system's 10 pixels:
    // the adapter would make it 0 there, and the slightest wobble of a click a drag.
    if (pm::GameObject* events = e.findIncludingInactive("EventSystem"); events && e.screenDpi() > 0)
    {
        auto& threshold = events->addComponent<AdaptingEventSystemDragThreshold>();
        threshold.m_EventSystem = events->getComponent<pm::EventSystem>();
    }

    // [SECTION] the arcade manager's designer data
    auto& plexa = arcade.addComponent<ZPlexa>();
    pm::Resources& res = pm::resources();
    plexa.audioButton = res.loadClip("Audio/snd_buttonDown");
    plexa.audioCloseBtn = res.loadClip("Audio/snd_swoosh");
    plexa.m_GamesJsonData = s.data.arcadeCatalogue;
    plexa.m_TagProperties = s.data.arcadeTags;
    plexa.m_RaycastBlockerObj = blocker.gameObject();
    plexa.GameRoot = root;
    plexa.GameListCanvas = list.gameObject();
    plexa.FeaturedGame = featured;
    plexa.Text_totalGamesDownload = total;
    plexa.m_GraphicRaycaster = raycaster;
    plexa.m_ScrollRect = scroll;
    plexa.m_TopBarRect = topBar;
    plexa.m_GamesRegionRect = region;
    plexa.TemplateBtn = templateBtn;
    close.onClick().addListener(&plexa, &ZPlexa::ButtonCallback, 0);

    // The display notch is scene data the arcade reads when it first opens.
    if (const std::optional<float> notch = pm::androidBridge(e).displayNotch())
    {
        s.scene.m_hasNotch = true;
        s.scene.m_NotchOffset = *notch;
    }

    // [SECTION] the scene controller's connection points
    s.scene.links.openArcade = [] {
        if (ZPlexa* p = ZPlexa::Instance()) p->Initialize();
    };
    s.scene.links.arcadePanelEnabled = [] {
        ZPlexa* p = ZPlexa::Instance();
        return p && p->PanelEnabled();
    };
    s.scene.links.closeArcade = [] {
        if (ZPlexa* p = ZPlexa::Instance()) p->ButtonCallback(0);
    };
}

} // namespace content
