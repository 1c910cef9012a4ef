#pragma once

// Static exchange evaluation: the material a move wins or loses when both sides then keep
// capturing on its target square with their least valuable piece, each free to stop.

#include "Position.h"

namespace chuhe {

// In centipawns for the side making `move` (a pseudo-legal move; quiet moves too, whose
// exchange starts with nothing captured). Pins and checks are not looked at; the pieces that
// left the square's lines are, so a Cannon loses or gains its screen as the exchange goes on.
int staticExchange(const Position& position, Move move);

}  // namespace chuhe
