#include "platform/tween/tween_manager.h"

namespace pm {
void TweenManager::step(float, float) {}
void TweenManager::clear() {}
} // namespace pm
