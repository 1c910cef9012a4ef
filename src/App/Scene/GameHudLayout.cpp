#include "App/Scene/GameHudLayout.h"

#include "App/Components/BoardCameraFit.h"
#include "Platform/Core/Transform.h"

namespace App::Scenes {

void GameHudLayout::Refresh() {
    if (!camera || !board || !canvas ||
        !Components::BoardCameraFit::Fit(*camera, *board, minOrthographicSize, sideMargin)) {
        return;
    }
    const Platform::Vector3 centre = board->transform().position();
    const float halfHeight = board->sprite->WorldHeight() * 0.5f;
    const float top = camera->WorldToScreenPoint({centre.x, centre.y + halfHeight, 0.0f}).y;
    const float bottom = camera->WorldToScreenPoint({centre.x, centre.y - halfHeight, 0.0f}).y;
    const float scale = canvas->scaleFactor();
    if (scale <= 0.0f) {
        return;
    }
    const auto place = [&](Platform::UI::RectTransform& row, float screenY, float pivotY, float offset) {
        const Platform::UI::RectTransform* parent = row.ParentRect();
        const float parentBottom = parent != nullptr ? parent->ScreenRect().y : 0.0f;
        row.SetAnchorMin({0.5f, 0.0f});
        row.SetAnchorMax({0.5f, 0.0f});
        row.SetPivot({0.5f, pivotY});
        row.SetAnchoredPosition({0.0f, (screenY - parentBottom) / scale + offset});
    };
    if (topRow) place(*topRow, top, 0.0f, gap);
    if (bottomRow) place(*bottomRow, bottom, 1.0f, -gap);
    if (controlRow) place(*controlRow, bottom, 1.0f, -gap);
}

}  // namespace App::Scenes
