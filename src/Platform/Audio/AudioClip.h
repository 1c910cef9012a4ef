#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Platform {

// PCM sound data: interleaved 32-bit float samples in [-1, 1].
class AudioClip {
  public:
    AudioClip(std::string name, int channels, int frequency, std::vector<float> samples);

    static std::shared_ptr<AudioClip> Create(std::string name, int channels, int frequency,
                                             std::vector<float> samples);

    const std::string& Name() const { return name; }
    int Channels() const { return channels; }
    int Frequency() const { return frequency; }
    size_t Frames() const { return samples.size() / static_cast<size_t>(channels); }
    double Length() const { return static_cast<double>(Frames()) / frequency; }
    const std::vector<float>& Samples() const { return samples; }
    // One channel of one frame; channels past the clip's repeat its last (mono plays on both sides).
    float Sample(size_t frame, int channel) const;

  private:
    std::string name;
    int channels;
    int frequency;
    std::vector<float> samples;
};

}  // namespace Platform
