#pragma once

#include <string>
#include <vector>

#include "OrvoFramework/UI/Animations/AnimFadeCanvasGroup.h"
#include "OrvoFramework/UI/Animations/Popups/AnimPopupCommon.h"
#include "OrvoFramework/UI/Components/Panels/UIPanel.h"
#include "OrvoFramework/UI/Components/Popups/PopupConfirm.h"
#include "Platform/Backends/Headless/HeadlessHost.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"

namespace FrameworkTest {

// A headless 1080 x 1920 screen with an event system and a canvas authored for the same size, so
// a node at anchored position (x, y) has its centre at screen point (540 + x, 960 + y).
class UiScene {
  public:
    static constexpr Platform::Vector2 Centre{540, 960};

    UiScene() {
        host.Scene().CreateObject("EventSystem").AddComponent<Platform::UI::EventSystem>();
        auto& canvasObject = host.Scene().CreateObject("Canvas");
        canvas = &canvasObject.AddComponent<Platform::UI::Canvas>();
    }

    Platform::Scene& Scene() { return host.Scene(); }
    Platform::GameObject& CanvasObject() { return canvas->gameObject(); }

    Platform::UI::RectTransform& Node(const std::string& name, Platform::GameObject& parent,
                                      Platform::Vector2 position = {}, Platform::Vector2 size = {200, 100},
                                      bool withImage = true) {
        auto& object = host.Scene().CreateObject(name, parent);
        auto& rect = object.AddComponent<Platform::UI::RectTransform>();
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta(size);
        if (withImage) object.AddComponent<Platform::UI::Image>();
        return rect;
    }

    // A panel with its own alpha group and fader; the caller sets fields before the scope closes.
    struct PanelParts {
        OrvoFramework::UI::UIPanel* panel;
        OrvoUI::Animations::AnimFadeCanvasGroup* fader;
        Platform::UI::CanvasGroup* group;
    };
    template <class Configure>
    PanelParts Panel(const std::string& name, Configure configure) {
        auto scope = host.Scene().BeginBuild();
        auto& rect = Node(name, CanvasObject(), {}, {600, 600});
        auto& object = rect.gameObject();
        PanelParts parts{nullptr, nullptr, &object.AddComponent<Platform::UI::CanvasGroup>()};
        parts.fader = &object.AddComponent<OrvoUI::Animations::AnimFadeCanvasGroup>();
        parts.panel = &object.AddComponent<OrvoFramework::UI::UIPanel>();
        parts.panel->AnimFadeCanvasGroup = *parts.fader;
        configure(parts);
        return parts;
    }

    // A full press and release at a screen point, one frame each.
    void Tap(Platform::Vector2 point) {
        host.PressPointer(point);
        host.Step();
        host.ReleasePointer(point);
        host.Step();
    }

    Platform::HeadlessHost host;
    Platform::UI::Canvas* canvas = nullptr;
};

// The confirm popup as a template would lay it out: a full-screen dimming image, a content box with
// a title, a message and two buttons (yes at x -150, no at x +150, both at y -100 of the content).
inline void BuildConfirmPopup(Platform::GameObject& root) {
    using namespace Platform::UI;
    auto& scene = root.scene();
    root.AddComponent<RectTransform>().Stretch();
    auto& dimObject = scene.CreateObject("Dim", root);
    dimObject.AddComponent<RectTransform>().Stretch();
    auto& dim = dimObject.AddComponent<Image>();
    dim.color = Platform::Color::Black();
    auto& contentObject = scene.CreateObject("Content", root);
    auto& content = contentObject.AddComponent<RectTransform>();
    content.SetSizeDelta({700, 500});
    contentObject.AddComponent<Image>();
    auto label = [&](const char* name, Platform::Vector2 at) -> Text& {
        auto& object = scene.CreateObject(name, contentObject);
        object.AddComponent<RectTransform>().SetAnchoredPosition(at);
        return object.AddComponent<Text>();
    };
    auto button = [&](const char* name, Platform::Vector2 at) -> Button& {
        auto& object = scene.CreateObject(name, contentObject);
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetAnchoredPosition(at);
        rect.SetSizeDelta({240, 100});
        object.AddComponent<Image>();
        return object.AddComponent<Button>();
    };
    auto& anim = root.AddComponent<OrvoUI::Animations::Popups::AnimPopupCommon>();
    anim.DimBackground = dim;
    anim.ContentRectTrans = content;
    anim.DimBgAlphaIn = 0.6f;
    auto& popup = root.AddComponent<OrvoFramework::UI::PopupConfirm>();
    popup.txtTitle = label("Title", {0, 180});
    popup.txtMessage = label("Message", {0, 60});
    Button& yes = button("Yes", {-150, -100});
    Button& no = button("No", {150, -100});
    popup.ImgBtnYes = yes.GetComponent<Image>();
    auto self = Platform::Handle<OrvoFramework::UI::PopupConfirm>(popup);
    yes.onClick.AddListener([self] {
        if (self) self->OnBtnYesClicked();
    });
    no.onClick.AddListener([self] {
        if (self) self->OnBtnNoClicked();
    });
}

}  // namespace FrameworkTest
