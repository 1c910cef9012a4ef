#include "OrvoAdmob/Scripts/Components/FullScreenAdBehavior.h"

#include "Platform/Core/Handle.h"
#include "Platform/Services/Ads/InterstitialAd.h"
#include "Platform/Services/Ads/RewardedAd.h"

namespace OrvoAdmob {

using Platform::Ads::AdError;
using Platform::Ads::AdValue;

template <class Ad>
void FullScreenAdBehavior<Ad>::Destroy() {
    if (!heldAd) return;
    PrintStatus("Destroy");
    heldAd->Destroy();
    heldAd.reset();
}

template <class Ad>
void FullScreenAdBehavior<Ad>::RequestAd(const std::string& adUnitId) {
    const int generation = ++loadGeneration;
    Platform::Handle<FullScreenAdBehavior> self = *this;
    Ad::Load(adUnitId, CreateAdRequest(),
             [self, generation](std::shared_ptr<Ad> ad, std::optional<AdError> error) {
                 if (!self || generation != self->loadGeneration) {
                     if (ad) ad->Destroy();
                     return;
                 }
                 self->OnLoaded(std::move(ad), std::move(error));
             });
}

template <class Ad>
void FullScreenAdBehavior<Ad>::Hold(std::shared_ptr<Ad> ad, const FullScreenAdStatusLines& lines) {
    heldAd = std::move(ad);
    ListenToAdEvents(lines);
}

template <class Ad>
void FullScreenAdBehavior<Ad>::OnDestroy() {
    ++loadGeneration;
    if (heldAd) heldAd->Destroy();
    heldAd.reset();
}

template <class Ad>
void FullScreenAdBehavior<Ad>::ListenToAdEvents(const FullScreenAdStatusLines& lines) {
    auto& ad = *heldAd;
    ad.OnAdPaid.AddListener(*this, [this, lines](const AdValue& value) {
        CheckMainThread("paid");
        PrintStatus(lines.paid(value));
    });
    ad.OnAdImpressionRecorded.AddListener(*this, [this, lines] {
        CheckMainThread("impression");
        PrintStatus(lines.impressionRecorded);
    });
    ad.OnAdClicked.AddListener(*this, [this, lines] {
        CheckMainThread("clicked");
        PrintStatus(lines.clicked);
    });
    ad.OnAdFullScreenContentOpened.AddListener(*this, [this, lines] {
        CheckMainThread("opened");
        PrintStatus(lines.opened);
    });
    ad.OnAdFullScreenContentClosed.AddListener(*this, [this, lines] {
        CheckMainThread("closed");
        PrintStatus(lines.closed);
        OnAdClosedEvent.Invoke();
    });
    ad.OnAdFullScreenContentFailed.AddListener(*this, [this, lines](const AdError& error) {
        CheckMainThread("failed to show");
        PrintStatus(lines.failedToShow(error));
        OnAdClosedEvent.Invoke();
    });
}

template class FullScreenAdBehavior<Platform::Ads::InterstitialAd>;
template class FullScreenAdBehavior<Platform::Ads::RewardedAd>;

}  // namespace OrvoAdmob
