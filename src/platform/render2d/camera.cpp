// Orthographic projection between screen pixels, the viewport and the world, and
// the per-engine list of shown cameras.
#include "platform/render2d/camera.h"

#include <algorithm>

#include "platform/scene/engine.h"

namespace pm {

float Camera::aspect() const
{
    const Rect v = engine().viewport();
    return (v.width > 0 && v.height > 0) ? v.width / v.height : 1.0f;
}

// The corner is the lowest x and y, as world y points up: size 5 and aspect 2 at the origin give
// {-10, -5, 20, 10}.
Rect Camera::visibleWorldRect() const
{
    const Vec3 p = transform().position();
    const float halfHeight = m_orthographicSize;
    const float halfWidth = m_orthographicSize * aspect();
    return {p.x - halfWidth, p.y - halfHeight, 2 * halfWidth, 2 * halfHeight};
}

// Flips y: in a 200 by 100 viewport at (0, 0), pixel (50, 25) becomes (0.25, 0.75). Without an
// area to divide by, the answer is the centre.
Vec3 Camera::screenToViewportPoint(Vec3 screen) const
{
    const Rect v = engine().viewport();
    if (v.width <= 0 || v.height <= 0) return {0.5f, 0.5f, screen.z};
    return {(screen.x - v.x) / v.width, 1.0f - (screen.y - v.y) / v.height, screen.z};
}

Vec3 Camera::viewportToScreenPoint(Vec3 viewport) const
{
    const Rect v = engine().viewport();
    return {v.x + viewport.x * v.width, v.y + (1.0f - viewport.y) * v.height, viewport.z};
}

// Viewport 0.5 is the camera's own position, hence the shift before scaling.
Vec3 Camera::viewportToWorldPoint(Vec3 viewport) const
{
    const Vec3 p = transform().position();
    const float height = 2 * m_orthographicSize;
    const float width = height * aspect();
    return {p.x + (viewport.x - 0.5f) * width, p.y + (viewport.y - 0.5f) * height, p.z + viewport.z};
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const
{
    const Vec3 p = transform().position();
    const float height = 2 * m_orthographicSize;
    const float width = height * aspect();
    // The aspect is above zero, so the width is zero only when the height is; one test guards both
    // divisions.
    if (height == 0) return {0.5f, 0.5f, world.z - p.z};
    return {(world.x - p.x) / width + 0.5f, (world.y - p.y) / height + 0.5f, world.z - p.z};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const
{
    return viewportToWorldPoint(screenToViewportPoint(screen));
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const
{
    return viewportToScreenPoint(worldToViewportPoint(world));
}

Camera* Camera::main()
{
    return main(Engine::current());
}

Camera* Camera::main(Engine& engine)
{
    for (Camera* c : CameraList::of(engine).cameras())
        if (c->m_isMain) return c;
    return nullptr;
}

// The span looks into the list's own vector, so showing or hiding a camera while walking it can
// invalidate it.
std::span<Camera* const> Camera::allCameras(Engine& engine)
{
    return CameraList::of(engine).cameras();
}

void Camera::onEnable()
{
    CameraList::of(engine()).add(*this);
}

void Camera::onDisable()
{
    // Uses find, not of(): after the registry was cleared, hiding a camera must not make a new
    // list.
    if (auto* list = engine().services().find<CameraList>()) list->remove(*this);
}

CameraList& CameraList::of(Engine& engine)
{
    if (auto* list = engine.services().find<CameraList>()) return *list;
    return engine.services().emplace<CameraList, CameraList>();
}

// Adding a camera twice keeps its first place, so one remove() is enough to forget it.
void CameraList::add(Camera& camera)
{
    if (std::find(m_cameras.begin(), m_cameras.end(), &camera) == m_cameras.end())
        m_cameras.push_back(&camera);
}

void CameraList::remove(Camera& camera)
{
    auto it = std::find(m_cameras.begin(), m_cameras.end(), &camera);
    // Erasing keeps the others in order, which decides the camera main() finds first.
    if (it != m_cameras.end()) m_cameras.erase(it);
}

} // namespace pm
