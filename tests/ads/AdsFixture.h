#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

#include "OrvoAdmob/Scripts/Components/AdPlacementTemplates.h"
#include "OrvoAdmob/Scripts/Components/AdsManager.h"
#include "OrvoAdmob/Scripts/Components/BannerAdBehavior.h"
#include "OrvoAdmob/Scripts/Components/InterstitialAdBehavior.h"
#include "OrvoAdmob/Scripts/Components/RewardedAdBehavior.h"
#include "Platform/Audio/AudioListener.h"
#include "Platform/Backends/Headless/HeadlessHost.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Log/Log.h"
#include "Platform/Log/LogCapture.h"
#include "Platform/Services/Ads/TestAdNetwork.h"
#include "Platform/Services/Consent/ConsentService.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/RectTransform.h"

namespace AdsTesting {

// The game's placements and the wrapper's, with our network's test ids.
inline constexpr const char* GameAdSettings = R"({
  "AdEnabled": true,
  "ShowDetailsLog": true,
  "AdUnits": [
    {"Name": "BannerGame", "AndroidAdUnitId": "ca-app-pub-7531598246013579/1010100001",
     "IosAdUnitId": "ca-app-pub-7531598246013579/1010100002"},
    {"Name": "InsGame", "AndroidAdUnitId": "ca-app-pub-7531598246013579/2020200001",
     "IosAdUnitId": "ca-app-pub-7531598246013579/2020200002"},
    {"Name": "InsMenu", "AndroidAdUnitId": "ca-app-pub-7531598246013579/2020200001",
     "IosAdUnitId": "ca-app-pub-7531598246013579/2020200002"},
    {"Name": "Reward", "AndroidAdUnitId": "ca-app-pub-7531598246013579/3030300001",
     "IosAdUnitId": "ca-app-pub-7531598246013579/3030300002"}
  ]
})";

// The component the manager's set-up task runs on.
class Context : public Platform::Component {};

// A headless app with the holder templates and settings assets packaged, quiet on standard error,
// the sound at full volume, and the network and consent service answering at once unless a test
// says otherwise.
class AdsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Platform::Log::SetStandardErrorEnabled(false);
        Platform::AudioListener::SetVolume(1.0f);
        auto& resources = host.Runtime().Resources();
        OrvoAdmob::RegisterAdPlacementTemplates(resources);
        resources.RegisterText("AdSettings", GameAdSettings);
        resources.RegisterText("AdTestDeviceIds", R"({"deviceIds": ["TEST-DEVICE-1", "TEST-DEVICE-2"]})");
        host.Scene().CreateObject("EventSystem").AddComponent<Platform::UI::EventSystem>();
        context = &host.Scene().CreateObject("Menu").AddComponent<Context>();
        Network().Settings().loadLatencySeconds = 0.5;
        Network().Settings().initializationLatencySeconds = 0.1;
        Consent().Settings().answerLatencySeconds = 0.1;
        host.Step();
    }

    void TearDown() override {
        Platform::AudioListener::SetVolume(1.0f);
        Platform::Log::SetStandardErrorEnabled(true);
    }

    static Platform::Ads::TestAdNetwork& Network() { return Platform::Ads::TestAdNetwork::Current(); }
    static Platform::Consent::ConsentService& Consent() {
        return Platform::Consent::ConsentService::Current();
    }

    // A user who consented in an earlier run.
    void StoreConsent(bool granted) {
        auto& prefs = host.Runtime().Prefs();
        prefs.SetInt(Platform::Consent::ConsentService::ChoiceKey, granted ? 1 : 0);
        prefs.SetInt(Platform::Consent::ConsentService::StatusKey,
                     static_cast<int>(Platform::Consent::ConsentStatus::Obtained));
        prefs.SetInt(Platform::Consent::ConsentService::RegionKey, 1);
    }

    // Frames of 1/60 s until `done` holds, at most `seconds` of real time; true when it held.
    bool StepUntil(const std::function<bool()>& done, double seconds = 5.0) {
        for (double waited = 0; waited <= seconds; waited += Platform::HeadlessHost::DefaultFrameSeconds) {
            if (done()) return true;
            host.Step();
        }
        return done();
    }

    // The manager initialised with consent stored as given, the SDK ready.
    void InitializeReady() {
        StoreConsent(true);
        OrvoAdmob::AdsManager::Initialize(*context, [this] { ++completions; });
        ASSERT_TRUE(StepUntil([this] { return completions > 0; }));
        ASSERT_EQ(OrvoAdmob::AdsManager::IsInitialized(), std::optional<bool>(true));
    }

    void Click(Platform::UI::Button* button) {
        ASSERT_NE(button, nullptr);
        auto* rect = button->GetComponent<Platform::UI::RectTransform>();
        ASSERT_NE(rect, nullptr);
        const auto area = rect->ScreenRect();
        const Platform::Vector2 point{area.x + area.width / 2, area.y + area.height / 2};
        host.PressPointer(point);
        host.Step();
        host.ReleasePointer(point);
        host.Step();
    }

    Platform::HeadlessHost host;
    Platform::LogCapture logs;
    Context* context = nullptr;
    int completions = 0;
    std::thread::id mainThread = std::this_thread::get_id();
};

}  // namespace AdsTesting
