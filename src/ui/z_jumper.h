// Hops: the object moves by `positionChange` and back over `duration` each way, for ever,
// optionally squashing its height as it goes; the first hop can wait `startDelay` seconds.
#pragma once

#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/tween/ease.h"

// An easing curve as a designer picks it: the family and its direction.
struct EaseType
{
    pm::Ease curve = pm::Ease::Linear;
    pm::EaseDir dir = pm::EaseDir::InOut;
};

class ZJumper : public pm::Behaviour<ZJumper>
{
public:
    float duration = 1;
    pm::Vec3 positionChange;
    EaseType easeType;
    float startDelay = 0;
    bool isScale = false;

    // Starts the endless hop from where the object is now.
    void Move();

    const char* typeName() const override { return "ZJumper"; }

protected:
    void start() override;
};
