#pragma once

#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Graphics/Camera.h"
#include "Platform/Graphics/SpriteRenderer.h"

namespace App::Components {

// Keeps the whole board in the camera's view on every screen shape: the camera's authored half
// height is kept while it shows the board's width, and grown when the screen is narrower than that
// (a tall phone held upright). Follows the screen every frame (a resized window, a simulated phone).
class BoardCameraFit : public Platform::Component {
  public:
    Platform::Handle<Platform::Camera> camera;
    Platform::Handle<Platform::SpriteRenderer> board;
    // The camera's authored half height, and the board's width times this is what must show.
    float minOrthographicSize = 6.3f;
    float sideMargin = 1.04f;

    // The half height that shows `boardWidth * margin` on a screen of `aspect` (width / height),
    // at least `minimum`.
    static float OrthographicSizeFor(float boardWidth, float aspect, float minimum, float margin);

    // Sets the camera's half height for the board on the camera's screen; false (nothing set) while
    // the board has no sprite or the screen no size.
    static bool Fit(Platform::Camera& camera, const Platform::SpriteRenderer& board, float minimum,
                    float margin);

    void Refresh();

  protected:
    void Start() override { Refresh(); }
    void Update() override { Refresh(); }
};

}  // namespace App::Components
