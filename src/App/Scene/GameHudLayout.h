#pragma once

#include <optional>

#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Graphics/Camera.h"
#include "Platform/Graphics/SpriteRenderer.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/RectTransform.h"

namespace App::Scenes {

// Keeps the board whole on every screen shape and the game screen's two rows against it. Upright:
// the camera shows at least the board's width (a narrow phone needs more than the authored height),
// the top row (Black's clock) sits just above the board and the bottom row (Red's clock, pause,
// undo) just below it. Held sideways: the board is as tall as the safe area under the banner allows,
// at its left end, and the rows stand in the column beside it, one under the other from the top
// with what hangs from each: the status line over Black's clock, then the notice over the controls
// with Red's clock, then the move list under them. A row wider than its room (the safe area's
// width, or the column's) is shrunk evenly, with what hangs from it.
class GameHudLayout : public Platform::Component {
  public:
    Platform::Handle<Platform::Camera> camera;
    Platform::Handle<Platform::SpriteRenderer> board;
    Platform::Handle<Platform::UI::Canvas> canvas;
    Platform::Handle<Platform::UI::RectTransform> topRow;
    Platform::Handle<Platform::UI::RectTransform> bottomRow;
    // Placed as the bottom row (the controls beside Red's clock).
    Platform::Handle<Platform::UI::RectTransform> controlRow;
    // The popups' parent: held sideways it ends under the banner, so a popup's panel is not covered.
    Platform::Handle<Platform::UI::RectTransform> popups;
    // The camera's authored half height, and the free margin kept beside the board.
    float minOrthographicSize = 6.3f;
    float sideMargin = 1.04f;
    float gap = 18.0f;  // canvas units between the board and a row
    void Refresh();

  protected:
    void Start() override { Refresh(); }
    void Update() override { Refresh(); }

  private:
    // How far a row reaches beyond its own edges with what hangs from it, in canvas units.
    struct Reach {
        float left = 0.0f;
        float right = 0.0f;
        float above = 0.0f;
        float below = 0.0f;
    };
    static Reach ReachOf(const Platform::UI::RectTransform& row);

    void RefreshLandscape();
    // Shrinks the rows evenly (never enlarges them) so the widest, with what hangs from it, fits
    // `roomPixels`; returns the scale.
    float FitRowsTo(float roomPixels);
    // Puts a row's pivot (x centre, y at `pivotY`) at a screen point, `offset` canvas units higher.
    void Place(Platform::UI::RectTransform& row, float screenX, float screenY, float pivotY,
               float offset) const;
    void KeepCameraPlace();
    void RestoreCamera();

    // Where the camera stood before the screen turned sideways moved it.
    std::optional<Platform::Vector3> authoredCamera;
};

}  // namespace App::Scenes
