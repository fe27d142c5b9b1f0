// The egg's sprite is read each frame; a change to another egg is copied to the avatar.
#include "ui/avatar_follower.h"

#include <algorithm>

#include "platform/render2d/sprite_renderer.h"
#include "platform/ui/image.h"

void AvatarFollower::update()
{
    const pm::SpriteRenderer* egg = m_egg.get();
    pm::Image* avatar = m_avatarEgg.get();
    if (!egg || !avatar) return;
    const pm::SpritePtr& shown = egg->sprite();
    if (!shown || shown == avatar->sprite()) return;
    if (std::find(m_eggSprites.begin(), m_eggSprites.end(), shown) == m_eggSprites.end()) return;
    avatar->setSprite(shown);
}
