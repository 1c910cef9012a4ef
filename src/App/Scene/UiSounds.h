#pragma once

#include <memory>

#include "Platform/Audio/AudioClip.h"

namespace App::Scenes {

// The controls' sounds, synthesized: a soft click for buttons, a lighter tick for a dropdown's
// choice and a two-note flick for the sound switch.
struct UiSounds {
    std::shared_ptr<Platform::AudioClip> click;
    std::shared_ptr<Platform::AudioClip> dropdown;
    std::shared_ptr<Platform::AudioClip> toggle;

    static UiSounds Build();
};

}  // namespace App::Scenes
