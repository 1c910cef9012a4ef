#pragma once

#include "Platform/Core/Handle.h"
#include "Platform/Graphics/SpriteRenderer.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"

namespace Platform {
class Scene;
}

// The one scene of the demo: a tweened piece sprite and its mirrored twin in the world; a label,
// a button that counts its clicks into the label, a dropdown that tints the piece, a popup that
// fades in and out, a sound switch and a volume slider on the canvas.
struct DemoScene {
    Platform::Handle<Platform::UI::Button> clickButton;
    Platform::Handle<Platform::UI::Text> clickLabel;
    Platform::Handle<Platform::SpriteRenderer> piece;

    static DemoScene Build(Platform::Scene& scene);
};
