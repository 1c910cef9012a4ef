#include "Platform/Services/Ads/MobileAds.h"

#include <utility>

#include "Platform/Services/Ads/TestAdNetwork.h"

namespace Platform::Ads {

void MobileAds::SetRaiseAdEventsOnMainThread(bool onMainThread) {
    TestAdNetwork::Current().raiseEventsOnMainThread = onMainThread;
}

bool MobileAds::RaiseAdEventsOnMainThread() {
    return TestAdNetwork::Current().raiseEventsOnMainThread;
}

void MobileAds::SetiOSAppPauseOnBackground(bool pause) {
    TestAdNetwork::Current().iosAppPauseOnBackground = pause;
}

void MobileAds::SetRequestConfiguration(RequestConfiguration configuration) {
    TestAdNetwork::Current().requestConfiguration = std::move(configuration);
}

RequestConfiguration MobileAds::GetRequestConfiguration() {
    return TestAdNetwork::Current().requestConfiguration;
}

void MobileAds::Initialize(std::function<void(std::optional<InitializationStatus>)> onComplete) {
    TestAdNetwork::Current().Initialize(std::move(onComplete));
}

bool MobileAds::IsInitialized() {
    return TestAdNetwork::Current().IsInitialized();
}

}  // namespace Platform::Ads
