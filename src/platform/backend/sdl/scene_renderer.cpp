// One frame: clear to the main camera's background, the canvases behind the world, the
// world, the canvases over it; then the caches let go of what is gone.
#include "platform/backend/sdl/scene_renderer.h"

#include <limits>
#include <utility>

#include "platform/backend/sdl/draw_list.h"
#include "platform/backend/sdl/render_canvas.h"
#include "platform/backend/sdl/render_painter.h"
#include "platform/backend/sdl/render_world.h"
#include "platform/backend/sdl/text_renderer.h"
#include "platform/backend/sdl/texture_cache.h"
#include "platform/render2d/camera.h"
#include "platform/scene/engine.h"

namespace pm {

namespace {
// Behind everything when there is no main camera to say.
constexpr Color kNoCameraBackground = Color::black();
} // namespace

struct SceneRenderer::Parts
{
    explicit Parts(SDL_Renderer* r)
        : painter(r), textures(r), text(r), world(painter, textures), canvases(painter, textures, text)
    {}

    RenderPainter painter;
    ~Parts()
    {
        if (base) SDL_DestroyTexture(base);
    }

    DrawList last, next; // the last frame's drawing and this one's
    std::vector<SDL_Rect> damage;
    // The settled layer: the background and the leading commands that stayed the same,
    // drawn once into a texture of the output's size that damaged rectangles copy from.
    SDL_Texture* base = nullptr;
    int baseWidth = 0, baseHeight = 0;
    DrawList baked; // what the layer holds (no vertices: triangles never settle)
    bool baseValid = false;
    int bakeAfter = 0; // frames to wait before making the layer again
    TextureCache textures;
    TextRenderer text;
    WorldRenderer world;
    CanvasRenderer canvases;
};

SceneRenderer::SceneRenderer(SDL_Renderer* renderer)
    : m_renderer(renderer), m_parts(std::make_unique<Parts>(renderer))
{
    SDL_RendererInfo info{};
    m_damageOnly =
        renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    m_parts->damage.reserve(kMaxDamageRects + 1);
}

void SceneRenderer::setRedrawDamageOnly(bool on)
{
    m_damageOnly = on;
    m_haveLast = false;
    m_parts->baseValid = false;
}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::setSortingLayers(std::vector<std::string> layers)
{
    m_parts->world.setSortingLayers(std::move(layers));
}

const TextureCache& SceneRenderer::textures() const
{
    return m_parts->textures;
}

const TextRenderer& SceneRenderer::text() const
{
    return m_parts->text;
}

void SceneRenderer::draw(Engine& engine, Vec2 outputSize)
{
    Parts& p = *m_parts;
    const Camera* camera = Camera::main(engine);
    p.painter.recordInto(&p.next);
    p.painter.begin(engine.screenSize(), outputSize);
    p.painter.clear(camera ? camera->backgroundColor() : kNoCameraBackground);

    const Rect viewport = engine.viewport();
    p.canvases.collect(engine);
    p.canvases.drawBehindWorld(viewport);
    if (camera)
    {
        p.painter.setClip(&viewport);
        p.world.draw(engine, *camera);
    }
    p.canvases.drawOverWorld(viewport);
    p.painter.setClip(nullptr);
    p.painter.recordInto(nullptr);
    drawRecorded(outputSize);

    p.textures.sweep();
    p.text.endFrame();
}

// A layer that was made and then changed waits this many frames before it is made again,
// so a background that keeps moving is not drawn twice each frame.
constexpr int kFramesBeforeRebake = 30;
// Fewer leading commands than this are not worth a layer.
constexpr size_t kLeastSettled = 2;

size_t SceneRenderer::settledLayer()
{
    Parts& p = *m_parts;
    const DrawList& next = p.next;
    const auto sameColour = [](SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
    if (p.baseValid)
    {
        const size_t n = p.baked.commands.size();
        if (p.baked.width == next.width && p.baked.height == next.height &&
            sameColour(p.baked.background, next.background) && commonLead(p.baked, next, n) == n)
            return n;
        p.baseValid = false;
        p.bakeAfter = kFramesBeforeRebake;
    }
    if (p.bakeAfter > 0)
    {
        --p.bakeAfter;
        return 0;
    }
    if (!m_haveLast || p.last.width != next.width || p.last.height != next.height ||
        !sameColour(p.last.background, next.background))
        return 0;
    const size_t lead = commonLead(p.last, next, next.commands.size());
    if (lead < kLeastSettled) return 0;
    if (!p.base || p.baseWidth != next.width || p.baseHeight != next.height)
    {
        if (p.base) SDL_DestroyTexture(p.base);
        p.base = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, next.width,
                                   next.height);
        p.baseWidth = next.width;
        p.baseHeight = next.height;
        if (!p.base)
        {
            p.bakeAfter = std::numeric_limits<int>::max(); // this renderer cannot draw into textures
            return 0;
        }
        SDL_SetTextureBlendMode(p.base, SDL_BLENDMODE_NONE);
    }
    SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
    if (SDL_SetRenderTarget(m_renderer, p.base) != 0) return 0;
    const SDL_Color bg = next.background;
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(m_renderer);
    for (size_t i = 0; i < lead; ++i)
        p.painter.replay(next, next.commands[i], nullptr);
    SDL_SetRenderTarget(m_renderer, previous);
    p.baked.reset(next.width, next.height);
    p.baked.background = bg;
    p.baked.commands.assign(next.commands.begin(), next.commands.begin() + static_cast<ptrdiff_t>(lead));
    p.baseValid = true;
    return lead;
}

// The background, or the settled layer when there is one, in `area` (everywhere when null).
void SceneRenderer::drawBase(const SDL_Rect* area, size_t settled)
{
    Parts& p = *m_parts;
    SDL_RenderSetClipRect(m_renderer, area);
    if (settled > 0)
    {
        SDL_RenderCopy(m_renderer, p.base, area, area);
        return;
    }
    const SDL_Color bg = p.next.background;
    SDL_SetRenderDrawColor(m_renderer, bg.r, bg.g, bg.b, 255);
    if (!area)
    {
        SDL_RenderClear(m_renderer);
        return;
    }
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(m_renderer, area);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

void SceneRenderer::drawRecorded(Vec2 outputSize)
{
    Parts& p = *m_parts;
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    m_settled = m_damageOnly ? settledLayer() : 0;
    const std::vector<DrawCommand>& commands = p.next.commands;
    m_commands = commands.size();
    if (m_damageOnly && m_haveLast && findDamage(p.last, p.next, p.damage, m_settled))
    {
        // Each damaged rectangle afresh: the settled layer, then every later command that reaches it.
        m_drawnPixels = 0;
        for (const SDL_Rect& r : p.damage)
        {
            m_drawnPixels += static_cast<long long>(r.w) * r.h;
            drawBase(&r, m_settled);
            for (size_t i = m_settled; i < commands.size(); ++i)
                if (SDL_HasIntersection(&commands[i].bounds, &r)) p.painter.replay(p.next, commands[i], &r);
        }
    }
    else
    {
        drawBase(nullptr, m_settled);
        for (size_t i = m_settled; i < commands.size(); ++i)
            p.painter.replay(p.next, commands[i], nullptr);
        m_drawnPixels = static_cast<long long>(outputSize.x) * static_cast<long long>(outputSize.y);
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
    std::swap(p.last, p.next);
    m_haveLast = m_damageOnly;
}

} // namespace pm
