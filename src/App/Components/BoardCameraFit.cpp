#include "App/Components/BoardCameraFit.h"

#include <algorithm>

namespace App::Components {

float BoardCameraFit::OrthographicSizeFor(float boardWidth, float aspect, float minimum, float margin) {
    if (aspect <= 0.0f) {
        return minimum;
    }
    return std::max(minimum, boardWidth * margin * 0.5f / aspect);
}

bool BoardCameraFit::Fit(Platform::Camera& camera, const Platform::SpriteRenderer& board, float minimum,
                         float margin) {
    const Platform::Vector2 screen = camera.ScreenSize();
    if (!board.sprite || screen.x <= 0.0f || screen.y <= 0.0f) {
        return false;
    }
    camera.orthographicSize =
        OrthographicSizeFor(board.sprite->WorldWidth(), screen.x / screen.y, minimum, margin);
    return true;
}

void BoardCameraFit::Refresh() {
    if (camera && board) {
        Fit(*camera, *board, minOrthographicSize, sideMargin);
    }
}

}  // namespace App::Components
