#pragma once

#include "Platform/Core/Component.h"

namespace OrvoAdmob {

// Bound from the scene: the manager's set-up and the invoker's own placement names.
class AdsManagerInvoker : public Platform::Component {
  public:
    void Initialize();
    void RequestBannerAdMenu();
    void RequestBannerAdGame();
    void RequestInterstitialAdMenu();
    void RequestInterstitialAdGame();
};

}  // namespace OrvoAdmob
