#include "Platform/Backends/Sdl/SdlAudioOutput.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include "Platform/Runtime/AudioRenderer.h"

namespace Platform {
namespace {

// ALSA's library reports a missing sound card on standard error itself, eight lines of it, before
// SDL can say anything; a machine without sound is normal (servers, CI), so standard error is shut
// while the device opens and the backend says it in one line instead.
class QuietStandardError {
  public:
    QuietStandardError() : saved(::dup(STDERR_FILENO)) {
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStandardError() {
        if (saved < 0) return;
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

  private:
    int saved;
};

}  // namespace

SdlAudioOutput::SdlAudioOutput(AudioRenderer& renderer) : renderer(renderer) {
    const QuietStandardError quiet;
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return;
    }
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioOutput::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        return;
    }
    frequency = have.freq;
    channels = have.channels;
    SDL_PauseAudioDevice(device, 0);
}

SdlAudioOutput::~SdlAudioOutput() {
    if (device != 0) {
        SDL_CloseAudioDevice(device);
    }
}

void SdlAudioOutput::Callback(void* userdata, uint8_t* stream, int length) {
    auto* self = static_cast<SdlAudioOutput*>(userdata);
    int frames = length / static_cast<int>(sizeof(float) * self->channels);
    self->renderer.Render(reinterpret_cast<float*>(stream), frames, self->channels, self->frequency);
}

}  // namespace Platform
