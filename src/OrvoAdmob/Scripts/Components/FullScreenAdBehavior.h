#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "OrvoAdmob/Scripts/Components/AbstractAdBehavior.h"
#include "Platform/Core/Event.h"
#include "Platform/Services/Ads/AdError.h"
#include "Platform/Services/Ads/AdValue.h"

namespace OrvoAdmob {

// The status lines one full-screen format writes: at a load request (none when empty) and for its
// ad's events.
struct FullScreenAdStatusLines {
    std::string_view loadRequested;
    std::string (*paid)(const Platform::Ads::AdValue& value);
    std::string_view impressionRecorded;
    std::string_view clicked;
    std::string_view opened;
    std::string_view closed;
    std::string (*failedToShow)(const Platform::Ads::AdError& error);
};

// What the interstitial and rewarded placements share: at most one ad of type `Ad` held, only the
// latest load request's answer kept, the ad destroyed with the placement, and OnAdClosedEvent raised
// whichever way the showing ends (closed, or failed to show), so a waiting caller always goes on.
// Each format keeps its own field for the ad (`interstitialAd`, `rewardedAd`), its own Show, its own
// reports of a load's answer and its own status lines.
template <class Ad>
class FullScreenAdBehavior : public AbstractAdBehavior {
  public:
    Platform::Event<> OnAdClosedEvent;

    bool CanShowAd() const { return heldAd && heldAd->CanShowAd(); }

    // Destroys the ad held, then asks the SDK for a new one; only the latest request's answer
    // reaches OnLoaded, an older one is dropped (and its ad destroyed).
    void Load() override;
    void Destroy() override;

  protected:
    // `heldAd` is the format's own field for the loaded ad; it is only bound here, not read.
    FullScreenAdBehavior(std::shared_ptr<Ad>& heldAd, const FullScreenAdStatusLines& lines)
        : heldAd(heldAd), lines(lines) {}

    virtual void OnLoaded(std::shared_ptr<Ad> ad, std::optional<Platform::Ads::AdError> error) = 0;
    // Keeps a loaded ad and reports its events.
    void Hold(std::shared_ptr<Ad> ad);

    void OnDestroy() override;

  private:
    void ListenToAdEvents();

    std::shared_ptr<Ad>& heldAd;
    const FullScreenAdStatusLines& lines;
    int loadGeneration = 0;
};

}  // namespace OrvoAdmob
