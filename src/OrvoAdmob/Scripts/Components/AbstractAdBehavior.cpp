#include "OrvoAdmob/Scripts/Components/AbstractAdBehavior.h"

#include "OrvoAdmob/Scripts/Data/AdConstants.h"
#include "Platform/Application/Application.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Log/Log.h"

namespace OrvoAdmob {

std::string AbstractAdBehavior::CurrentAdUnitId() const {
    switch (Platform::Application::platform()) {
        case Platform::RuntimePlatform::Android:
            return androidAdUnitId;
        case Platform::RuntimePlatform::IPhonePlayer:
            return iosAdUnitId;
        default:
            return std::string(AdConstants::AD_ID_UNUSED);
    }
}

Platform::Ads::AdRequest AbstractAdBehavior::CreateAdRequest() const {
    Platform::Ads::AdRequest request;
    request.Keywords.push_back(gameObject().name());
    return request;
}

void AbstractAdBehavior::PrintStatus(std::string_view msg) const {
    if (!showDetailsLog) return;
    Platform::Log::Info(gameObject().name() + ": " + std::string(msg));
}

void AbstractAdBehavior::CheckMainThread(std::string_view event) const {
    if (std::this_thread::get_id() == mainThread) return;
    Platform::Log::Error(gameObject().name() + ": the ads SDK raised '" + std::string(event) +
                         "' off the main thread; ask it to raise events on the main thread.");
}

}  // namespace OrvoAdmob
