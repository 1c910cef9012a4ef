#include "AdsDemo.h"

#include <array>
#include <string_view>

#include "OrvoAdmob/Scripts/Components/AdPlacementTemplates.h"
#include "OrvoAdmob/Scripts/Components/AdsConsentManager.h"
#include "OrvoAdmob/Scripts/Components/AdsManager.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Scene.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Log/Log.h"
#include "Platform/Runtime/Runtime.h"
#include "Platform/Services/Ads/TestAdNetwork.h"
#include "Platform/Services/Consent/ConsentInformation.h"
#include "Platform/Services/Consent/ConsentService.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"

using namespace Platform;
using OrvoAdmob::AdsManager;

namespace {

constexpr const char* DemoAdSettings = R"({
  "AdEnabled": true,
  "ShowDetailsLog": true,
  "AdUnits": [
    {"Name": "BannerGame", "AndroidAdUnitId": "ca-app-pub-7531598246013579/1010100001",
     "IosAdUnitId": "ca-app-pub-7531598246013579/1010100002"},
    {"Name": "InsGame", "AndroidAdUnitId": "ca-app-pub-7531598246013579/2020200001",
     "IosAdUnitId": "ca-app-pub-7531598246013579/2020200002"},
    {"Name": "RewardGame", "AndroidAdUnitId": "ca-app-pub-7531598246013579/3030300001",
     "IosAdUnitId": "ca-app-pub-7531598246013579/3030300002"}
  ]
})";

constexpr size_t LogLinesShown = 14;

// Lines the wrapper and its placements write.
bool IsStatusLine(std::string_view line) {
    constexpr std::array<std::string_view, 12> prefixes{
        "AdsManager",      "AdsConsentManager", "BannerGame:",    "InsGame:",
        "RewardGame:",     "Rewarded ad",       "interstitialAd", "rewardedAd",
        "Showing privacy", "Privacy form",      "Failed to",      "Error:"};
    for (std::string_view prefix : prefixes) {
        if (line.substr(0, prefix.size()) == prefix) return true;
    }
    return line.find("does NOT exists") != std::string_view::npos;
}

void RequestBannerTop() {
    AdsManager::RequestBannerAd("BannerGame", OrvoAdmob::BannerPosition::TOP);
}
void RequestBannerBottom() {
    AdsManager::RequestBannerAd("BannerGame", OrvoAdmob::BannerPosition::BOTTOM);
}
void DestroyBanner() {
    AdsManager::DestroyBannerAd();
}
void RequestInterstitial() {
    AdsManager::RequestInterstitialAd("InsGame");
}
void ShowInterstitial() {
    AdsManager::ShowInterstitialAd(
        [] { Log::Info("AdsManager: demo: interstitial closed, back to the game"); });
}
void DestroyInterstitial() {
    AdsManager::DestroyInterstitialAd();
}
void RequestRewarded() {
    AdsManager::RequestRewardedAd("RewardGame");
}
void ShowRewarded() {
    AdsManager::ShowRewardedAd(
        [](const Ads::Reward& reward) {
            Log::Info("AdsManager: demo: earned " + std::to_string(static_cast<int>(reward.Amount)) + " " +
                      reward.Type);
        },
        [] { Log::Info("AdsManager: demo: rewarded ad closed"); });
}
void DestroyRewarded() {
    AdsManager::DestroyRewardedAd();
}
void GatherConsent() {
    OrvoAdmob::AdsConsentManager::GatherConsent([](std::optional<std::string> error) {
        Log::Info(std::string("AdsConsentManager: demo: consent step done") + (error ? ": " + *error : ""));
    });
}
void OpenPrivacyOptions() {
    OrvoAdmob::AdsConsentManager::OpenPrivacyOptions();
}
void ResetConsent() {
    OrvoAdmob::AdsConsentManager::ResetConsentInformation();
    Log::Info("AdsConsentManager: demo: consent cleared");
}

UI::RectTransform& Node(Scene& scene, GameObject& parent, const std::string& name) {
    return scene.CreateObject(name, parent).AddComponent<UI::RectTransform>();
}

}  // namespace

void AdsDemo::RegisterResources(Scene& scene) {
    auto* runtime = Runtime::Owning(scene);
    auto& resources = runtime->Resources();
    resources.RegisterText("AdSettings", DemoAdSettings);
    resources.RegisterText("AdTestDeviceIds", R"({"deviceIds": ["ADS-DEMO-DESKTOP"]})");
    OrvoAdmob::RegisterAdPlacementTemplates(resources);
}

