#pragma once

#include "OrvoFramework/Common/Events/BindableEvents.h"
#include "Platform/Core/Component.h"

namespace OrvoFramework {

// The app's sound switch, kept in "sound_enabled" (1 on, 0 off; on when absent). It applies the
// state as the global listener volume and tells the scene when the state is loaded or changed.
class SoundStateManager : public Platform::Component {
  public:
    bool soundEnabled = true;
    BoolEvent OnSoundStateLoaded;
    BoolEvent OnSoundStateChanged;

    void SetSoundState(bool soundEnabled);

  protected:
    void Awake() override;
    void Start() override;

  private:
    static void updateAudioListener(bool soundEnabled);
};

}  // namespace OrvoFramework
