// The start scene: the consent screen on its own canvas. A pale screen with the white panel
// card: the title, what the player agrees to, the privacy-policy link, the check box with its
// sentence, and OK, drawn faded while it cannot be pressed.
#include "content/scenes/start_scene_builder.h"

#include "content/data/game_data.h"
#include "content/scenes/scene_parts.h"
#include "content/scenes/ui_builder.h"
#include "platform/render2d/camera.h"
#include "platform/resources/resources.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "social/z_privacy_mgr.h"
#include "ui/press_bounce.h"

namespace content {

namespace {

// The card: the panel picture (960 x 1400), centred. Its children are placed in its own box,
// measured from its top-left corner.
constexpr pm::Vec2 kCardSize{960, 1400};
pm::Vec2 onCard(float x, float yFromTop)
{
    return {x, kCardSize.y - yFromTop};
}
constexpr pm::Vec2 kButtonSize{360, 120}; // "Sprites/button_wide"; its caption area is x 40-320, y 8-100
constexpr float kBoxSize = 72;
constexpr pm::Color kMint{0x4f / 255.0f, 0xd1 / 255.0f, 0xa5 / 255.0f};
constexpr pm::Color kLink{0x5a / 255.0f, 0x45 / 255.0f, 0xd6 / 255.0f}; // 5:1 on the pill
constexpr pm::Color kTrack{0xe6 / 255.0f, 0xea / 255.0f, 0xf2 / 255.0f};

constexpr const char* kTitle = "Before you play";
constexpr const char* kBody =
    "Pellowmere keeps your likes, coins and eggs on this device only.\n\n"
    "Rewarded videos, the leaderboard and the game's statistics come from partners who may "
    "process data about your device and how you play. Our privacy policy says which data, why, "
    "and how to ask us about it.";
constexpr const char* kAccept = "I have read and accept the privacy policy";

// OK looks pressable only while it is.
void showOkState(pm::Image& face, bool pressable)
{
    face.setColor(pressable ? Palette::kWhite : Palette::kWhite.withAlpha(0.4f));
}

} // namespace

void buildStartScene(pm::Engine& e, const GameData& data)
{
    pm::GameObject& cameraObj = e.createObject("Main Camera");
    cameraObj.transform().setPosition({0, 0, -10});
    auto& camera = cameraObj.addComponent<pm::Camera>();
    camera.setOrthographicSize(kReference.y / 2 / kUnitsPerWorldUnit);
    camera.setBackgroundColor(Palette::kBackground);
    camera.setMain(true);
    e.setLetterbox(kReference);

    pm::Canvas& canvas = makeCanvas(e, "ConsentCanvas", 0);
    canvas.gameObject().addComponent<pm::GraphicRaycaster>();
    e.createObject("EventSystem").addComponent<pm::EventSystem>();

    pm::RectTransform& screen = uiFill(e, "ConsentScreen", canvas.transform());
    screen.gameObject().addComponent<pm::Image>().setColor(Palette::kBackground);
    screen.gameObject().setActive(false); // shown by the manager when no consent is stored

    pm::Image& card = uiImage(e, "Card", screen, kReference / 2.0f, kCardSize, "Sprites/panel");
    pm::RectTransform& c = card.rectTransform();
    uiLabel(e, "TitleText", c, onCard(480, 150), {800, 100}, 56, Palette::kInk, pm::TextAnchor::MiddleCenter,
            true)
        .setText(kTitle);
    uiLabel(e, "BodyText", c, onCard(480, 500), {800, 520}, 36, Palette::kInk, pm::TextAnchor::UpperLeft)
        .setText(kBody);

    // The privacy-policy link: a soft pill with the link's colour.
    pm::Button& policy = uiButton(e, "PolicyButton", c, onCard(480, 800), {560, 100}, "");
    policy.gameObject().getComponent<pm::Image>()->setColor(kTrack);
    uiLabel(e, "Caption", policy.rectTransform(), {280, 50}, {540, 90}, 36, kLink,
            pm::TextAnchor::MiddleCenter, true)
        .setText("Read the privacy policy");

    // The check box: the whole row takes the touch; an ink-framed white box, a mint tick.
    pm::RectTransform& row = uiRect(e, "AcceptToggle", c, onCard(480, 960), {800, 120});
    auto& rowHit = row.gameObject().addComponent<pm::Image>();
    rowHit.setColor(Palette::kWhite.withAlpha(0));
    rowHit.setRaycastTarget(true);
    auto& toggle = row.gameObject().addComponent<pm::Toggle>();
    toggle.setTargetGraphic(&rowHit);
    row.gameObject().addComponent<PressBounce>(); // its change already plays the button clip
    pm::Image& box = uiImage(e, "Box", row, {kBoxSize / 2 + 10, 60}, {kBoxSize, kBoxSize}, "", Palette::kInk);
    uiImage(e, "Inside", box.rectTransform(), {kBoxSize / 2, kBoxSize / 2}, {kBoxSize - 12, kBoxSize - 12},
            "", Palette::kWhite);
    pm::Image& tick = uiImage(e, "Check", box.rectTransform(), {kBoxSize / 2, kBoxSize / 2},
                              {kBoxSize - 28, kBoxSize - 28}, "", kMint);
    toggle.setGraphic(&tick);
    toggle.setIsOnWithoutNotify(false);
    uiLabel(e, "Label", row, {kBoxSize + 30 + 345, 60}, {690, 110}, 36, Palette::kInk,
            pm::TextAnchor::MiddleLeft)
        .setText(kAccept);

    pm::Button& ok = uiButton(e, "OkButton", c, onCard(480, 1220), kButtonSize, "Sprites/button_wide");
    uiLabel(e, "Caption", ok.rectTransform(), {180, 66}, {280, 92}, 40, Palette::kInk,
            pm::TextAnchor::MiddleCenter, true)
        .setText("OK"); // dark on the mint button: white there is 1.8:1
    pm::Image& okFace = *ok.gameObject().getComponent<pm::Image>();
    showOkState(okFace, false);

    auto& privacy = e.createObject("PrivacyMgr").addComponent<ZPrivacyMgr>();
    privacy.m_parentObject = screen.gameObject();
    privacy.m_audioBtn = pm::Resources::of(e).loadClip("Audio/snd_buttonDown");
    privacy.m_OkButton = ok;
    privacy.m_privacyPolicyUrl = data.gameManager.PRIVACY_POLICY_URL;

    toggle.onValueChanged().addListener([mgr = pm::Ref<ZPrivacyMgr>(privacy), t = pm::Ref<pm::Toggle>(toggle),
                                         face = pm::Ref<pm::Image>(okFace)](bool on) {
        if (pm::Image* f = face.get()) showOkState(*f, on);
        if (ZPrivacyMgr* m = mgr.get())
            if (pm::Toggle* changed = t.get()) m->okToggleChange(*changed);
    });
    ok.onClick().addListener(&privacy, &ZPrivacyMgr::buttonCallback, 0);
    policy.onClick().addListener(&privacy, &ZPrivacyMgr::buttonCallback, 1);
}

} // namespace content
