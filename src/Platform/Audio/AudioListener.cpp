#include "Platform/Audio/AudioListener.h"

#include "Platform/Audio/AudioMixer.h"

namespace Platform {

void AudioListener::SetPause(bool paused) {
    AudioMixer::Current().SetPaused(paused);
}
bool AudioListener::GetPause() {
    return AudioMixer::Current().IsPaused();
}
void AudioListener::SetVolume(float volume) {
    AudioMixer::Current().SetMasterVolume(volume);
}
float AudioListener::GetVolume() {
    return AudioMixer::Current().MasterVolume();
}

}  // namespace Platform
