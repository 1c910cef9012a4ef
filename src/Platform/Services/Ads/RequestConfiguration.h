#pragma once

#include <string>
#include <vector>

#include "Platform/Services/Ads/MaxAdContentRating.h"

namespace Platform::Ads {

// Settings that apply to every later ad request.
struct RequestConfiguration {
    std::vector<std::string> TestDeviceIds;
    Platform::Ads::MaxAdContentRating MaxAdContentRating = Platform::Ads::MaxAdContentRating::Unspecified;
};

}  // namespace Platform::Ads
