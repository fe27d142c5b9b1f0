// The built-in sound effects; a member's value indexes the clip table and its name is
// the clip's resource under "Audio/".
#pragma once

enum class AudioEnum
{
    snd_EggCharge = 0,
    snd_EggPoke = 1,
    snd_jab = 2,
    snd_WinJingle = 3,
    snd_eggComplete = 4,
    snd_spaceyWoosh = 5,
    snd_swoosh = 6,
    snd_buttonDown = 7,
    snd_CharUnlock = 8,
    snd_coinGet = 9,
};

inline constexpr int kAudioEnumCount = 10;

// The member's name, as its clip file is named.
inline const char* audioEnumName(AudioEnum e)
{
    static constexpr const char* kNames[kAudioEnumCount] = {
        "snd_EggCharge",   "snd_EggPoke", "snd_jab",        "snd_WinJingle",  "snd_eggComplete",
        "snd_spaceyWoosh", "snd_swoosh",  "snd_buttonDown", "snd_CharUnlock", "snd_coinGet",
    };
    const int i = static_cast<int>(e);
    return i >= 0 && i < kAudioEnumCount ? kNames[i] : "";
}
