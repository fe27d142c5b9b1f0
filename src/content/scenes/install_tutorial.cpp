// The welcome tutorial: its own canvas over everything, with a raycaster that is on only
// while the tutorial runs, and the welcome screen the scene controller shows on a first start.
#include "content/scenes/installers.h"
#include "content/scenes/scene_parts.h"
#include "content/scenes/ui_builder.h"
#include "gameplay/game_scene.h"
#include "platform/ui/graphic_raycaster.h"
#include "ui/welcome_screen_obj.h"

namespace content {

void installTutorial(GameSceneSkeleton& s)
{
    pm::Canvas& canvas = makeCanvas(s.e, "TutorialCanvas", 20);
    auto& raycaster = canvas.gameObject().addComponent<pm::GraphicRaycaster>();
    raycaster.setEnabled(false);
    pm::RectTransform& welcome = uiFill(s.e, "WelcomeScreen", canvas.transform());
    auto& welcomeObj = welcome.gameObject().addComponent<WelcomeScreenObj>();
    welcome.gameObject().setActive(false);

    s.scene.m_WelcomeScreenObj = welcomeObj;
    s.scene.m_TopBarGraphicRaycaster = raycaster;
    s.scene.links.initiateTutorial = [ref = pm::Ref<WelcomeScreenObj>(welcomeObj)] {
        if (WelcomeScreenObj* w = ref.get()) w->initiateTutorial();
    };
}

} // namespace content
