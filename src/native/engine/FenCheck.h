#pragma once

// Whether a FEN text describes a position the engine can be given: ten ranks of nine points, known
// piece letters, one General a side standing in its palace, at most 16 pieces a side, a side to
// move of w, b or r, and the side not to move not in check (its General could be taken at once).
// A text the position reader would take in part is refused whole, so that a command never leaves
// a half-read board behind.

#include <string>
#include <string_view>

#include "Position.h"

namespace chuhe::ucci {

// What is wrong with `fen`, in a few words ("Red has no General"); empty when nothing is. `scratch`
// is left holding whatever could be read.
std::string fenFault(std::string_view fen, Position& scratch);

}  // namespace chuhe::ucci
