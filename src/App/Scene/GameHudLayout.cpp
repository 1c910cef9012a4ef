#include "App/Scene/GameHudLayout.h"

#include <algorithm>

#include "App/Components/BoardCameraFit.h"
#include "App/Scene/OrientationLayout.h"
#include "Platform/Application/Screen.h"
#include "Platform/Core/Transform.h"
#include "Platform/Services/Ads/AdPosition.h"
#include "Platform/Services/Ads/AdSize.h"
#include "Platform/Services/Ads/BannerAdView.h"

namespace App::Scenes {

namespace {

// The game screen's banner at the top of the safe area, whether it shows yet or not, so the
// board does not jump when it arrives.
float BannerHeight() {
    using Platform::Ads::AdSize;
    const AdSize adaptive =
        AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(AdSize::FullWidth);
    return Platform::Ads::BannerAdView::Layout(adaptive, Platform::Ads::AdPosition::Top).height;
}

}  // namespace

void GameHudLayout::Refresh() {
    if (!camera || !board || !canvas || !board->sprite) return;
    if (OrientationLayout::IsLandscape()) {
        RefreshLandscape();
        return;
    }
    RestoreCamera();
    if (popups && popups->offsetMax().y != 0.0f) popups->SetOffsetMax({popups->offsetMax().x, 0.0f});
    if (!Components::BoardCameraFit::Fit(*camera, *board, minOrthographicSize, sideMargin)) return;
    const Platform::Vector3 centre = board->transform().position();
    const float halfHeight = board->sprite->WorldHeight() * 0.5f;
    const float top = camera->WorldToScreenPoint({centre.x, centre.y + halfHeight, 0.0f}).y;
    const float bottom = camera->WorldToScreenPoint({centre.x, centre.y - halfHeight, 0.0f}).y;
    const Platform::Rect safe = Platform::Screen::safeArea();
    const float middle = safe.x + safe.width / 2.0f;
    FitRowsTo(safe.width);
    if (topRow) Place(*topRow, middle, top, 0.0f, gap);
    if (bottomRow) Place(*bottomRow, middle, bottom, 1.0f, -gap);
    if (controlRow) Place(*controlRow, middle, bottom, 1.0f, -gap);
}

void GameHudLayout::RefreshLandscape() {
    const Platform::Rect safe = Platform::Screen::safeArea();
    const float screenWidth = static_cast<float>(Platform::Screen::width());
    const float screenHeight = static_cast<float>(Platform::Screen::height());
    const float scale = canvas->scaleFactor();
    if (safe.width <= 0.0f || safe.height <= 0.0f || screenHeight <= 0.0f || scale <= 0.0f) return;
    KeepCameraPlace();

    // The board as tall as the band under the banner allows, at the band's left end.
    const float banner = BannerHeight();
    const float bandTop = safe.yMax() - banner;
    if (popups) popups->SetOffsetMax({popups->offsetMax().x, -banner / scale});
    const float bandBottom = safe.y;
    const float margin = gap * scale;
    const float boardPixels = std::max(1.0f, bandTop - bandBottom - 2 * margin);
    const float pixelsPerUnit = boardPixels / board->sprite->WorldHeight();
    const float boardWidth = board->sprite->WorldWidth() * pixelsPerUnit;
    camera->orthographicSize = screenHeight / (2.0f * pixelsPerUnit);
    const Platform::Vector2 boardCentre{safe.x + margin + boardWidth / 2.0f, (bandTop + bandBottom) / 2.0f};
    const Platform::Vector3 world = board->transform().position();
    const Platform::Vector3 place = camera->transform().position();
    camera->transform().SetPosition({world.x - (boardCentre.x - screenWidth / 2.0f) / pixelsPerUnit,
                                     world.y - (boardCentre.y - screenHeight / 2.0f) / pixelsPerUnit,
                                     place.z});

    // Beside it, from the top: the status line and Black's clock, then the notice and the controls
    // (with Red's clock), then the move list, which hangs from them into the room left below.
    const float columnLeft = boardCentre.x + boardWidth / 2.0f + margin;
    const float column = (columnLeft + safe.xMax()) / 2.0f;
    const float unit = scale * FitRowsTo(safe.xMax() - columnLeft);
    float y = bandTop - margin;
    if (topRow) {
        const Reach reach = ReachOf(*topRow);
        y -= reach.above * unit;
        Place(*topRow, column, y, 1.0f, 0.0f);
        y -= (topRow->rect().height + reach.below) * unit + margin;
    }
    const Reach controls = controlRow ? ReachOf(*controlRow) : Reach{};
    const Reach clock = bottomRow ? ReachOf(*bottomRow) : Reach{};
    y -= std::max(controls.above, clock.above) * unit;
    if (bottomRow) Place(*bottomRow, column, y, 1.0f, 0.0f);
    if (controlRow) Place(*controlRow, column, y, 1.0f, 0.0f);
}

GameHudLayout::Reach GameHudLayout::ReachOf(const Platform::UI::RectTransform& row) {
    const Platform::Rect own = row.ScreenRect();
    const float height = row.rect().height;
    if (own.height <= 0.0f || height <= 0.0f) return {};
    const float pixelsPerUnit = own.height / height;
    Reach reach;
    // Hidden ones too (the ring of the side waiting, a notice not showing): the room stays theirs.
    for (const Platform::Transform* child : row.transform().children()) {
        const auto* rect = child->gameObject().GetComponent<Platform::UI::RectTransform>();
        if (rect == nullptr) continue;
        const Platform::Rect part = rect->ScreenRect();
        reach.left = std::max(reach.left, (own.x - part.x) / pixelsPerUnit);
        reach.right = std::max(reach.right, (part.xMax() - own.xMax()) / pixelsPerUnit);
        reach.above = std::max(reach.above, (part.yMax() - own.yMax()) / pixelsPerUnit);
        reach.below = std::max(reach.below, (own.y - part.y) / pixelsPerUnit);
    }
    return reach;
}

float GameHudLayout::FitRowsTo(float roomPixels) {
    const float unit = canvas->scaleFactor();
    float widest = 0.0f;
    for (const auto* row : {topRow.Get(), bottomRow.Get(), controlRow.Get()}) {
        if (row == nullptr) continue;
        const Reach reach = ReachOf(*row);
        widest = std::max(widest, row->rect().width + 2.0f * std::max(reach.left, reach.right));
    }
    const float fit =
        widest > 0.0f && unit > 0.0f ? std::clamp(roomPixels / (widest * unit), 0.1f, 1.0f) : 1.0f;
    for (auto* row : {topRow.Get(), bottomRow.Get(), controlRow.Get()}) {
        if (row == nullptr) continue;
        const Platform::Vector3 current = row->transform().localScale();
        if (current.x != fit || current.y != fit) row->transform().SetLocalScale({fit, fit, current.z});
    }
    return fit;
}

void GameHudLayout::Place(Platform::UI::RectTransform& row, float screenX, float screenY, float pivotY,
                          float offset) const {
    const float scale = canvas->scaleFactor();
    if (scale <= 0.0f) return;
    const Platform::UI::RectTransform* parent = row.ParentRect();
    const Platform::Rect area = parent != nullptr ? parent->ScreenRect() : Platform::Rect{};
    row.SetAnchorMin({0.0f, 0.0f});
    row.SetAnchorMax({0.0f, 0.0f});
    row.SetPivot({0.5f, pivotY});
    row.SetAnchoredPosition({(screenX - area.x) / scale, (screenY - area.y) / scale + offset});
}

void GameHudLayout::KeepCameraPlace() {
    if (authoredCamera) return;
    authoredCamera = camera->transform().position();
}

void GameHudLayout::RestoreCamera() {
    if (!authoredCamera) return;
    camera->transform().SetPosition(*authoredCamera);
    authoredCamera.reset();
}

}  // namespace App::Scenes
