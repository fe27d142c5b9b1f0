// World drawing: one pass over the scene to gather renderers, one sort, then each drawn
// with its corners taken through its transform and the camera.
#include "platform/backend/sdl/render_world.h"

#include <algorithm>

#include "platform/backend/sdl/render_sprite.h"
#include "platform/render2d/camera.h"
#include "platform/render2d/particle_system.h"
#include "platform/render2d/particle_system_renderer.h"
#include "platform/render2d/sprite_bounds.h"
#include "platform/render2d/sprite_mask.h"
#include "platform/render2d/sprite_renderer.h"
#include "platform/render2d/trail_renderer.h"
#include "platform/render2d/world_clip_rect.h"
#include "platform/scene/engine.h"

namespace pm {

namespace {
Vec2 toScreen(const Camera& camera, Vec3 world)
{
    return camera.worldToScreenPoint(world).xy();
}

// Screen pixels per world unit at the camera (orthographic: the same everywhere).
float screenPixelsPerUnit(const Camera& camera)
{
    // Measured by projecting two points one unit apart, so camera zoom and screen size are
    // included. It is in engine screen pixels; output pixels also need outputScale().
    return (toScreen(camera, {0, 1, 0}) - toScreen(camera, {0, 0, 0})).length();
}

// A sprite's local rectangle on the screen; flips mirror the picture within it.
ScreenQuad spriteQuad(const Camera& camera, const Transform& t, const Rect& b, bool flipX, bool flipY)
{
    // Swapping opposite edges moves the picture's corners but not the area covered. The painter
    // sees the mirroring from the order of the corners. World y points up, so the unflipped top is
    // yMax.
    const float left = flipX ? b.xMax() : b.xMin(), right = flipX ? b.xMin() : b.xMax();
    const float top = flipY ? b.yMin() : b.yMax(), bottom = flipY ? b.yMax() : b.yMin();
    return {toScreen(camera, t.transformPoint({left, top, 0})),
            toScreen(camera, t.transformPoint({right, top, 0})),
            toScreen(camera, t.transformPoint({left, bottom, 0}))};
}

// The nearest shown clip on `o` or above it.
const WorldClipRect* clipAbove(const GameObject& o)
{
    // The search starts at the object itself and stops at the first enabled clip, so clips further
    // up are not combined with it. A disabled one is passed over.
    for (const GameObject* at = &o; at; at = at->parent())
        if (const auto* clip = at->getComponent<WorldClipRect>(); clip && clip->isActiveAndEnabled())
            return clip;
    return nullptr;
}
} // namespace

WorldRenderer::WorldRenderer(RenderPainter& painter, TextureCache& textures)
    : m_painter(painter), m_textures(textures)
{
    m_items.reserve(256);
    // A trail needs six vertices for each piece between two points, so this covers one of the
    // default capacity without growing.
    m_vertices.reserve(6 * TrailRenderer::kDefaultCapacity);
}

// A name that is not listed gives the number of layers, which sorts it after every listed one.
int WorldRenderer::layerIndex(const std::string& name) const
{
    const auto it = std::find(m_layers.begin(), m_layers.end(), name);
    return static_cast<int>(it - m_layers.begin());
}

// The items hold bare pointers to components, layer names and clips, so they are good only while
// the scene stays unchanged; draw() collects them anew each time.
void WorldRenderer::collect(Engine& engine)
{
    m_items.clear();
    engine.forEachObject([this](GameObject& o) {
        if (!o.activeInHierarchy() || o.isDestroyPending()) return;
        for (size_t i = 1; i < o.componentCount(); ++i)
        {
            const Component& c = o.componentAt(i);
            if (!c.isActiveAndEnabled()) continue;
            // The place in the list doubles as the scene index. It is unique, because each
            // component adds at most one item.
            const int at = static_cast<int>(m_items.size());
            if (const auto* r = dynamic_cast<const Renderer*>(&c))
            {
                Kind kind;
                if (dynamic_cast<const SpriteRenderer*>(r))
                    kind = Kind::Sprite;
                else if (dynamic_cast<const ParticleSystemRenderer*>(r))
                    kind = Kind::Particles;
                else if (dynamic_cast<const TrailRenderer*>(r))
                    kind = Kind::Trail;
                else
                    continue;
                m_items.push_back({layerIndex(r->sortingLayerName()), &r->sortingLayerName(),
                                   r->sortingOrder(), at, kind, r, clipAbove(o)});
            }
            else if (const auto* m = dynamic_cast<const SpriteMask*>(&c); m && m->sprite())
                m_items.push_back(
                    {0, &m_layers.front(), m->frontSortingOrder(), at, Kind::Mask, m, clipAbove(o)});
        }
    });
    // Scene order breaks ties, so the order is total and the sort needs no buffer.
    std::sort(m_items.begin(), m_items.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        // Names matter only between unlisted layers, which share one index. Comparing them keeps
        // each such layer's items together instead of mixing two layers by order.
        if (*a.layerName != *b.layerName) return *a.layerName < *b.layerName;
        if (a.order != b.order) return a.order < b.order;
        return a.sceneIndex < b.sceneIndex;
    });
}