AdsDemo& AdsDemo::Build(Scene& scene, std::string autoShow) {
    RegisterResources(scene);
    auto scope = scene.BeginBuild();
    scene.CreateObject("EventSystem").AddComponent<UI::EventSystem>();
    auto& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<UI::Canvas>();
    auto& background = Node(scene, canvasObject, "Background");
    background.Stretch();
    background.gameObject().AddComponent<UI::Image>().color = Color::FromBytes(38, 50, 56);

    auto& title = Node(scene, canvasObject, "Title");
    title.Set({0, 1}, {1, 1}, {0.5f, 1}, {0, -330}, {0, 90});
    auto& titleText = title.gameObject().AddComponent<UI::Text>();
    titleText.SetText("Ads demo 广告演示");
    titleText.fontSize = 64;
    titleText.alignment = UI::TextAnchor::MiddleCenter;

    auto& demo = canvasObject.AddComponent<AdsDemo>();
    demo.autoShow = std::move(autoShow);
    const std::array<std::array<std::pair<const char*, void (*)()>, 3>, 4> buttons{{
        {{{"Banner top", RequestBannerTop},
          {"Banner bottom", RequestBannerBottom},
          {"Destroy banner", DestroyBanner}}},
        {{{"Load interstitial", RequestInterstitial},
          {"Show interstitial", ShowInterstitial},
          {"Destroy interstitial", DestroyInterstitial}}},
        {{{"Load rewarded", RequestRewarded},
          {"Show rewarded", ShowRewarded},
          {"Destroy rewarded", DestroyRewarded}}},
        {{{"Consent form", GatherConsent},
          {"Privacy options", OpenPrivacyOptions},
          {"Reset consent", ResetConsent}}},
    }};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column)
            demo.AddButton(canvasObject, row, column, buttons[row][column].first,
                           buttons[row][column].second);
    }

    auto& panel = Node(scene, canvasObject, "LogPanel");
    panel.Set({0, 0}, {1, 0}, {0.5f, 0}, {0, 120}, {-80, 540});
    panel.gameObject().AddComponent<UI::Image>().color = Color::FromBytes(16, 22, 26);
    auto& logNode = Node(scene, panel.gameObject(), "Log");
    logNode.Stretch({24, 16}, {-24, -16});
    auto& log = logNode.gameObject().AddComponent<UI::Text>();
    log.fontSize = 30;
    log.color = Color::FromBytes(200, 230, 201);
    log.alignment = UI::TextAnchor::UpperLeft;
    log.raycastTarget = false;
    demo.logText = log;
    return demo;
}

void AdsDemo::AddButton(GameObject& canvas, int row, int column, const std::string& caption,
                        void (*action)()) {
    Scene& scene = canvas.scene();
    auto& rect = Node(scene, canvas, caption);
    const float width = 320;
    const float height = 140;
    rect.Set(
        {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f},
        {(static_cast<float>(column) - 1) * (width + 30), -560 - static_cast<float>(row) * (height + 30)},
        {width, height});
    rect.gameObject().AddComponent<UI::Image>().color = Color::FromBytes(0, 121, 107);
    auto& button = rect.gameObject().AddComponent<UI::Button>();
    button.onClick.AddListener(*this, [action] { action(); });
    auto& label = Node(scene, rect.gameObject(), "Label");
    label.Stretch();
    auto& text = label.gameObject().AddComponent<UI::Text>();
    text.SetText(caption);
    text.fontSize = 36;
    text.alignment = UI::TextAnchor::MiddleCenter;
    text.raycastTarget = false;
}

void AdsDemo::Start() {
    if (!autoShow.empty() && autoShow != "consent" && autoShow != "manage") {
        // A screenshot run: the user has already consented and the network answers at once.
        auto& prefs = Runtime::Current().Prefs();
        prefs.SetInt(Consent::ConsentService::ChoiceKey, 1);
        prefs.SetInt(Consent::ConsentService::StatusKey, static_cast<int>(Consent::ConsentStatus::Obtained));
        prefs.SetInt(Consent::ConsentService::RegionKey, 1);
        auto& settings = Ads::TestAdNetwork::Current().Settings();
        settings.loadLatencySeconds = 0.05;
        settings.initializationLatencySeconds = 0.05;
        Consent::ConsentService::Current().Settings().answerLatencySeconds = 0.05;
    }
    AdsManager::Initialize(*this, [this] { OnAdsReady(); });
}

void AdsDemo::OnAdsReady() {
    adsReady = true;
    if (autoShow == "banner") RequestBannerTop();
    if (autoShow == "interstitial") RequestInterstitial();
    if (autoShow == "rewarded") RequestRewarded();
    if (autoShow == "privacy") OpenPrivacyOptions();
}

void AdsDemo::Update() {
    ShowCollectedLines();
    if (autoShow == "manage" && !autoShown) {
        if (auto* form = Consent::ConsentService::Current().Form()) {
            autoShown = true;
            form->ManageOptions();
        }
    }
    if (!adsReady || autoShown) return;
    if (autoShow == "interstitial" && AdsManager::IsInterstitialAdAvailable()) {
        autoShown = true;
        ShowInterstitial();
    }
    if (autoShow == "rewarded" && AdsManager::IsRewardedAdAvailable()) {
        autoShown = true;
        ShowRewarded();
    }
}

void AdsDemo::ShowCollectedLines() {
    const auto lines = capture.Lines();
    if (lines.size() == linesSeen) return;
    for (size_t i = linesSeen; i < lines.size(); ++i) {
        if (!IsStatusLine(lines[i].text)) continue;
        shown.push_back(lines[i].text.size() > 58 ? lines[i].text.substr(0, 57) + "…" : lines[i].text);
        if (shown.size() > LogLinesShown) shown.pop_front();
    }
    linesSeen = lines.size();
    std::string text;
    for (const auto& line : shown)
        text += line + "\n";
    if (logText) logText->SetText(text);
}
