#pragma once

#include <string>
#include <vector>

namespace Platform::Ads {

// One ad request: the keywords the app attaches for targeting.
struct AdRequest {
    std::vector<std::string> Keywords;
};

}  // namespace Platform::Ads
