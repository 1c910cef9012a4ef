#include "App/Components/BoardCameraFit.h"

#include <algorithm>

namespace App::Components {

float BoardCameraFit::OrthographicSizeFor(float boardWidth, float aspect, float minimum, float margin) {
    if (aspect <= 0.0f) {
        return minimum;
    }
    return std::max(minimum, boardWidth * margin * 0.5f / aspect);
}

void BoardCameraFit::Refresh() {
    if (!camera || !board || !board->sprite) {
        return;
    }
    const Platform::Vector2 screen = camera->ScreenSize();
    if (screen.x <= 0.0f || screen.y <= 0.0f) {
        return;
    }
    camera->orthographicSize = OrthographicSizeFor(board->sprite->WorldWidth(), screen.x / screen.y,
                                                   minOrthographicSize, sideMargin);
}

}  // namespace App::Components
