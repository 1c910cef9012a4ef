#include "OrvoFramework/Common/Components/SoundStateManager.h"

#include "OrvoFramework/Common/Data/CommonPrefKeys.h"
#include "OrvoFramework/Common/Utils/PlayerPrefsUtils.h"
#include "Platform/Audio/AudioListener.h"

namespace OrvoFramework {

void SoundStateManager::Awake() {
    soundEnabled = PlayerPrefsUtils::LoadBool(CommonPrefKeys::SoundEnabled, true);
}

void SoundStateManager::Start() {
    OnSoundStateLoaded.Invoke(soundEnabled);
    updateAudioListener(soundEnabled);
}

void SoundStateManager::SetSoundState(bool value) {
    soundEnabled = value;
    updateAudioListener(value);
    OnSoundStateChanged.Invoke(value);
    PlayerPrefsUtils::SaveInt(CommonPrefKeys::SoundEnabled, value ? 1 : 0);
}

void SoundStateManager::updateAudioListener(bool value) {
    Platform::AudioListener::SetVolume(value ? 1.0f : 0.0f);
}

}  // namespace OrvoFramework
