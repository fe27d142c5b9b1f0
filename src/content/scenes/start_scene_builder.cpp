// The start scene loads the game scene on its first frame. The privacy-consent screen
// that may hold it there is built with the consent feature.
#include "content/scenes/start_scene_builder.h"

#include "content/game_content.h"
#include "platform/scene/engine.h"

namespace content {

namespace {
class StartSceneLoader : public pm::Behaviour<StartSceneLoader>
{
protected:
    void start() override { engine().loadScene(kGameSceneName); }
};
} // namespace

void buildStartScene(pm::Engine& e)
{
    e.createObject("Boot").addComponent<StartSceneLoader>();
}

} // namespace content
