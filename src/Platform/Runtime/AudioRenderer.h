#pragma once

namespace Platform {

// The hook between the sound mixer and an audio device: the backend asks the runtime's renderer
// (when one is set) to fill each buffer the device wants. Called on the device's own thread, so
// an implementation guards its state.
class AudioRenderer {
  public:
    virtual ~AudioRenderer() = default;

    // Overwrites `out` (frames x channels floats, interleaved) at `sampleRate`.
    virtual void Render(float* out, int frames, int channels, int sampleRate) = 0;
};

}  // namespace Platform
