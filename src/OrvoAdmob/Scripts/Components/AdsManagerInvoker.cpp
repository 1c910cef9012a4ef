#include "OrvoAdmob/Scripts/Components/AdsManagerInvoker.h"

#include "OrvoAdmob/Scripts/Components/AdsManager.h"

namespace OrvoAdmob {

void AdsManagerInvoker::Initialize() {
    AdsManager::Initialize(*this, [] {});
}

void AdsManagerInvoker::RequestBannerAdMenu() {
    AdsManager::RequestBannerAd("banner_menu", BannerPosition::TOP, BannerAdSize::ADAPTIVE_BANNER);
}

void AdsManagerInvoker::RequestBannerAdGame() {
    AdsManager::RequestBannerAd("banner_game", BannerPosition::TOP, BannerAdSize::ADAPTIVE_BANNER);
}

void AdsManagerInvoker::RequestInterstitialAdMenu() {
    AdsManager::RequestInterstitialAd("ins_menu");
}

void AdsManagerInvoker::RequestInterstitialAdGame() {
    AdsManager::RequestInterstitialAd("ins_game");
}

}  // namespace OrvoAdmob
