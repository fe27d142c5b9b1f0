// The account's picture is the current egg: the avatar's image shows the egg the post shows,
// once the egg renderer shows one of the eggs (not the opened egg of a hatching). An
// avatar already showing that egg is left alone.
#pragma once

#include <vector>

#include "platform/render2d/sprite.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace pm {
class Image;
class SpriteRenderer;
} // namespace pm

class AvatarFollower : public pm::Behaviour<AvatarFollower>
{
public:
    pm::Ref<pm::SpriteRenderer> m_egg;
    pm::Ref<pm::Image> m_avatarEgg;
    std::vector<pm::SpritePtr> m_eggSprites; // what counts as an egg

    const char* typeName() const override { return "AvatarFollower"; }

protected:
    void update() override;
};
