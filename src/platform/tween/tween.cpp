// The verbs that start tweens and the handle's chained settings.
#include "platform/tween/tween.h"

#include <algorithm>
#include <string>

#include "platform/log/log.h"
#include "platform/scene/color_target.h"
#include "platform/scene/engine.h"
#include "platform/tween/tween_manager.h"

namespace pm {

namespace {

// Registers the tween with the target's own engine and fills in only the end value. The fourth
// entry is unused padding for a three-part value.
TweenHandle startVector(TweenKind kind, Transform& target, Vec3 to, float seconds)
{
    TweenManager& tweens = target.engine().tweens();
    TweenRecord& r = tweens.create(kind, &target.gameObject(), &target, seconds);
    r.to = {to.x, to.y, to.z, 0.0f};
    return tweens.handleOf(r);
}

TweenHandle startAxis(TweenKind kind, Transform& target, uint8_t axis, float to, float seconds)
{
    TweenManager& tweens = target.engine().tweens();
    TweenRecord& r = tweens.create(kind, &target.gameObject(), &target, seconds);
    r.axis = axis;
    // The end value goes in entry 0 whichever axis is driven: moveZ to 5 stores axis 2 and to[0] =
    // 5.
    r.to[0] = to;
    return tweens.handleOf(r);
}

// alpha() and color() accept any Component, so the interface can only be checked at run time.
// `verb` serves just to name the caller in the log.
bool isColorTarget(Component& target, const char* verb)
{
    if (dynamic_cast<ColorTarget*>(&target)) return true;
    Log::error(std::string("Tween::") + verb + ": " + target.typeName() + " on '" +
               target.gameObject().name() + "' has no colour to tween (it does not implement ColorTarget)");
    return false;
}

} // namespace

// [SECTION] handle

TweenRecord* TweenHandle::record() const
{
    // Serial 0 is the default handle, such as alpha() returns for a refused target. hasCurrent()
    // must be asked before current(), so that a handle can outlive the engine.
    if (m_serial == 0 || !Engine::hasCurrent()) return nullptr;
    // The lookup goes to the current engine, while the verbs create on the target's engine. The
    // two must be the same for a handle's settings to reach its tween.
    return Engine::current().tweens().find(*this);
}

// Each setter looks the record up afresh and returns a copy of the handle either way, so a chain
// runs through to its end even when the tween is gone.
TweenHandle TweenHandle::ease(Ease curve, EaseDir dir) const
{
    if (TweenRecord* r = record())
    {
        r->curve = curve;
        r->dir = dir;
    }
    return *this;
}

TweenHandle TweenHandle::pingPong() const
{
    if (TweenRecord* r = record()) r->pingPong = true;
    return *this;
}

TweenHandle TweenHandle::loops(int legs) const
{
    // 0 is taken as one leg; a negative count is stored as it is, for a tween without end.
    if (TweenRecord* r = record()) r->loops = legs == 0 ? 1 : legs;
    return *this;
}

TweenHandle TweenHandle::delay(float seconds) const
{
    TweenRecord* r = record();
    // Only a tween still waiting takes a new delay; once it has started the call changes nothing.
    // A negative delay counts as 0.
    if (r && r->state == TweenState::Delayed) r->delayLeft = static_cast<double>(std::max(0.0f, seconds));
    return *this;
}

TweenHandle TweenHandle::onComplete(std::function<void()> callback) const
{
    // There is one completion slot, so a second call replaces the first callback instead of adding
    // to it.
    if (TweenRecord* r = record()) r->onComplete = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::ignoreTimeScale() const
{
    if (TweenRecord* r = record()) r->unscaled = true;
    return *this;
}

void TweenHandle::cancel() const
{
    // A record is found only when there is a current engine, so current() needs no check of its
    // own here.
    if (TweenRecord* r = record()) Engine::current().tweens().cancel(*r);
}

bool TweenHandle::isActive() const
{
    // Finding a record does not prove that the tween still runs: one marked Dead or Free reads as
    // inactive too.
    const TweenRecord* r = record();
    return r && r->state != TweenState::Dead && r->state != TweenState::Free;
}

// [SECTION] verbs

namespace Tween {

TweenHandle move(Transform& target, Vec3 to, float seconds)
{
    return startVector(TweenKind::Position, target, to, seconds);
}

TweenHandle moveLocal(Transform& target, Vec3 to, float seconds)
{
    return startVector(TweenKind::LocalPosition, target, to, seconds);
}

TweenHandle moveX(Transform& target, float to, float seconds)
{
    // The axis is an index: 0 for x, 1 for y, 2 for z, here and in the local verbs.
    return startAxis(TweenKind::PositionAxis, target, 0, to, seconds);
}

TweenHandle moveY(Transform& target, float to, float seconds)
{
    return startAxis(TweenKind::PositionAxis, target, 1, to, seconds);
}

TweenHandle moveZ(Transform& target, float to, float seconds)
{
    return startAxis(TweenKind::PositionAxis, target, 2, to, seconds);
}

TweenHandle moveLocalX(Transform& target, float to, float seconds)
{
    return startAxis(TweenKind::LocalPositionAxis, target, 0, to, seconds);
}

TweenHandle moveLocalY(Transform& target, float to, float seconds)
{
    return startAxis(TweenKind::LocalPositionAxis, target, 1, to, seconds);
}

TweenHandle moveLocalZ(Transform& target, float to, float seconds)
{
    return startAxis(TweenKind::LocalPositionAxis, target, 2, to, seconds);
}

TweenHandle scale(Transform& target, Vec3 to, float seconds)
{
    return startVector(TweenKind::Scale, target, to, seconds);
}

TweenHandle rotateZ(Transform& target, float degrees, float seconds)
{
    TweenManager& tweens = target.engine().tweens();
    TweenRecord& r = tweens.create(TweenKind::LocalRotation, &target.gameObject(), &target, seconds);
    // Shares its kind with rotateLocal() but gives an end value for z alone; the flag tells the
    // two apart, so that x and y are not driven towards an end value nobody set.
    r.keepStartXY = true;
    r.to[2] = degrees;
    return tweens.handleOf(r);
}

TweenHandle rotateLocal(Transform& target, Vec3 eulerDegrees, float seconds)
{
    return startVector(TweenKind::LocalRotation, target, eulerDegrees, seconds);
}

TweenHandle alpha(Component& target, float to, float seconds)
{
    // Checked before create(), so a refused target leaves no record behind. The empty handle
    // accepts the whole chain, but an onComplete set on it is never called.
    if (!isColorTarget(target, "alpha")) return {};
    TweenManager& tweens = target.engine().tweens();
    TweenRecord& r = tweens.create(TweenKind::Alpha, &target.gameObject(), &target, seconds);
    // A single number sits in entry 0, as for the axis verbs, and not in entry 3 where color()
    // puts its alpha.
    r.to[0] = to;
    return tweens.handleOf(r);
}

TweenHandle color(Component& target, Color to, float seconds)
{
    if (!isColorTarget(target, "color")) return {};
    TweenManager& tweens = target.engine().tweens();
    TweenRecord& r = tweens.create(TweenKind::Color, &target.gameObject(), &target, seconds);
    r.to = {to.r, to.g, to.b, to.a};
    return tweens.handleOf(r);
}

TweenHandle value(GameObject& owner, float from, float to, float seconds, std::function<void(float)> onUpdate)
{
    TweenManager& tweens = owner.engine().tweens();
    TweenRecord& r = tweens.create(TweenKind::Value, &owner, nullptr, seconds);
    // The one verb here that sets the start value itself: there is no component to read it from,
    // which is also why the target is null.
    r.from[0] = from;
    r.to[0] = to;
    r.onUpdate = std::move(onUpdate);
    return tweens.handleOf(r);
}

TweenHandle delayedCall(GameObject& owner, float seconds, std::function<void()> callback)
{
    TweenManager& tweens = owner.engine().tweens();
    TweenRecord& r = tweens.create(TweenKind::Call, &owner, nullptr, seconds);
    // The function is kept in the completion slot, so the delay is simply the length of a tween
    // that drives nothing. Chaining onComplete() therefore replaces the call itself.
    r.onComplete = std::move(callback);
    return tweens.handleOf(r);
}

TweenHandle delayedCall(float seconds, std::function<void()> callback)
{
    // With no object to lead to an engine, this needs a current one and does not check for it.
    TweenManager& tweens = Engine::current().tweens();
    // No owner means that destroying an object does not stop the call. Keep the handle and cancel
    // it if the callback captures something that may go away first.
    TweenRecord& r = tweens.create(TweenKind::Call, nullptr, nullptr, seconds);
    r.onComplete = std::move(callback);
    return tweens.handleOf(r);
}

int cancel(GameObject& object)
{
    return object.engine().tweens().cancelAll(object);
}

int cancel(Component& onObject)
{
    // Works on the whole object: cancelling through an image also ends a move running on that
    // image's transform.
    return cancel(onObject.gameObject());
}

bool isTweening(GameObject& object)
{
    return object.engine().tweens().isTweening(object);
}

bool isTweening(Component& onObject)
{
    // Likewise true when another component of the same object is the one being tweened.
    return isTweening(onObject.gameObject());
}

} // namespace Tween

} // namespace pm
