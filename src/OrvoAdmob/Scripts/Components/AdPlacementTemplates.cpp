#include "OrvoAdmob/Scripts/Components/AdPlacementTemplates.h"

#include <string>

#include "OrvoAdmob/Scripts/Components/AdsManager.h"
#include "OrvoAdmob/Scripts/Components/BannerAdBehavior.h"
#include "OrvoAdmob/Scripts/Components/InterstitialAdBehavior.h"
#include "OrvoAdmob/Scripts/Components/RewardedAdBehavior.h"
#include "Platform/Resources/ResourceRegistry.h"

namespace OrvoAdmob {

void RegisterAdPlacementTemplates(Platform::ResourceRegistry& resources) {
    resources.RegisterTemplate(std::string(AdsManager::BannerAdPrefabDir), BannerAdBehavior::Template());
    resources.RegisterTemplate(std::string(AdsManager::InterstitialAdPrefabDir),
                               InterstitialAdBehavior::Template());
    resources.RegisterTemplate(std::string(AdsManager::RewardAdPrefabDir), RewardedAdBehavior::Template());
}

}  // namespace OrvoAdmob
