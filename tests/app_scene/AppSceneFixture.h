#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "App/ComponentsUI/Others/LoadingDelayCover.h"
#include "App/ComponentsUI/Popups/PopupGamePause.h"
#include "App/ComponentsUI/Popups/PopupGameResult.h"
#include "App/Scene/AppScene.h"
#include "OrvoAdmob/Scripts/Components/AdsManager.h"
#include "Platform/Audio/AudioListener.h"
#include "Platform/Backends/Headless/HeadlessHost.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/Transform.h"
#include "Platform/Log/Log.h"
#include "Platform/Log/LogCapture.h"
#include "Platform/Runtime/Runtime.h"
#include "Platform/Services/Ads/FullScreenAdView.h"
#include "Platform/Services/Ads/TestAdNetwork.h"
#include "Platform/Services/Consent/ConsentService.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"

namespace AppSceneTesting {

// One run of the app on a headless host at the size of the desktop window, played as a player
// plays it: taps on the controls' and the board's screen positions.
class AppSceneTest : public ::testing::Test {
  protected:
    struct RunOptions {
        // A data folder kept between runs (settings across a restart of the app); none: in memory.
        std::optional<std::filesystem::path> dataFolder;
        bool consentStored = true;
        Platform::Ads::AdSimulatorSettings::Fill fill = Platform::Ads::AdSimulatorSettings::Fill::Fill;
        // A start position for the game (a development build's InitFen).
        std::string fen;
        std::function<void()> beforeBuild;
        // The app's language (en, zh-Hans, zh-Hant).
        std::string language = "en";
    };

    std::unique_ptr<Platform::HeadlessHost> host;
    App::Scenes::AppSceneHandles app;
    Platform::LogCapture logs;

    void TearDown() override {
        Platform::Log::SetStandardErrorEnabled(true);
        host.reset();
    }

    void Launch() { Launch(RunOptions()); }
    void Launch(const RunOptions& options) {
        host.reset();
        host = std::make_unique<Platform::HeadlessHost>();
        Platform::Log::SetStandardErrorEnabled(false);
        auto& runtime = host->Runtime();
        runtime.ScreenInfo().Resize(405, 720);
        runtime.AppInfo().isDebugBuild = true;
        if (options.dataFolder) runtime.UseDataFolder(*options.dataFolder);
        auto& network = Platform::Ads::TestAdNetwork::Current();
        network.Settings().fill = options.fill;
        network.Settings().loadLatencySeconds = 0.2;
        network.Settings().initializationLatencySeconds = 0.1;
        Platform::Consent::ConsentService::Current().Settings().answerLatencySeconds = 0.1;
        if (options.consentStored) StoreConsent();
        if (options.beforeBuild) options.beforeBuild();
        app = App::Scenes::AppScene::Build(runtime, {options.language});
        if (!options.fen.empty()) app.game.gameState->InitFen = options.fen;
        host->Step();
    }

    void StoreConsent() {
        auto& prefs = host->Runtime().Prefs();
        prefs.SetInt(Platform::Consent::ConsentService::ChoiceKey, 1);
        prefs.SetInt(Platform::Consent::ConsentService::StatusKey,
                     static_cast<int>(Platform::Consent::ConsentStatus::Obtained));
        prefs.SetInt(Platform::Consent::ConsentService::RegionKey, 1);
    }

    Platform::Scene& Scene() { return host->Scene(); }

    template <class T>
    T* Find() {
        return Scene().FindFirstObjectOfType<T>();
    }

    // Real-time steps (the engine searches on its own thread) until `done`, at most `timeout`.
    bool StepUntil(const std::function<bool()>& done,
                   std::chrono::milliseconds timeout = std::chrono::seconds(20),
                   double frameSeconds = 1.0 / 30.0) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            host->Step(frameSeconds);
        }
        return true;
    }

    static Platform::Vector2 Centre(const Platform::UI::RectTransform& rect) {
        const auto area = rect.ScreenRect();
        return {area.x + area.width / 2, area.y + area.height / 2};
    }

    void Tap(Platform::Vector2 point) {
        host->PressPointer(point);
        host->Step();
        host->ReleasePointer(point);
        host->Step();
    }

    void Tap(const Platform::Component& control) {
        auto* rect = control.GetComponent<Platform::UI::RectTransform>();
        ASSERT_NE(rect, nullptr);
        Tap(Centre(*rect));
    }

    // A button of a popup or form by its object's name, tapped where it is on the screen.
    void TapNamed(const std::string& name) {
        Platform::GameObject* object = Scene().Find(name);
        ASSERT_NE(object, nullptr) << name;
        auto* button = object->GetComponent<Platform::UI::Button>();
        ASSERT_NE(button, nullptr) << name;
        Tap(*button);
    }

    // Past the loading cover to the menu: the cover goes 4 s after advertising is ready.
    void ReachMenu() {
        ASSERT_TRUE(StepUntil([this] { return Find<App::UI::LoadingDelayCover>() == nullptr; },
                              std::chrono::seconds(10), 0.1));
    }

    // Closes a shown interstitial with its close control, once that is active; false when none shows.
    bool CloseInterstitial() {
        auto* view = Find<Platform::Ads::FullScreenAdView>();
        if (view == nullptr) return false;
        Platform::Handle<Platform::Ads::FullScreenAdView> handle = *view;
        host->AdvanceSeconds(3.2, 0.1);
        if (!handle || handle->CloseButton() == nullptr) return false;
        Tap(*handle->CloseButton());
        // The closed event reaches the frame loop through the main-thread queue.
        host->AdvanceSeconds(0.2, 0.05);
        return true;
    }

    void StartGame() {
        Tap(*app.btnStart);
        host->AdvanceSeconds(0.2, 0.05);
        CloseInterstitial();
    }

    Platform::Vector2 ScreenOf(const std::string& square) {
        auto& board = *app.game.board;
        const Platform::Vector3 world = board.WorldPosition(board.GetBoardPos(square));
        const Platform::Vector3 screen = app.game.camera->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }

    // A human move by two taps on the board, then the slide and the engine's confirmation.
    void PlayMove(const std::string& move) {
        Tap(ScreenOf(move.substr(0, 2)));
        Tap(ScreenOf(move.substr(2, 2)));
        host->AdvanceSeconds(1.5, 0.05);
    }

    App::UI::PopupGamePause* OpenPausePopup() { return Find<App::UI::PopupGamePause>(); }
    bool PopupNamed(const std::string& name) { return Scene().Find(name) != nullptr; }
    // The popup's heading ("Paused" or "Game over").
    static std::string TitleOf(const App::UI::PopupGamePause& popup) {
        auto* panel = popup.transform().Find("Panel");
        auto* title = panel != nullptr ? panel->Find("Title") : nullptr;
        auto* text = title != nullptr ? title->gameObject().GetComponent<Platform::UI::Text>() : nullptr;
        return text != nullptr ? text->text() : std::string();
    }
};

}  // namespace AppSceneTesting
