// Fast type tests for the walks over UI trees. A dynamic_cast per component was most of a
// hit test's time, so the answer is kept per dynamic type (a UI uses a handful of types).
#pragma once

#include "platform/scene/component.h"
#include "platform/ui/ui_component.h"

namespace pm {

class GameObject;
class RectTransform;
class Transform;

namespace ui_types {

// `c` as a UI component, or nullptr.
UiComponent* asUiComponent(Component& c);
const UiComponent* asUiComponent(const Component& c);
// The object's transform as a rect transform, or nullptr for a plain one.
RectTransform* asRect(Transform& t);
const RectTransform* asRect(const Transform& t);
// The first UI component of `role` on `o` (enabled or not), or nullptr.
UiComponent* findRole(const GameObject& o, UiRole role);

} // namespace ui_types
} // namespace pm
