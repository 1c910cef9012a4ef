#pragma once

#include <cstdint>
#include <string>

namespace Platform::Ads {

// What an impression earned: the value in micro-units of the currency, and the currency's code.
struct AdValue {
    int64_t Value = 0;
    std::string CurrencyCode = "USD";
};

}  // namespace Platform::Ads
