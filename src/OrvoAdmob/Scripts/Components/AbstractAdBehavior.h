#pragma once

#include <string>
#include <string_view>
#include <thread>

#include "Platform/Core/Component.h"
#include "Platform/Services/Ads/AdRequest.h"

namespace OrvoAdmob {

// A placement: drives one ad of one format through the ads SDK for the holder object it sits on.
// The ads manager fills the unit ids and calls Load, Show and Destroy.
class AbstractAdBehavior : public Platform::Component {
  public:
    std::string androidAdUnitId;
    std::string iosAdUnitId;
    bool showDetailsLog = false;

    virtual void Load() = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;

    // The unit id of this platform: Android's, iOS's, or "unused" anywhere else.
    std::string CurrentAdUnitId() const;

  protected:
    AbstractAdBehavior() = default;

    // A request carrying one keyword, the holder's name (the placement's name).
    Platform::Ads::AdRequest CreateAdRequest() const;
    // holder name + ": " + msg at info level, when showDetailsLog.
    void PrintStatus(std::string_view msg) const;
    // SDK events must reach placements on the frame loop; one that does not is reported, since
    // everything the handler touches belongs to the frame loop.
    void CheckMainThread(std::string_view event) const;

  private:
    std::thread::id mainThread = std::this_thread::get_id();
};

}  // namespace OrvoAdmob
