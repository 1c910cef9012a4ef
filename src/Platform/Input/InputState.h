#pragma once

#include <vector>

#include "Platform/Core/Vector2.h"
#include "Platform/Input/KeyCode.h"
#include "Platform/Input/Touch.h"

namespace Platform {

// What the player did, as the frame sees it. The host fills it at the start of each frame (after
// BeginFrame) from its devices; the game reads it during the frame. The primary pointer is the
// left mouse button or the first finger; screen points are pixels from the lower-left corner.
class InputState {
  public:
    Vector2 PointerPosition() const { return pointerPosition; }
    bool PointerWentDown() const { return wentDown; }
    bool PointerWentUp() const { return wentUp; }
    bool PointerHeld() const { return held; }
    // Something happened this frame or is still going on (a press, a release, a key, a finger
    // down): the next frame has input to follow.
    bool IsActive() const { return wentDown || wentUp || held || !keysDown.empty() || !touches.empty(); }
    bool KeyWentDown(KeyCode key) const;
    const std::vector<Touch>& Touches() const { return touches; }

    // Clears what happened in the previous frame; fingers that lifted are gone, the others stand.
    void BeginFrame();

    void PointerDown(Vector2 position);
    void PointerUp(Vector2 position);
    void PointerMove(Vector2 position) { pointerPosition = position; }
    void KeyDown(KeyCode key);
    void TouchDown(int fingerId, Vector2 position);
    void TouchMove(int fingerId, Vector2 position);
    void TouchUp(int fingerId, Vector2 position);

  private:
    Touch* FindTouch(int fingerId);

    Vector2 pointerPosition;
    bool wentDown = false;
    bool wentUp = false;
    bool held = false;
    std::vector<KeyCode> keysDown;
    std::vector<Touch> touches;
};

}  // namespace Platform
