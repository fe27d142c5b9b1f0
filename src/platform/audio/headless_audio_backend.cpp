// Headless voices: playback positions advanced by game time, and the event log.
#include "platform/audio/headless_audio_backend.h"

#include <algorithm>
#include <cmath>

#include "platform/time/time.h"

namespace pm {

namespace {
// A sound is over when it is this close to its end, in sample frames: summing float frame
// times can land a hair short of the exact length, which would add a whole frame.
constexpr double kEndTolerance = 1e-3;

// Advances a sound by `seconds` of its own playback; false once it has run out.
bool advance(double& position, const AudioClip& clip, double seconds, bool loop)
{
    const auto frames = static_cast<double>(clip.frameCount());
    // Seconds become sample frames at the clip's own rate: 0.5 s of a 44100 Hz clip moves the
    // position by 22050.
    position += seconds * clip.sampleRate();
    if (position < frames - kEndTolerance) return true;
    if (!loop) return false;
    // The overshoot carries into the next round, so a loop does not drift with the frame rate: in
    // a clip of 1000 frames, position 2300 becomes 300. The divisor is not zero because only
    // playable clips are ever started.
    position = std::fmod(position, frames);
    // A position just short of the end, such as 999.9995 of 1000, passes through fmod unchanged,
    // so it is moved to the start here.
    if (position > frames - kEndTolerance) position = 0;
    return true;
}
} // namespace

HeadlessAudioBackend::Voice* HeadlessAudioBackend::voiceAt(AudioVoiceId voice)
{
    return m_voices.at(voice);
}

const HeadlessAudioBackend::Voice* HeadlessAudioBackend::voiceAt(AudioVoiceId voice) const
{
    return const_cast<HeadlessAudioBackend*>(this)->voiceAt(voice);
}

AudioVoiceId HeadlessAudioBackend::createVoice()
{
    // The slot may have belonged to an earlier voice, so each field is reset before the id is
    // handed out.
    const AudioVoiceId id = m_voices.take();
    Voice& v = m_voices.slot(id);
    v.alive = true;
    v.gain = 1;
    v.pitch = 1;
    v.loop = false;
    v.mainPlaying = false;
    v.main = {};
    v.oneShots.clear();
    return id;
}

void HeadlessAudioBackend::destroyVoice(AudioVoiceId voice)
{
    Voice* v = voiceAt(voice);
    // A dead or unknown id stops here. Releasing an id twice would put it in the free list twice,
    // and two later voices would share one slot.
    if (!v) return;
    v->alive = false;
    v->mainPlaying = false;
    v->main = {};
    v->oneShots.clear(); // keeps its capacity for the next voice in this slot
    m_voices.release(voice);
}

void HeadlessAudioBackend::record(AudioEventKind kind, AudioVoiceId id, const Voice& v,
                                  const AudioClipPtr& clip, float volume)
{
    // Without a game clock, the sums kept by update() stand in for both the time and the frame
    // number.
    const double now = m_gameTime ? m_gameTime->time() : m_clock;
    const int64_t frame = m_gameTime ? m_gameTime->frameCount() : m_updates;
    AudioEvent e{kind, id, clip, volume, v.pitch, kind == AudioEventKind::Play && v.loop, now, frame};
    if (m_events.size() < kMaxEvents)
        m_events.push_back(std::move(e));
    else
    {
        // Once the log is full, the new entry replaces the oldest and the start moves on. With
        // m_oldest at 0, entry 0 is overwritten and event(0) then reads entry 1.
        m_events[m_oldest] = std::move(e);
        m_oldest = (m_oldest + 1) % kMaxEvents;
    }
}

void HeadlessAudioBackend::play(AudioVoiceId voice, const AudioClipPtr& clip)
{
    Voice* v = voiceAt(voice);
    if (!v || !isPlayable(clip)) return;
    // Playing again while the main sound is running restarts it from 0 and logs another Play, with
    // no Stop in between. One-shots go on.
    v->main = {clip, 0.0, 1.0f};
    v->mainPlaying = true;
    record(AudioEventKind::Play, voice, *v, clip, v->gain);
}

void HeadlessAudioBackend::playOneShot(AudioVoiceId voice, const AudioClipPtr& clip, float volumeScale)
{
    Voice* v = voiceAt(voice);
    if (!v || !isPlayable(clip)) return;
    v->oneShots.push_back({clip, 0.0, volumeScale});
    // The log holds the gain at the moment of the call, for example 0.5 * 0.8 = 0.4; later volume
    // changes do not alter the entry.
    record(AudioEventKind::OneShot, voice, *v, clip, v->gain * volumeScale);
}

void HeadlessAudioBackend::stop(AudioVoiceId voice)
{
    Voice* v = voiceAt(voice);
    if (!v) return;
    // Read before the sounds are cleared, so that stopping a silent voice adds no entry to the
    // log.
    const bool wasPlaying = v->mainPlaying || !v->oneShots.empty();
    v->mainPlaying = false;
    v->main = {};
    v->oneShots.clear();
    if (wasPlaying) record(AudioEventKind::Stop, voice, *v, nullptr, v->gain);
}

void HeadlessAudioBackend::setVolume(AudioVoiceId voice, float gain)
{
    if (Voice* v = voiceAt(voice)) v->gain = gain;
}

void HeadlessAudioBackend::setPitch(AudioVoiceId voice, float pitch)
{
    if (Voice* v = voiceAt(voice)) v->pitch = pitch;
}

void HeadlessAudioBackend::setLoop(AudioVoiceId voice, bool loop)
{
    if (Voice* v = voiceAt(voice)) v->loop = loop;
}

bool HeadlessAudioBackend::isPlaying(AudioVoiceId voice) const
{
    const Voice* v = voiceAt(voice);
    return v && (v->mainPlaying || !v->oneShots.empty());
}

float HeadlessAudioBackend::time(AudioVoiceId voice) const
{
    const Voice* v = voiceAt(voice);
    if (!v || !v->mainPlaying) return 0.0f;
    // This is the place in the clip, not the time elapsed: at pitch 2 it grows by two seconds for
    // each second of game time.
    return static_cast<float>(v->main.position / v->main.clip->sampleRate());
}

size_t HeadlessAudioBackend::oneShotCount(AudioVoiceId voice) const
{
    const Voice* v = voiceAt(voice);
    return v ? v->oneShots.size() : 0;
}

int HeadlessAudioBackend::playCount(std::string_view clipName) const
{
    // Entries that were overwritten or cleared no longer count, and different clips with the same
    // name are counted together.
    return static_cast<int>(std::count_if(m_events.begin(), m_events.end(), [&](const AudioEvent& e) {
        return e.kind != AudioEventKind::Stop && e.clip && e.clip->name() == clipName;
    }));
}

void HeadlessAudioBackend::update(float deltaTime)
{
    m_clock += static_cast<double>(deltaTime);
    ++m_updates;
    for (Voice& v : m_voices)
    {
        if (!v.alive) continue;
        // Pitch scales how much of the clip passes: a 0.1 s frame at pitch 2 plays 0.2 s of it.
        const double played = static_cast<double>(deltaTime) * static_cast<double>(v.pitch);
        // A sound that runs out by itself is dropped without a Stop entry; only stop() logs one.
        if (v.mainPlaying && !advance(v.main.position, *v.main.clip, played, v.loop))
        {
            v.mainPlaying = false;
            v.main = {};
        }
        // Order among one-shots does not matter, so a finished one is swapped out.
        for (size_t i = 0; i < v.oneShots.size();)
        {
            Sounding& s = v.oneShots[i];
            if (advance(s.position, *s.clip, played, false))
            {
                ++i;
                continue;
            }
            // The last one-shot takes the finished one's place, and the check avoids moving an
            // element onto itself. `i` stays put, so the one moved in is advanced in this same
            // frame too.
            if (i + 1 < v.oneShots.size()) s = std::move(v.oneShots.back());
            v.oneShots.pop_back();
        }
    }
}

} // namespace pm
