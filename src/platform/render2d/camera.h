// An orthographic camera: what part of the world the screen shows. Converts between
// screen pixels (origin top-left, y down, as touches arrive) and world units (y up); the
// view fills the engine's viewport (the letterboxed part of the screen). Only the camera's
// position is used; its rotation is ignored.
#pragma once

#include <span>
#include <vector>

#include "platform/math/rect.h"
#include "platform/math/vec.h"
#include "platform/scene/component.h"

namespace pm {

class Camera : public Behaviour<Camera>
{
public:
    // Half the visible height, in world units.
    float orthographicSize() const { return m_orthographicSize; }
    void setOrthographicSize(float size) { m_orthographicSize = size; }
    Color backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(Color c) { m_backgroundColor = c; }
    // Cameras draw in increasing depth; a higher one draws over a lower one.
    float depth() const { return m_depth; }
    void setDepth(float depth) { m_depth = depth; }
    // Marks the game's main camera (what Camera::main() returns).
    bool isMain() const { return m_isMain; }
    void setMain(bool main) { m_isMain = main; }

    // Width over height of the engine's viewport; 1 when it has no size.
    float aspect() const;
    // The world rectangle the screen shows.
    Rect visibleWorldRect() const;

    // Screen pixels (top-left origin) to world; z is the distance in front of the camera.
    Vec3 screenToWorldPoint(Vec3 screen) const;
    // World to screen pixels (top-left origin); z is the distance in front of the camera.
    Vec3 worldToScreenPoint(Vec3 world) const;
    // Screen pixels to viewport (0..1, origin bottom-left); z passes through.
    Vec3 screenToViewportPoint(Vec3 screen) const;
    Vec3 viewportToScreenPoint(Vec3 viewport) const;
    Vec3 viewportToWorldPoint(Vec3 viewport) const;
    Vec3 worldToViewportPoint(Vec3 world) const;

    // The first shown camera (in the order they were shown) marked main, on the current
    // engine; nullptr when there is none. Cameras not marked main are never returned.
    static Camera* main();
    static Camera* main(Engine& engine);
    // Every shown camera of an engine, in the order they were shown.
    static std::span<Camera* const> allCameras(Engine& engine);

    const char* typeName() const override { return "Camera"; }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    float m_orthographicSize = 5.0f;
    Color m_backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    float m_depth = -1.0f;
    bool m_isMain = false;
};

// The shown cameras of one engine, held in its service registry (clearing the registry
// forgets the cameras shown so far).
class CameraList
{
public:
    CameraList() { m_cameras.reserve(8); }
    // The engine's list, made on first use.
    static CameraList& of(Engine& engine);

    void add(Camera& camera);
    void remove(Camera& camera);
    std::span<Camera* const> cameras() const { return m_cameras; }

private:
    std::vector<Camera*> m_cameras;
};

} // namespace pm
