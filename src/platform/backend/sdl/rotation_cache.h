// Turned pictures for renderers that rotate in software. SDL's software renderer rotates a
// picture pixel by pixel, with filtering, into a scratch surface on every copy: a tapped
// egg tilting back to upright costs more than the rest of the frame. Here a turned copy is
// made once per picture, size step and half degree (turned here, with filtering on premultiplied
// colour) into a texture of its own and then drawn as a plain copy. Entries unused for a while are freed, and
// the whole cache stays under a byte budget. GPU renderers rotate for free and do not use it.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

namespace pm {

class RotationCache
{
public:
    static constexpr float kDegreesPerStep = 0.5f;
    // Turned copies are made at sizes 1/24 of an octave (about 3 %) apart.
    static constexpr double kSizeStepsPerOctave = 24;
    static constexpr size_t kByteBudget = size_t{64} << 20;
    static constexpr int kIdleFrames = 120; // about two seconds unused and an entry goes

    explicit RotationCache(SDL_Renderer* renderer);
    ~RotationCache();
    RotationCache(const RotationCache&) = delete;
    RotationCache& operator=(const RotationCache&) = delete;

    // False when the renderer rotates on its own (a GPU) or cannot draw into textures.
    bool active() const { return m_active; }

    // Draws `source` of `texture` scaled to `size` output pixels, turned by `degrees` about
    // `centre` and flipped, through a cached turned copy; false when it could not (the
    // caller then draws it directly). The caller has set the tint on `texture`.
    bool draw(SDL_Texture* texture, const SDL_Rect& source, SDL_FPoint centre, SDL_FPoint size,
              double degrees, SDL_RendererFlip flip);

    // The turned copy `draw` would draw, and where: false when there is none.
    bool turned(SDL_Texture* texture, const SDL_Rect& source, SDL_FPoint centre, SDL_FPoint size,
                double degrees, SDL_RendererFlip flip, SDL_Texture*& copy, SDL_FRect& dst);

    // Once a frame: frees entries not drawn for kIdleFrames frames.
    void endFrame();

    size_t entries() const { return m_map.size(); }
    size_t bytes() const { return m_bytes; }
    uint64_t builds() const { return m_builds; }

private:
    struct Key
    {
        uintptr_t serial; // the source texture's own number (addresses are reused)
        int sx, sy, sw, sh;
        int width, height;
        int step;
        int flip;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash
    {
        size_t operator()(const Key& k) const;
    };
    struct Entry
    {
        Key key;
        SDL_Texture* turned = nullptr;
        int width = 0, height = 0;
        uint64_t lastFrame = 0;
    };
    using List = std::list<Entry>; // most recently drawn first

    Entry* build(const Key& key, SDL_Texture* texture, const SDL_Rect& source);
    void evict(List::iterator it);

    SDL_Renderer* m_renderer;
    bool m_active = false;
    List m_lru;
    std::unordered_map<Key, List::iterator, KeyHash> m_map;
    size_t m_bytes = 0;
    uint64_t m_frame = 0;
    uint64_t m_builds = 0;
    // the picture upright at its drawn size, and its turned pixels, while a copy is made
    SDL_Texture* m_scratch = nullptr;
    int m_scratchWidth = 0, m_scratchHeight = 0;
    std::vector<Uint32> m_upright, m_premultiplied, m_turnedPixels;
};

} // namespace pm
