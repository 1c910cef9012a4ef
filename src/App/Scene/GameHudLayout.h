#pragma once

#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Graphics/Camera.h"
#include "Platform/Graphics/SpriteRenderer.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/RectTransform.h"

namespace App::Scenes {

// Keeps the board whole on every screen shape and the game screen's two rows against it: the
// camera shows at least the board's width (a narrow phone needs more than the authored height), the
// top row (Black's clock) sits just above the board and the bottom row (Red's clock, pause, undo)
// just below it, wherever the safe area and the banner leave them.
class GameHudLayout : public Platform::Component {
  public:
    Platform::Handle<Platform::Camera> camera;
    Platform::Handle<Platform::SpriteRenderer> board;
    Platform::Handle<Platform::UI::Canvas> canvas;
    Platform::Handle<Platform::UI::RectTransform> topRow;
    Platform::Handle<Platform::UI::RectTransform> bottomRow;
    // Placed as the bottom row (the controls beside Red's clock).
    Platform::Handle<Platform::UI::RectTransform> controlRow;
    // The camera's authored half height, and the free margin kept beside the board.
    float minOrthographicSize = 6.3f;
    float sideMargin = 1.04f;
    float gap = 18.0f;  // canvas units between the board and a row

    void Refresh();

  protected:
    void Start() override { Refresh(); }
    void Update() override { Refresh(); }
};

}  // namespace App::Scenes
