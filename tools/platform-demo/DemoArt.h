#pragma once

#include <memory>
#include <string>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Sprite.h"

// The demo's pictures and sounds, made in code as the game makes its own.
class DemoArt {
  public:
    // A Xiangqi-style piece: a wooden disc with a ring and a Chinese character.
    static std::shared_ptr<Platform::Sprite> PieceDisc(const std::string& character, Platform::Color ink,
                                                       int size);
    static std::shared_ptr<Platform::Sprite> RoundedButton(Platform::Color fill, int width, int height);
    static std::shared_ptr<Platform::Sprite> Panel(int width, int height);
    static std::shared_ptr<Platform::AudioClip> ClickSound();
    static std::shared_ptr<Platform::AudioClip> ChimeSound();
};
