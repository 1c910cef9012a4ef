#pragma once

#include <memory>
#include <vector>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioMixer.h"
#include "Platform/Core/Component.h"

namespace Platform {

// A sound emitter on a scene object. Play restarts its own clip (one voice at a time);
// PlayOneShot layers extra clips on top. Everything it started stops when it is disabled or
// destroyed. Volumes multiply: one-shot scale x source volume x the listener's volume.
class AudioSource : public Component {
  public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;

    float volume() const { return sourceVolume; }
    void SetVolume(float value);

    void Play();
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
    void Stop();
    bool isPlaying() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    struct OneShot {
        AudioMixer::VoiceId id;
        float scale;
    };

    void StopEverything();
    void ForgetFinishedOneShots();

    float sourceVolume = 1.0f;
    AudioMixer::VoiceId voice = 0;
    std::vector<OneShot> oneShots;
};

}  // namespace Platform
