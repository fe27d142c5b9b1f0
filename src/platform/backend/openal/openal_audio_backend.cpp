// Voices, one-shots and clip buffers on OpenAL sources.
#include "platform/backend/openal/openal_audio_backend.h"

#include <algorithm>
#include <string>

#include "platform/log/log.h"

namespace pm {

namespace {
// OpenAL refuses pitches at or below zero.
constexpr float kMinPitch = 0.01f;

const char* alErrorName(ALenum error)
{
    switch (error)
    {
    case AL_NO_ERROR:
        return "no error";
    case AL_INVALID_NAME:
        return "AL_INVALID_NAME";
    case AL_INVALID_ENUM:
        return "AL_INVALID_ENUM";
    case AL_INVALID_VALUE:
        return "AL_INVALID_VALUE";
    case AL_INVALID_OPERATION:
        return "AL_INVALID_OPERATION";
    case AL_OUT_OF_MEMORY:
        return "AL_OUT_OF_MEMORY";
    default:
        return "unknown AL error";
    }
}

ALint sourceState(ALuint source)
{
    // Source 0 means that none could be made; it keeps this default and so reads as not playing.
    ALint state = AL_STOPPED;
    if (source) alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

bool sounding(ALuint source)
{
    return sourceState(source) == AL_PLAYING;
}

// Ends what a source plays and lets go of its buffer, so the buffer can be freed.
void silence(ALuint source)
{
    if (!source) return;
    // The stop comes first because OpenAL does not let the buffer of a playing source be changed.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
}
} // namespace

OpenAlAudioBackend::OpenAlAudioBackend(std::unique_ptr<OpenAlDevice> device) : m_device(std::move(device))
{
    // OpenAL calls act on the current context, so the methods that enter from outside select this
    // device's context before they make any.
    m_device->makeCurrent();
    m_oneShots.reserve(kOneShotSources); // claimOneShot hands out pointers into it
}

OpenAlAudioBackend::~OpenAlAudioBackend()
{
    // Sources go before buffers, since OpenAL refuses to delete a buffer still attached to a
    // source. The device is a member and outlives this body, so its context is still there for
    // these calls.
    m_device->makeCurrent();
    for (Voice& v : m_voices)
        if (v.source)
        {
            silence(v.source);
            alDeleteSources(1, &v.source);
        }
    for (OneShot& s : m_oneShots)
    {
        silence(s.source);
        alDeleteSources(1, &s.source);
    }
    for (Buffer& b : m_buffers)
        alDeleteBuffers(1, &b.buffer);
}

OpenAlAudioBackend::Voice* OpenAlAudioBackend::voiceAt(AudioVoiceId voice)
{
    return m_voices.at(voice);
}

const OpenAlAudioBackend::Voice* OpenAlAudioBackend::voiceAt(AudioVoiceId voice) const
{
    return const_cast<OpenAlAudioBackend*>(this)->voiceAt(voice);
}

ALuint OpenAlAudioBackend::newSource()
{
    // OpenAL keeps an error until it is read, so an older one is cleared here; otherwise it would
    // be taken for a failure of alGenSources.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (const ALenum error = alGetError(); error != AL_NO_ERROR)
    {
        if (!m_warnedSources)
            Log::warning(std::string("OpenAL: no more sources (") + alErrorName(error) +
                         "); further sounds beyond this many stay silent");
        m_warnedSources = true;
        return 0;
    }
    // Every sound is heard as it is, at the listener: no distance, no panning.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    return source;
}

AudioVoiceId OpenAlAudioBackend::createVoice()
{
    m_device->makeCurrent();
    const AudioVoiceId id = m_voices.take();
    Voice& v = m_voices.slot(id);
    // A reused slot still has its source, and a slot that failed to get one tries again. Without a
    // source the voice is still valid: its main sound stays silent, but its one-shots use sources
    // of their own.
    if (!v.source) v.source = newSource();
    v.alive = true;
    v.clip.reset();
    v.gain = 1;
    v.pitch = 1;
    v.loop = false;
    if (v.source)
    {
        alSourcef(v.source, AL_GAIN, 1.0f);
        alSourcef(v.source, AL_PITCH, 1.0f);
        alSourcei(v.source, AL_LOOPING, AL_FALSE);
    }
    return id;
}

void OpenAlAudioBackend::destroyVoice(AudioVoiceId voice)
{
    Voice* v = voiceAt(voice);
    if (!v) return;
    // This must come before `alive` is cleared, because stop() ignores dead voices. It also frees
    // the voice's one-shots, which would otherwise pass to the next voice given the same id.
    stop(voice);
    v->alive = false;
    m_voices.release(voice);
}

// Uploads a clip once and shares the buffer among all sounds that play it. Entries are found by
// the clip's address and hold only a weak reference, so the cache does not keep clips alive.
// Returns 0 when the upload fails, and the failed clip is not cached, so its next play tries
// again.
ALuint OpenAlAudioBackend::bufferFor(const AudioClipPtr& clip)
{
    for (size_t i = 0; i < m_buffers.size(); ++i)
    {
        Buffer& b = m_buffers[i];
        if (b.key != clip.get()) continue;
        if (b.clip.lock() == clip) return b.buffer;
        // A clip that is gone left its address to this one: its buffer goes with it.
        alDeleteBuffers(1, &b.buffer);
        // The last entry fills the gap, as order does not matter here. The search can end because
        // an address has at most one entry: one is added only after this loop found no valid
        // match.
        m_buffers[i] = m_buffers.back();
        m_buffers.pop_back();
        break;
    }

    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const auto& samples = clip->samples();
    const ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    if (alGetError() == AL_NO_ERROR)
        alBufferData(buffer, format, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(int16_t)),
                     clip->sampleRate());
    if (const ALenum error = alGetError(); error != AL_NO_ERROR)
    {
        Log::warning("OpenAL: the clip '" + clip->name() + "' could not be uploaded (" + alErrorName(error) +
                     "); it stays silent");
        if (buffer) alDeleteBuffers(1, &buffer);
        return 0;
    }
    m_buffers.push_back({clip.get(), clip, buffer});
    return buffer;
}

// Only looks, never uploads. The expiry check keeps a new clip at a reused address from being
// given the old clip's buffer.
ALuint OpenAlAudioBackend::bufferOf(const AudioClip& clip) const
{
    for (const Buffer& b : m_buffers)
        if (b.key == &clip && !b.clip.expired()) return b.buffer;
    return 0;
}

void OpenAlAudioBackend::releaseMain(Voice& v)
{
    silence(v.source);
    v.clip.reset();
}

void OpenAlAudioBackend::release(OneShot& shot)
{
    silence(shot.source);
    // kNoVoice marks the entry as free; its source stays in the pool for claimOneShot to hand out
    // again.
    shot.voice = kNoVoice;
    shot.clip.reset();
}

void OpenAlAudioBackend::play(AudioVoiceId voice, const AudioClipPtr& clip)
{
    m_device->makeCurrent();
    Voice* v = voiceAt(voice);
    if (!v || !v->source || !isPlayable(clip)) return;
    // The buffer is fetched before the old sound is released, so a failed upload leaves the voice
    // playing what it had.
    const ALuint buffer = bufferFor(clip);
    if (!buffer) return;
    releaseMain(*v);
    alSourcei(v->source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(v->source, AL_LOOPING, v->loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(v->source);
    // This reference keeps the clip alive while it sounds, so update() does not find it expired
    // and delete a buffer in use.
    v->clip = clip;
}

// Tries the cheapest choice first: a free entry, then one whose sound has ended, then a new source
// while the pool is below kOneShotSources, and last the one-shot that started earliest, whichever
// voice it belongs to. The caller must fill in the entry, which comes back silent and without a
// voice.
OpenAlAudioBackend::OneShot* OpenAlAudioBackend::claimOneShot()
{
    for (OneShot& s : m_oneShots)
    {
        if (s.voice == kNoVoice) return &s;
        if (!sounding(s.source))
        {
            release(s);
            return &s;
        }
    }
    if (m_oneShots.size() < kOneShotSources)
        if (const ALuint source = newSource())
        {
            m_oneShots.push_back({source, kNoVoice, nullptr, 1.0f, 0});
            return &m_oneShots.back();
        }
    // Reached with an empty pool only when no source could be made at all; the one-shot is then
    // dropped.
    if (m_oneShots.empty()) return nullptr;
    OneShot* oldest =
        &*std::min_element(m_oneShots.begin(), m_oneShots.end(),
                           [](const OneShot& a, const OneShot& b) { return a.order < b.order; });
    release(*oldest);
    return oldest;
}

void OpenAlAudioBackend::playOneShot(AudioVoiceId voice, const AudioClipPtr& clip, float volumeScale)
{
    m_device->makeCurrent();
    Voice* v = voiceAt(voice);
    if (!v || !isPlayable(clip)) return;
    const ALuint buffer = bufferFor(clip);
    if (!buffer) return;
    // Claiming may cut off another sound, so it waits until the buffer is known to be good.
    OneShot* shot = claimOneShot();
    if (!shot) return;
    shot->voice = voice;
    shot->clip = clip;
    shot->volumeScale = volumeScale;
    // The rising number records the starting order, by which claimOneShot picks the oldest.
    shot->order = ++m_oneShotOrder;
    alSourcei(shot->source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(shot->source, AL_LOOPING, AL_FALSE);
    alSourcef(shot->source, AL_GAIN, v->gain * volumeScale);
    alSourcef(shot->source, AL_PITCH, v->pitch);
    alSourcePlay(shot->source);
}

void OpenAlAudioBackend::stop(AudioVoiceId voice)
{
    m_device->makeCurrent();
    Voice* v = voiceAt(voice);
    if (!v) return;
    releaseMain(*v);
    for (OneShot& s : m_oneShots)
        if (s.voice == voice) release(s);
}

void OpenAlAudioBackend::setVolume(AudioVoiceId voice, float gain)
{
    m_device->makeCurrent();
    Voice* v = voiceAt(voice);
    if (!v) return;
    v->gain = std::max(gain, 0.0f);
    if (v->source) alSourcef(v->source, AL_GAIN, v->gain);
    // One-shots already sounding follow the voice but keep their own scale: gain 0.5 with scale
    // 0.6 gives 0.3.
    for (OneShot& s : m_oneShots)
        if (s.voice == voice) alSourcef(s.source, AL_GAIN, v->gain * s.volumeScale);
}

void OpenAlAudioBackend::setPitch(AudioVoiceId voice, float pitch)
{
    m_device->makeCurrent();
    Voice* v = voiceAt(voice);
    if (!v) return;
    v->pitch = std::max(pitch, kMinPitch);
    if (v->source) alSourcef(v->source, AL_PITCH, v->pitch);
    for (OneShot& s : m_oneShots)
        if (s.voice == voice) alSourcef(s.source, AL_PITCH, v->pitch);
}

void OpenAlAudioBackend::setLoop(AudioVoiceId voice, bool loop)
{
    m_device->makeCurrent();
    Voice* v = voiceAt(voice);
    if (!v) return;
    v->loop = loop;
    // Applies at once to a main sound that is already playing; one-shots never loop.
    if (v->source) alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

bool OpenAlAudioBackend::isPlaying(AudioVoiceId voice) const
{
    m_device->makeCurrent();
    const Voice* v = voiceAt(voice);
    if (!v) return false;
    // A finished sound keeps its clip until the next update(), so the source itself is asked as
    // well.
    if (v->clip && sounding(v->source)) return true;
    return std::any_of(m_oneShots.begin(), m_oneShots.end(),
                       [&](const OneShot& s) { return s.voice == voice && sounding(s.source); });
}

float OpenAlAudioBackend::time(AudioVoiceId voice) const
{
    m_device->makeCurrent();
    const Voice* v = voiceAt(voice);
    if (!v || !v->clip || !sounding(v->source)) return 0.0f;
    ALfloat seconds = 0;
    // The offset is measured within the clip, so pitch changes how fast it grows but not its
    // range.
    alGetSourcef(v->source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

size_t OpenAlAudioBackend::oneShotCount(AudioVoiceId voice) const
{
    m_device->makeCurrent();
    return static_cast<size_t>(std::count_if(m_oneShots.begin(), m_oneShots.end(), [&](const OneShot& s) {
        return voice != kNoVoice && s.voice == voice && sounding(s.source);
    }));
}

void OpenAlAudioBackend::update(float)
{
    // The device plays in real time on its own; game time does not steer it.
    m_device->makeCurrent();
    // Finished sounds are released first: that detaches their buffers and drops their clip
    // references, so a clip that nothing else holds can have its buffer deleted in the loop below
    // during the same call.
    for (Voice& v : m_voices)
        if (v.clip && !sounding(v.source)) releaseMain(v);
    for (OneShot& s : m_oneShots)
        if (s.voice != kNoVoice && !sounding(s.source)) release(s);
    for (size_t i = 0; i < m_buffers.size();)
    {
        if (!m_buffers[i].clip.expired())
        {
            ++i;
            continue;
        }
        // No voice or one-shot can still be using this buffer, since each holds a strong reference
        // to its clip while it plays.
        alDeleteBuffers(1, &m_buffers[i].buffer);
        // `i` is not advanced, so the entry moved into this place is checked next.
        m_buffers[i] = m_buffers.back();
        m_buffers.pop_back();
    }
}

} // namespace pm
