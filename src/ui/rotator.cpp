// The endless swing: each leg eases in and out over one second, then starts the other.
#include "ui/rotator.h"

#include "platform/scene/transform.h"
#include "platform/tween/tween.h"
#include "ui/angles.h"

void Rotator::RotateTo()
{
    pm::Transform& t = transform();
    pm::Tween::rotateZ(t, ui_angles::nearestTurn(t.localEulerAngles().z, kSwing), 1.0f)
        .ease(pm::Ease::Cubic, pm::EaseDir::InOut)
        .onComplete([this] { RotateFrom(); });
}

void Rotator::RotateFrom()
{
    pm::Transform& t = transform();
    pm::Tween::rotateZ(t, ui_angles::nearestTurn(t.localEulerAngles().z, -kSwing), 1.0f)
        .ease(pm::Ease::Cubic, pm::EaseDir::InOut)
        .onComplete([this] { RotateTo(); });
}
