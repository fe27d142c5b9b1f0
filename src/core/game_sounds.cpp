// Loading the built-in sound effects up front, so a missing one stops start-up.
#include "core/game_sounds.h"

#include "core/audio_enum.h"
#include "platform/resources/resource_path.h"
#include "platform/resources/resources.h"

// Checks the clips in enumeration order and returns at the first failure, so the clips after it
// are not loaded.
std::string loadGameSounds(pm::Resources& resources)
{
    for (int i = 0; i < kAudioEnumCount; ++i)
    {
        // Index 2, for example, gives "Audio/snd_jab"; the extension stays off because the lookup
        // receives it separately.
        const std::string path = std::string("Audio/") + audioEnumName(static_cast<AudioEnum>(i));
        const std::filesystem::path file = resources.root() / (path + ".wav");
        const pm::ResourceLookup found = pm::findResourceFile(resources.root(), path, {".wav"});
        if (found.result == pm::ResourceLookup::Result::Missing)
            return "the sound " + file.string() + " is missing";
        if (found.result == pm::ResourceLookup::Result::Refused)
            return "the sound " + path + " cannot be used: " + found.reason;
        // Decoding is tried only once the lookup has neither missed nor refused the file, so a
        // failure here points at its content.
        const pm::AudioClipPtr clip = resources.loadClip(path);
        if (!clip || clip->empty())
            return "the sound " + found.file.string() + " does not decode (see above)";
    }
    return {};
}
