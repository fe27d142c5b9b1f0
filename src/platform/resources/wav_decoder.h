// WAV files to audio clips through SDL's WAV loader, converted to signed 16-bit and at
// most two channels. A file that cannot be decoded is logged with its path and SDL's
// reason and comes back as an empty clip, which plays as nothing.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/audio/audio_clip.h"

namespace pm {

// Decodes the WAV file at `file` into a clip called `name`.
AudioClipPtr decodeWavFile(const std::filesystem::path& file, std::string name);
// Decodes WAV bytes held in memory; `where` names them in messages.
AudioClipPtr decodeWav(const void* data, size_t size, const std::string& where, std::string name);

} // namespace pm
