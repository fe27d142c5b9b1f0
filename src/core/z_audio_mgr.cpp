// The sound-effect sources: loading the clip table, choosing a free source, stopping by clip.
#include "core/z_audio_mgr.h"

#include "platform/audio/audio_source.h"
#include "platform/resources/resources.h"

void ZAudioMgr::awake()
{
    // Clips are appended in enumeration order because clipOf uses the enumeration value directly
    // as the index; until this has run, the table is empty and clipOf must not be called.
    m_audioClips.clear();
    for (int i = 0; i < kAudioEnumCount; ++i)
        m_audioClips.push_back(
            pm::resources().loadClip(std::string("Audio/") + audioEnumName(static_cast<AudioEnum>(i))));
    m_listAudioSource.clear();
    for (int i = 0; i < kSourceCount; ++i)
        m_listAudioSource.emplace_back(gameObject().addComponent<pm::AudioSource>());
}

pm::AudioSource* ZAudioMgr::freeSource() const
{
    // A reference whose source is gone yields null and is skipped, so fewer sources may be on
    // offer than were created.
    for (const auto& ref : m_listAudioSource)
        if (pm::AudioSource* s = ref.get(); s && !s->isPlaying()) return s;
    return nullptr;
}

void ZAudioMgr::PlaySFX(AudioEnum _getClip, float _setVolume)
{
    pm::AudioSource* s = freeSource();
    if (!s) return;
    const pm::AudioClipPtr& clip = clipOf(_getClip);
    // Sources are reused, so a pitch left by an earlier clip has to be reset.
    s->setPitch(1.0f);
    s->setClip(clip); // so that StopSFX finds the one-shot by its clip
    s->playOneShot(clip, _setVolume);
}

void ZAudioMgr::play(const pm::AudioClipPtr& clip, bool looping, float pitch)
{
    pm::AudioSource* s = freeSource();
    if (!s) return;
    // Pitch, loop flag and clip are all set on each use, as the source still holds those of its
    // last sound.
    s->setPitch(pitch);
    s->setLoop(looping);
    s->setClip(clip);
    s->play();
}

void ZAudioMgr::PlaySFX(const pm::AudioClipPtr& clip)
{
    play(clip, false, 1.0f);
}
// The argument's type picks the overload: 1.5f sets the pitch and true loops, while a plain 1.5 is
// ambiguous and does not compile.
void ZAudioMgr::PlaySFX(const pm::AudioClipPtr& clip, float pitch)
{
    play(clip, false, pitch);
}
void ZAudioMgr::PlaySFX(const pm::AudioClipPtr& clip, bool looping)
{
    play(clip, looping, 1.0f);
}
void ZAudioMgr::PlaySFX(const pm::AudioClipPtr& clip, bool looping, float pitch)
{
    play(clip, looping, pitch);
}

void ZAudioMgr::StopSFX(AudioEnum _getClip)
{
    StopSFX(clipOf(_getClip));
}

void ZAudioMgr::StopSFX(const pm::AudioClipPtr& clip)
{
    // The loop runs on after a match because the same clip can be on several sources at once.
    for (const auto& ref : m_listAudioSource)
        if (pm::AudioSource* s = ref.get(); s && s->clip() == clip) s->stop();
}
