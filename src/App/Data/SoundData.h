#pragma once

#include <memory>

#include "Platform/Audio/AudioClip.h"

namespace App::Data {

// The move sounds, shared by the game manager and the board view.
struct SoundData {
    // A move animation ended without a capture.
    std::shared_ptr<Platform::AudioClip> PieceMove;
    // A move was refused because it would leave the mover's General in check.
    std::shared_ptr<Platform::AudioClip> PieceMoveFail;
    // A move animation ended with a capture.
    std::shared_ptr<Platform::AudioClip> PieceEat;
    // A landed move gives check.
    std::shared_ptr<Platform::AudioClip> PieceCheck;
};

}  // namespace App::Data
