// The engine: scenes and their objects, the frame loop and its phases, time, input,
// randomness, timed sequences, tweens and services. One engine is current at a time;
// game code reaches it through Engine::current() and the scene objects it holds.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input.h"
#include "platform/math/rect.h"
#include "platform/random/random.h"
#include "platform/scene/backend.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/seq/scheduler.h"
#include "platform/services/service_registry.h"
#include "platform/time/time.h"

namespace pm {

class TweenManager;

class Engine
{
public:
    using SceneBuilder = std::function<void(Engine&, Scene&)>;

    // Without a backend or clock the engine is headless on a simulated 60 fps clock.
    explicit Engine(std::unique_ptr<Backend> backend = nullptr, std::unique_ptr<Clock> clock = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The most recently created engine that is still alive.
    static Engine& current();
    static bool hasCurrent();

    // --- frame loop ---
    // Runs one frame: events, input, starts, updates, sequences, tweens, late updates,
    // drawing, end-of-frame sequences, then destruction and scene loading at the safe point.
    void step();
    void runFrames(int frames);
    // Runs frames until `seconds` of real (unscaled) time have passed on the engine's clock.
    void runFor(double seconds);
    bool quitRequested() const { return m_quit || (m_backend && m_backend->quitRequested()); }
    // The game asked to quit (Application.Quit).
    void quit() { m_quit = true; }

    Time& time() { return m_time; }
    const Time& time() const { return m_time; }
    Input& input() { return m_input; }
    Random& random() { return m_random; }
    SequenceScheduler& sequences() { return m_sequences; }
    TweenManager& tweens() { return *m_tweens; }
    ServiceRegistry& services() { return m_services; }
    Backend& backend() { return *m_backend; }
    Vec2 screenSize() const { return m_backend->screenSize(); }
    float screenDpi() const { return m_backend->screenDpi(); }
    // Shows the game in the largest centred rectangle of `shape`'s proportions, with bars
    // beside or above it (a portrait game in a wide window); {0, 0} uses the whole screen.
    void setLetterbox(Vec2 shape) { m_letterbox = shape; }
    Vec2 letterbox() const { return m_letterbox; }
    // Where the cameras and canvases are on the screen, in pixels; x, y is the top-left corner.
    Rect viewport() const { return fitCentred(screenSize(), m_letterbox); }

    // --- application notifications, sent to every live component ---
    void sendApplicationPause(bool paused);
    void sendApplicationFocus(bool focused);

    // --- objects ---
    // A new object at the root of the active scene, or under `parent`.
    GameObject& createObject(std::string name, Transform* parent = nullptr);
    // Deep copy of `original` with its components, active as the original is; references
    // inside the copied subtree point at the copies, references outside are kept.
    GameObject& instantiate(const GameObject& original, Transform* parent = nullptr,
                            bool worldPositionStays = false);
    // Destroys an object (with its subtree) or a component at the end of the frame.
    void destroy(GameObject& object);
    void destroy(Component& component);
    // Destroys now, with the usual calls; for teardown and tools, never inside a frame call.
    void destroyImmediate(GameObject& object);
    // Moves a root object (or the root above it) into the scene that survives scene loads.
    void dontDestroyOnLoad(GameObject& object);

    // The first active object at a name or slash-separated path, across loaded scenes.
    GameObject* find(std::string_view path) const;
    // As find(), including inactive objects (for tools and the driver).
    GameObject* findIncludingInactive(std::string_view path) const;

    // Every component of type T on active objects (enabled or not), in scene order.
    template <class T> void findObjectsOfType(std::vector<T*>& out) const
    {
        forEachObject([&](GameObject& o) {
            if (o.activeInHierarchy() && !o.isDestroyPending()) o.getComponents(out);
        });
    }
    template <class T> T* findObjectOfType() const
    {
        T* found = nullptr;
        forEachObjectUntil([&](GameObject& o) {
            if (o.activeInHierarchy() && !o.isDestroyPending()) found = o.getComponent<T>();
            return found != nullptr;
        });
        return found;
    }
    // Visits every object of every loaded scene, depth-first in scene order.
    void forEachObject(const std::function<void(GameObject&)>& visit) const;
    void forEachObjectUntil(const std::function<bool(GameObject&)>& visit) const;

    // --- scenes ---
    void registerScene(std::string name, SceneBuilder builder);
    bool hasScene(std::string_view name) const;
    // Loads a scene by name at the end of this frame, unloading the others (not the persistent one).
    void loadScene(std::string_view name);
    // Loads at once; only outside a frame (start-up, tests, the driver's restart).
    void loadSceneNow(std::string_view name);
    Scene& activeScene() { return *m_activeScene; }
    Scene& persistentScene() { return *m_scenes.front(); }
    size_t sceneCount() const { return m_scenes.size(); }
    Scene& sceneAt(size_t i) const { return *m_scenes[i]; }
    // Builds a scene with `builder` and starts its objects together; replaces no other scene.
    Scene& buildScene(std::string name, const SceneBuilder& builder);
    // Destroys every object of every scene, the persistent one included (the player quits).
    void unloadAll();

    // Runs `hook` at the end of every frame, after destruction (the preferences store hands
    // over the frame's writes there).
    void addFrameEndHook(std::function<void()> hook) { m_frameEndHooks.push_back(std::move(hook)); }

    // Shown components, for benchmarks and tests.
    size_t liveComponentCount() const { return m_liveCount; }
    bool inFrame() const { return m_inFrame; }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    void attached(Component& c);
    void activateTree(GameObject& o);
    void deactivateTree(GameObject& o);
    void show(Component& c);
    void hide(Component& c);
    void awaken(Component& c);
    void destroyNow(GameObject& o);
    void destroyNow(Component& c);
    void callDestroy(GameObject& o);
    void processDestroyQueue();
    void compactLive();
    void applyPendingLoad();
    void unloadScene(Scene& s);
    void startScene(Scene& s);
    void sendToTree(GameObject& o, bool pause, bool value);
    std::unique_ptr<GameObject> cloneTree(const GameObject& from, class RemapScope& scope, std::string name);

    std::unique_ptr<Backend> m_backend;
    std::unique_ptr<Clock> m_clock;
    Time m_time;
    Input m_input;
    Random m_random;
    SequenceScheduler m_sequences;
    std::unique_ptr<TweenManager> m_tweens;
    ServiceRegistry m_services;

    std::vector<std::unique_ptr<Scene>> m_scenes; // [0] survives scene loads
    Scene* m_activeScene = nullptr;
    std::map<std::string, SceneBuilder, std::less<>> m_builders;
    std::string m_pendingLoad;
    bool m_hasPendingLoad = false;
    bool m_applyingLoad = false;

    std::vector<Component*> m_live; // shown components in the order they were shown
    size_t m_liveCount = 0;
    bool m_liveHoles = false;
    size_t m_unstarted = 0;
    std::vector<RefBase> m_destroyQueue;
    std::vector<std::function<void()>> m_frameEndHooks;
    bool m_inFrame = false;
    bool m_quit = false;
    Engine* m_previous = nullptr;
    Vec2 m_letterbox;
};

// Shorthands for game code.
inline Engine& engine()
{
    return Engine::current();
}

} // namespace pm
