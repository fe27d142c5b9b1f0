// One pooled tween: what it drives, its timing and callbacks, and how its kind
// reads the start value from the target and writes an interpolated value back.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "platform/scene/game_object.h"
#include "platform/tween/ease.h"

namespace pm {

// What a tween drives; decides how the start value is read and the value applied.
enum class TweenKind : uint8_t
{
    Position, // world position
    LocalPosition,
    PositionAxis, // one world axis, leaving the others to other tweens
    LocalPositionAxis,
    Scale,         // local scale
    LocalRotation, // local euler angles, as plain angle values (rotateZ, rotateLocal)
    Alpha,         // alpha of a ColorTarget
    Color,         // whole colour of a ColorTarget
    Value,         // a float handed to a callback
    Call,          // a delayed call: no value, only completion
};

enum class TweenState : uint8_t
{
    Free,    // in the pool's free list
    Delayed, // counting down its delay; start value not read yet
    Running,
    Completing, // reached its end this step, callback not yet fired
    Dead,       // cancelled, finished or orphaned; freed at the end of the step
};

struct TweenRecord
{
    // Four floats hold a float, a Vec3 or a Color.
    using Value = std::array<float, 4>;

    uint32_t serial = 0;   // matches the handles of this tween; 0 once it is over
    uint32_t index = 0;    // place in the pool
    uint32_t nextFree = 0; // next free record while this one is free
    TweenKind kind = TweenKind::Call;
    TweenState state = TweenState::Free;
    Ease curve = Ease::Linear;
    EaseDir dir = EaseDir::InOut;
    uint8_t axis = 0; // 0, 1, 2 for x, y, z
    bool pingPong = false;
    bool unscaled = false;
    bool hasOwner = false;    // false only for owner-less delayed calls
    bool keepStartXY = false; // rotateZ: only z moves, x and y stay as they start
    int loops = 1;            // legs to run; negative is endless
    uint32_t leg = 0;         // legs completed so far
    double duration = 0;      // seconds per leg
    double delayLeft = 0;     // seconds
    double legElapsed = 0;    // seconds into the current leg
    Value from{};
    Value to{};
    Ref<GameObject> owner; // cancel by object, and the tween dies with it
    Ref<Component> target; // the driven component; empty for values and calls
    std::function<void(float)> onUpdate;
    std::function<void()> onComplete;
};

// Whether the record's owner and target still exist (a ColorTarget must still be one).
bool tweenTargetAlive(const TweenRecord& r);
// Reads the start value from the target, when the tween starts after its delay.
void captureTweenStart(TweenRecord& r);
// Writes the value at eased fraction `e` (0 is `from`, 1 is `to`, both exact).
void applyTween(TweenRecord& r, float e);

} // namespace pm
