// Tweens, as the game starts them: a verb bound to a target, then chained settings.
//
//   Tween::scale(egg, {0.7f, 0.7f, 0}, 1.6f).ease(Ease::Quad, EaseDir::InOut).pingPong().loops(2);
//   Tween::delayedCall(gameObject(), 0.5f, [this] { showReward(); });
//   Tween::cancel(egg);
//
// A tween lives on its target's object: when the object (or the driven component) is
// destroyed the tween ends silently, without its completion callback; while the object is
// inactive it keeps running. The start value is read when the tween starts, after its delay;
// the last step lands exactly on the end value (on the start value after an even number of
// ping-pong legs). Tweens run on scaled game time unless ignoreTimeScale() is set, once per
// frame after the timed sequences. A tween started before the tween step of a frame already
// advances in that frame, so a one-second tween started before frame 1 ends on frame 60.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/math/vec.h"
#include "platform/tween/ease.h"

namespace pm {

class Component;
class GameObject;
class Transform;
struct TweenRecord;

// Names one tween of the current engine's tween manager; stays safe to keep, copy and call
// after the tween has ended (it then reads inactive and its setters do nothing). Settings
// are meant for the frame the tween is started in.
class TweenHandle
{
public:
    TweenHandle() = default;

    // Curve and direction of every leg; Linear by default.
    TweenHandle ease(Ease curve, EaseDir dir) const;
    // Odd legs run back from the end value to the start value, on the mirrored curve.
    TweenHandle pingPong() const;
    // Legs to run (default 1). With pingPong, 2 is there and back once; without it each leg
    // restarts from the start value. Negative runs forever and never completes.
    TweenHandle loops(int legs) const;
    // Seconds to wait before starting, on the tween's own clock (scaled or not).
    TweenHandle delay(float seconds) const;
    // Called once after the final value is set; replaces a delayed call's function.
    TweenHandle onComplete(std::function<void()> callback) const;
    // Runs on unscaled (real) time, through pauses that set the time scale to 0.
    TweenHandle ignoreTimeScale() const;

    // Ends the tween where it is, without its completion callback.
    void cancel() const;
    // Still delayed or running.
    bool isActive() const;

private:
    friend class TweenManager;
    TweenHandle(uint32_t index, uint32_t serial) : m_index(index), m_serial(serial) {}
    TweenRecord* record() const;

    uint32_t m_index = 0;
    uint32_t m_serial = 0; // never 0 for a real tween
};

namespace Tween {

// World position to `to` over `seconds`.
TweenHandle move(Transform& target, Vec3 to, float seconds);
// Local position (relative to the parent).
TweenHandle moveLocal(Transform& target, Vec3 to, float seconds);
// One axis of the world position; the other axes stay free for other tweens.
TweenHandle moveX(Transform& target, float to, float seconds);
TweenHandle moveY(Transform& target, float to, float seconds);
TweenHandle moveZ(Transform& target, float to, float seconds);
// One axis of the local position.
TweenHandle moveLocalX(Transform& target, float to, float seconds);
TweenHandle moveLocalY(Transform& target, float to, float seconds);
TweenHandle moveLocalZ(Transform& target, float to, float seconds);
// Local scale.
TweenHandle scale(Transform& target, Vec3 to, float seconds);
// Local z angle in degrees, as a plain value from the current angle (in 0..360), not the
// shortest way round: from 0 to 360 is a full turn.
TweenHandle rotateZ(Transform& target, float degrees, float seconds);
// All three local euler angles in degrees, each as a plain value like rotateZ.
TweenHandle rotateLocal(Transform& target, Vec3 eulerDegrees, float seconds);
// Alpha or whole colour of a component that implements ColorTarget (an image, a sprite
// renderer, a label, a canvas group); anything else logs an error and returns an empty handle.
TweenHandle alpha(Component& target, float to, float seconds);
TweenHandle color(Component& target, Color to, float seconds);
// A float from `from` to `to`, handed to `onUpdate` every frame; lives on `owner`.
TweenHandle value(GameObject& owner, float from, float to, float seconds,
                  std::function<void(float)> onUpdate);
// Calls `callback` once after `seconds`; cancelled with `owner`.
TweenHandle delayedCall(GameObject& owner, float seconds, std::function<void()> callback);
// Calls `callback` once after `seconds`, on the current engine, bound to no object.
TweenHandle delayedCall(float seconds, std::function<void()> callback);

// Cancels every tween and owner-bound delayed call of the object, without callbacks;
// returns how many. The component overloads mean the component's object.
int cancel(GameObject& object);
int cancel(Component& onObject);
// Whether the object has a tween that is delayed or running (delayed calls do not count).
bool isTweening(GameObject& object);
bool isTweening(Component& onObject);

} // namespace Tween

} // namespace pm
