#pragma once

#include <array>
#include <memory>

#include "App/Data/SoundData.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Graphics/Sprite.h"

namespace App::Art {

// Everything the game screen draws or plays, made once at start-up for the screen's density.
struct GameArt {
    std::shared_ptr<Platform::Sprite> board;
    // [colour][kind], kinds in the order r, n, b, a, k, c, p.
    std::array<std::array<std::shared_ptr<Platform::Sprite>, 7>, 2> pieces;
    std::shared_ptr<Platform::Sprite> selectionMarker;
    std::shared_ptr<Platform::Sprite> threatMarker;
    std::shared_ptr<Platform::Sprite> hintSourceMarker;
    std::shared_ptr<Platform::Sprite> hintTargetMarker;
    std::shared_ptr<Platform::Sprite> targetDot;
    std::shared_ptr<Platform::Sprite> captureRing;
    std::shared_ptr<Platform::Sprite> lastMoveFrom;
    std::shared_ptr<Platform::Sprite> lastMoveTo;
    std::shared_ptr<Platform::Sprite> checkGlow;
    std::shared_ptr<Data::SoundData> sounds;
    std::shared_ptr<Platform::AudioClip> clockTick;

    static GameArt Build(float pixelsPerUnit);
};

}  // namespace App::Art
