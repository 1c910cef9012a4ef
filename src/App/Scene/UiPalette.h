#pragma once

#include "Platform/Graphics/Color.h"

namespace App::Scenes {

// The colours and the type scale of every screen (sizes in canvas units of the 1080 x 1920
// reference), so that the menu, the settings, the game screen and the popups match the board.
struct UiPalette {
    static constexpr Platform::Color Backdrop = Platform::Color::FromBytes(46, 28, 18);
    static constexpr Platform::Color BackdropLight = Platform::Color::FromBytes(84, 52, 30);
    static constexpr Platform::Color Cream = Platform::Color::FromBytes(250, 236, 204);
    static constexpr Platform::Color Gold = Platform::Color::FromBytes(232, 190, 104);
    static constexpr Platform::Color GoldDark = Platform::Color::FromBytes(150, 104, 40);
    static constexpr Platform::Color Lacquer = Platform::Color::FromBytes(186, 44, 34);
    static constexpr Platform::Color LacquerDark = Platform::Color::FromBytes(112, 22, 16);
    static constexpr Platform::Color Wood = Platform::Color::FromBytes(226, 184, 120);
    static constexpr Platform::Color WoodDark = Platform::Color::FromBytes(138, 86, 42);
    static constexpr Platform::Color Ink = Platform::Color::FromBytes(70, 38, 16);
    static constexpr Platform::Color Slate = Platform::Color::FromBytes(88, 96, 110);
    static constexpr Platform::Color SlateDark = Platform::Color::FromBytes(44, 50, 60);
    static constexpr Platform::Color Jade = Platform::Color::FromBytes(64, 150, 96);
    static constexpr Platform::Color Off = Platform::Color::FromBytes(120, 104, 90);

    static constexpr int TitleSize = 92;
    static constexpr int HeadingSize = 76;
    static constexpr int ButtonSize = 62;
    static constexpr int BodySize = 54;
    static constexpr int CaptionSize = 42;
};

}  // namespace App::Scenes
