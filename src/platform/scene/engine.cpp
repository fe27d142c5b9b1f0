// The frame loop, component lifecycle, destruction and scene loading.
#include "platform/scene/engine.h"

#include <algorithm>
#include <cassert>

#include "platform/backend/headless/headless_backend.h"
#include "platform/log/log.h"
#include "platform/scene/remap.h"
#include "platform/tween/tween_manager.h"

namespace pm {

namespace {
// Drives objects and components through their life. step() walks m_live, the list of shown
// components, for start, update and late update; show() appends to it, hide() blanks slots and
// compactLive() closes the gaps. Activation and attachment lead to awaken() and show(),
// deactivation and destruction to hide(). Queued destroys and scene loads asked for during a frame
// wait until its component loops are over, and a load builds its scene inactive before starting
// all its roots together.
Engine* g_current = nullptr;

// No exception crosses the frame loop: a failing call is logged and the frame goes on.
template <class F> void guarded(Component& c, const char* what, F&& f)
{
    try
    {
        f();
    }
    catch (const std::exception& e)
    {
        // The message reads the component's type and object, so both must outlive the call that
        // threw.
        Log::error(std::string(c.typeName()) + "." + what + " on '" + c.gameObject().name() +
                   "' threw: " + e.what());
    }
    catch (...)
    {
        Log::error(std::string(c.typeName()) + "." + what + " on '" + c.gameObject().name() + "' threw");
    }
}

constexpr const char* kPersistentSceneName = "DontDestroyOnLoad";
} // namespace

// m_sequences is built from m_time, which the class declares earlier and so constructs first; keep
// that order.
Engine::Engine(std::unique_ptr<Backend> backend, std::unique_ptr<Clock> clock)
    : m_backend(backend ? std::move(backend) : std::make_unique<HeadlessBackend>()),
      m_clock(clock ? std::move(clock) : std::make_unique<SimulatedClock>()), m_sequences(m_time),
      m_tweens(std::make_unique<TweenManager>(*this))
{
    // Engines nest: creating B while A is current makes B current, and destroying B restores A.
    // They must therefore end in reverse order of creation.
    m_previous = g_current;
    g_current = this;
    // The persistent scene must be slot 0: persistentScene() returns the front, and scene loads
    // unload slots from 1 up.
    m_scenes.push_back(std::make_unique<Scene>(kPersistentSceneName));
    m_scenes.push_back(std::make_unique<Scene>("Untitled"));
    m_activeScene = m_scenes.back().get();
    m_live.reserve(1024);
}

Engine::~Engine()
{
    // Objects go first, while this engine is still current and its scheduler and tweens exist, so
    // onDestroy calls can still reach them.
    unloadAll();
    m_sequences.stopEverything();
    m_tweens->clear();
    g_current = m_previous;
}

Engine& Engine::current()
{
    // Checked only in builds with assertions; a caller that may run without an engine asks
    // hasCurrent() first.
    assert(g_current && "no engine is running");
    return *g_current;
}

bool Engine::hasCurrent()
{
    return g_current != nullptr;
}

// [SECTION] frame loop

void Engine::step()
{
    // While this is set, loadScene() only records the request, so no scene is torn down under the
    // loops below.
    m_inFrame = true;
    m_backend->pollEvents(*this);
    m_time.advance(m_clock->sampleFrame());
    m_input.beginFrame();
    const long long frame = m_time.frameCount();

    // Start runs once, before the first update; components shown while starting start too.
    for (size_t i = 0; m_unstarted > 0 && i < m_live.size(); ++i)
    {
        // Slots are re-read by index because a call may append to m_live and reallocate it; hidden
        // components leave null slots.
        Component* c = m_live[i];
        if (!c || c->m_started) continue;
        // Marked and counted before the call: if start() disables its own component, hide() sees
        // it as started and does not lower m_unstarted a second time. A start() that throws is not
        // retried.
        c->m_started = true;
        --m_unstarted;
        guarded(*c, "start", [c] { c->start(); });
    }
    // Components shown during this pass wait for the next frame (they have not started).
    for (size_t i = 0; i < m_live.size(); ++i)
    {
        Component* c = m_live[i];
        // The frame stamp prevents a second update. A component in slot 2 of 10 that disables and
        // re-enables itself leaves slot 2 null and lands in slot 10, which this same pass still
        // reaches.
        if (!c || !c->m_started || c->m_updatedFrame == frame) continue;
        c->m_updatedFrame = frame;
        guarded(*c, "update", [c] { c->update(); });
    }
    // Sequences resume after the updates and tweens step after them, so late updates see the
    // results of both.
    m_sequences.resumeFramePhase();
    m_tweens->step(m_time.deltaTime(), m_time.unscaledDeltaTime());
    for (size_t i = 0; i < m_live.size(); ++i)
    {
        Component* c = m_live[i];
        if (!c || !c->m_started || c->m_lateUpdatedFrame == frame) continue;
        c->m_lateUpdatedFrame = frame;
        guarded(*c, "lateUpdate", [c] { c->lateUpdate(); });
    }
    m_backend->present(*this);
    m_sequences.resumeEndOfFramePhase();
    // Queued objects stay in their scene through drawing and the end-of-frame sequences, and go
    // only now.
    processDestroyQueue();
    // Compaction changes slot numbers, so it must wait until no loop is walking m_live.
    compactLive();
    for (auto& hook : m_frameEndHooks)
        hook();
    m_inFrame = false;
    applyPendingLoad();
}

void Engine::runFrames(int frames)
{
    for (int i = 0; i < frames && !quitRequested(); ++i)
        step();
}

void Engine::runFor(double seconds)
{
    // The margin absorbs rounding: if sixty steps of 1/60 s add up to slightly under 1, runFor(1)
    // still stops there instead of running a 61st frame.
    const double end = m_time.unscaledTime() + seconds - 1e-9;
    while (m_time.unscaledTime() < end && !quitRequested())
        step();
}

void Engine::compactLive()
{
    if (!m_liveHoles) return;
    m_liveHoles = false;
    size_t kept = 0;
    for (Component* c : m_live)
    {
        if (!c) continue;
        // hide() blanks a slot through this index, so it must follow the move. [A, null, B, C]
        // becomes [A, B, C], with B now at 1 and C at 2; the order of showing is kept, and writes
        // never pass the read position.
        c->m_liveIndex = static_cast<int>(kept);
        m_live[kept++] = c;
    }
    m_live.resize(kept);
}

// [SECTION] lifecycle

void Engine::awaken(Component& c)
{
    if (c.m_awoken) return;
    // Set before the call so awake runs once even if it throws or re-enters, and so setEnabled()
    // inside awake already takes effect.
    c.m_awoken = true;
    guarded(c, "awake", [&c] { c.awake(); });
}

void Engine::show(Component& c)
{
    if (c.m_shown || c.m_destroyed) return;
    c.m_shown = true;
    // Slot and counters are complete before onEnable runs, because onEnable may disable the
    // component and hide() then needs a valid slot.
    c.m_liveIndex = static_cast<int>(m_live.size());
    m_live.push_back(&c);
    ++m_liveCount;
    // Counts shown components still waiting for start; hide() takes the count back, so switching
    // off and on before the first start leaves it at one.
    if (!c.m_started) ++m_unstarted;
    guarded(c, "onEnable", [&c] { c.onEnable(); });
}

void Engine::hide(Component& c)
{
    if (!c.m_shown) return;
    c.m_shown = false;
    // Blanked rather than erased: erasing would shift the other components' slots and make a
    // running loop skip one.
    m_live[static_cast<size_t>(c.m_liveIndex)] = nullptr;
    c.m_liveIndex = -1;
    --m_liveCount;
    m_liveHoles = true;
    if (!c.m_started) --m_unstarted;
    guarded(c, "onDisable", [&c] { c.onDisable(); });
}

void Engine::attached(Component& c)
{
    GameObject& o = c.gameObject();
    if (!o.m_activeInHierarchy) return; // created when the object first becomes active
    awaken(c);
    // The conditions are tested after awake because awake may have disabled the component,
    // switched the object off or asked for destruction.
    if (c.m_enabled && o.m_activeInHierarchy && !c.m_destroyPending) show(c);
}

void Engine::activateTree(GameObject& o)
{
    if (o.m_activeInHierarchy || o.m_destroying) return;
    // Set before the walk so that calls made from awake or onEnable see an active object, and a
    // nested activation of the same object returns at once.
    o.m_activeInHierarchy = true;
    // Index loops: a call may add components or children while we walk.
    for (size_t i = 1; i < o.m_components.size(); ++i)
    {
        // The walk starts at 1, as slot 0 takes no part in these lifecycle calls; cloneTree()
        // marks that slot awake itself.
        Component& c = *o.m_components[i];
        if (c.m_destroyed) continue;
        awaken(c);
        if (!o.m_activeInHierarchy) return; // a call switched the object off again
        if (c.m_enabled && !c.m_destroyPending) show(c);
        if (!o.m_activeInHierarchy) return;
    }
    // A child may move itself elsewhere (setParent in its awake); the next one then takes
    // its place, so step on only while the same child is still there.
    for (size_t i = 0; i < o.m_children.size();)
    {
        GameObject& child = *o.m_children[i];
        // A child switched off by itself stays off, along with everything below it.
        if (child.m_activeSelf) activateTree(child);
        if (!o.m_activeInHierarchy) return;
        if (i < o.m_children.size() && o.m_children[i].get() == &child) ++i;
    }
}

void Engine::deactivateTree(GameObject& o)
{
    if (!o.m_activeInHierarchy) return;
    // Cleared first, so an onDisable that enables a component or starts a sequence on this object
    // finds it inactive and has no effect.
    o.m_activeInHierarchy = false;
    for (size_t i = 1; i < o.m_components.size(); ++i)
    {
        Component& c = *o.m_components[i];
        if (c.m_shown) hide(c);
        // Done for hidden components too: disabling a component does not stop its sequences, and
        // one on an active object may start them while disabled.
        m_sequences.stopAll(c);
    }
    for (size_t i = 0; i < o.m_children.size();)
    {
        GameObject& child = *o.m_children[i];
        deactivateTree(child);
        if (i < o.m_children.size() && o.m_children[i].get() == &child) ++i;
    }
}

void Engine::sendToTree(GameObject& o, bool pause, bool value)
{
    if (!o.m_activeInHierarchy) return;
    for (size_t i = 1; i < o.m_components.size(); ++i)
    {
        Component& c = *o.m_components[i];
        // Disabled components are told as well; only being awake and not destroyed counts.
        if (!c.m_awoken || c.m_destroyed) continue;
        if (pause)
            guarded(c, "onApplicationPause", [&] { c.onApplicationPause(value); });
        else
            guarded(c, "onApplicationFocus", [&] { c.onApplicationFocus(value); });
    }
    for (size_t i = 0; i < o.m_children.size(); ++i)
        sendToTree(*o.m_children[i], pause, value);
}

void Engine::sendApplicationPause(bool paused)
{
    for (size_t s = 0; s < m_scenes.size(); ++s)
        for (size_t r = 0; r < m_scenes[s]->m_roots.size(); ++r)
            sendToTree(*m_scenes[s]->m_roots[r], true, paused);
}

void Engine::sendApplicationFocus(bool focused)
{
    // Input is cleared before the handlers run, since a key released while the window is unfocused
    // may not be reported.
    if (!focused) m_input.clear();
    for (size_t s = 0; s < m_scenes.size(); ++s)
        for (size_t r = 0; r < m_scenes[s]->m_roots.size(); ++r)
            sendToTree(*m_scenes[s]->m_roots[r], false, focused);
}

// [SECTION] objects

GameObject& Engine::createObject(std::string name, Transform* parent)
{
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& o = *owned;
    if (parent)
    {
        GameObject& p = parent->gameObject();
        o.m_parent = &p;
        o.m_scene = p.m_scene;
        // The flag is copied directly with no activation walk; components added afterwards go
        // through attached(), which awakens them if the object is active.
        o.m_activeInHierarchy = p.m_activeInHierarchy;
        p.m_children.push_back(std::move(owned));
    }
    else
    {
        o.m_scene = m_activeScene;
        // Roots made by a scene builder stay inactive, and children inherit that, so no awake runs
        // until the whole scene exists.
        o.m_activeInHierarchy = !m_activeScene->m_building;
        m_activeScene->m_roots.push_back(std::move(owned));
    }
    return o;
}

GameObject& Engine::instantiate(const GameObject& original, Transform* parent, bool worldPositionStays)
{
    std::unique_ptr<GameObject> copy;
    {
        RemapScope scope;
        copy = cloneTree(original, scope, original.name() + "(Clone)");
        // References are remapped only after the full tree is copied, since a parent may refer to
        // a child cloned later, and before activation, so awake sees the copies.
        scope.apply();
    }
    GameObject& o = *copy;
    const Vec3 worldPos = original.transform().position();
    const Quat worldRot = original.transform().rotation();
    Scene* scene = parent ? parent->gameObject().m_scene : m_activeScene;
    o.setSceneOfTree(scene);
    if (parent)
    {
        o.m_parent = &parent->gameObject();
        parent->gameObject().m_children.push_back(std::move(copy));
        // Without this the copied local position and rotation stay, now measured from the new
        // parent.
        if (worldPositionStays)
        {
            o.transform().setPosition(worldPos);
            o.transform().setRotation(worldRot);
        }
    }
    else
    {
        // A copy at the root stands where the original stands, even when that one is nested.
        scene->m_roots.push_back(std::move(copy));
        o.transform().setLocalPosition(worldPos);
        o.transform().setLocalRotation(worldRot);
    }

    const bool parentActive = parent ? parent->gameObject().m_activeInHierarchy : !scene->m_building;
    // Activation comes last, when parent, scene and placement are settled for awake to read.
    if (o.m_activeSelf && parentActive) activateTree(o);
    return o;
}

std::unique_ptr<GameObject> Engine::cloneTree(const GameObject& from, RemapScope& scope, std::string name)
{
    auto to = std::make_unique<GameObject>(*this, std::move(name));
    to->m_activeSelf = from.m_activeSelf;
    // Drops what the constructor put in, so that the clones take over every slot, slot 0 included.
    to->m_components.clear();
    for (size_t i = 0; i < from.m_components.size(); ++i)
    {
        const Component& src = *from.m_components[i];
        if (src.m_destroyed) continue;
        std::unique_ptr<Component> c = src.clone();
        if (!c)
        {
            Log::warning(std::string("Instantiate: component ") + src.typeName() + " of '" + from.name() +
                         "' cannot be copied and was left out");
            continue;
        }
        scope.map(src, *c);
        c->m_gameObject = to.get();
        // The lifecycle loops start at 1 and would leave this component unawakened.
        if (i == 0) c->m_awoken = true;
        to->m_components.push_back(std::move(c));
    }
    scope.map(from, *to);
    for (const auto& child : from.m_children)
    {
        // A child already queued for destruction is not copied.
        if (child->m_destroyPending) continue;
        auto c = cloneTree(*child, scope, child->name());
        c->m_parent = to.get();
        to->m_children.push_back(std::move(c));
    }
    return to;
}

void Engine::destroy(GameObject& o)
{
    // A repeated request in the same frame is ignored, so an object is queued once.
    if (o.m_destroyPending) return;
    o.m_destroyPending = true;
    m_destroyQueue.emplace_back(&o);
}

void Engine::destroy(Component& c)
{
    if (&c == &c.gameObject().transform())
    {
        Log::error("Cannot destroy the transform of '" + c.gameObject().name() +
                   "'; destroy the object instead");
        return;
    }
    if (c.m_destroyPending) return;
    c.m_destroyPending = true;
    m_destroyQueue.emplace_back(&c);
}

void Engine::destroyImmediate(GameObject& o)
{
    destroyNow(o);
}

void Engine::processDestroyQueue()
{
    // Destruction may queue more destruction; drain until empty.
    for (size_t i = 0; i < m_destroyQueue.size(); ++i)
    {
        Object* target = m_destroyQueue[i].getObject();
        // The target may have gone with an earlier entry: if a child and then its parent are
        // queued, or the parent first, the later child entry reads as null.
        if (!target) continue;
        if (auto* go = dynamic_cast<GameObject*>(target))
            destroyNow(*go);
        else if (auto* c = dynamic_cast<Component*>(target))
            destroyNow(*c);
    }
    m_destroyQueue.clear();
}

void Engine::callDestroy(GameObject& o)
{
    for (size_t i = 1; i < o.m_components.size(); ++i)
    {
        Component& c = *o.m_components[i];
        if (c.m_destroyed) continue;
        // Set before the call so that onDestroy cannot start sequences or be shown again. Nothing
        // is freed here; the parent's components are called before those of its children.
        c.m_destroyed = true;
        if (c.m_awoken) guarded(c, "onDestroy", [&c] { c.onDestroy(); });
    }
    for (size_t i = 0; i < o.m_children.size(); ++i)
    {
        // Keeps a call from activating this child or destroying it separately while its parent is
        // going down.
        o.m_children[i]->m_destroying = true;
        callDestroy(*o.m_children[i]);
    }
}

void Engine::destroyNow(GameObject& o)
{
    if (o.m_destroying) return;
    o.m_destroying = true;
    o.m_destroyPending = true;
    if (o.m_activeInHierarchy)
    {
        // Hidden first, then destroyed, as a deactivation would.
        o.m_destroying = false;
        deactivateTree(o);
        o.m_destroying = true;
    }
    callDestroy(o);
    // Looked up after the calls, since they may have moved the object or changed the list.
    auto& sib = o.siblings();
    auto it = std::find_if(sib.begin(), sib.end(), [&](const auto& p) { return p.get() == &o; });
    if (it == sib.end()) return;
    // Taken out of the list before being freed, so the list holds no half-destroyed object while
    // destructors run.
    std::unique_ptr<GameObject> owned = std::move(*it);
    sib.erase(it);
    owned.reset();
}

void Engine::destroyNow(Component& c)
{
    if (c.m_destroyed) return;
    // Hiding first gives onDisable before onDestroy. Sequences are stopped after it, which also
    // catches any that onDisable started.
    if (c.m_shown) hide(c);
    m_sequences.stopAll(c);
    c.m_destroyed = true;
    if (c.m_awoken) guarded(c, "onDestroy", [&c] { c.onDestroy(); });
    auto& list = c.gameObject().m_components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

void Engine::dontDestroyOnLoad(GameObject& object)
{
    GameObject* root = &object;
    // The whole tree moves with its root, because a child's lifetime belongs to its parent.
    while (root->m_parent)
        root = root->m_parent;
    Scene* from = root->m_scene;
    Scene& to = persistentScene();
    if (from == &to) return;
    auto it = std::find_if(from->m_roots.begin(), from->m_roots.end(),
                           [&](const auto& p) { return p.get() == root; });
    if (it == from->m_roots.end()) return;
    std::unique_ptr<GameObject> owned = std::move(*it);
    from->m_roots.erase(it);
    // Only scene membership changes; activity stays as it was. A root moved while its scene is
    // building is started by buildScene() afterwards.
    owned->setSceneOfTree(&to);
    to.m_roots.push_back(std::move(owned));
}

// [SECTION] lookup

namespace {
// Visits an object before its children; true ends the whole search, not just this branch.
bool visitUntil(GameObject& o, const std::function<bool(GameObject&)>& visit)
{
    if (visit(o)) return true;
    for (size_t i = 0; i < o.childCount(); ++i)
        if (visitUntil(o.child(i), visit)) return true;
    return false;
}
} // namespace

void Engine::forEachObjectUntil(const std::function<bool(GameObject&)>& visit) const
{
    for (const auto& s : m_scenes)
        for (size_t r = 0; r < s->m_roots.size(); ++r)
            if (visitUntil(*s->m_roots[r], visit)) return;
}

void Engine::forEachObject(const std::function<void(GameObject&)>& visit) const
{
    forEachObjectUntil([&](GameObject& o) {
        visit(o);
        return false;
    });
}

namespace {
GameObject* findPath(const Engine& e, std::string_view path, bool includeInactive)
{
    // A leading slash anchors the path at a root object; otherwise it starts at any depth.
    const bool fromRoot = !path.empty() && path.front() == '/';
    // "/UI/Menu/Start" becomes head "UI", which must be a root, and rest "Menu/Start", looked up
    // below it. "Menu/Start" tries every object named "Menu" in scene order.
    if (fromRoot) path.remove_prefix(1);
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    GameObject* found = nullptr;
    e.forEachObjectUntil([&](GameObject& o) {
        if (o.isDestroyPending() || o.name() != head || (fromRoot && o.parent())) return false;
        if (!includeInactive && !o.activeInHierarchy()) return false;
        // When the rest is missing under this object the search goes on, so a later object with
        // the same head name can still match.
        GameObject* at = rest.empty() ? &o : o.findChild(rest);
        if (at && (includeInactive || at->activeInHierarchy())) found = at;
        return found != nullptr;
    });
    return found;
}
} // namespace

GameObject* Engine::find(std::string_view path) const
{
    return findPath(*this, path, false);
}
GameObject* Engine::findIncludingInactive(std::string_view path) const
{
    return findPath(*this, path, true);
}

// [SECTION] scenes

void Engine::registerScene(std::string name, SceneBuilder builder)
{
    // Registering a name again replaces its builder.
    m_builders[std::move(name)] = std::move(builder);
}

bool Engine::hasScene(std::string_view name) const
{
    return m_builders.find(name) != m_builders.end();
}

void Engine::loadScene(std::string_view name)
{
    if (!hasScene(name))
    {
        Log::error("Scene '" + std::string(name) + "' is not registered");
        return;
    }
    // One request is kept: of two loads asked for in a frame, the later one wins.
    m_pendingLoad.assign(name);
    m_hasPendingLoad = true;
    if (!m_inFrame) applyPendingLoad();
}

void Engine::loadSceneNow(std::string_view name)
{
    assert(!m_inFrame && "loadSceneNow inside a frame; use loadScene");
    loadScene(name);
    applyPendingLoad();
}

void Engine::applyPendingLoad()
{
    // A load asked for while a scene is being built or started (a gate that hands over at
    // once) follows when that scene has started, never from inside it.
    if (m_applyingLoad) return;
    m_applyingLoad = true;
    while (m_hasPendingLoad)
    {
        // Cleared before building, so a load requested by the new scene sets it again and the loop
        // runs once more.
        m_hasPendingLoad = false;
        // Copied because a request made during the build overwrites m_pendingLoad.
        const std::string name = m_pendingLoad;
        // With three scenes this visits 2, then 1, and leaves the persistent scene at 0.
        for (size_t i = m_scenes.size(); i-- > 1;)
            unloadScene(*m_scenes[i]);
        m_scenes.resize(1);
        buildScene(name, m_builders.find(name)->second);
    }
    m_applyingLoad = false;
}

Scene& Engine::buildScene(std::string name, const SceneBuilder& builder)
{
    m_scenes.push_back(std::make_unique<Scene>(std::move(name)));
    Scene& s = *m_scenes.back();
    // Must be set before the builder runs: createObject() puts roots in the active scene, and
    // after a load the former one has been freed.
    m_activeScene = &s;
    s.m_building = true;
    builder(*this, s);
    s.m_building = false;
    startScene(s);
    // Objects the builder moved to the persistent scene (a manager it made) waited with the
    // rest of the scene; they start now too.
    startScene(persistentScene());
    return s;
}

void Engine::startScene(Scene& s)
{
    // A root's awake may move it to the persistent scene (DontDestroyOnLoad), which shifts
    // the roots after it; walk a copy so none is skipped. Roots created meanwhile start at once.
    std::vector<RefBase> roots;
    roots.reserve(s.m_roots.size());
    for (const auto& r : s.m_roots)
        roots.emplace_back(r.get());
    for (const RefBase& r : roots)
    {
        auto* o = static_cast<GameObject*>(r.getObject());
        // Skips roots that were destroyed, moved under a parent or switched off meanwhile; those
        // already active return at once from activateTree().
        if (o && !o->m_parent && o->m_activeSelf) activateTree(*o);
    }
}

void Engine::unloadScene(Scene& s)
{
    // Objects created while unloading (by an onDestroy) land in this scene and are unloaded too;
    // the bound stops a call that keeps creating.
    m_activeScene = &s;
    // Each pass removes the last root from the list, so roots added by its onDestroy are taken
    // next.
    for (int guard = 0; !s.m_roots.empty() && guard < 100000; ++guard)
        destroyNow(*s.m_roots.back());
    s.m_roots.clear();
}

void Engine::unloadAll()
{
    // Runs backwards so the persistent scene goes last and its objects still exist while the other
    // scenes shut down.
    for (size_t i = m_scenes.size(); i-- > 0;)
        unloadScene(*m_scenes[i]);
    m_scenes.resize(1);
    // Leaves an empty active scene, as after construction, so the engine can be used again.
    m_scenes.push_back(std::make_unique<Scene>("Untitled"));
    m_activeScene = m_scenes.back().get();
    m_destroyQueue.clear();
    compactLive();
}

} // namespace pm
