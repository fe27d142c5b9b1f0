// Pellowmere's entry point. Until the desktop window exists this runs a short
// headless demo of the engine and prints what happened.
#include <cstdio>

#include "platform/log/log.h"
#include "platform/scene/engine.h"

namespace {

class DemoEgg : public pm::Behaviour<DemoEgg>
{
public:
    int likes = 0;

protected:
    void start() override
    {
        startSequence("Hatch", hatch());
    }
    void update() override
    {
        if (engine().time().frameCount() % 6 == 0) ++likes;
    }

private:
    pm::Sequence hatch()
    {
        pm::Log::info("egg: waiting for 30 likes");
        co_await pm::Wait::until([this] { return likes >= 30; });
        pm::Log::info("egg: charging");
        co_await pm::Wait::seconds(0.5f);
        pm::Log::info("egg: cracked open after " + std::to_string(engine().time().time()) + " s");
    }
};

} // namespace

int main()
{
    pm::Engine engine;
    engine.registerScene("Demo", [](pm::Engine& e, pm::Scene&) {
        e.createObject("Egg").addComponent<DemoEgg>();
    });
    engine.loadSceneNow("Demo");
    engine.runFrames(300);
    std::printf("demo: ran %lld frames (%.2f s of game time), %zu live components\n",
                static_cast<long long>(engine.time().frameCount()), engine.time().time(),
                engine.liveComponentCount());
    return 0;
}
