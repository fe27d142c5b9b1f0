// The preferences store as game code calls it: static operations on the store that the
// current engine holds in its service registry (an in-memory store until one is opened).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/prefs/prefs_store.h"

namespace pm {

class Engine;

class Prefs
{
public:
    static bool HasKey(std::string_view key);
    static int32_t GetInt(std::string_view key) { return GetInt(key, 0); }
    static int32_t GetInt(std::string_view key, int32_t defaultValue);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    // Makes every write so far durable on disk.
    static void Save();

    // The store of the current engine, created in memory on first use.
    static PrefsStore& store();
    // Opens the store file for `engine` and hands each frame's writes to its writer.
    static PrefsStore& install(Engine& engine, const std::filesystem::path& file);
    // Called for every write; a key it rejects is still written but logged as an error.
    static void setKeyValidator(std::function<bool(std::string_view)> validator);
    // Says why a value read from the store is outside what its key allows (empty when it
    // is not); such a value reads as absent, with a warning. Applies to the current store
    // now and to every store opened later.
    static void
    setValueValidator(std::function<std::string(std::string_view key, const PrefValue& value)> validator);
};

} // namespace pm
