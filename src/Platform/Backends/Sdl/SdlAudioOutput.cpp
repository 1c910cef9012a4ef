#include "Platform/Backends/Sdl/SdlAudioOutput.h"

#include <SDL.h>

#include "Platform/Runtime/AudioRenderer.h"

namespace Platform {

SdlAudioOutput::SdlAudioOutput(AudioRenderer& renderer) : renderer(renderer) {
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
