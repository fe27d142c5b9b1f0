// The main camera's shake and its access point. DoShake gives the camera five frames of a
// decaying jolt (intensity 0.05 down by 0.01 a frame) and puts it back exactly where it
// was on the sixth, whatever the frame rate. The game scene and the character shop reach
// the camera's object through `instance` to change the view, move it and stop its tweens.
#pragma once

#include "platform/math/quat.h"
#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_instance.h"

class ZCameraMgr : public pm::Behaviour<ZCameraMgr>
{
public:
    // Set on the manager's first frame; cleared when it goes away.
    static inline pm::SceneInstance<ZCameraMgr> instance;

    bool Shaking = false;

    // Starts a shake from the camera's present pose, which is where it returns to; a shake
    // during a shake restarts from the displaced pose.
    void DoShake();

    float shakeIntensity() const { return ShakeIntensity; }
    pm::Vec3 originalPos() const { return OriginalPos; }
    pm::Quat originalRot() const { return OriginalRot; }

    const char* typeName() const override { return "ZCameraMgr"; }

protected:
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    float ShakeDecay = 0;
    float ShakeIntensity = 0;
    pm::Vec3 OriginalPos{};
    pm::Quat OriginalRot{};
};
