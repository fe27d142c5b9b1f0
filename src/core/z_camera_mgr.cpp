/*
 * Shakes the camera around a saved pose. DoShake stores the pose and sets the intensity, and
 * update then draws a random offset each frame while lowering the intensity until it runs out.
 * Offsets are added to the saved pose, not the current one, so they do not build up.
 */
#include "core/z_camera_mgr.h"

#include "platform/scene/engine.h"
#include "platform/scene/transform.h"

void ZCameraMgr::start()
{
    instance = this;
    Shaking = false;
}

void ZCameraMgr::onDestroy()
{
    instance.clear(*this);
}

void ZCameraMgr::DoShake()
{
    OriginalPos = transform().position();
    OriginalRot = transform().rotation();
    ShakeDecay = 0.01f;
    ShakeIntensity = 0.05f;
    Shaking = true;
}

void ZCameraMgr::update()
{
    if (ShakeIntensity > 0)
    {
        pm::Random& random = engine().random();
        transform().setPosition(OriginalPos + random.insideUnitSphere() * ShakeIntensity);
        // The jolt tilts each quaternion component on its own, unnormalised, as drawn.
        const float x = random.range(-ShakeIntensity, ShakeIntensity);
        const float y = random.range(-ShakeIntensity, ShakeIntensity);
        const float z = random.range(-ShakeIntensity, ShakeIntensity);
        const float w = random.range(-ShakeIntensity, ShakeIntensity);
        // At the starting intensity of 0.05 each component moves by at most 0.05 * 0.2 = 0.01.
        transform().setRotation({OriginalRot.x + x * 0.2f, OriginalRot.y + y * 0.2f, OriginalRot.z + z * 0.2f,
                                 OriginalRot.w + w * 0.2f});
        ShakeIntensity -= ShakeDecay;
    }
    else if (Shaking)
    {
        // Clearing the flag makes the restore happen once; after that update leaves the transform
        // alone and other code can move the camera.
        Shaking = false;
        transform().setPosition(OriginalPos);
        transform().setRotation(OriginalRot);
    }
}
