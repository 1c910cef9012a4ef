#pragma once

#include <map>
#include <string>

namespace Platform::Ads {

// What the ads SDK reports once it is initialised: each ad source's name with whether it is ready.
struct InitializationStatus {
    std::map<std::string, bool> AdapterReady;
};

}  // namespace Platform::Ads
