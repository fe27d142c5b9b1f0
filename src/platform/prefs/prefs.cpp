// Routes the static preferences operations to the current engine's store.
#include "platform/prefs/prefs.h"

#include "platform/log/log.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/engine.h"

namespace pm {

namespace {
// Static preference calls find the current engine's store, which is created on first use, and
// forward to it. The two callbacks here are shared by all engines: the key validator is consulted
// on each Set call, while the value check is handed to a store. install() is the step that opens a
// file for an engine's store.
std::function<bool(std::string_view)> g_validator;
PrefsStore::ValueCheck g_valueCheck;

PrefsStore& ensureStore(Engine& e)
{
    if (PrefsStore* s = e.services().find<PrefsStore>()) return *s;
    PrefsStore& s = e.services().emplace<PrefsStore, PrefsStore>();
    // Added only when the store is created, so endFrame() isn't hooked twice. The hook holds a
    // reference, so the store must live as long as the hook can run.
    e.addFrameEndHook([&s] { s.endFrame(); });
    return s;
}

void check(std::string_view key)
{
    // An unknown key is only logged; the caller still writes the value. With no validator set, any
    // key passes.
    if (g_validator && !g_validator(key))
        Log::error("Preferences: key '" + std::string(key) + "' is not in the key index");
}
} // namespace

PrefsStore& Prefs::store()
{
    return ensureStore(Engine::current());
}

PrefsStore& Prefs::install(Engine& engine, const std::filesystem::path& file)
{
    PrefsStore& s = ensureStore(engine);
    // Set before open() so the check is already in place when the file is opened.
    s.setValueCheck(g_valueCheck);
    s.open(file);
    return s;
}

void Prefs::setKeyValidator(std::function<bool(std::string_view)> validator)
{
    g_validator = std::move(validator);
}

void Prefs::setValueValidator(PrefsStore::ValueCheck validator)
{
    g_valueCheck = std::move(validator);
    // Without a current engine there is no store to reach; the saved check is passed on by a later
    // install().
    if (Engine::hasCurrent()) store().setValueCheck(g_valueCheck);
}

bool Prefs::HasKey(std::string_view key)
{
    return store().hasKey(key);
}
int32_t Prefs::GetInt(std::string_view key, int32_t defaultValue)
{
    return store().getInt(key, defaultValue);
}
float Prefs::GetFloat(std::string_view key, float defaultValue)
{
    return store().getFloat(key, defaultValue);
}
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue)
{
    return store().getString(key, defaultValue);
}

void Prefs::SetInt(std::string_view key, int32_t value)
{
    check(key);
    store().setInt(key, value);
}

void Prefs::SetFloat(std::string_view key, float value)
{
    check(key);
    store().setFloat(key, value);
}

void Prefs::SetString(std::string_view key, std::string_view value)
{
    check(key);
    store().setString(key, value);
}

void Prefs::Save()
{
    store().save();
}

} // namespace pm
