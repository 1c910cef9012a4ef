#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "OrvoFramework/UI/Components/Buttons/ToggleButton.h"
#include "OrvoFramework/UI/Components/Panels/ShowHideCanvasGroup.h"
#include "OrvoFramework/UI/Components/Panels/UIPanel.h"
#include "OrvoFramework/UI/Components/Popups/PopupOpener.h"
#include "OrvoFramework/UI/Components/Progresses/ScreenLoadingDeterminate.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Runtime/Runtime.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"

// The framework gallery: one screen per framework piece, switched by a row of buttons. The whole UI
// sits in a safe-area fitted root, so a simulated phone (--device) keeps it clear of the notch.
class GalleryScene : public Platform::Component {
  public:
    enum class Screen { Panel, Popup, Confirm, Notice, Toggle, Progress, SafeArea };
    static constexpr std::array<Screen, 7> AllScreens{Screen::Panel,   Screen::Popup,  Screen::Confirm,
                                                      Screen::Notice,  Screen::Toggle, Screen::Progress,
                                                      Screen::SafeArea};
    static const char* NameOf(Screen screen);
    static std::optional<Screen> FromName(std::string_view name);

    // Registers the gallery's templates with the runtime and builds the scene into it.
    static GalleryScene& Build(Platform::Runtime& runtime);

    void Show(Screen screen);
    Screen Current() const { return current; }

    // What the screens' buttons do.
    void FadePanel();
    Platform::GameObject* OpenPopup();
    Platform::GameObject* AskConfirm();
    void Notify();
    void RestartProgress();

    // The parts tests and the benchmark look at.
    Platform::Handle<OrvoFramework::UI::ShowHideCanvasGroup> screens;
    Platform::Handle<OrvoFramework::UI::UIPanel> demoPanel;
    Platform::Handle<Platform::UI::RectTransform> heavyPanel;
    Platform::Handle<OrvoFramework::UI::PopupOpener> popupOpener;
    Platform::Handle<OrvoFramework::UI::PopupOpener> confirmOpener;
    Platform::Handle<Platform::UI::Text> answerLabel;
    Platform::Handle<OrvoFramework::UI::ToggleButton> toggle;
    Platform::Handle<Platform::UI::Text> toggleLabel;
    Platform::Handle<OrvoFramework::UI::ScreenLoadingDeterminate> progress;
    Platform::Handle<Platform::UI::Text> progressLabel;
    Platform::Handle<Platform::UI::RectTransform> header;
    Platform::Handle<Platform::UI::RectTransform> footer;
    Platform::Handle<Platform::UI::Text> title;

    static constexpr int HeavyPanelElements = 100;

  private:
    Platform::Handle<Platform::GameObject> screenRoot(Screen screen) const;
    static OrvoFramework::UI::ScreenLoadingDeterminate* BuildLoadingScreen(
        Platform::GameObject& holder, Platform::Handle<Platform::UI::Text>& percentLabel);

    Platform::Handle<Platform::GameObject> progressHolder;
    Platform::Handle<Platform::GameObject> noticeHolder;
    Screen current = Screen::Panel;
};
