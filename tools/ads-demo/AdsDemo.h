#pragma once

#include <deque>
#include <string>

#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Log/LogCapture.h"

namespace Platform {
class Scene;
namespace UI {
class Text;
}
}  // namespace Platform

// The demo's controller: buttons that request, show and destroy each format and open the consent
// forms, and a panel that shows the wrapper's status lines as they arrive.
class AdsDemo : public Platform::Component {
  public:
    // What to put on screen by itself once ads are ready (for --screenshot): "", "banner",
    // "interstitial", "rewarded", "consent", "manage" (the consent form's options page) or "privacy"
    // (the privacy-options form of a user who has consented).
    std::string autoShow;

    static AdsDemo& Build(Platform::Scene& scene, std::string autoShow);
    // The packaged settings and holder templates the wrapper reads.
    static void RegisterResources(Platform::Scene& scene);

  protected:
    void Start() override;
    void Update() override;

  private:
    void AddButton(Platform::GameObject& canvas, int row, int column, const std::string& caption,
                   void (*action)());
    void OnAdsReady();
    void ShowCollectedLines();

    Platform::LogCapture capture;
    size_t linesSeen = 0;
    std::deque<std::string> shown;
    Platform::Handle<Platform::UI::Text> logText;
    bool adsReady = false;
    bool autoShown = false;
};
