#include "Platform/Audio/AudioSource.h"

#include <algorithm>

namespace Platform {

void AudioSource::SetVolume(float value) {
    sourceVolume = std::clamp(value, 0.0f, 1.0f);
    AudioMixer& mixer = AudioMixer::Current();
    if (voice) {
        mixer.SetVolume(voice, sourceVolume);
    }
    for (const OneShot& s : oneShots) {
        mixer.SetVolume(s.id, sourceVolume * s.scale);
    }
}

void AudioSource::Play() {
    if (!isActiveAndEnabled() || !clip) {
        return;
    }
    AudioMixer& mixer = AudioMixer::Current();
    if (voice) {
        mixer.Stop(voice);
    }
    voice = mixer.Play(clip, sourceVolume, loop);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!isActiveAndEnabled() || !oneShot) {
        return;
    }
    ForgetFinishedOneShots();
    float scale = std::max(0.0f, volumeScale);
    auto id = AudioMixer::Current().Play(oneShot, sourceVolume * scale, false);
    if (id) {
        oneShots.push_back({id, scale});
    }
}

void AudioSource::Stop() {
    if (voice) {
        AudioMixer::Current().Stop(voice);
    }
    voice = 0;
}

bool AudioSource::isPlaying() const {
    return voice && AudioMixer::Current().IsPlaying(voice);
}

void AudioSource::ForgetFinishedOneShots() {
    AudioMixer& mixer = AudioMixer::Current();
    std::erase_if(oneShots, [&](const OneShot& s) { return !mixer.IsPlaying(s.id); });
}

void AudioSource::StopEverything() {
    Stop();
    AudioMixer& mixer = AudioMixer::Current();
    for (const OneShot& s : oneShots) {
        mixer.Stop(s.id);
    }
    oneShots.clear();
}

void AudioSource::OnEnable() {
    if (playOnAwake) {
        Play();
    }
}

void AudioSource::OnDisable() {
    StopEverything();
}

void AudioSource::OnDestroy() {
    StopEverything();
}

}  // namespace Platform
