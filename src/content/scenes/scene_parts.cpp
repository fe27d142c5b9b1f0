// Pieces the scene installers share.
#include "content/scenes/scene_parts.h"

#include "content/scenes/ui_builder.h"
#include "platform/physics2d/circle_collider_2d.h"
#include "platform/physics2d/rigidbody_2d.h"
#include "platform/render2d/particle_system_renderer.h"
#include "platform/resources/resources.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_cover.h"
#include "ui/particle_script.h"

namespace content {

using pm::Vec2;
using pm::Vec3;

// Builds the shared pieces of the scenes, from root canvases and world sprites to pool templates
// and hidden panels. The world-space builders stack on each other: worldSprite is the base of a
// falling object, and burstEmitter sets up a silent emitter that pickupBurst then turns into one
// that plays by itself. Each builder returns a reference to what it made, so the caller can go on
// configuring it. Pictures of the world objects are looked up through sprite, which lets an empty
// path mean no picture.
Vec3 worldAt(Vec2 canvas)
{
    // The middle of the reference screen is the world origin, and 100 canvas units make one world
    // unit. So (540, 960) gives (0, 0, 0) and the top-right corner (1080, 1920) gives (5.4, 9.6,
    // 0).
    return {(canvas.x - kReference.x / 2) / kUnitsPerWorldUnit,
            (canvas.y - kReference.y / 2) / kUnitsPerWorldUnit, 0};
}

pm::SpritePtr sprite(const std::string& path)
{
    return path.empty() ? nullptr : pm::resources().loadSprite(path);
}

pm::Canvas& makeCanvas(pm::Engine& e, const std::string& name, int sortingOrder)
{
    pm::GameObject& o = e.createObject(name);
    o.addComponent<pm::RectTransform>();
    auto& canvas = o.addComponent<pm::Canvas>();
    canvas.setReferenceResolution(kReference);
    canvas.setSortingOrder(sortingOrder);
    return canvas;
}

pm::SpriteRenderer& worldSprite(pm::Engine& e, const std::string& name, pm::Transform* parent, Vec3 local,
                                const std::string& path, int order)
{
    pm::GameObject& o = e.createObject(name, parent);
    o.transform().setLocalPosition(local);
    auto& r = o.addComponent<pm::SpriteRenderer>();
    r.setSprite(sprite(path));
    r.setSortingOrder(order);
    return r;
}

pm::ParticleSystem& burstEmitter(pm::Engine& e, const std::string& name, pm::Transform* parent, Vec3 local,
                                 const std::string& particleSprite, int order)
{
    pm::GameObject& o = e.createObject(name, parent);
    o.transform().setLocalPosition(local);
    auto& ps = o.addComponent<pm::ParticleSystem>();
    // With looping, play on awake and the steady rate all off, particles come only from an
    // explicit emit or from a burst added later, as pickupBurst does.
    ps.main().loop = false;
    ps.main().playOnAwake = false;
    ps.main().maxParticles = 200;
    // Particles already in flight keep their own path when the emitter's object is moved.
    ps.main().simulationSpace = pm::ParticleSimulationSpace::World;
    ps.emission().rateOverTime = 0;
    auto& r = o.addComponent<pm::ParticleSystemRenderer>();
    r.setSprite(sprite(particleSprite));
    r.setSortingOrder(order);
    return ps;
}

pm::GameObject& fallingTemplate(pm::Engine& e, pm::Transform& parent, const std::string& name,
                                const std::string& path)
{
    pm::SpriteRenderer& r = worldSprite(e, name, &parent, {0, 0, 0}, path, 40);
    pm::GameObject& o = r.gameObject();
    auto& collider = o.addComponent<pm::CircleCollider2D>();
    // Half a world unit, which is 50 canvas units at scale 1.
    collider.setRadius(0.5f);
    collider.setIsTrigger(true);
    // Kinematic keeps gravity and collisions from moving the body, so the game's own movement is
    // the only one.
    o.addComponent<pm::Rigidbody2D>().setBodyType(pm::RigidbodyType2D::Kinematic);
    return o;
}

pm::GameObject& pickupBurst(pm::Engine& e, pm::Transform& parent, const std::string& name,
                            const std::string& path)
{
    pm::ParticleSystem& ps = burstEmitter(e, name, &parent, {0, 0, 0}, path, 45);
    // Undoes the setting burstEmitter made, so that showing the pooled object is enough to start
    // it.
    ps.main().playOnAwake = true;
    ps.main().duration = 0.6f;
    ps.main().startLifetime = pm::MinMax(0.4f, 0.7f);
    ps.main().startSpeed = pm::MinMax(2.0f, 4.0f);
    ps.main().startSize = pm::MinMax(0.25f, 0.4f);
    ps.shape().shapeType = pm::ParticleShapeType::Circle;
    ps.shape().radius = 0.2f;
    // The steady rate is still 0 from burstEmitter, so this entry is the emitter's only automatic
    // source of particles.
    ps.emission().bursts.push_back({0.0f, 12, 1, 0.01f});
    // Once played, the burst switches itself off, which hands it back to its pool.
    ps.gameObject().addComponent<ParticleScript>().Reset();
    return ps.gameObject();
}

pm::GameObject& hiddenPanel(pm::Engine& e, pm::Transform& parent, const std::string& name)
{
    pm::RectTransform& rt = uiFill(e, name, parent);
    auto& dim = rt.gameObject().addComponent<pm::Image>();
    dim.setColor(Palette::kInk.withAlpha(0.55f));
    dim.setRaycastTarget(true); // an open panel takes the touches meant for what lies under it
    // The dim reaches the screen's edges.
    rt.gameObject().addComponent<pm::ScreenCover>();
    // The panel is returned switched off; callers can still add children, which draw over the dim
    // because it sits on their parent.
    rt.gameObject().setActive(false);
    return rt.gameObject();
}

} // namespace content
