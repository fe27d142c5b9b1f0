// One frame: clear to the main camera's background, the canvases behind the world, the
// world, the canvases over it; then the caches let go of what is gone.
#include "platform/backend/sdl/scene_renderer.h"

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
    DrawList last, next; // the last frame's drawing and this one's
    std::vector<SDL_Rect> damage;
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

void SceneRenderer::drawRecorded(Vec2 outputSize)
{
    Parts& p = *m_parts;
    const SDL_Color bg = p.next.background;
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    if (m_damageOnly && m_haveLast && findDamage(p.last, p.next, p.damage))
    {
        // Each damaged rectangle afresh: the background, then every command that reaches it.
        m_drawnPixels = 0;
        for (const SDL_Rect& r : p.damage)
        {
            m_drawnPixels += static_cast<long long>(r.w) * r.h;
            SDL_RenderSetClipRect(m_renderer, &r);
            SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(m_renderer, bg.r, bg.g, bg.b, 255);
            SDL_RenderFillRect(m_renderer, &r);
            SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
            for (const DrawCommand& c : p.next.commands)
                if (SDL_HasIntersection(&c.bounds, &r)) p.painter.replay(p.next, c, &r);
        }
    }
    else
    {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        SDL_SetRenderDrawColor(m_renderer, bg.r, bg.g, bg.b, 255);
        SDL_RenderClear(m_renderer);
        for (const DrawCommand& c : p.next.commands)
            p.painter.replay(p.next, c, nullptr);
        m_drawnPixels = static_cast<long long>(outputSize.x) * static_cast<long long>(outputSize.y);
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
    std::swap(p.last, p.next);
    m_haveLast = m_damageOnly;
}

} // namespace pm
