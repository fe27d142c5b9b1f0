// Base of the scene-wide managers that must exist exactly once. Instance() finds the
// manager placed in the scene or creates one on a holder object that survives scene
// loads; once any manager of the type is destroyed, the type is quitting for good.
#pragma once

#include <mutex>
#include <string>

#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/scene/static_reset.h"

template <class T> class ZSingleton : public pm::Behaviour<T>
{
public:
    static T* Instance();

    // True once any manager of this type was destroyed; Instance() then returns nothing.
    static bool applicationIsQuitting() { return state().applicationIsQuitting; }

protected:
    // Marks the type as quitting. Managers do not replace this.
    void onDestroy() override { state().applicationIsQuitting = true; }

private:
    struct State
    {
        pm::Ref<T> _instance;
        std::mutex _lock;
        bool applicationIsQuitting = false;
    };

    static State& state()
    {
        static State s;
        static const bool registered = (pm::registerStaticReset(&reset), true);
        (void)registered;
        return s;
    }
    static void reset()
    {
        State& s = state();
        s._instance = nullptr;
        s.applicationIsQuitting = false;
    }
    static const std::string& managerName();
};

template <class T> const std::string& ZSingleton<T>::managerName()
{
    // The manager types live in the global namespace, so this is the bare class name.
    static const std::string name = pm::typeNameOf(typeid(T));
    return name;
}

template <class T> T* ZSingleton<T>::Instance()
{
    State& s = state();
    if (s.applicationIsQuitting)
    {
        pm::Log::warning("[Singleton] Instance '" + managerName() +
                         "' already destroyed on application quit. Won't create again - returning null.");
        return nullptr;
    }
    std::lock_guard lock(s._lock);
    if (s._instance) return s._instance.get();

    pm::Engine& engine = pm::Engine::current();
    s._instance = engine.findObjectOfType<T>();
    std::vector<T*> all;
    engine.findObjectsOfType(all);
    if (all.size() >= 2)
    {
        pm::Log::error(
            "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
            "Reopening the scene might fix it.");
        return s._instance.get();
    }
    if (!s._instance)
    {
        pm::GameObject& holder = engine.createObject("");
        s._instance = &holder.addComponent<T>();
        holder.setName("(singleton) " + managerName());
        engine.dontDestroyOnLoad(holder);
        pm::Log::info("[Singleton] An instance of " + managerName() + " is needed in the scene, so '" +
                      holder.toString() + "' was created with DontDestroyOnLoad.");
    }
    else
        pm::Log::info("[Singleton] Using instance already created: " + s._instance->gameObject().name());
    return s._instance.get();
}