void WorldRenderer::draw(Engine& engine, const Camera& camera)
{
    collect(engine);
    const Rect viewport = engine.viewport();
    const WorldClipRect* clip = nullptr;
    for (const Item& item : m_items)
    {
        // The clip is set only when it differs from the previous item's. Items before the first
        // clipped one are drawn under whatever clip the painter already had, so the caller sets
        // that beforehand.
        if (item.clip != clip)
        {
            clip = item.clip;
            applyClip(clip, viewport, camera);
        }
        switch (item.kind)
        {
        case Kind::Sprite:
            drawSprite(static_cast<const SpriteRenderer&>(*item.component), camera);
            break;
        case Kind::Mask:
            drawMask(static_cast<const SpriteMask&>(*item.component), camera);
            break;
        case Kind::Particles:
            drawParticles(static_cast<const ParticleSystemRenderer&>(*item.component), camera);
            break;
        case Kind::Trail:
            drawTrail(static_cast<const TrailRenderer&>(*item.component), camera);
            break;
        }
    }
    // Puts the viewport clip back, so what is drawn next is not cut by the last item's clip.
    if (clip) applyClip(nullptr, viewport, camera);
}

void WorldRenderer::applyClip(const WorldClipRect* clip, const Rect& viewport, const Camera& camera)
{
    if (!clip)
    {
        m_painter.setClip(&viewport);
        return;
    }
    const Rect& r = clip->rect();
    const Transform& t = clip->transform();
    const Vec2 a = toScreen(camera, t.transformPoint({r.xMin(), r.yMin(), 0}));
    const Vec2 b = toScreen(camera, t.transformPoint({r.xMax(), r.yMax(), 0}));
    // Two opposite corners are projected and then ordered by min and max, because screen y runs
    // the other way and a negative scale can swap them too.
    const float x0 = std::max({std::min(a.x, b.x), viewport.xMin()});
    const float y0 = std::max({std::min(a.y, b.y), viewport.yMin()});
    const float x1 = std::min({std::max(a.x, b.x), viewport.xMax()});
    const float y1 = std::min({std::max(a.y, b.y), viewport.yMax()});
    // A clip outside the viewport would give a negative size: a right edge at 50 and a left edge
    // at 100 make -50. It becomes 0, which setClip() turns into an off-screen pixel, so nothing
    // shows.
    const Rect cut{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    m_painter.setClip(&cut);
}

void WorldRenderer::drawSprite(const SpriteRenderer& r, const Camera& camera)
{
    const Sprite* sprite = r.sprite().get();
    if (!sprite || r.color().a <= 0) return;
    const ScreenQuad quad = spriteQuad(camera, r.transform(), r.localBounds(), r.flipX(), r.flipY());
    pm::drawSprite(m_painter, m_textures, *sprite, {0, 0, 1, 1}, quad, r.color(),
                   spriteDrawScale(m_painter, *sprite, quad));
}

// The mask's picture is drawn like an ordinary sprite, untinted and unflipped, at its place in the
// sorted order.
void WorldRenderer::drawMask(const SpriteMask& m, const Camera& camera)
{
    const Sprite& sprite = *m.sprite();
    const ScreenQuad quad = spriteQuad(camera, m.transform(), spriteLocalBounds(&sprite), false, false);
    pm::drawSprite(m_painter, m_textures, sprite, {0, 0, 1, 1}, quad, Color::white(),
                   spriteDrawScale(m_painter, sprite, quad));
}

void WorldRenderer::drawParticles(const ParticleSystemRenderer& r, const Camera& camera)
{
    const auto* system = r.gameObject().getComponent<ParticleSystem>();
    if (!system || system->particleCount() == 0) return;
    const Sprite* sprite = r.sprite().get();
    const float aspect = sprite && sprite->rect.height > 0 ? sprite->rect.width / sprite->rect.height : 1.0f;
    // One texture step for the whole system, sized for its largest particle.
    float largest = 0;
    for (const Particle& p : system->particles())
        largest = std::max(largest, p.size);
    // One scale for all particles means they share one cached texture instead of asking for one
    // per size. A largest size of 0.5 units at 100 pixels per unit, output scale 2 and a sprite 50
    // high gives 2.
    const float drawScale =
        sprite && sprite->rect.height > 0
            ? largest * screenPixelsPerUnit(camera) * m_painter.outputScale() / sprite->rect.height
            : 1.0f;
    for (const Particle& p : system->particles())
    {
        if (p.color.a <= 0 || p.size <= 0) continue;
        const Vec3 c = system->worldPosition(p);
        // The size is the particle's height, and the width follows the sprite's proportions. The
        // offsets run along the world axes, so particles always stand upright.
        const float hx = p.size * aspect * 0.5f, hy = p.size * 0.5f;
        const ScreenQuad quad{toScreen(camera, c + Vec3{-hx, hy, 0}), toScreen(camera, c + Vec3{hx, hy, 0}),
                              toScreen(camera, c + Vec3{-hx, -hy, 0})};
        if (sprite)
            pm::drawSprite(m_painter, m_textures, *sprite, {0, 0, 1, 1}, quad, p.color, drawScale);
        else
            m_painter.fillQuad(quad, p.color);
    }
}

// Builds a ribbon in screen space: each point gets a left and a right edge vertex, and each pair
// is joined to the pair before it. Fewer than two points make no piece to draw.
void WorldRenderer::drawTrail(const TrailRenderer& r, const Camera& camera)
{
    const int n = r.positionCount();
    if (n < 2) return;
    const float pixelsPerUnit = screenPixelsPerUnit(camera);
    m_vertices.clear();
    Vec2 lastDirection{1, 0};
    SDL_Vertex left{}, right{};
    for (int i = 0; i < n; ++i)
    {
        // Each point's edge is square to the trail there: the direction from the point before to the one
        // after.
        const Vec2 p = toScreen(camera, r.getPosition(i));
        // The neighbours are clamped to the trail's ends, so the first point takes its direction
        // from itself to the second, and the last from the one before it to itself.
        const Vec2 before = toScreen(camera, r.getPosition(std::max(0, i - 1)));
        const Vec2 after = toScreen(camera, r.getPosition(std::min(n - 1, i + 1)));
        const Vec2 d = after - before;
        // Where the neighbours coincide there is no direction to normalise, so the last good one
        // is kept. A trail that has not moved yet starts with (1, 0).
        if (d.length() > 1e-4f) lastDirection = d / d.length();
        const Vec2 normal{-lastDirection.y, lastDirection.x};
        const Vec2 half = normal * (r.widthAt(i) * pixelsPerUnit * 0.5f);
        const SDL_Color colour = toSdlColor(r.colorAt(i));
        const SDL_Vertex nextLeft{{p.x + half.x, p.y + half.y}, colour, {0, 0}};
        const SDL_Vertex nextRight{{p.x - half.x, p.y - half.y}, colour, {0, 0}};
        // The first point has no predecessor and only stores its pair. After that each step adds
        // two triangles sharing the edge from right to nextLeft, so 4 points give 18 vertices.
        if (i > 0)
        {
            for (const SDL_Vertex& v : {left, right, nextLeft, right, nextRight, nextLeft})
                m_vertices.push_back(v);
        }
        left = nextLeft;
        right = nextRight;
    }
    // This rewrites the positions to output pixels in place, which is harmless because the
    // vertices are cleared and rebuilt for the next trail.
    m_painter.drawTriangles(nullptr, m_vertices);
}

} // namespace pm
