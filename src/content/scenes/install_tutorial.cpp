// The welcome tutorial: its own canvas over everything, with a raycaster that is on only
// while the tutorial runs, and the welcome screen the scene controller shows on a first start:
// a dimmed screen with a card that holds the page's picture, its text, the page dots, the
// "Next"/"Done" button and the pointing finger beside it.
#include "content/data/game_data.h"
#include "content/scenes/installers.h"
#include "content/scenes/scene_parts.h"
#include "content/scenes/ui_builder.h"
#include "gameplay/game_scene.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/linear_layout_group.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/screen_cover.h"
#include "ui/finger_tutorial_sprite.h"
#include "ui/welcome_screen_obj.h"

namespace content {

namespace {

// The card: the panel picture (960 x 1400), centred on the screen. Its children are placed in
// its own box, measured from its top-left corner.
constexpr pm::Vec2 kCardSize{960, 1400};
pm::Vec2 onCard(float x, float yFromTop)
{
    return {x, kCardSize.y - yFromTop};
}
constexpr pm::Vec2 kPictureSize{720, 540}; // the tutorial pictures' size
constexpr pm::Vec2 kButtonSize{360, 120};  // "Sprites/button_wide"; its caption area is x 40-320, y 8-100
constexpr float kDotSize = 40;

} // namespace

void installTutorial(GameSceneSkeleton& s)
{
    pm::Engine& e = s.e;
    const TutorialData& data = s.data.tutorial;

    pm::Canvas& canvas = makeCanvas(e, "TutorialCanvas", 20);
    auto& raycaster = canvas.gameObject().addComponent<pm::GraphicRaycaster>();
    raycaster.setEnabled(false);

    // The dimmed screen takes every touch while the tutorial shows, so no tap reaches the egg.
    pm::RectTransform& welcome = uiFill(e, "WelcomeScreen", canvas.transform());
    auto& dim = welcome.gameObject().addComponent<pm::Image>();
    dim.setColor(Palette::kInk.withAlpha(0.5f));
    dim.setRaycastTarget(true);
    // The dim reaches the screen's edges.
    welcome.gameObject().addComponent<pm::ScreenCover>();

    // At rest the card sits in the middle (local position 0): the slide-in starts it above.
    pm::Image& card = uiImage(e, "Card", welcome, kReference / 2.0f, kCardSize, "Sprites/panel");
    auto& group = card.gameObject().addComponent<pm::CanvasGroup>();

    // The pictures: the incoming one slides in from the right over the current one, clipped
    // to the picture area.
    pm::RectTransform& pictures = uiRect(e, "Pictures", card.rectTransform(), onCard(480, 330), kPictureSize);
    pictures.gameObject().addComponent<pm::RectMask2D>();
    pm::Image& current = uiImage(e, "CurrentFrame", pictures, kPictureSize / 2.0f, kPictureSize, "");
    pm::Image& next = uiImage(e, "NextFrame", pictures, kPictureSize / 2.0f, kPictureSize, "");
    next.gameObject().setActive(false);

    pm::Text& text =
        uiLabel(e, "TutorialText", card.rectTransform(), onCard(480, 760), {800, 200}, 40, Palette::kInk);

    pm::RectTransform& dots = uiRect(e, "PageDots", card.rectTransform(), onCard(480, 960), {640, kDotSize});
    auto& row = dots.gameObject().addComponent<pm::HorizontalLayoutGroup>();
    row.setSpacing(24);
    row.setChildAlignment(pm::TextAnchor::MiddleCenter);
    pm::Image& dot =
        uiImage(e, "PageDot", dots, {kDotSize / 2, kDotSize / 2}, {kDotSize, kDotSize}, "Sprites/page_dot");
    dot.gameObject().setActive(false);

    pm::Button& button =
        uiButton(e, "Button", card.rectTransform(), onCard(480, 1160), kButtonSize, "Sprites/button_wide");
    pm::Text& caption = uiLabel(e, "Caption", button.rectTransform(), {180, 66}, {280, 92}, 40, Palette::kInk,
                                pm::TextAnchor::MiddleCenter, true);

    // The finger taps on the button's lower right corner (its fingertip is at (64, 40) of 160 x 160).
    pm::Image& finger =
        uiImage(e, "Finger", card.rectTransform(), onCard(480 + 150 - 64 + 80, 1200 + 80 - 40), {160, 160},
                data.m_fingerSprites.empty() ? "" : data.m_fingerSprites.front());
    auto& flipBook = finger.gameObject().addComponent<FingerTutorialSprite>();
    for (const std::string& path : data.m_fingerSprites)
        flipBook.m_sprites.push_back(sprite(path));
    flipBook.m_ImageComponent = finger;

    auto& welcomeObj = welcome.gameObject().addComponent<WelcomeScreenObj>();
    welcomeObj.m_CanvasGroup = group;
    welcomeObj.m_currentFrameImg = current;
    welcomeObj.m_nextFrameImg = next;
    welcomeObj.m_buttonTxt = caption;
    welcomeObj.m_tutorialTxt = text;
    welcomeObj.m_selectedPageDotColor = data.m_selectedPageDotColor;
    welcomeObj.m_referencePageDot = dot.gameObject();
    welcomeObj.m_PageDotsRect = dots;
    welcomeObj.m_TutorialFrames = data.m_TutorialFrames;
    for (const tutorialFrameStruct& frame : data.m_TutorialFrames)
        welcomeObj.m_frameSprites.push_back(sprite(frame.m_frame));
    button.onClick().addListener(&welcomeObj, &WelcomeScreenObj::ButtonCallback, 0);
    welcome.gameObject().setActive(false);

    s.scene.m_WelcomeScreenObj = welcomeObj;
    s.scene.m_TopBarGraphicRaycaster = raycaster;
    s.scene.links.initiateTutorial = [ref = pm::Ref<WelcomeScreenObj>(welcomeObj)] {
        if (WelcomeScreenObj* w = ref.get()) w->initiateTutorial();
    };
}

} // namespace content
