#pragma once

#include <cstddef>

#include "Platform/Input/InputState.h"

namespace Platform {

// The current runtime's input, for game code that polls it during a frame.
class Input {
  public:
    static Vector2 PointerPosition();
    static bool PointerWentDown();
    static bool PointerWentUp();
    static bool PointerHeld();
    static bool GetKeyDown(KeyCode key);
    static size_t TouchCount();
    static Touch GetTouch(size_t index);

  private:
    static const InputState& State();
};

}  // namespace Platform
