#pragma once

namespace Platform {
class ResourceRegistry;
}

namespace OrvoAdmob {

// Packages the banner, interstitial and rewarded placements' holder templates under the paths the
// ads manager instantiates them from (AdsManager::BannerAdPrefabDir and its two siblings).
void RegisterAdPlacementTemplates(Platform::ResourceRegistry& resources);

}  // namespace OrvoAdmob
