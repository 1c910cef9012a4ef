#pragma once

#include "Platform/Core/Component.h"

namespace App::Scenes {

// Shrinks a card (a popup's panel, a prompt) evenly so that it stays whole inside its parent's
// rectangle with `margin` canvas units around it, on a screen too low or too narrow for its
// authored size (a phone held sideways); never enlarges it. Its place and pivot stay as authored.
class ScaleToFit : public Platform::Component {
  public:
    float margin = 24.0f;

    void Refresh();

  protected:
    void Start() override { Refresh(); }
    void Update() override { Refresh(); }
};

}  // namespace App::Scenes
