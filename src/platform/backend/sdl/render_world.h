// The world through the main camera: sprite renderers, sprite masks' pictures, particles
// and trails, sorted by sorting layer, then sorting order, then scene order.
// Masks are drawn as overlays at their front sorting order; sprites that should show only
// inside or outside a mask are drawn whole (no stencil yet). 2D lights are not drawn.
// A WorldClipRect above a renderer cuts it to the clip's rectangle.
#pragma once

#include <string>
#include <vector>

#include "platform/backend/sdl/render_painter.h"
#include "platform/backend/sdl/texture_cache.h"

namespace pm {

class Camera;
class Component;
class Engine;
class ParticleSystemRenderer;
class SpriteMask;
class SpriteRenderer;
class TrailRenderer;
class WorldClipRect;

class WorldRenderer
{
public:
    WorldRenderer(RenderPainter& painter, TextureCache& textures);

    // Sorting layers in drawing order; a layer not named is drawn after them, by name.
    void setSortingLayers(std::vector<std::string> layers) { m_layers = std::move(layers); }

    // Draws every shown world renderer of `engine` as `camera` sees it.
    void draw(Engine& engine, const Camera& camera);

private:
    enum class Kind
    {
        Sprite,
        Mask,
        Particles,
        Trail
    };
    struct Item
    {
        int layer;
        const std::string* layerName; // for layers not in the list
        int order;
        int sceneIndex;
        Kind kind;
        const Component* component;
        const WorldClipRect* clip; // the nearest one above, or none
    };

    void collect(Engine& engine);
    int layerIndex(const std::string& name) const;
    void drawSprite(const SpriteRenderer& r, const Camera& camera);
    void drawMask(const SpriteMask& m, const Camera& camera);
    void drawParticles(const ParticleSystemRenderer& r, const Camera& camera);
    void drawTrail(const TrailRenderer& r, const Camera& camera);
    void applyClip(const WorldClipRect* clip, const Rect& viewport, const Camera& camera);

    RenderPainter& m_painter;
    TextureCache& m_textures;
    std::vector<std::string> m_layers{"Default"};
    std::vector<Item> m_items; // kept between frames: no allocation once grown
    std::vector<SDL_Vertex> m_vertices;
};

} // namespace pm
