#pragma once

#include "Platform/Core/Event.h"
#include "Platform/Services/Ads/Reward.h"

namespace OrvoAdmob {

// Raised with the SDK's reward (type and amount) when a rewarded ad has been watched to the end.
class UserEarnedRewardEvent : public Platform::Event<Platform::Ads::Reward> {};

}  // namespace OrvoAdmob
