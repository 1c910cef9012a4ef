#pragma once

#include <cstdint>

#include "Platform/Graphics/Color.h"

namespace App::Art {

// The colours and proportions the board, the pieces and the markers share, so that they match.
struct ArtPalette {
    // Board geometry in world units, as the board view places its points.
    static constexpr float SQUARE = 0.69f;
    static constexpr float MARGIN = 0.56f;
    static constexpr float PIECE_RADIUS = 0.315f;

    static constexpr Platform::Color WoodLight = Platform::Color::FromBytes(236, 198, 138);
    static constexpr Platform::Color WoodDark = Platform::Color::FromBytes(196, 140, 78);
    static constexpr Platform::Color WoodEdge = Platform::Color::FromBytes(120, 70, 34);
    static constexpr Platform::Color Ink = Platform::Color::FromBytes(84, 46, 20);
    static constexpr Platform::Color RiverInk = Platform::Color::FromBytes(120, 70, 32);
    static constexpr Platform::Color Ivory = Platform::Color::FromBytes(244, 226, 190);
    static constexpr Platform::Color IvoryShade = Platform::Color::FromBytes(214, 184, 136);
    static constexpr Platform::Color RedInk = Platform::Color::FromBytes(178, 28, 24);
    static constexpr Platform::Color BlackInk = Platform::Color::FromBytes(32, 30, 28);
    static constexpr Platform::Color Selection = Platform::Color::FromBytes(30, 136, 229);
    static constexpr Platform::Color Threat = Platform::Color::FromBytes(229, 40, 30);
    // The hint's own colour: jade, far from the selection's blue and the threat's red.
    static constexpr Platform::Color Hint = Platform::Color::FromBytes(24, 178, 112);
    // The last move's two points: amber, apart from the selection's blue and the check's red.
    static constexpr Platform::Color LastMove = Platform::Color::FromBytes(255, 170, 20);
};

}  // namespace App::Art
