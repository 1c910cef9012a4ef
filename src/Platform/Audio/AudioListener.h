#pragma once

namespace Platform {

// The global ear: pausing it silences every sound at once; its volume scales the whole mix.
class AudioListener {
  public:
    static void SetPause(bool paused);
    static bool GetPause();
    static void SetVolume(float volume);
    static float GetVolume();
};

}  // namespace Platform
