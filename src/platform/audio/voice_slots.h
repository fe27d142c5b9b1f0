// The voices of an audio backend by id: id n is slot n - 1, freed slots are reused (and
// keep what they hold, so a reused voice's buffers keep their capacity).
#pragma once

#include <vector>

#include "platform/audio/audio_backend.h"

namespace pm {

template <class Voice> class VoiceSlots
{
public:
    // A slot for a new voice, reused or added; the caller resets it and sets `alive`.
    AudioVoiceId take()
    {
        if (!m_free.empty())
        {
            const AudioVoiceId id = m_free.back();
            m_free.pop_back();
            return id;
        }
        m_voices.emplace_back();
        return static_cast<AudioVoiceId>(m_voices.size());
    }
    void release(AudioVoiceId id) { m_free.push_back(id); }

    // The voice of `id` while it is alive, or nullptr.
    Voice* at(AudioVoiceId id)
    {
        if (id == kNoVoice || id > m_voices.size()) return nullptr;
        Voice& v = m_voices[id - 1];
        return v.alive ? &v : nullptr;
    }
    const Voice* at(AudioVoiceId id) const { return const_cast<VoiceSlots*>(this)->at(id); }
    Voice& slot(AudioVoiceId id) { return m_voices[id - 1]; }
    size_t aliveCount() const { return m_voices.size() - m_free.size(); }

    // Every slot, alive or not.
    auto begin() { return m_voices.begin(); }
    auto end() { return m_voices.end(); }

private:
    std::vector<Voice> m_voices; // voice id - 1
    std::vector<AudioVoiceId> m_free;
};

} // namespace pm
