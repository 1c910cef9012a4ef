#pragma once

#include <string>

namespace Platform::Ads {

// What a rewarded ad grants once it has been watched to the end.
struct Reward {
    std::string Type;
    double Amount = 0.0;
};

}  // namespace Platform::Ads
