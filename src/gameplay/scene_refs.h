// Small helpers the egg screen's code shares: switching the object behind a reference,
// picking a sprite from a designer list, playing a sound through the audio manager.
#pragma once

#include <vector>

#include "core/z_audio_mgr.h"
#include "platform/render2d/sprite.h"
#include "platform/scene/game_object.h"

namespace scene_refs {

// The object `ref` points at, or the object of the component it points at; nullptr when
// it is gone. (pm::gameObjectOf alone only sees components, so a reference to an object
// itself, such as the tap hint or the white flash, would read as absent.)
inline pm::GameObject* objectOf(const pm::RefBase& ref)
{
    if (auto* o = dynamic_cast<pm::GameObject*>(ref.getObject())) return o;
    return pm::gameObjectOf(ref);
}

// Activates or deactivates that object, if it still exists.
inline void setActive(const pm::RefBase& ref, bool active)
{
    if (pm::GameObject* o = objectOf(ref)) o->setActive(active);
}

// Whether that object exists and is switched on itself.
inline bool isActiveSelf(const pm::RefBase& ref)
{
    const pm::GameObject* o = objectOf(ref);
    return o && o->activeSelf();
}

// Entry `i` of a designer list, or no sprite when the list is shorter.
inline pm::SpritePtr spriteAt(const std::vector<pm::SpritePtr>& sprites, int i)
{
    return i >= 0 && static_cast<size_t>(i) < sprites.size() ? sprites[static_cast<size_t>(i)] : nullptr;
}

inline void playSfx(AudioEnum sound, float volume = 1.0f)
{
    if (ZAudioMgr* audio = ZSingleton<ZAudioMgr>::Instance()) audio->PlaySFX(sound, volume);
}

} // namespace scene_refs
