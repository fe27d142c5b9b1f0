// How each kind of tween reads its start value and writes its current value.
#include "platform/tween/tween_record.h"

#include "platform/scene/color_target.h"

namespace pm {

namespace {

// The cast is unchecked, so this is only for kinds whose target is a Transform, and only after
// tweenTargetAlive() has said yes.
Transform& transformOf(const TweenRecord& r)
{
    return static_cast<Transform&>(*r.target.get());
}

// ColorTarget is an interface beside Component (CanvasGroup inherits both), hence the dynamic
// cast. It gives null for a target that is gone or has no such interface.
ColorTarget* colorTargetOf(const TweenRecord& r)
{
    return dynamic_cast<ColorTarget*>(r.target.get());
}

TweenRecord::Value fromVec(Vec3 v)
{
    return {v.x, v.y, v.z, 0.0f};
}
TweenRecord::Value fromColor(Color c)
{
    return {c.r, c.g, c.b, c.a};
}

// Returns a reference into `v`, so callers can read one axis or overwrite it in place. An axis
// other than 0 or 1 means z.
float& axisOf(Vec3& v, uint8_t axis)
{
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

// Exact on both ends (plain a + (b - a) * 1 can miss b), so the last step hits the end value.
float mix(const TweenRecord& r, size_t i, float e)
{
    // `e` is not clamped: from 10 to 20, an `e` of 1.5 gives 25.
    return e == 1.0f ? r.to[i] : r.from[i] + (r.to[i] - r.from[i]) * e;
}
Vec3 mixVec(const TweenRecord& r, float e)
{
    return {mix(r, 0, e), mix(r, 1, e), mix(r, 2, e)};
}

} // namespace

bool tweenTargetAlive(const TweenRecord& r)
{
    // An owner-less delayed call has an empty `owner` too; hasOwner tells it from a tween whose
    // owner was destroyed.
    if (r.hasOwner && !r.owner) return false;
    switch (r.kind)
    {
    case TweenKind::Value:
    case TweenKind::Call:
        return true;
    case TweenKind::Alpha:
    case TweenKind::Color:
        // The same cast as in the read and write below, which use its result without a null check.
        return colorTargetOf(r) != nullptr;
    default:
        return static_cast<bool>(r.target);
    }
}

// TweenManager::step() calls this once the delay has run out, right after the liveness check. An
// object moved to x = 5 during the delay therefore starts from 5.
void captureTweenStart(TweenRecord& r)
{
    switch (r.kind)
    {
    case TweenKind::Position:
        r.from = fromVec(transformOf(r).position());
        break;
    case TweenKind::LocalPosition:
        r.from = fromVec(transformOf(r).localPosition());
        break;
    case TweenKind::PositionAxis: {
        Vec3 p = transformOf(r).position();
        // Single-number kinds use slot 0 whatever the axis, and applyTween() mixes that same slot.
        r.from[0] = axisOf(p, r.axis);
        break;
    }
    case TweenKind::LocalPositionAxis: {
        Vec3 p = transformOf(r).localPosition();
        r.from[0] = axisOf(p, r.axis);
        break;
    }
    case TweenKind::Scale:
        r.from = fromVec(transformOf(r).localScale());
        break;
    case TweenKind::LocalRotation:
        r.from = fromVec(transformOf(r).localEulerAngles());
        if (r.keepStartXY)
        {
            // With equal ends x and y mix to a constant. A start of (10, 20, 30) with a z end of
            // 90 is (10, 20, 60) halfway.
            r.to[0] = r.from[0];
            r.to[1] = r.from[1];
        }
        break;
    case TweenKind::Alpha:
        r.from[0] = colorTargetOf(r)->tweenColor().a;
        break;
    case TweenKind::Color:
        r.from = fromColor(colorTargetOf(r)->tweenColor());
        break;
    case TweenKind::Value:
    case TweenKind::Call:
        break; // a value tween is given its start; a call has none
    }
}

void applyTween(TweenRecord& r, float e)
{
    switch (r.kind)
    {
    case TweenKind::Position:
        transformOf(r).setPosition(mixVec(r, e));
        break;
    case TweenKind::LocalPosition:
        transformOf(r).setLocalPosition(mixVec(r, e));
        break;
    case TweenKind::PositionAxis: {
        Transform& t = transformOf(r);
        // Read afresh at each step, because the setter takes all three axes; the start values
        // would undo what other tweens did to the other two.
        Vec3 p = t.position();
        axisOf(p, r.axis) = mix(r, 0, e);
        t.setPosition(p);
        break;
    }
    case TweenKind::LocalPositionAxis: {
        Transform& t = transformOf(r);
        Vec3 p = t.localPosition();
        axisOf(p, r.axis) = mix(r, 0, e);
        t.setLocalPosition(p);
        break;
    }
    case TweenKind::Scale:
        transformOf(r).setLocalScale(mixVec(r, e));
        break;
    case TweenKind::LocalRotation:
        transformOf(r).setLocalEulerAngles(mixVec(r, e));
        break;
    case TweenKind::Alpha: {
        ColorTarget* c = colorTargetOf(r);
        // Only alpha is replaced in the present colour, so a colour changed elsewhere during the
        // tween is kept.
        c->setTweenColor(c->tweenColor().withAlpha(mix(r, 0, e)));
        break;
    }
    case TweenKind::Color:
        colorTargetOf(r)->setTweenColor({mix(r, 0, e), mix(r, 1, e), mix(r, 2, e), mix(r, 3, e)});
        break;
    case TweenKind::Value:
        // The callback may cancel its own tween. During a step finish() puts off release(), so the
        // function being run is not destroyed under itself.
        if (r.onUpdate) r.onUpdate(mix(r, 0, e));
        break;
    case TweenKind::Call:
        break;
    }
}

} // namespace pm
