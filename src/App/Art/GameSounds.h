#pragma once

#include <memory>

#include "App/Data/SoundData.h"
#include "Platform/Audio/AudioClip.h"

namespace App::Art {

// The game's sounds, synthesized: a wooden click for a move, a heavier double knock for a capture,
// a low buzz for a refused move, two bell tones for a check and a short tick for the clock's last minute.
class GameSounds {
  public:
    GameSounds() = delete;
    static std::shared_ptr<Data::SoundData> BuildSoundData();
    static std::shared_ptr<Platform::AudioClip> ClockTick();
};

}  // namespace App::Art
