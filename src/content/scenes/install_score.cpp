// The score-and-miss screens of the scene controller: the score with its caption, purse and
// tries lines, the popped message, the title bar with the earned and ready-to-unlock badges,
// the continue button and the mode select, all hidden until an operation bound to a control
// shows them; and the character slot whose two trails the miss shortens. The egg game's own
// flow shows none of them.
#include "content/data/game_data.h"
#include "content/scenes/installers.h"
#include "content/scenes/scene_parts.h"
#include "content/scenes/ui_builder.h"
#include "gameplay/game_scene.h"
#include "platform/render2d/trail_renderer.h"
#include "platform/resources/resources.h"
#include "platform/ui/grid_layout_group.h"
#include "ui/layout_adapters.h"

namespace content {

namespace {

pm::GameObject& hidden(pm::GameObject& o)
{
    o.setActive(false);
    return o;
}

pm::Text& label(GameSceneSkeleton& s, const char* name, pm::Transform& parent, pm::Vec2 centre, pm::Vec2 size,
                int fontSize, pm::Color colour)
{
    return uiLabel(s.e, name, parent, centre, size, fontSize, colour, pm::TextAnchor::MiddleCenter, true);
}

// The character shop's installer, earlier in the building order, already names the character
// rig's trails and the main interface's roots (the egg screen it hides while the
// shop shows); these screens take those fields only in a scene without it.
template <class T> void claimUnset(pm::Ref<T>& field, T& value)
{
    if (!field.get()) field = value;
}

void installScoreTexts(GameSceneSkeleton& s, pm::RectTransform& root)
{
    GameScene& scene = s.scene;
    pm::RectTransform& score = uiRect(s.e, "ScoreUI", root, down(540, 420), {1080, 420});
    scene.m_textLevel = label(s, "LevelText", score, {540, 360}, {900, 80}, 48, Palette::kSoftInk);
    scene.m_textScoreShadow = label(s, "ScoreShadow", score, {546, 214}, {900, 200}, 180, Palette::kSoftInk);
    scene.m_textScore = label(s, "ScoreText", score, {540, 220}, {900, 200}, 180, Palette::kInk);
    scene.m_textHitResults = label(s, "HitText", score, {540, 90}, {900, 70}, 44, Palette::kGold);
    scene.m_textTries2 = label(s, "TriesText", score, {540, 30}, {900, 60}, 36, Palette::kSoftInk);
    scene.setScoreText(0);
    scene.m_objectScoreUI = hidden(score.gameObject());
    claimUnset(scene.m_rootUIScore, score.gameObject());

    pm::RectTransform& best = uiRect(s.e, "BestScoreUI", root, down(540, 700), {1080, 90});
    label(s, "BestScoreText", best, {540, 45}, {900, 80}, 40, Palette::kSoftInk).setText("BEST");
    scene.m_objectBestScoreUI = hidden(best.gameObject());
    claimUnset(scene.m_rootUIBestScore, best.gameObject());
}

void installMessage(GameSceneSkeleton& s, pm::RectTransform& root)
{
    GameScene& scene = s.scene;
    // The message is its own holder: a message shows it, a miss shows it, a continue hides it.
    pm::Text& text = label(s, "MissText", root, down(540, 900), {1000, 200}, 120, Palette::kHeart);
    scene.m_textMiss = text;
    scene.m_objectMiss = hidden(text.gameObject());
    scene.m_listMessageColors = {Palette::kHeart, Palette::kInk, Palette::kGold};
    scene.m_colorTextCorrect = Palette::kInk;
    scene.m_colorTextMiss = Palette::kHeart;
    scene.m_colorTextSuccess = Palette::kGold;
}

void installMain(GameSceneSkeleton& s, pm::RectTransform& root)
{
    GameScene& scene = s.scene;
    pm::Engine& e = s.e;
    pm::RectTransform& main = uiFill(e, "MainUI", root);
    // A veil over the egg screen so the score reads as a screen of its own; it takes no touch.
    auto& veil = main.gameObject().addComponent<pm::Image>();
    veil.setColor(Palette::kBackground.withAlpha(0.9f));
    veil.setRaycastTarget(false);
    pm::RectTransform& bar = uiRect(e, "TitleBar", main, down(540, 100), {1080, 200});
    bar.gameObject().addComponent<pm::Image>().setColor(Palette::kCard);
    label(s, "TitleText", bar, {540, 100}, {900, 120}, 72, Palette::kInk).setText("PELLOWMERE");
    scene.m_objectTopBar = bar.gameObject();
    scene.m_objectEarned =
        hidden(label(s, "EarnedBadge", main, down(540, 1100), {700, 90}, 52, Palette::kGold).gameObject());
    static_cast<pm::Text*>(scene.m_objectEarned->getComponent<pm::Text>())->setText("EARNED!");
    pm::Image& ready = uiImage(e, "ReadyUnlock", main, down(900, 300), {160, 160}, "Sprites/coin");
    ready.setRaycastTarget(false);
    scene.m_objectReadyUnlock = hidden(ready.gameObject());
    pm::Image& target = uiImage(e, "Target", main, down(540, 1250), {200, 200}, "Sprites/heart_filled");
    target.setRaycastTarget(false);
    scene.m_objectTarget = target.gameObject();
    scene.m_objectTutorial = hidden(
        label(s, "TutorialHint", main, down(540, 1450), {900, 80}, 44, Palette::kSoftInk).gameObject());
    scene.m_objectTutorial->getComponent<pm::Text>()->setText("TAP TO PLAY");

    // The results' buttons in a row whose cells share its width (at most 600), 140 high.
    pm::RectTransform& row = uiRect(e, "Buttons", main, down(540, 1650), {600, 140});
    auto& rowGrid = row.gameObject().addComponent<pm::GridLayoutGroup>();
    rowGrid.setConstraint(pm::GridConstraint::FixedRowCount);
    rowGrid.setConstraintCount(1);
    rowGrid.setChildAlignment(pm::TextAnchor::MiddleCenter);
    auto& rowFit = row.gameObject().addComponent<UIGridHorizontalRectFix>();
    rowFit.m_RectBasis = row;
    rowFit.m_RectTransform = row;
    rowFit.m_rectWidthLimit = {0, 600};
    rowFit.m_GridLayoutGroup = rowGrid;
    rowFit.m_FixedElementCount = 1;
    rowFit.m_HeightReference = 140;
    pm::Button& next = uiButton(e, "ContinueButton", row, {300, 70}, {420, 140}, "");
    next.gameObject().getComponent<pm::Image>()->setColor(Palette::kGold);
    label(s, "ContinueCaption", next.gameObject().transform(), {210, 70}, {400, 120}, 56, Palette::kWhite)
        .setText("PLAY");
    scene.m_listButtons = {hidden(next.gameObject())};
    scene.m_objectMainUI = hidden(main.gameObject());
    claimUnset(scene.m_rootMain, main.gameObject());
}

// The mode select: a card no wider than 900 units (and 40 from each edge) holding a grid of
// one button per play mode, sized so that two columns and four rows fill it, and the play button.
void installModeSelect(GameSceneSkeleton& s, pm::RectTransform& root)
{
    pm::Engine& e = s.e;
    pm::RectTransform& panel = uiFill(e, "ModeSelect", root);
    auto& dim = panel.gameObject().addComponent<pm::Image>();
    dim.setColor(Palette::kInk.withAlpha(0.9f));
    dim.setRaycastTarget(true); // the screen holds every touch while it shows
    pm::RectTransform& card = uiRect(e, "Card", panel, down(540, 960), {900, 1300});
    auto& width = card.gameObject().addComponent<UIWidthLimiter>();
    width.m_CanvasReference = static_cast<pm::RectTransform&>(s.canvas);
    width.m_RectTransform = card;
    width.m_Margins = 80;
    width.m_widthLimit = 900;
    auto& cardFace = card.gameObject().addComponent<pm::Image>();
    cardFace.setColor(Palette::kInk);
    cardFace.setRaycastTarget(false);
    label(s, "ModeTitle", card, {450, 1200}, {900, 120}, 72, Palette::kWhite).setText("CHOOSE A MODE");

    pm::RectTransform& modes = uiRect(e, "Modes", card, {450, 650}, {840, 800});
    auto& grid = modes.gameObject().addComponent<pm::GridLayoutGroup>();
    grid.setConstraint(pm::GridConstraint::FixedColumnCount);
    grid.setConstraintCount(2);
    grid.setSpacing({30, 30});
    auto& fit = modes.gameObject().addComponent<GridLayoutFix>();
    fit.m_RectTransform = modes;
    fit.m_GridLayoutGroup = grid;
    fit.m_expectedFixedYElements = 4;
    const auto& rows = s.data.gameManager.m_listLeaderboard;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        pm::Button& mode = uiButton(e, "Mode" + std::to_string(i), modes, {0, 0}, {100, 100}, "");
        mode.gameObject().getComponent<pm::Image>()->setColor(rows[i].ModeColor());
        pm::RectTransform& name =
            uiFill(e, "ModeName", static_cast<pm::RectTransform&>(mode.gameObject().transform()));
        auto& text = name.gameObject().addComponent<pm::Text>();
        text.setFontSize(56);
        text.setColor(Palette::kInk);
        text.setAlignment(pm::TextAnchor::MiddleCenter);
        text.setText(rows[i].name);
    }

