// Finding, decoding and caching resources, and building template objects.
#include "platform/resources/resources.h"

#include <cstdlib>
#include <fstream>

#include "platform/log/log.h"
#include "platform/resources/image_decoder.h"
#include "platform/resources/resource_path.h"
#include "platform/resources/wav_decoder.h"
#include "platform/scene/engine.h"

namespace pm {

namespace fs = std::filesystem;

namespace {
// Serves text, sprites, clips and template objects by path for one engine. Each asset load tries
// its cache, then asks locate, which settles the root folder on first use, finds the file and logs
// any failure; the decoded result is stored under the path as the caller wrote it. Paths that find
// no file are not cached, so they are searched and logged again on the next request. Templates use
// a separate map: they are registered first and, when given as a build function, made on first
// load under a shared inactive holder.
std::string leafName(std::string_view path)
{
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string listOf(std::initializer_list<const char*> extensions)
{
    std::string out;
    for (const char* e : extensions)
        out += (out.empty() ? "" : ", ") + std::string(e);
    return out;
}

bool endsWith(std::string_view s, std::string_view tail)
{
    // The size test comes first because the subtraction would wrap around for a tail longer than
    // `s`.
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}
} // namespace

Resources& Resources::of(Engine& engine)
{
    if (Resources* r = engine.services().find<Resources>()) return *r;
    return engine.services().emplace<Resources, Resources>(engine);
}

Resources& resources()
{
    return Resources::of(Engine::current());
}

// [SECTION] the folder

bool Resources::setRoot(const fs::path& dir)
{
    std::error_code ec;
    // A refused folder returns before anything changes, so the earlier root and cache stay in use.
    if (!fs::is_directory(dir, ec))
    {
        Log::error("Resources: assets folder '" + dir.string() + "' is not a folder");
        return false;
    }
    // Made absolute so that a later change of working directory does not move the root.
    m_root = fs::weakly_canonical(fs::absolute(dir), ec);
    // Stops root() from searching later and replacing this choice with the environment's or a
    // default place.
    m_rootSearched = true;
    // Cache keys do not include the folder, so old entries would otherwise hide the new folder's
    // files.
    clearCache();
    return true;
}

const fs::path& Resources::root()
{
    if (m_rootSearched) return m_root;
    // Set before the search, so a failed one is logged once and leaves the root empty until
    // setRoot gives another.
    m_rootSearched = true;
    std::error_code ec;
    // A folder named in the environment is the one wanted: not finding it there is an error,
    // not a reason to pick another.
    if (const char* named = std::getenv(kAssetsVariable); named && *named)
    {
        if (fs::is_directory(named, ec))
            m_root = fs::weakly_canonical(fs::absolute(named), ec);
        else
            Log::error(std::string("Resources: ") + kAssetsVariable + " names '" + named +
                       "', which is not a folder");
        return m_root;
    }
    // Reached when the variable is unset or set to an empty string.
    const std::vector<fs::path> places = resourceFolderCandidates(runningExecutable());
    if (auto found = firstFolder(places))
        m_root = fs::weakly_canonical(*found, ec);
    else
    {
        std::string looked;
        for (const fs::path& p : places)
            looked += (looked.empty() ? "'" : ", '") + p.string() + "'";
        Log::error("Resources: no resources folder at " +
                   (looked.empty() ? std::string("any place") : looked) + "; give one with --assets DIR or " +
                   kAssetsVariable);
    }
    return m_root;
}

std::optional<fs::path> Resources::locate(std::string_view path,
                                          std::initializer_list<const char*> extensions, const char* kind)
{
    const fs::path& base = root();
    const ResourceLookup found = findResourceFile(base, path, extensions);
    if (found.result == ResourceLookup::Result::Found) return found.file;
    if (found.result == ResourceLookup::Result::Refused)
    {
        Log::error(std::string("Resources: ") + kind + " path '" + std::string(path) +
                   "' refused: " + found.reason);
        return std::nullopt;
    }
    std::string message = std::string("Resources: no ") + kind + " at '" + std::string(path) +
                          "' (looked for " + listOf(extensions) + " in '" + base.string() + "')";
    // A path of "Icons/Egg.png" is looked up as "Icons/Egg.png.svg" and "Icons/Egg.png.png", so
    // finding nothing there earns the hint.
    for (const char* ext : extensions)
        if (endsWith(path, ext)) message += "; give the path without its extension";
    Log::warning(message);
    return std::nullopt;
}

void Resources::clearCache()
{
    m_texts.clear();
    m_clips.clear();
    m_sprites.clear();
}

// [SECTION] assets

TextAssetPtr Resources::loadText(std::string_view path)
{
    if (auto it = m_texts.find(std::string(path)); it != m_texts.end()) return it->second;
    const auto file = locate(path, {".json", ".txt", ".bytes", ".csv"}, "text");
    if (!file) return nullptr;
    // Binary mode keeps the bytes as stored, with no line-ending translation.
    std::ifstream in(*file, std::ios::binary);
    auto asset = std::make_shared<TextAsset>();
    asset->text.assign(std::istreambuf_iterator<char>(in), {});
    // A stream that did not open also reads as no characters; is_open tells it apart from an empty
    // file, which is a valid asset with empty text.
    if (in.bad() || !in.is_open())
    {
        Log::error("Resources: text '" + file->string() + "' cannot be read");
        return nullptr;
    }
    asset->name = leafName(path);
    asset->sourcePath = file->string();
    m_texts.emplace(std::string(path), asset);
    return asset;
}

SpritePtr Resources::loadSprite(std::string_view path, float rasterScale)
{
    // The scale is part of the key, so one picture asked for at 1 and at 2 gives two entries, for
    // a PNG too. The vector decoding switch is not, so sprites already cached stay as they were
    // loaded.
    const auto key = std::make_pair(std::string(path), rasterScale);
    if (auto it = m_sprites.find(key); it != m_sprites.end()) return it->second;
    const auto file = locate(path, {".svg", ".png"}, "sprite");
    if (!file) return nullptr;
    // A PNG has one resolution; the scale only chooses how an SVG is rasterised.
    std::shared_ptr<Texture> texture;
    // `file` has its links resolved, so the target's extension picks the decoder, not the
    // extension that matched.
    if (file->extension() == ".svg")
    {
        texture = m_decodeVectorPixels ? decodeSvgFile(*file, leafName(path), rasterScale)
                                       : measureSvgFile(*file, leafName(path), rasterScale);
    }
    else
        texture = decodePngFile(*file, leafName(path));
    if (!texture) return nullptr;
    SpritePtr sprite = spriteOf(std::move(texture), kPixelsPerUnit);
    m_sprites.emplace(key, sprite);
    return sprite;
}

AudioClipPtr Resources::loadClip(std::string_view path)
{
    if (auto it = m_clips.find(std::string(path)); it != m_clips.end()) return it->second;
    const auto file = locate(path, {".wav"}, "clip");
    // A missing file gives nullptr, while one that fails to decode gives an empty clip that is not
    // null.
    if (!file) return nullptr;
    // Kept even when empty: a broken file is reported once, not at every play.
    AudioClipPtr clip = decodeWavFile(*file, leafName(path));
    m_clips.emplace(std::string(path), clip);
    return clip;
}

// [SECTION] templates

GameObject& Resources::templateHolder()
{
    if (GameObject* holder = m_holder.get()) return *holder;
    // Inactive, so templates below it get no calls; in the persistent scene, so they outlive scene loads.
    GameObject& holder = m_engine.createObject("[Templates]");
    holder.setActive(false);
    m_engine.dontDestroyOnLoad(holder);
    m_holder = &holder;
    return holder;
}

void Resources::registerTemplate(std::string path, std::function<void(GameObject&)> build)
{
    // Creates an empty entry for a new path. For a known one, a non-empty `build` means the object
    // was made here and is destroyed; a prepared object is left alone.
    Template& t = m_templates[std::move(path)];
    if (t.build)
        if (GameObject* old = t.object.get()) m_engine.destroy(*old);
    t.build = std::move(build);
    // The next loadTemplate then runs the new function.
    t.object = nullptr;
}

void Resources::registerTemplate(std::string path, GameObject& prepared)
{
    Template& t = m_templates[std::move(path)];
    if (t.build)
        if (GameObject* old = t.object.get()) m_engine.destroy(*old);
    // The empty function marks the object as the caller's: it is not destroyed on re-registration
    // and cannot be rebuilt once gone.
    t.build = nullptr;
    t.object = &prepared;
}

GameObject* Resources::loadTemplate(std::string_view path)
{
    auto it = m_templates.find(path);
    if (it == m_templates.end())
    {
        Log::warning("Resources: no template registered at '" + std::string(path) + "'");
        return nullptr;
    }
    Template& t = it->second;
    // Built once and then shared by later calls. If a built object has since been destroyed,
    // `build` is still held and runs again below.
    if (GameObject* o = t.object.get()) return o;
    if (!t.build)
    {
        Log::warning("Resources: the template object at '" + std::string(path) + "' was destroyed");
        return nullptr;
    }
    // Parented to the inactive holder from the start, so the object is already under it while
    // `build` fills it in.
    GameObject& o = m_engine.createObject(leafName(path), &templateHolder().transform());
    try
    {
        // `build` may register or load other templates, since std::map keeps `t` valid across
        // insertions. It must not load its own path: the object is not recorded yet, so the build
        // would start over.
        t.build(o);
    }
    catch (const std::exception& e)
    {
        Log::error("Resources: building template '" + std::string(path) + "' threw: " + e.what());
        // The half-built object is dropped and the entry stays without one, so the next load tries
        // again.
        m_engine.destroy(o);
        return nullptr;
    }
    t.object = &o;
    return &o;
}

} // namespace pm
