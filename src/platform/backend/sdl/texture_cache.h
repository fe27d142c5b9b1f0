// SDL textures for the engine's pictures, made once and kept while the picture lives. A
// picture decoded from an SVG is rasterised again at the scale it is drawn at, rounded up
// to a step (powers of 2^(1/4)), so it stays crisp at any window size without work per frame.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render2d/sprite.h"

namespace pm {

struct CachedTexture
{
    SDL_Texture* texture = nullptr; // null when the picture could not be made
    int width = 0, height = 0;
    float scale = 1; // pixels of this texture per pixel of the engine's Texture
};

class TextureCache
{
public:
    static constexpr int kStepsPerOctave = 4;

    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // `texture` ready to draw at `drawScale` output pixels per pixel of it; an entry with no
    // SDL texture when it cannot be made (logged once).
    const CachedTexture& get(const std::shared_ptr<const Texture>& texture, float drawScale);
    // Frees the textures whose picture has no user left.
    void sweep();

    size_t size() const { return m_entries.size(); }
    // Pictures rasterised or uploaded so far, for checking that steady frames make none.
    uint64_t builds() const { return m_builds; }

    // The raster step for drawing at `scale` times the authored size, and that step's scale.
    static int stepFor(float scale);
    static float stepScale(int step);

private:
    struct Key
    {
        const Texture* texture;
        int step;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash
    {
        size_t operator()(const Key& k) const
        {
            return std::hash<const void*>()(k.texture) ^
                   (static_cast<size_t>(k.step) * 0x9e3779b97f4a7c15ull);
        }
    };
    struct Entry
    {
        std::weak_ptr<const Texture> source; // expired: the picture is gone, free this
        CachedTexture cached;
    };

    CachedTexture build(const Texture& texture, int step);
    CachedTexture upload(const Texture& texture);
    CachedTexture rasterise(const Texture& texture, int width, int height);

    SDL_Renderer* m_renderer;
    int m_maxSize;
    std::unordered_map<Key, Entry, KeyHash> m_entries;
    uint64_t m_builds = 0;
};

} // namespace pm
