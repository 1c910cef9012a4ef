#pragma once

#include <string>

#include "Platform/Backends/Headless/HeadlessHost.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/ScreenMetrics.h"

// A headless scene with an event system and one canvas authored for 1080 x 1920, shown on a
// 540 x 960 screen (scale factor 0.5), so every test also checks the canvas scaling.
class UiFixture {
  public:
    UiFixture() {
        host.Runtime().ScreenInfo().Resize(540, 960);
        host.Scene().CreateObject("EventSystem").AddComponent<Platform::UI::EventSystem>();
        auto& canvasObject = host.Scene().CreateObject("Canvas");
        canvas = &canvasObject.AddComponent<Platform::UI::Canvas>();
        canvas->referenceResolution = {1080, 1920};
    }

    Platform::GameObject& CanvasObject() { return canvas->gameObject(); }

    // A node with a layout rectangle (centre anchors) and, when asked, a touch-blocking image.
    Platform::UI::RectTransform& Node(const std::string& name, Platform::GameObject& parent,
                                      Platform::Vector2 position, Platform::Vector2 size,
                                      bool withImage = true) {
        auto& object = host.Scene().CreateObject(name, parent);
        auto& rt = object.AddComponent<Platform::UI::RectTransform>();
        rt.SetAnchoredPosition(position);
        rt.SetSizeDelta(size);
        if (withImage) object.AddComponent<Platform::UI::Image>();
        return rt;
    }

    // A full press-and-release at a screen point, one frame each.
    void Tap(Platform::Vector2 screenPoint) {
        host.PressPointer(screenPoint);
        host.Step();
        host.ReleasePointer(screenPoint);
        host.Step();
    }

    Platform::HeadlessHost host;
    Platform::UI::Canvas* canvas = nullptr;
};
