#include "Platform/Audio/AudioListener.h"

#include "Platform/Audio/AudioMixer.h"

namespace Platform {

void AudioListener::SetPause(bool paused) {
    AudioMixer::Shared().SetPaused(paused);
}
bool AudioListener::GetPause() {
    return AudioMixer::Shared().IsPaused();
}
void AudioListener::SetVolume(float volume) {
    AudioMixer::Shared().SetMasterVolume(volume);
}
float AudioListener::GetVolume() {
    return AudioMixer::Shared().MasterVolume();
}

}  // namespace Platform
