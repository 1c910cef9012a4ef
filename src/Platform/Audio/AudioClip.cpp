#include "Platform/Audio/AudioClip.h"

#include <algorithm>
#include <stdexcept>

namespace Platform {

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<float> samples)
    : name(std::move(name)), channels(channels), frequency(frequency), samples(std::move(samples)) {
    if (channels < 1) {
        throw std::invalid_argument("AudioClip: at least one channel");
    }
    if (frequency < 1) {
        throw std::invalid_argument("AudioClip: frequency must be positive");
    }
    if (this->samples.size() % static_cast<size_t>(channels) != 0) {
        throw std::invalid_argument("AudioClip: sample count is not a whole number of frames");
    }
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int frequency,
                                             std::vector<float> samples) {
    return std::make_shared<AudioClip>(std::move(name), channels, frequency, std::move(samples));
}

float AudioClip::Sample(size_t frame, int channel) const {
    int c = std::min(channel, channels - 1);
    return samples[frame * static_cast<size_t>(channels) + static_cast<size_t>(c)];
}

}  // namespace Platform
