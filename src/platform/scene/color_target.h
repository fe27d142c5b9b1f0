// What colour and alpha tweens drive: images, raw images, labels, sprite renderers
// and canvas groups (which have only an alpha) implement it.
#pragma once

#include "platform/math/vec.h"

namespace pm {

class ColorTarget
{
public:
    virtual ~ColorTarget() = default;
    virtual Color tweenColor() const = 0;
    virtual void setTweenColor(Color c) = 0;
};

} // namespace pm
