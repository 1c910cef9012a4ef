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
void FullScreenAdBehavior<Ad>::Load() {
    const std::string adUnitId = CurrentAdUnitId();
    if (heldAd) Destroy();
    if (!lines.loadRequested.empty()) PrintStatus(lines.loadRequested);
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
void FullScreenAdBehavior<Ad>::Hold(std::shared_ptr<Ad> ad) {
    heldAd = std::move(ad);
    ListenToAdEvents();
}

template <class Ad>
void FullScreenAdBehavior<Ad>::OnDestroy() {
    ++loadGeneration;
    if (heldAd) heldAd->Destroy();
    heldAd.reset();
}

template <class Ad>
void FullScreenAdBehavior<Ad>::ListenToAdEvents() {
    auto& ad = *heldAd;
    const auto reportOnly = [this](Platform::Event<>& event, const char* name, std::string_view line) {
        event.AddListener(*this, [this, name, line] {
            CheckMainThread(name);
            PrintStatus(line);
        });
    };
    ad.OnAdPaid.AddListener(*this, [this](const AdValue& value) {
        CheckMainThread("paid");
        PrintStatus(lines.paid(value));
    });
    reportOnly(ad.OnAdImpressionRecorded, "impression", lines.impressionRecorded);
    reportOnly(ad.OnAdClicked, "clicked", lines.clicked);
    reportOnly(ad.OnAdFullScreenContentOpened, "opened", lines.opened);
    ad.OnAdFullScreenContentClosed.AddListener(*this, [this] {
        CheckMainThread("closed");
        PrintStatus(lines.closed);
        OnAdClosedEvent.Invoke();
    });
    ad.OnAdFullScreenContentFailed.AddListener(*this, [this](const AdError& error) {
        CheckMainThread("failed to show");
        PrintStatus(lines.failedToShow(error));
        OnAdClosedEvent.Invoke();
    });
}

template class FullScreenAdBehavior<Platform::Ads::InterstitialAd>;
template class FullScreenAdBehavior<Platform::Ads::RewardedAd>;

}  // namespace OrvoAdmob
