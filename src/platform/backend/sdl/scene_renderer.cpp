// One frame: clear to the main camera's background, the canvases behind the world, the
// world, the canvases over it; then the caches let go of what is gone.
#include "platform/backend/sdl/scene_renderer.h"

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
    TextureCache textures;
    TextRenderer text;
    WorldRenderer world;
    CanvasRenderer canvases;
};

SceneRenderer::SceneRenderer(SDL_Renderer* renderer)
    : m_renderer(renderer), m_parts(std::make_unique<Parts>(renderer))
{}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::setSortingLayers(std::vector<std::string> layers)
{
    m_parts->world.setSortingLayers(std::move(layers));
}

void SceneRenderer::setTextAudit(std::vector<SeenText>* audit, int stopAt)
{
    m_parts->canvases.setTextAudit(audit, stopAt);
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
    p.painter.begin(engine.screenSize(), outputSize);
    p.painter.clear(camera ? camera->backgroundColor() : kNoCameraBackground);

    const Rect viewport = engine.viewport();
    p.canvases.collect(engine);
    p.canvases.drawBehindWorld(viewport);
    if (camera && !p.canvases.stopped())
    {
        p.painter.setClip(&viewport);
        p.world.draw(engine, *camera);
    }
    p.canvases.drawOverWorld(viewport);
    p.painter.setClip(nullptr);

    p.textures.sweep();
    p.text.endFrame();
}

} // namespace pm
