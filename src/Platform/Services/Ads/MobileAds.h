#pragma once

#include <functional>
#include <optional>

#include "Platform/Services/Ads/InitializationStatus.h"
#include "Platform/Services/Ads/RequestConfiguration.h"

namespace Platform::Ads {

// The ads SDK's entry point: request configuration, initialisation, and where events are raised.
// Everything acts on the current runtime's network (TestAdNetwork).
class MobileAds {
  public:
    // Events of ads are raised on the SDK's worker thread unless this is set; then the frame loop
    // receives them at the start of the next frame.
    static void SetRaiseAdEventsOnMainThread(bool onMainThread);
    static bool RaiseAdEventsOnMainThread();
    // On iOS the app is paused while a full-screen ad covers it.
    static void SetiOSAppPauseOnBackground(bool pause);

    static void SetRequestConfiguration(RequestConfiguration configuration);
    static RequestConfiguration GetRequestConfiguration();

    // Answers once: a status when the SDK is ready, none when it could not start. Loads made before
    // the SDK is ready fail (the test network serves only an initialised app).
    static void Initialize(std::function<void(std::optional<InitializationStatus>)> onComplete);
    static bool IsInitialized();
};

}  // namespace Platform::Ads
