#pragma once

namespace chuhe::ucci {

// Move status flags of a position command's last move: "status %d" carries their sum, or one of the
// two rejections alone. The app's copy of these values is checked against this one when it is built.
enum MoveStatus : int {
    kMoveNormal = 0,
    kMoveCapture = 1,
    kMoveCheck = 2,
    kMoveMate = 4,
    kMovePerpetual = 8,
    kMovePerpetualWin = 16,
    kMovePerpetualLoss = 32,
    kMoveDraw = 64,
    kMoveInCheck = 128,
    kMoveIllegal = 256,
};

}  // namespace chuhe::ucci
