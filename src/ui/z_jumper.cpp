// The hop: a ping-pong of the local position (and of the height when it squashes).
#include "ui/z_jumper.h"

#include "platform/scene/transform.h"
#include "platform/tween/tween.h"

void ZJumper::start()
{
    if (startDelay > 0)
        pm::Tween::delayedCall(gameObject(), startDelay, [this] { Move(); });
    else
        Move();
}

void ZJumper::Move()
{
    pm::Transform& t = transform();
    pm::Tween::moveLocal(t, t.localPosition() + positionChange, duration)
        .ease(easeType.curve, easeType.dir)
        .pingPong()
        .loops(-1);
    if (isScale)
    {
        const pm::Vec3 s = t.localScale();
        pm::Tween::scale(t, {s.x, s.y - 0.06f, s.z}, duration)
            .ease(pm::Ease::Expo, pm::EaseDir::InOut)
            .pingPong()
            .loops(-1);
    }
}
