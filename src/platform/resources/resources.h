// The resources folder of one engine: text, sprites and clips loaded by extension-less
// path and cached by it, and template objects registered by the scene content that
// callers instantiate. Missing things give an empty result and a warning with the path.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/audio/audio_clip.h"
#include "platform/render2d/sprite.h"
#include "platform/resources/text_asset.h"
#include "platform/scene/object.h"

namespace pm {

class Engine;
class GameObject;

class Resources
{
public:
    static constexpr float kPixelsPerUnit = 100.0f;

    explicit Resources(Engine& engine) : m_engine(engine) {}
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    // The engine's resources, created on first use.
    static Resources& of(Engine& engine);

    // Uses `dir` as the resources folder (the app's --assets option); false, with an
    // error, when it is not a folder. Clears the cache.
    bool setRoot(const std::filesystem::path& dir);
    // The resources folder: the one set, or else the first "assets" found from the
    // executable's folder upwards; empty when there is none (logged once).
    const std::filesystem::path& root();

    // "Plexa/GameData" → Plexa/GameData.json, .txt, .bytes or .csv, first found.
    TextAssetPtr loadText(std::string_view path);
    // "Plexa/Icons/Egg" → .svg (rasterised at `rasterScale` pixels per authored unit) or .png.
    SpritePtr loadSprite(std::string_view path, float rasterScale = 1.0f);
    // "Audio/snd_EggPoke" → .wav. A file that does not decode gives an empty clip.
    AudioClipPtr loadClip(std::string_view path);

    // Registers a template object: `build` fills it in when it is first asked for.
    void registerTemplate(std::string path, std::function<void(GameObject&)> build);
    // Registers a prepared object (usually inactive) as the template at `path`.
    void registerTemplate(std::string path, GameObject& prepared);
    // The template at `path`, kept out of every scene's play, for Engine::instantiate;
    // nullptr with a warning when none is registered.
    GameObject* loadTemplate(std::string_view path);
    bool hasTemplate(std::string_view path) const { return m_templates.find(path) != m_templates.end(); }

    // Off: SVG sprites carry only their size and the renderer rasterises them at the size it
    // draws (the game does this; a headless run then rasterises nothing). On by default.
    void setDecodeVectorPixels(bool on) { m_decodeVectorPixels = on; }

    // Drops every cached asset (templates stay).
    void clearCache();

private:
    struct Template
    {
        std::function<void(GameObject&)> build; // empty for a prepared object
        Ref<GameObject> object;
    };

    // The file for `path` with the first extension that exists, or nullopt after a
    // logged error (bad path) or warning (missing).
    std::optional<std::filesystem::path>
    locate(std::string_view path, std::initializer_list<const char*> extensions, const char* kind);
    GameObject& templateHolder();

    Engine& m_engine;
    std::filesystem::path m_root;
    bool m_rootSearched = false;
    bool m_decodeVectorPixels = true;
    std::unordered_map<std::string, TextAssetPtr> m_texts;
    std::unordered_map<std::string, AudioClipPtr> m_clips;
    std::map<std::pair<std::string, float>, SpritePtr> m_sprites;
    std::map<std::string, Template, std::less<>> m_templates;
    Ref<GameObject> m_holder;
};

// The current engine's resources.
Resources& resources();

} // namespace pm