    pm::Button& play = uiButton(e, "PlayButton", card, {450, 130}, {420, 140}, "");
    play.gameObject().getComponent<pm::Image>()->setColor(Palette::kGold);
    label(s, "PlayCaption", play.gameObject().transform(), {210, 70}, {400, 120}, 56, Palette::kWhite)
        .setText("PLAY");
    s.scene.m_objectModeSelect = hidden(panel.gameObject());
}

// The character the camera reset follows, with the two trails the miss shortens and clears.
void installCharacter(GameSceneSkeleton& s)
{
    pm::GameObject& character = s.e.createObject("Character");
    character.transform().setParent(&s.world, false);
    s.scene.m_scriptCharacter = character.addComponent<FDCharacter>();
    const char* names[] = {"CharTrail1", "CharTrail2"};
    pm::Ref<pm::GameObject>* slots[] = {&s.scene.m_objectCharTrail1, &s.scene.m_objectCharTrail2};
    for (int i = 0; i < 2; ++i)
    {
        pm::GameObject& holder = s.e.createObject(names[i]);
        holder.transform().setParent(&character.transform(), false);
        auto& trail = holder.addComponent<pm::TrailRenderer>();
        trail.setTime(0.5f);
        trail.setEmitting(false); // nothing moves the slot in the egg game
        claimUnset(*slots[i], holder);
    }
    // The egg game has no character to show: the slot stays off, so its trails cost no frame
    // time, and the operations still reach its position and trails.
    character.setActive(false);
}

} // namespace

void installScore(GameSceneSkeleton& s)
{
    pm::RectTransform& root = uiFill(s.e, "ScoreScreen", s.canvas);
    installMain(s, root); // first: the others draw over its veil
    installScoreTexts(s, root);
    installMessage(s, root);
    installModeSelect(s, root);
    installCharacter(s);

    pm::Resources& res = pm::Resources::of(s.e);
    s.scene.m_audioDie = res.loadClip("Audio/snd_jab");
    s.scene.m_audioReward = res.loadClip("Audio/snd_coinGet");
    s.scene.m_SndLevelFinishedApplause = res.loadClip("Audio/snd_WinJingle");
    if (!s.scene.m_audioButton) s.scene.m_audioButton = res.loadClip("Audio/snd_buttonDown");

    s.scene.m_listPrices = s.data.characters.m_listPrices;
    s.scene.m_listShopBirds = s.data.characters.m_listShopBirds;
}

} // namespace content
